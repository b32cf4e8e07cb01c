/*
 * Draws one formation block: a hero, his squad of soldiers and a marker for whether the block may
 * stand there. show() clears the figures and places new ones through addFigure(), which turns tile
 * positions into pixels and settles which figure covers which. The kind given at construction,
 * kept in `_lords`, decides the sideways shift, the marker's style and whether a ring is drawn.
 */
#include "main/UI/Formation/BlockView.h"

#include "main/UI/Framework/Prelude.h"
#include "main/Utility/Animation.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {
namespace {

/// Where figures stand is counted in tiles, with (1, 1) for the block's start tile.
constexpr Vec2 ZHEN_XING_WUJIANG_POS{5.8f, 2};

/// Soldiers stand close, so that squads on neighbouring blocks do not run into one another.
struct Squad {
    int rows;
    int columns;
    Vec2 first;
    Vec2 step;
    float scale;
};
// Rows times columns times the soldier's `people` comes to 20 in all three squads: 5 * 4 * 1, 2 *
// 2 * 5 and 2 * 1 * 10.
constexpr Squad ZHEN_XING_PEO_1{5, 4, {1, 1}, {1, 0.6f}, 0.62f};
constexpr Squad ZHEN_XING_PEO_5{2, 2, {1.2f, 2}, {2.2f, 1.7f}, 0.7f};
// With a single column the sideways step is not used, hence the 0.
constexpr Squad ZHEN_XING_PEO_10{2, 1, {2.2f, 2}, {0, 1.7f}, 0.75f};
/// Every second rank stands this far to the side, and shows between the heads of the one in front.
constexpr float Stagger = 0.4f;

// Another count gives null, and addSoldiers() then draws no squad.
const Squad* squadOf(int people) {
    switch (people) {
    case 1: return &ZHEN_XING_PEO_1;
    case 5: return &ZHEN_XING_PEO_5;
    case 10: return &ZHEN_XING_PEO_10;
    default: return nullptr;
    }
}

constexpr float HeroScale = 0.78f;
constexpr int RingTag = 3, RingOrder = -10;

/// The number of the ring that shines under a hero of high quality.
std::optional<int> ringOf(int quality) {
    // The place in this list is the ring's number, so the order matters: quality 7 gives ring 3,
    // quality 11 gives ring 4, and 8 gives none.
    constexpr std::array qualities{5, 6, 7, 11};
    const auto found = std::ranges::find(qualities, quality);
    if (found == qualities.end()) return std::nullopt;
    return int(found - qualities.begin()) + 1;
}

} // namespace

BlockView::BlockView(FormationGrid::Kind kind, int columns)
    : View("UIBuZhenItem.csb"), _lords(kind == FormationGrid::Kind::Lord) {
    setAnchor({});
    const Size size{float(columns * SIZE_ONE_TILE), TILE_UNIT_ROW_COUNT * SIZE_ONE_TILE};
    for (const auto* name : {"_plot", "_marker", "Image_ItemZone"})
        bind(name).setSize(size);
}

// An id without a row in the character table adds no figure, so a block may show a hero alone,
// soldiers alone or neither.
void BlockView::show(int heroId, int soldierId) {
    setTag(heroId);
    _zone.setTag(heroId);
    _figures.removeChildren();
    if (const auto* hero = tables()._CharacterDataManager.find(heroId)) addHero(*hero);
    if (const auto* soldier = tables()._CharacterDataManager.find(soldierId)) addSoldiers(*soldier);
}

// Lords have one marker picture that is tinted red or left white; for other blocks the picture
// itself is exchanged.
void BlockView::setMarker(Marker marker) {
    const bool blocked = marker == Marker::Blocked;
    auto& sprite = bind<Sprite>("_marker");
    sprite.setVisible(marker != Marker::None);
    if (_lords)
        sprite.setTint(blocked ? Color::rgb(0xff0000) : Color::rgb(0xffffff));
    else
        sprite.setImage(blocked ? "UI_bz_hong.png" : "UI_bz_lv.png");
}

void BlockView::addHero(const CharacterRow& hero) {
    setText("_heroName", hero.name);
    Node& figure = addFigure(hero, "wuJiangNode", ZHEN_XING_WUJIANG_POS);
    figure.setScale(HeroScale);

    const auto ring = ringOf(hero.quality);
    // The ring hangs on the tagged child of the figure's first child; a figure without that child
    // goes without a ring.
    Node* feet = figure.children().front()->childByTag(RingTag);
    if (_lords && ring && feet)
        Animation::playAt(*feet, fmt::format("csb/texiao/ui/T_zc_WJguangquan{}.csb", *ring), "animation0",
                          {.loop = true, .zOrder = RingOrder});
}

void BlockView::addSoldiers(const CharacterRow& soldier) {
    const Squad* squad = squadOf(soldier.people);
    if (!squad) return;
    // For lords the squad of 20 starts one tile higher, at y 2 instead of 1.
    const Vec2 first = squad->first + Vec2{0, _lords && soldier.people == 1 ? 1.f : 0.f};
    for (int row = 0; row < squad->rows; ++row) {
        for (int col = 0; col < squad->columns; ++col) {
            // In the squad of 20, row 1 and column 2 give x = 2 * 1 - 0.4 = 1.6 and y = 0.6; added
            // to a first tile of (1, 1), the soldier stands at (2.6, 1.6).
            const Vec2 offset{float(col) * squad->step.x - float(row % 2) * Stagger, float(row) * squad->step.y};
            addFigure(soldier, fmt::format("soldierNode_{}_{}", row + 1, col + 1), first + offset)
                .setScale(squad->scale);
        }
    }
}

Node& BlockView::addFigure(const CharacterRow& unit, std::string name, Vec2 tile) {
    // Tile (1, 1) lands on the origin for other blocks and two tiles to the right of it for lords.
    const Vec2 place = (tile + Vec2{_lords ? 1.f : -1.f, -1}) * SIZE_ONE_TILE;
    // The order falls as y grows, so a figure standing lower is drawn over those behind it.
    const int order = TILE_UNIT_ROW_COUNT * SIZE_ONE_TILE - int(place.y);
    Node& figure =
        Animation::playAt(_figures, GetArmyCSBName(unit), "Walk", {.position = place, .loop = true, .zOrder = order});
    figure.setName(std::move(name));
    figure.setTag(unit.id);
    return figure;
}

} // namespace velmora
