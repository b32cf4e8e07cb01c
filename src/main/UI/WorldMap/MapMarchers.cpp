#include "main/UI/WorldMap/MapMarchers.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Caches.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/WorldMap/CartLeg.h"
#include "main/UI/WorldMap/MapLayers.h"
#include "main/Utility/Utility.h"
#include "protocol/ArmyId.h"
#include "protocol/messages/War.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <ranges>
#include <tuple>

namespace velmora {
namespace {

constexpr int StandInHero = 5504; ///< the look of a convoy, and of an army that names no hero
constexpr float WalkerScale = 0.8f, CartScale = 1.8f;
constexpr float FlagDelay = 2;
constexpr int HaloTag = 3;
/// The word on a war flag's cloth, in the flag's effect.
constexpr std::string_view FlagWordName = "word";
constexpr float PlateGap = 2;
/// The post and VIP badges that stand out above a lord's plate.
constexpr std::string_view BadgeName = "_plateBadge";
/// Farther apart than this on the map, a plate and a city's label or another plate cannot meet.
constexpr double PlateReach = 300;
/// Steps that another lord's plate which gave way on the road stays hidden, and steps ahead that it must have free
/// ground for to show again, so that it does not blink on and off as it passes labels and plates.
constexpr int RestSteps = 15, LookAhead = 15;
/// Seconds that the plate of the lords who stand in a city, once it gave way, stays hidden: a walker's figure that
/// passes by it would else have it go and come back by turns, a blink at each.
constexpr double StandAway = 0.4;
/// Steps ahead of the walkers near that the plate of the lords who stand in a city keeps clear of.
constexpr int StandAhead = 4;
/// A pixel of a cloud of the fog draws where it is at least half opaque; the rectangles that hold those of a picture
/// are about so fine, on the map.
constexpr uint8_t CloudAlpha = 128;
/// It hides what lies under it where it is near opaque: at its soft rim the map shows through.
constexpr uint8_t ThickCloudAlpha = 224;
constexpr float CloudCell = 8;
/// More than a walker goes in a step along the longest road.
constexpr float WalkerStep = 8;
/// Steps after which the plates are placed again though the view stood still.
constexpr int ReplaceSteps = 10;
/// Room enough for a plate to move in where the window does not bound it.
constexpr float Far = 10000;
/// How far round a plate the pieces lie that it may move past to stand clear.
constexpr float SlideReach = 150;
/// How far a walker's figure and the ring round his feet may swell past what they draw at one frame of their loops.
constexpr float WalkSwing = 4;
/// Where a walker's figure draws round its feet before a placing has measured it.
constexpr engine::Rect FigureAround{{-40, -20}, {80, 100}};
/// How far a lord who stands in a city draws aside of its spot at most, in steps of so many, where a name crowds it.
constexpr float StandStep = 2, StandReach = 40;
/// How far round a spot the names and flags lie that something drawn there may meet: farther than a flag or a figure
/// and a city's name reach together.
constexpr double NameReach = 300;
/// How far out to the side he draws where nothing so near is clear, his figure still over so much of his city's ground.
constexpr float StandSideReach = 64, StandOnGround = 0.25f;
/// How far the figure of one who stands still, weighed with the room it takes in any frame of its loop, may reach over
/// a name's edge and still draw whole: a sliver, which the eye does not take for being over it.
constexpr float StandSliver = 3;
/// What of a cart takes a tap: its body, so that the tap is the cart's and not the city's under it.
constexpr engine::Size CartReach{64, 52};
constexpr float CartMiddle = 18;
/// Steps after which a cart on the road looks whether its way runs under a plate, a marker or a control that moved, and
/// plans the rest of its leg afresh.
constexpr size_t ReplanSteps = 3;
/// How far a cart at rest stands from its city's name and flag, that it has room to glide round them as it sets out.
constexpr float SetOutRoom = 40;
/// Where so much room is too far, it keeps as much as it finds near: pressed against a name or flag a step short of
/// the room, it would set out over it.
constexpr std::array SetOutRooms{SetOutRoom, 30.f, 20.f, 10.f, 0.f};
/// The lords' figures draw in the order of their heroes' ids, and the carts over them all, which would hide a cart in
/// their city; the carts among themselves by kind. The plates draw over both.
constexpr int CartsAbove = 1'000'000;

/// The map from a picture's own coordinates to its frame's pixels, from the frame's top left, a pixel a unit; none
/// for a picture with no pixels.
std::optional<engine::Transform> toPixels(const engine::Sprite& picture) {
    const engine::SpriteFrame* frame = picture.frame();
    const engine::Size size = picture.size();
    if (!frame || size.width <= 0 || size.height <= 0 || frame->content.empty()) return std::nullopt;
    const engine::Rect& content = frame->content;
    const float across = frame->size.width / size.width / content.size.width * float(frame->pixels.width);
    const float down = frame->size.height / size.height / content.size.height * float(frame->pixels.height);
    return engine::Transform{.a = across,
                             .d = -down,
                             .tx = -content.left() / content.size.width * float(frame->pixels.width),
                             .ty = content.top() / content.size.height * float(frame->pixels.height)};
}

std::optional<std::string> flagOf(int rune) {
    if (rune < 6) return std::nullopt;
    return fmt::format("csb/texiao/ui/T_gz_zhanqitx_{}.csb", std::min(rune, 8) - 5);
}

std::optional<std::string> haloOf(int quality) {
    switch (quality) {
    case 5: return "csb/texiao/ui/T_zc_WJguangquan1.csb";
    case 6: return "csb/texiao/ui/T_zc_WJguangquan2.csb";
    case 11: return "csb/texiao/ui/T_zc_WJguangquan3.csb";
    default: return std::nullopt;
    }
}

std::string cartOf(int kind) {
    constexpr std::array Carts{"T_zb_Cbiaoche.csb", "T_zb_Bbiaoche.csb", "T_zb_Abiaoche.csb"};
    return fmt::format("csb/texiao/ui/{}", Carts.at(size_t(std::clamp(kind, 0, 2))));
}

bool meet(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.intersection(b);
    return common.size.width > 0 && common.size.height > 0;
}

engine::Node* withTag(engine::Node& root, int tag) {
    engine::Node* found = nullptr;
    root.forEach([&](engine::Node& node) {
        if (!found && node.tag() == tag && &node != &root) found = &node;
    });
    return found;
}

/// The leg that a marcher walks; for one who has walked his last to its end, on his target's spot till his next step
/// stops him there, that last one. Null for one at rest.
const MoveLeg* legWalked(const MapMarcher& marcher) {
    if (marcher.path_index == 0 || marcher.path_index > marcher.path.size() + 1) return nullptr;
    return &marcher.path[std::min(marcher.path_index, marcher.path.size()) - 1];
}

/// Whether two walkers stand on one spot, as the lords in a city do.
bool sameSpot(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 apart = a - b;
    return apart.x * apart.x + apart.y * apart.y < 1;
}

/// What of a war flag draws over its whole animation, round its pole: it swells and shrinks as it flies. So does a
/// walker's figure round his feet as he strides, and the ring round them; of `part`, that part alone. With `frames`,
/// what of it draws at each frame too, once for each outline, each out to whole units: the outlines of one stride
/// differ by slivers of a unit, which no player tells apart, and a figure and its ring drawn together made thousands
/// of them, more than the weighing of a lord by the controls takes in, so that it weighed him by one frame alone.
engine::Rect flownSpan(engine::Node& flag, Animation& flying, const engine::Node* part = nullptr,
                       std::vector<engine::Rect>* frames = nullptr) {
    const bool visible = flag.visible();
    flag.setVisible(true);
    engine::Rect span;
    const int shown = flying.getCurrentFrame();
    for (int frame = flying.getStartFrame(); frame <= flying.getEndFrame(); ++frame) {
        flying.setCurrentFrame(frame);
        if (const engine::Rect painted = paintedBounds(part ? *part : flag); !painted.empty()) {
            const engine::Rect there = toLayer(flag, painted);
            span = joined(span, there);
            const engine::Rect whole = engine::Rect::between({std::floor(there.left()), std::floor(there.bottom())},
                                                             {std::ceil(there.right()), std::ceil(there.top())});
            if (frames && std::ranges::find(*frames, whole) == frames->end()) frames->push_back(whole);
        }
    }
    flying.setCurrentFrame(shown);
    flag.setVisible(visible);
    return span;
}

/// Every outline that two loops drawn together make, a frame of each, once each, in order: a figure and the ring round
/// his feet beat apart, and so do the figures of lords on one spot. Past `most` of them, those found so far, which are
/// more than `most`: a weighing of so many outlines is given up.
std::vector<engine::Rect> drawnTogether(const std::vector<engine::Rect>& some, const std::vector<engine::Rect>& others,
                                        std::size_t most = std::numeric_limits<std::size_t>::max()) {
    // The lords of a crowded city draw thousands of pairs and few outlines: each outline is kept once as a table by its
    // corners finds it, with no search through all kept so far and no order of all the pairs, and only those kept are
    // put in order.
    const auto corner = [](float at) { return uint64_t(std::bit_cast<uint32_t>(at == 0 ? 0.f : at)); };
    const auto slotOf = [&corner](const engine::Rect& rect) {
        uint64_t key = 0;
        for (const float at : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
            key = (key ^ corner(at)) * 0x100000001b3u;
        return std::size_t(key ^ (key >> 29));
    };
    std::size_t slots = 16;
    while (slots < 2 * std::min(some.size() * others.size(), most))
        slots *= 2;
    std::vector<uint32_t> table(slots, 0); ///< one past the kept outline's place, or none
    std::vector<engine::Rect> both;
    for (const engine::Rect& one : some)
        for (const engine::Rect& other : others) {
            const engine::Rect outline = joined(one, other);
            std::size_t slot = slotOf(outline) & (slots - 1);
            while (table[slot] != 0 && !(both[table[slot] - 1] == outline))
                slot = (slot + 1) & (slots - 1);
            if (table[slot] != 0) continue;
            both.push_back(outline);
            table[slot] = uint32_t(both.size());
            if (both.size() > most) return both;
        }
    const auto corners = [](const engine::Rect& rect) {
        return std::tuple{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    };
    std::ranges::sort(both, {}, corners);
    return both;
}

/// Where a span round a walker's feet, weighed facing right, draws as he faces and as far aside as he stands now, in
/// world coordinates.
engine::Rect asHeStands(const MapMarcher& marcher, engine::Rect span, const engine::Transform& toWorld) {
    const Animation& walker = *marcher.nodeAni;
    if (walker.scale().x < 0) span = engine::Rect::between({-span.right(), span.bottom()}, {-span.left(), span.top()});
    span.origin = span.origin + walker.position();
    return toWorld.apply(span);
}

engine::Rect asHeStands(const MapMarcher& marcher, engine::Rect span) {
    return asHeStands(marcher, span, marcher.node->toWorldTransform());
}

/// What of a walker draws in any frame of his loops, his figure's and his ring's, facing the way he faces and as far
/// aside as he stands now, in world coordinates, with `painted`, what draws of him at this frame: the ring swells and
/// shrinks, and what stands clear of him at one frame would lie over him at the next.
engine::Rect loopsDrawn(const MapMarcher& marcher, const engine::Rect& painted) {
    if (painted.empty() || marcher.walkSpan.empty() || !marcher.nodeAni || !marcher.node) return painted;
    return joined(painted, asHeStands(marcher, marcher.walkSpan));
}

/// What of a lord's figure alone draws round his feet in any frame of its loop, as he faces and draws aside, the ring
/// round them not; none for one with no figure.
engine::Rect headOf(const MapMarcher& marcher) {
    engine::Rect head = marcher.walkParts[0];
    if (head.empty() || !marcher.nodeAni) return {};
    const Animation& walker = *marcher.nodeAni;
    if (walker.scale().x < 0) head = engine::Rect::between({-head.right(), head.bottom()}, {-head.left(), head.top()});
    head.origin = head.origin + walker.position();
    return head;
}

/// What of a lord's face draws round his feet in any frame of his loop, as he faces and draws aside: his head below
/// the top of it, his hair or what he wears there, on which his plate may rest. None for one with no head drawn.
engine::Rect faceOf(const MapMarcher& marcher) {
    engine::Rect head = marcher.headSpan;
    if (head.empty() || !marcher.nodeAni || head.size.height <= OnTheHead) return {};
    const Animation& walker = *marcher.nodeAni;
    if (walker.scale().x < 0) head = engine::Rect::between({-head.right(), head.bottom()}, {-head.left(), head.top()});
    head.origin = head.origin + walker.position();
    head.size.height -= OnTheHead;
    return head;
}

/// A war flag flies on the right of its pole, or mirrored on its left. The word on its cloth, a picture of its own,
/// is mirrored back in its place: it moves with the cloth and reads the right way round on either side.
void flyFlag(engine::Node& flag, bool right) {
    const float side = right ? 1.f : -1.f;
    flag.setScale({side, 1});
    if (engine::Node* word = flag.find(FlagWordName)) word->setScale({side, 1});
}

} // namespace

engine::Rect cartBody(engine::Vec2 point) {
    return {point + engine::Vec2{-CartReach.width / 2, CartMiddle - CartReach.height / 2}, CartReach};
}

std::optional<int> officialPost(int32_t rank) {
    const int post = palacePost(rank);
    return post > 0 ? std::optional(post) : std::nullopt;
}

std::vector<std::string> picturesOfOwnMarcher(int heroId) {
    std::vector<std::string> pictures{"#UI_gzdt_wanjiaming.png"};
    const CharacterRow* hero = tables()._CharacterDataManager.find(heroId <= 2 ? StandInHero : heroId);
    if (!hero) return pictures;
    pictures.push_back(GetWarriorCsbPath(hero->resName));
    if (const auto halo = haloOf(hero->quality)) pictures.push_back(*halo);
    return pictures;
}

/// How far the count of the others on a plate stands out past its right end, in the plate's own units; none while it
/// hides. It reads as part of the plate: a plate beside its lords keeps it off their figures too, and stands as near.
float countTail(const engine::Node& plate) {
    for (const auto& count : plate.children())
        if (count->name() == OthersCountName && count->visible())
            return std::max(0.f, count->bounds().right() - plate.size().width);
    return 0;
}

/// Where a plate draws at `area`, by itself, with its count, in the same coordinates.
engine::Rect withCount(const engine::Rect& area, const engine::Node& plate) {
    const float scale = plate.size().width > 0 ? area.size.width / plate.size().width : 1;
    return {area.origin, {area.size.width + countTail(plate) * scale, area.size.height}};
}

float plateStep(const engine::Node& plate) {
    // The badges stand out above the plate.
    float top = plate.size().height;
    for (const auto& badge : plate.children())
        if (badge->name() == BadgeName && badge->visible()) top = std::max(top, badge->bounds().top());
    return top + PlateGap;
}

float plateRise(const engine::Node& plate, float headTop) {
    return std::max(PlateRise, headTop - OnTheHead + plate.size().height / 2);
}

engine::Size plateStray(const engine::Node& plate) {
    const float height = plate.size().height;
    return {plate.size().width / 2 + PlateOverhang, height * 1.2f};
}

std::array<engine::Vec2, 2> besideColumn(const engine::Node& plate) {
    const float across = plate.size().width + PlateGap + PlateOverhang;
    return {engine::Vec2{across, PlateRise}, engine::Vec2{-across, PlateRise}};
}

bool besideTheColumn(const engine::Node& plate) {
    return std::ranges::any_of(besideColumn(plate), [&](engine::Vec2 beside) {
        const engine::Vec2 off = plate.position() - beside;
        return std::abs(off.x) <= PlateOverhang + 0.5f && std::abs(off.y) <= PlateOverhang + 0.5f;
    });
}

bool plateNearItsMarcher(const engine::Node& plate, engine::Vec2 base, const engine::Rect& figure) {
    const engine::Vec2 moved = plate.position() - base;
    const engine::Size stray = plateStray(plate);
    if (std::abs(moved.x) <= stray.width + 0.5f && std::abs(moved.y) <= stray.height + 0.5f) return true;
    // A plate in a column over another stands beside the lowest instead.
    if (base.y > PlateRise + 0.5f && besideTheColumn(plate)) return true;
    return plateByFigure(plate.bounds(), plate, figure, 0.5f);
}

bool plateByFigure(const engine::Rect& alone, const engine::Node& plate, const engine::Rect& figure, float slack) {
    const engine::Rect area = withCount(alone, plate);
    const float across = std::max({area.left() - figure.right(), figure.left() - area.right(), 0.f});
    const float up = std::max({area.bottom() - figure.top(), figure.bottom() - area.top(), 0.f});
    const float badges = plateStep(plate) - area.size.height;
    return across <= PlateOverhang + PlateGap + slack && up <= badges + plateStray(plate).height + slack;
}

namespace {

/// The grid that `outFromUnder` weighs a figure at: the x of each of its columns and the y of each of its rows, within
/// a sliver of the figure's edges, where a spear's tip or a hoof shows no lord. None over a figure too small for that.
struct WeighingGrid {
    static constexpr int Steps = 8;
    using Lines = std::array<float, Steps + 1>;
    Lines across, up;
};

std::optional<WeighingGrid> weighingGrid(const engine::Rect& figure) {
    constexpr float Sliver = 3;
    const engine::Rect area = figure.grown(-Sliver, -Sliver);
    if (area.empty()) return std::nullopt;
    constexpr int Steps = WeighingGrid::Steps;
    WeighingGrid grid;
    for (int line = 0; line <= Steps; ++line) {
        grid.across[size_t(line)] = area.left() + area.size.width * float(line) / Steps;
        grid.up[size_t(line)] = area.bottom() + area.size.height * float(line) / Steps;
    }
    return grid;
}

/// Which of the lines of a grid lie from `low` to `high`, a bit each, as `Rect::contains` takes a point's x or y.
uint16_t linesWithin(const WeighingGrid::Lines& lines, float low, float high) {
    uint16_t within = 0;
    for (size_t line = 0; line < lines.size(); ++line)
        if (lines[line] >= low && lines[line] <= high) within = uint16_t(within | 1u << line);
    return within;
}

} // namespace

OutFromUnder outFromUnder(const engine::Rect& figure, const engine::Rect& window,
                          const std::function<bool(engine::Vec2)>& covered,
                          const std::function<bool(engine::Vec2)>& draws) {
    OutFromUnder weighed;
    const std::optional<WeighingGrid> grid = weighingGrid(figure);
    if (!grid) return weighed;
    for (const float x : grid->across)
        for (const float y : grid->up) {
            const engine::Vec2 point{x, y};
            if (draws && !draws(point)) continue;
            ++weighed.drawn;
            if (window.contains(point) && !covered(point)) ++weighed.out;
        }
    return weighed;
}

OutFromUnder outFromUnder(const engine::Rect& figure, const engine::Rect& window,
                          std::span<const engine::Rect> controls) {
    OutFromUnder weighed;
    const std::optional<WeighingGrid> grid = weighingGrid(figure);
    if (!grid) return weighed;
    const uint16_t columns = linesWithin(grid->across, window.left(), window.right());
    const uint16_t rows = linesWithin(grid->up, window.bottom(), window.top());
    if (columns == 0 || rows == 0) return weighed;
    // By column of the grid, its rows that some control takes.
    std::array<uint16_t, WeighingGrid::Steps + 1> under{};
    for (const engine::Rect& control : controls) {
        const uint16_t itsColumns = linesWithin(grid->across, control.left(), control.right()) & columns;
        if (itsColumns == 0) continue;
        const uint16_t itsRows = linesWithin(grid->up, control.bottom(), control.top()) & rows;
        for (size_t column = 0; column < under.size(); ++column)
            if (itsColumns >> column & 1u) under[column] = uint16_t(under[column] | itsRows);
    }
    for (size_t column = 0; column < under.size(); ++column)
        if (columns >> column & 1u) {
            weighed.drawn += std::popcount(rows);
            weighed.out += std::popcount(uint16_t(rows & ~under[column]));
        }
    return weighed;
}

engine::Rect shownPart(const engine::Rect& figure, const engine::Rect& window,
                       const std::function<bool(engine::Vec2)>& covered,
                       const std::function<bool(engine::Vec2)>& draws) {
    // The grid of `outFromUnder`, within a sliver of the edges. A column or a row of it at an edge of what shows that
    // the controls hide the most of is trimmed off, as a player sees the figure end at their edge; a point that
    // shows on an edge of the grid holds the figure's edge.
    constexpr float Sliver = 3;
    constexpr int Steps = 8;
    const engine::Rect area = figure.grown(-Sliver, -Sliver);
    if (area.empty()) return {};
    std::array<std::array<int, Steps + 1>, Steps + 1> point{}; // 0 not drawn, 1 under, 2 out; by column, then row
    bool under = false;
    for (int across = 0; across <= Steps; ++across)
        for (int up = 0; up <= Steps; ++up) {
            const engine::Vec2 at{area.left() + area.size.width * float(across) / Steps,
                                  area.bottom() + area.size.height * float(up) / Steps};
            if (draws && !draws(at)) continue;
            const bool out = window.contains(at) && !covered(at);
            point[across][up] = out ? 2 : 1;
            under = under || !out;
        }
    if (!under) return figure;
    int left = 0, right = Steps, low = 0, high = Steps;
    const auto mostlyOut = [&](int fromAcross, int toAcross, int fromUp, int toUp) {
        int drawn = 0, out = 0;
        for (int across = fromAcross; across <= toAcross; ++across)
            for (int up = fromUp; up <= toUp; ++up)
                if (point[across][up] != 0) ++drawn, out += point[across][up] == 2;
        return out > 0 && 2 * out > drawn;
    };
    for (bool trimmed = true; trimmed && left <= right && low <= high;) {
        trimmed = false;
        if (left <= right && !mostlyOut(left, left, low, high)) ++left, trimmed = true;
        if (left <= right && !mostlyOut(right, right, low, high)) --right, trimmed = true;
        if (low <= high && left <= right && !mostlyOut(left, right, low, low)) ++low, trimmed = true;
        if (low <= high && left <= right && !mostlyOut(left, right, high, high)) --high, trimmed = true;
    }
    if (left > right || low > high) return {};
    const auto x = [&](int at) {
        return at == 0       ? figure.left()
               : at == Steps ? figure.right()
                             : area.left() + area.size.width * float(at) / Steps;
    };
    const auto y = [&](int at) {
        return at == 0       ? figure.bottom()
               : at == Steps ? figure.top()
                             : area.bottom() + area.size.height * float(at) / Steps;
    };
    return engine::Rect::between({x(left), y(low)}, {x(right), y(high)});
}

engine::Rect roomBetween(const engine::Rect& plate, const engine::Rect& figure) {
    const float left = std::max(plate.left(), figure.left()), right = std::min(plate.right(), figure.right());
    const float low = std::max(plate.bottom(), figure.bottom()), high = std::min(plate.top(), figure.top());
    if (right > left && low > high) return engine::Rect::between({left, high}, {right, low});
    if (high > low && left > right) return engine::Rect::between({right, low}, {left, high});
    return {};
}

bool plateInOuterRing(const engine::Rect& alone, const engine::Node& plate, const engine::Rect& figure,
                      std::span<const engine::Rect> others) {
    const engine::Rect area = withCount(alone, plate);
    const auto apart = [&area](const engine::Rect& piece) {
        return engine::Vec2{std::max({area.left() - piece.right(), piece.left() - area.right(), 0.f}),
                            std::max({area.bottom() - piece.top(), piece.bottom() - area.top(), 0.f})};
    };
    const engine::Vec2 off = apart(figure);
    const float badges = plateStep(plate) - area.size.height;
    // Under the feet it stands no farther than a plate by them does: a plate's step lower it reads as the plate of
    // whoever stands below.
    const float farther = area.top() < figure.bottom() ? 0 : plateStep(plate);
    if (off.x > PlateOverhang + PlateGap + area.size.width + PlateGap + 0.5f ||
        off.y > badges + plateStray(plate).height + farther + 0.5f)
        return false;
    return std::ranges::none_of(others,
                                [&](const engine::Rect& other) { return apart(other).length() < off.length(); });
}

engine::Rect cityGround(const MapCity& city) {
    return {{float(city.x - city.width / 2), float(city.y - city.height / 2)}, {float(city.width), float(city.height)}};
}

engine::Rect groundUnderPlate(const MapCity& city, const engine::Node& plate) {
    engine::Rect ground = cityGround(city);
    const float top = float(city.y) + PlateRise + plate.size().height / 2;
    if (top > ground.top()) ground.size.height = top - ground.bottom();
    return ground;
}

bool overOtherGround(const engine::Rect& plate, const engine::Rect& figure, const engine::Rect& ground, float slack) {
    const engine::Rect over = plate.intersection(ground);
    if (over.size.width <= slack || over.size.height <= slack) return false;
    const float across = std::max({plate.left() - figure.right(), figure.left() - plate.right(), 0.f});
    const float up = std::max({plate.bottom() - figure.top(), figure.bottom() - plate.top(), 0.f});
    return std::max(across, up) > slack;
}

bool namesAnotherLord(const engine::Rect& plate, const engine::Rect& figure, const engine::Rect& lord, float slack) {
    const float across = std::min(plate.right(), lord.right()) - std::max(plate.left(), lord.left());
    if (across <= slack) return false;
    return (plate.center() - lord.center()).length() + slack < (plate.center() - figure.center()).length();
}

MapMarchers::MapMarchers(MapContext& map, Callbacks callbacks) : _map(map), _callbacks(std::move(callbacks)) {}

MapMarchers::~MapMarchers() {
    for (auto& [id, marcher] : _players)
        marcher.plateHolder.remove();
    _plateLayer.remove();
}

MapMarcher* MapMarchers::find(int32_t id) {
    const auto found = _players.find(id);
    return found == _players.end() ? nullptr : &found->second;
}

std::vector<engine::Rect> MapMarchers::cartPlaces(int32_t id) {
    const MapMarcher* cart = find(id);
    if (!cart || !cart->isConvoy() || !cart->node) return {};
    const engine::Transform toWindow = _map.layers.moveLayer->toWorldTransform();
    // One at rest that glides aside is found where it comes to rest, not where its way round what it passes takes it.
    std::vector<engine::Rect> places{toWindow.apply(cartBody(cart->restGoal.value_or(cart->node->position())))};
    if (cart->marching && !cart->path.empty()) {
        const MapCity& goal = *cart->path.back().to;
        places.push_back(toWindow.apply(cartBody({float(goal.x), float(goal.y)})));
    }
    return places;
}

std::vector<engine::Rect> MapMarchers::restingParts(int32_t id) {
    const MapMarcher* cart = find(id);
    if (!cart || !cart->isConvoy() || cart->marching || !cart->node || !cart->node->visible()) return {};
    const engine::Transform toWindow = _map.layers.moveLayer->toWorldTransform();
    // Where it stands, and each step of its glide to where it comes to rest, which ends there.
    std::vector<engine::Vec2> places{cart->node->position()};
    if (cart->restGoal) {
        places.insert(places.end(), cart->glideWay.begin(), cart->glideWay.end());
        places.push_back(*cart->restGoal);
    }
    std::vector<engine::Rect> parts;
    for (const engine::Vec2 at : places)
        for (const engine::Rect& part : restingShape(*cart))
            parts.push_back(toWindow.apply(engine::Rect{part.origin + at, part.size}));
    return parts;
}

MapMarcher& MapMarchers::addPlayer(const MarcherInfo& info) {
    auto [entry, isNew] = _players.try_emplace(info.id);
    MapMarcher& marcher = entry->second;
    if (isNew || marcher.marching) marcher.settled = ++_settled;
    if (marcher.marching) furlFlag(marcher);
    marcher.marching = false;
    marcher.plan.clear();
    cartOver(info.id, {});
    marcher.id = info.id;
    marcher.resid = info.heroId <= 2 ? StandInHero : info.heroId;
    const auto city = _map.cities.find(info.city);
    marcher.city = city == _map.cities.end() ? nullptr : &city->second;
    marcher.speed = info.speed / 100.0;
    marcher.dir = true;
    marcher.type = info.kind;
    if (info.own) _player = info.id;
    if (isNew && tables()._CharacterDataManager.find(marcher.resid)) buildNodes(marcher, info);
    arrangePlates();
    if (isNew && _callbacks.cameOut) _callbacks.cameOut();
    return marcher;
}

void MapMarchers::buildNodes(MapMarcher& marcher, const MarcherInfo& info) {
    engine::Node& layer = *_map.layers.moveLayer;
    const CharacterRow& hero = tables()._CharacterDataManager.at(marcher.resid);
    engine::Node& node = layer.add<engine::Node>();
    node.setZOrder(marcher.isConvoy() ? CartsAbove + info.heroId : info.heroId);
    marcher.node = node;
    if (!marcher.isConvoy()) {
        node.setName(std::string(MarcherFigureName));
        marcher.nodeAni =
            CreateAnimation(node, GetWarriorCsbPath(hero.resName), "Walk", {.loop = true, .zOrder = 1, .speed = 0.5f});
        if (marcher.nodeAni) {
            if (info.own) marcher.nodeAni->setName(std::string(LordFigureName));
            marcher.nodeAni->setScale(WalkerScale);
            marcher.walkSpan = marcher.walkParts[0] = flownSpan(node, *marcher.nodeAni, nullptr, &marcher.walkFrames);
            engine::Node* head = nullptr;
            marcher.nodeAni->forEach([&head](engine::Node& part) {
                if (!head && part.name() == MarcherHeadName) head = &part;
            });
            if (head)
                if (const engine::Rect drawn = flownSpan(node, *marcher.nodeAni, head); !drawn.empty()) {
                    marcher.headTop = drawn.top();
                    marcher.headSpan = drawn;
                }
        }
        if (const auto flag = flagOf(info.rune)) {
            createGFrames(fmt::format("meishu/texiao/ui/T_gz_zhanqitx_{}", std::min(info.rune, 8) - 5));
            engine::Node& flagNode = layer.add<engine::Node>();
            flagNode.setZOrder(info.heroId);
            flagNode.setVisible(false);
            flagNode.setName(std::string(MarcherFlagName));
            marcher.node1 = flagNode;
            marcher.nodeAni1 =
                CreateAnimation(flagNode, *flag, "animation0", {.loop = true, .zOrder = 1, .speed = 0.5f});
            if (marcher.nodeAni1) marcher.flagSpan = flownSpan(flagNode, *marcher.nodeAni1);
        }
    } else {
        marcher.nodeAni = CreateAnimation(node, cartOf(info.heroId), "animation0", {.loop = true});
        if (marcher.nodeAni) {
            marcher.nodeAni->setScale(CartScale);
            marcher.walkSpan = flownSpan(node, *marcher.nodeAni);
        }
        auto& reach = node.add<engine::Button>();
        reach.setName("_cartButton");
        reach.setImages("null.png", "null.png");
        reach.stretch(CartReach);
        reach.setPosition({0, CartMiddle});
        reach.setZOrder(3);
        onTap(reach, [this, id = marcher.id] {
            if (_callbacks.cartTapped) _callbacks.cartTapped(id);
        });
    }
    if (marcher.city && marcher.city->base)
        node.setPosition({float(marcher.city->base->x), float(marcher.city->base->y)});
    if (marcher.nodeAni)
        if (engine::Node* ring = withTag(*marcher.nodeAni, HaloTag))
            if (const auto halo = haloOf(hero.quality))
                if (Animation* glow = CreateAnimation(*ring, *halo, "animation0", {.loop = true, .zOrder = -10});
                    glow && !marcher.isConvoy()) {
                    // The ring round his feet swells and shrinks to its own beat.
                    marcher.walkSpan = joined(marcher.walkSpan, flownSpan(node, *glow));
                    std::vector<engine::Rect> rings;
                    marcher.walkParts[1] = flownSpan(node, *glow, ring, &rings);
                    if (!marcher.walkFrames.empty()) marcher.walkFrames = drawnTogether(marcher.walkFrames, rings);
                }
    buildNamePlate(marcher, info);
    marcher.madeAt = engine::scheduler().time();
    fadeOverNames(marcher, true);
    const int32_t id = marcher.id;
    marcher.tickedAt = marcher.madeAt;
    node.every(Tick, [this, id] { updatePath(id); });
}

/// The plates draw over every marcher, each on a holder that follows its own.
engine::Node& MapMarchers::plateLayer() {
    if (_plateLayer) return *_plateLayer;
    engine::Node& layer = _map.layers.moveLayer->add<engine::Node>();
    layer.setZOrder(std::numeric_limits<int>::max());
    layer.eachFrame([this](float) {
        for (auto& [id, marcher] : _players)
            followMarcher(marcher);
    });
    _plateLayer = layer;
    return layer;
}

void MapMarchers::followMarcher(MapMarcher& marcher) {
    if (!marcher.plateHolder || !marcher.node) return;
    marcher.plateHolder->setPosition(marcher.node->position());
    marcher.plateHolder->setVisible(marcher.node->visible());
}

std::vector<MapMarchers::LordPieces> MapMarchers::lords() const {
    std::vector<LordPieces> pieces;
    const auto shows = [this](int32_t id) {
        const auto lead = _players.find(id);
        return lead != _players.end() && lead->second.plateKept;
    };
    // The plate that the others in a city share is that of the first there, found once for all of them.
    std::map<std::pair<long, long>, bool> cityPlates;
    const auto spotOf = [](const MapMarcher& marcher) {
        return std::pair(std::lround(marcher.node->position().x), std::lround(marcher.node->position().y));
    };
    for (const auto& [id, lead] : _players)
        if (lead.node && lead.infoNode && !lead.shares && !lead.isConvoy() && !isOwn(lead) && standingIn(lead) != 0)
            cityPlates.emplace(spotOf(lead), lead.plateKept);
    for (const auto& [id, marcher] : _players) {
        if (marcher.isConvoy() || !marcher.node) continue;
        LordPieces lord{marcher.node.get(), marcher.node1.get(), marcher.plateHolder.get(),
                        marcher.underControls ? FaintOverName : uint8_t(255)};
        const auto city = marcher.shares ? cityPlates.find(spotOf(marcher)) : cityPlates.end();
        const bool named = marcher.walksWith ? shows(marcher.walksWith)
                           : marcher.shares  ? city != cityPlates.end() && city->second
                                             : marcher.plateKept;
        if (!named) lord.nameless = ownPlatePlace(marcher);
        if (const auto lead = _players.find(marcher.walksWith); marcher.walksWith && lead != _players.end())
            lord.countedOn = lead->second.plateHolder.get();
        pieces.push_back(lord);
    }
    return pieces;
}

engine::Rect MapMarchers::ownPlatePlace(const MapMarcher& marcher) const {
    if (!marcher.infoNode || !marcher.infoNode->parent()) return {};
    const engine::Node& plate = *marcher.infoNode;
    engine::Rect own = plate.bounds();
    own.origin = own.origin + (marcher.plateBase - plate.position());
    return plate.parent()->toWorldTransform().apply(own);
}

namespace {

/// What of a lord's figure draws as it draws when shown: one who has made way whole for a bubble, the boss or a call
/// to arms over him still stands there, and shows again as soon as it goes.
engine::Rect paintedWhenShown(engine::Node& figure) {
    const uint8_t opacity = figure.opacity();
    if (opacity == 0) figure.setOpacity(255);
    const engine::Rect painted = paintedBounds(figure);
    figure.setOpacity(opacity);
    return painted;
}

/// The same of a lord's figure, where one faint over a name has gone out of sight there with no plate: he stands in
/// the plates' way as he draws faint, and comes back so once one names him.
engine::Rect paintedWhenShown(const MapMarcher& marcher) {
    Animation* walker = marcher.nodeAni;
    const uint8_t faded = walker ? walker->opacity() : uint8_t(255);
    if (faded >= FaintOverName) return paintedWhenShown(*marcher.node);
    walker->setOpacity(FaintOverName);
    const engine::Rect painted = paintedWhenShown(*marcher.node);
    walker->setOpacity(faded);
    return painted;
}

} // namespace

std::vector<engine::Rect> MapMarchers::standingFigures() const {
    std::vector<engine::Rect> figures;
    for (const auto& [id, marcher] : _players)
        if (!marcher.isConvoy() && !marcher.marching && marcher.city && marcher.node && marcher.node->visible())
            if (const engine::Rect painted = paintedWhenShown(*marcher.node); !painted.empty())
                figures.push_back(painted);
    return figures;
}

bool MapMarchers::isOwn(const MapMarcher& marcher) {
    return ArmyId{marcher.id}.uid() == session().gUid;
}

/// The lord's own plates draw over the fog too, which covers what the others' show in the land not yet explored.
void MapMarchers::buildNamePlate(MapMarcher& marcher, const MarcherInfo& info) {
    engine::Node& layer = isOwn(marcher) && _map.layers.ownPlateLayer ? *_map.layers.ownPlateLayer : plateLayer();
    engine::Node& holder = layer.add<engine::Node>();
    marcher.plateHolder = holder;
    followMarcher(marcher);
    auto& plate = holder.add<engine::Sprite>("#UI_gzdt_wanjiaming.png");
    plate.setName(std::string(MarcherPlateName));
    plate.setPosition({0, PlateRise});
    marcher.infoNode = plate;
    const int team = int(info.id / ArmyId::TeamStride);
    const std::string mark = team >= 0 && team < TeamCount ? teamTag(team + 1) : "";
    // A lord's name, a bot's and a cart owner's come as the server gives them, in the edition's words already, and
    // a lord's is what he typed: none goes through the text map.
    auto& label = plate.add<engine::Text>("", 16, GetCityColor(info.side));
    label.setVerbatim(mark + info.name);
    label.setFont(FONT_MSYH);
    label.setPosition({65, 18});
    if (marcher.isConvoy()) return;
    const auto badge = [&plate](std::string image, engine::Vec2 at) {
        auto& sprite = plate.add<engine::Sprite>(image);
        sprite.setName(std::string(BadgeName));
        sprite.setPosition(at);
    };
    const auto post = officialPost(info.gz);
    if (post) badge(fmt::format("#UI_gzdt_guanzhi{}.png", *post), {60, 37});
    if (info.vip > 0)
        badge(fmt::format("#UI_gzdt_vip{}.png", info.vip), post ? engine::Vec2{60, 54} : engine::Vec2{60, 37});
}

void MapMarchers::showNamePlates(bool shown) {
    _platesShown = shown;
    for (auto& [id, marcher] : _players)
        if (marcher.infoNode) marcher.infoNode->setVisible(shown && marcher.plateKept);
}

/// The lord's own teams in a city each keep their plate, lowest in a column over it, one plate's height apart, his
/// badges over the topmost alone, so that each plate stands near the figures it names; of the other lords there only
/// the first to come shows his, with the count of the rest beside it, so that a crowded city stands no taller than its
/// neighbours' plates allow. A marcher on the road keeps his over his head.
void MapMarchers::arrangePlates() {
    // By where they stand: a lord whose march stopped on the road stands apart from those in the city ahead of him,
    // and with those who stopped on the same spot.
    using Spot = std::pair<int, int>;
    std::map<Spot, std::vector<MapMarcher*>> standing;
    std::map<MapMarcher*, std::pair<bool, engine::Vec2>> arranged; // shares, base
    for (auto& [id, marcher] : _players) {
        if (!marcher.infoNode) continue;
        showOthers(*marcher.infoNode, 0);
        showBadges(*marcher.infoNode, true);
        marcher.badgesOver = 0;
        if (marcher.marching || !marcher.city) {
            arranged[&marcher] = {false, {0, PlateRise}};
            continue;
        }
        const engine::Vec2 at = marcher.node ? marcher.node->position() : engine::Vec2{};
        standing[{int(std::lround(at.x)), int(std::lround(at.y))}].push_back(&marcher);
    }
    const int32_t lord = session().gUid;
    for (auto& [spot, group] : standing) {
        const auto isOwn = [lord](const MapMarcher* marcher) { return ArmyId{marcher->id}.uid() == lord; };
        std::ranges::sort(group, {}, [&](const MapMarcher* marcher) {
            return std::pair{!isOwn(marcher), marcher->id};
        });
        const auto others = std::ranges::count_if(group, std::not_fn(isOwn));
        float bottom = PlateRise - group.front()->infoNode->size().height / 2;
        for (size_t index = 0; index < group.size(); ++index) {
            MapMarcher* marcher = group[index];
            engine::Node& plate = *marcher->infoNode;
            const bool firstOther = !isOwn(marcher) && marcher == group[group.size() - size_t(others)];
            if (!isOwn(marcher) && !firstOther) {
                arranged[marcher] = {true, {0, PlateRise}};
                continue;
            }
            if (firstOther) showOthers(plate, int(others) - 1);
            // The lord's badges are the same on each of his plates: the one over it carries them while it stands there.
            if (isOwn(marcher) && index + 1 < group.size() && isOwn(group[index + 1])) {
                showBadges(plate, false);
                marcher->badgesOver = group[index + 1]->id;
            }
            arranged[marcher] = {false, {0, bottom + plate.size().height / 2}};
            bottom += plateStep(plate);
        }
    }
    // A plate whose place is the same keeps where it moved to and whether it shows, until the plates are placed.
    for (auto& [marcher, place] : arranged) {
        MapMarcher& changed = *marcher;
        if (changed.shares == place.first && changed.plateBase == place.second) continue;
        changed.shares = place.first;
        changed.plateBase = place.second;
        changed.plateKept = !changed.shares;
        changed.infoNode->setPosition(changed.plateBase);
        changed.plateAt = plateArea(changed);
        changed.infoNode->setVisible(_platesShown && changed.plateKept);
    }
    placeSoon();
    if (_map.layers.moveLayer && !_viewAt) watchView();
}

float MapMarchers::headOver(const MapMarcher& marcher) const {
    if (!marcher.nodeAni || marcher.headTop <= 0) return marcher.headTop;
    return marcher.headTop + marcher.nodeAni->position().y;
}

void MapMarchers::lordsMadeWay() {
    // Told late in a frame, as the screen weighs the lords that came out in it, or after its plates were placed late,
    // they are placed again at once, whether or not anything had them placed in that frame: asked from there, a placing
    // waits for the next frame, and the frame drawn meanwhile, of many ticks on a slow machine, shows plates placed
    // without those who came back over them.
    if (engine::runningLateInFrame() || _placedLateAt == engine::scheduler().time()) {
        placePlates();
        return;
    }
    placeSoon();
}

/// Once for all the changes of a frame: a map filling with lords would otherwise place every plate for each. Late in
/// the frame, after the walkers' steps, so that a plate makes way for one in the frame that he steps under it.
void MapMarchers::placeSoon() {
    if (_placing || !_map.layers.moveLayer) return;
    _placing = true;
    engine::lateInFrame(*_map.layers.moveLayer, [this] {
        _placing = false;
        _placedLateAt = engine::scheduler().time();
        placePlates();
    });
}

/// A walker that steps under a plate standing in a city has the plates placed again, at the frame's end.
void MapMarchers::walkedUnderPlates(const MapMarcher& walker) {
    const Ground::Figure* body = groundFigure(walker);
    if (!body) return;
    const engine::Vec2 at = walker.node->position();
    if (!meet({body->body.origin + at, body->body.size}, _ground.placing)) return;
    // His figure as it draws now: his stride has changed it since the plates were placed. One who made way with the
    // plate that counts him, as he would draw.
    const engine::Rect figure = inLayer(paintedWhenShown(walker));
    // One counted on a city's plate who walks on from under it, or away from its gate, shows his own again.
    if (walker.walksWith)
        if (const auto lead = _players.find(walker.walksWith);
            lead != _players.end() && standingIn(lead->second) != 0 && !countedHeldBack(walker, lead->second) &&
            !underCityPlate(walker, lead->second, figure)) {
            placeSoon();
            return;
        }
    for (const auto& [id, other] : _players)
        if (other.infoNode && other.plateKept && !other.marching && &other != &walker &&
            (other.node->position() - at).length() >= 1 && meet(other.plateAt, figure)) {
            placeSoon();
            return;
        }
    // One whose plate gave way, who steps in at a city's gate under the plate of its lords, which gave way to his
    // figure, is counted on it from the next frame: theirs shows again with him in its count. Else no placing would
    // come till the view moved or the next one due, both of them nameless meanwhile.
    if (walker.walksWith || walker.plateKept || !walker.marching || walker.isConvoy() || isOwn(walker)) return;
    for (const auto& [id, lead] : _players)
        if (lead.infoNode && !lead.plateKept && !lead.shares && !lead.isConvoy() && !isOwn(lead) && lead.node &&
            underCityPlate(walker, lead, figure)) {
            placeSoon();
            return;
        }
}

/// The plates move with the view past the screen's controls: a view that has moved places them again.
void MapMarchers::watchView() {
    _viewAt = _map.layers.moveLayer->toWorld({});
    plateLayer().every(Tick, [this] {
        // The controls change too, as calls to arms come and go: now and then the plates are placed anyway.
        const engine::Vec2 view = _map.layers.moveLayer->toWorld({});
        const bool moved = view != *_viewAt;
        // And as soon as a plate kept away after it gave way may show again, or a cart came to rest: the next placing
        // due may be a second on.
        if (!_placing && (moved || ++_sinceViewMoved >= ReplaceSteps || engine::scheduler().time() >= _placeBy)) {
            _sinceViewMoved = 0;
            placePlates();
        }
        // The carts on the road plan the rest of their legs afresh round the controls, which stand elsewhere once the
        // view moved: also where another placing of the plates came between, which found the view where it is now.
        for (auto& [id, cart] : _players)
            if (cart.isConvoy() && cart.marching && cart.node && cart.path_index >= 1 &&
                cart.path_index <= cart.path.size() && cart.planned < cart.plan.size() && cart.plannedView != view)
                planLeg(cart, cart.path[cart.path_index - 1]);
    });
    // A view that jumps, or glides faster than that, past the lords whose plates were placed has them placed in the
    // frame that it moved in, before that draws: the plates of the lords far off were left where they stood.
    plateLayer().every(0, [this] {
        const engine::Rect shown = viewArea().grown(float(PlateReach) / 2, float(PlateReach) / 2);
        if (joined(_ground.placing, shown) != _ground.placing) placePlates();
    });
}

engine::Rect MapMarchers::viewArea() const {
    return inLayer(_callbacks.view ? _callbacks.view() : wholeWindow());
}

/// Where a plate draws on the marchers' layer, shown or not.
engine::Rect MapMarchers::plateArea(const MapMarcher& marcher) const {
    engine::Node& plate = *marcher.infoNode;
    const bool shown = plate.visible();
    plate.setVisible(true);
    const engine::Rect world = drawnBounds(plate);
    plate.setVisible(shown);
    return inLayer(world);
}

engine::Rect MapMarchers::inLayer(const engine::Rect& world) const {
    return inLayer(world, _map.layers.moveLayer->toWorldTransform().inverse());
}

engine::Rect MapMarchers::inLayer(const engine::Rect& world, const engine::Transform& toLayer) {
    return engine::Rect::between(toLayer.apply(world.origin),
                                 toLayer.apply(world.origin + engine::Vec2{world.size.width, world.size.height}));
}

std::optional<engine::Vec2> MapMarchers::cartClear(const MapMarcher& cart, std::span<const engine::Vec2> spots,
                                                   std::span<const engine::Rect> obstacles, engine::Size reach) const {
    // The body and what draws, each over all the spots.
    const std::vector<engine::Rect> shape = restingShape(cart);
    std::vector<engine::Rect> parts(shape.size());
    for (const engine::Vec2 at : spots)
        for (size_t k = 0; k < shape.size(); ++k)
            parts[k] = joined(parts[k], {shape[k].origin + at, shape[k].size});
    return shiftClear(parts, obstacles, parts.front().grown(Far, Far), reach);
}

std::vector<engine::Rect> MapMarchers::restObstacles(const MapMarcher& cart, const CityView& city, float room,
                                                     bool controls, RestOff off) const {
    const engine::Vec2 spot{float(city.base->x), float(city.base->y)};
    std::vector<engine::Rect> obstacles;
    // With room to glide round the names and flags as it sets out by whatever road: its city's and its neighbours'.
    const auto add = [&](const engine::Rect& area) {
        if (!area.empty()) obstacles.push_back(area.grown(room, room));
    };
    for (const auto& [id, other] : _map.cities)
        if (other.base && std::hypot(other.base->x - spot.x, other.base->y - spot.y) <= PlateReach)
            for (const engine::Node* part : std::array<const engine::Node*, 2>{other.nameLabel, other.sideNode})
                if (part) add(labelArea(other, *part));
    // Clear of the bubbles near, of the map's events and of the cities' carts, its own city's among them, each of which
    // would hide it.
    for (const engine::Node* markers : {_map.layers.eventLayer, _map.layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (const engine::Rect drawn = drawnBounds(*marker);
                    !drawn.empty() &&
                    meet(inLayer(drawn), engine::Rect{spot, {}}.grown(float(PlateReach), float(PlateReach))))
                    add(inLayer(drawn));
    // And of the places that the markers which stand aside go back to: a cart that rests there while one is away would
    // have it come back over the cart.
    if (_callbacks.markersAway)
        for (const engine::Rect& home : _callbacks.markersAway())
            if (meet(inLayer(home), engine::Rect{spot, {}}.grown(float(PlateReach), float(PlateReach))))
                add(inLayer(home));
    // Beside the carts that came to rest there before it, each to be seen and tapped, where they stand or glide to: two
    // that take one place would stand on each other; one on its way, beside all.
    for (const auto& [id, other] : _players)
        if (&other != &cart && other.isConvoy() && !other.marching && other.city == &city && other.node &&
            (cart.marching || other.settled < cart.settled)) {
            const engine::Vec2 at = other.restGoal.value_or(other.node->position());
            for (const engine::Rect& part : restingShape(other))
                obstacles.push_back({part.origin + at, part.size});
        }
    // Off the lords who stand in the city, whose figures rise over its palace: the carts draw over them, and would
    // hide who stands there.
    if (off >= RestOff::Lords) std::ranges::copy(lordsStandingIn(city), std::back_inserter(obstacles));
    // And off the palaces near, a cart over which reads as a piece of the city.
    if (off >= RestOff::Palaces) std::ranges::copy(palacesNear(spot), std::back_inserter(obstacles));
    // And the screen's controls over the map, as the calls to arms, under which it would hide from the player.
    if (controls && _callbacks.controls)
        for (const engine::Rect& control : _callbacks.controls())
            obstacles.push_back(inLayer(control).grown(room, room));
    return obstacles;
}

std::vector<engine::Rect> MapMarchers::lordsStandingIn(const CityView& city) const {
    // One who made way whole for a bubble or a call to arms over him shows again as soon as it goes.
    std::vector<engine::Rect> figures;
    for (const auto& [id, lord] : _players)
        if (!lord.isConvoy() && lord.node && lord.node->visible() && standingIn(lord) == city.id)
            if (const engine::Rect loops = loopsDrawn(lord, paintedWhenShown(*lord.node)); !loops.empty())
                figures.push_back(inLayer(loops));
    return figures;
}

std::vector<engine::Rect> MapMarchers::palacesNear(engine::Vec2 spot) const {
    std::vector<engine::Rect> palaces;
    // The palaces and walls that the cities' pictures draw, as baked, without the room round them that the pictures
    // leave clear. The roads run through them, so no room to set out is kept round them.
    if (_map.layers.cityLayer)
        for (const auto& picture : _map.layers.cityLayer->children())
            if (picture->name().starts_with("_cityPicture"))
                if (const engine::Rect painted = paintedBounds(*picture);
                    !painted.empty() &&
                    meet(inLayer(painted), engine::Rect{spot, {}}.grown(float(PlateReach), float(PlateReach))))
                    palaces.push_back(inLayer(painted));
    // Nor does a cart go round them out past the world's edge, where the view never comes to show it.
    const float width = float(WorldMap::Width), height = float(WorldMap::Height);
    for (const engine::Rect& beyond :
         {engine::Rect{{-Far, -Far}, {Far, height + 2 * Far}}, engine::Rect{{width, -Far}, {Far, height + 2 * Far}},
          engine::Rect{{-Far, -Far}, {width + 2 * Far, Far}}, engine::Rect{{-Far, height}, {width + 2 * Far, Far}}})
        palaces.push_back(beyond);
    return palaces;
}

MapMarchers::RestPlace MapMarchers::restAside(const MapMarcher& cart, const CityView& city, bool palaces) const {
    if (!city.base) return {};
    const engine::Vec2 spot{float(city.base->x), float(city.base->y)};
    // A cart keeps the place it came to rest in, beside the road it came by, while that stays clear; else it takes the
    // nearest with room round it to set out, or without where such room is too far.
    const bool placed = !cart.marching && cart.rested && cart.city == &city && cart.node;
    // One that glides to its place keeps to that place, not to where it passes on its way there: it would stop short
    // over what it glides off, a palace or a lord.
    const engine::Vec2 standing = placed ? cart.restGoal.value_or(cart.node->position()) : engine::Vec2{};
    // Clear of the controls too where it finds such a place near its city; where a control covers all near it, as the
    // team panel at the window's edge, it keeps clear of the map's pieces alone. It makes way for a lord who comes to
    // stand in the city under it, as for a name, as it would hide him; but where it found no place off the lords there
    // it stays over them, once it stands in that place.
    const bool overLords = cart.overLords && !cart.restGoal;
    const auto clearAt = [&](engine::Vec2 at, bool controls) {
        const std::vector<engine::Rect> obstacles =
            restObstacles(cart, city, 0, controls, overLords ? RestOff::Marks : RestOff::Lords);
        return std::ranges::none_of(restingShape(cart), [&](const engine::Rect& part) {
            const engine::Rect there{part.origin + at, part.size};
            return std::ranges::any_of(obstacles, [&](const engine::Rect& obstacle) { return meet(there, obstacle); });
        });
    };
    // With less room it stands no farther from its road than it strays along it.
    const auto within = [](float room) { return room < SetOutRoom && room > 0 ? CartStray : CartRestReach; };
    // A place that it takes afresh is off the palaces near and the lords who stand in the city where it finds one
    // within its reach; else off the lords over the palaces; else where it covers the least of the lords, as it must.
    // One that it stands in already it keeps: it would glide to and fro as the room round it comes and goes.
    constexpr std::array Offs{RestOff::Palaces, RestOff::Lords, RestOff::Marks};
    std::optional<std::vector<engine::Rect>> lords;
    for (const bool controls : {true, false}) {
        if (placed && clearAt(standing, controls))
            return {.shift = standing - spot, .off = overLords ? RestOff::Marks : RestOff::Lords};
        for (const RestOff off : std::span(Offs).subspan(palaces ? 0 : 1, palaces ? 2 : 1))
            for (const float room : SetOutRooms)
                if (const auto shift =
                        cartClear(cart, std::array{spot}, restObstacles(cart, city, room, controls, off), {Far, Far});
                    shift && shift->length() <= within(room))
                    return {.shift = *shift, .room = room, .off = off};
        // Over the lords, as little of them as it may, with as much room round the names and flags as it finds for
        // that: by the whole of what draws of it and takes its taps, over each of them.
        if (!lords) lords = lordsStandingIn(city);
        std::vector<engine::Rect> shape = restingShape(cart);
        engine::Rect whole;
        for (engine::Rect& part : shape) {
            part.origin = part.origin + spot;
            whole = joined(whole, part);
        }
        const auto over = [&](engine::Vec2 shift) {
            float area = 0;
            for (const engine::Rect& lord : *lords)
                if (const engine::Rect common = engine::Rect{whole.origin + shift, whole.size}.intersection(lord);
                    !common.empty())
                    area += common.size.width * common.size.height;
            return area;
        };
        std::optional<RestPlace> least;
        for (const float room : SetOutRooms)
            if (const auto shift =
                    shiftLeastOver(shape, restObstacles(cart, city, room, controls), *lords, within(room));
                shift && (!least || over(*shift) < over(least->shift)))
                least =
                    RestPlace{.shift = *shift, .room = room, .off = over(*shift) > 0 ? RestOff::Marks : RestOff::Lords};
        if (least) return *least;
    }
    // Nearest as it may, where there is no room near.
    if (const auto shift = cartClear(cart, std::array{spot}, restObstacles(cart, city, 0, false), {Far, Far}))
        return {.shift = *shift};
    return {};
}

void MapMarchers::restCart(MapMarcher& cart) const {
    if (!cart.city || !cart.city->base) return;
    const engine::Vec2 spot{float(cart.city->base->x), float(cart.city->base->y)};
    // One that came to rest where it may not stay glides to its place; one set down stands there at once. One set down
    // beside its city's marker of carts keeps to the place it finds round it, as the markers' own places were found;
    // one set down before its marker shows, or pushed on at rest, stands off the palaces near where it finds room.
    const bool marked = _map.layers.wagonEventLayer &&
                        std::ranges::any_of(_map.layers.wagonEventLayer->children(),
                                            [&](const auto& marker) { return marker->tag() == cart.city->id; });
    const RestPlace place = restAside(cart, *cart.city, cart.rested || !marked);
    const engine::Vec2 goal = spot + place.shift, at = cart.node->position();
    cart.overLords = place.off == RestOff::Marks;
    cart.restGoal.reset();
    cart.glideWay.clear();
    if (cart.rested && (goal - at).length() > CartGlide) {
        cart.restGoal = goal;
        cart.glideWay = glideWay(cart, goal);
    } else {
        cart.node->setPosition(goal);
    }
    cart.rested = true;
}

std::vector<engine::Vec2> MapMarchers::glideWay(const MapMarcher& cart, engine::Vec2 goal) const {
    // The bubbles of the map's events and of the cities' carts stand where they were placed, clear of where it comes to
    // rest but not of its way there. The names and flags make way as it passes, and the controls hide the map's ground
    // with it as the view scrolls.
    std::vector<engine::Rect> bubbles;
    for (const engine::Node* markers : {_map.layers.eventLayer, _map.layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (const engine::Rect drawn = drawnBounds(*marker); !drawn.empty()) bubbles.push_back(inLayer(drawn));
    return planCartGlide(cart.node->position(), goal, restingShape(cart), bubbles);
}

std::vector<engine::Rect> MapMarchers::cartShape(const MapMarcher& cart) const {
    std::vector<engine::Rect> shape{cartBody({})};
    if (const engine::Rect painted = paintedBounds(*cart.node); !painted.empty()) {
        const engine::Rect there = inLayer(painted);
        const engine::Vec2 from = there.origin - cart.node->position();
        // As far as it draws in any frame of its roll, which swells and shrinks: weighed by the frame it shows now, it
        // would come over a name or flag by the next.
        shape.push_back(
            joined({cart.dir ? from : engine::Vec2{-from.x - there.size.width, from.y}, there.size}, cart.walkSpan));
    }
    return shape;
}

std::vector<engine::Rect> MapMarchers::restingShape(const MapMarcher& cart) const {
    std::vector<engine::Rect> shape = cartShape(cart);
    if (!cart.dir)
        for (engine::Rect& part : shape)
            part.origin.x = -part.right();
    return shape;
}

engine::Rect MapMarchers::labelArea(const CityView& city, const engine::Node& label, bool away) const {
    engine::Node& part = const_cast<engine::Node&>(label);
    const bool hidden = !part.visible() && (away || std::ranges::binary_search(_madeWay, city.id));
    if (hidden) part.setVisible(true);
    const engine::Rect drawn = drawnBounds(part);
    if (hidden) part.setVisible(false);
    return drawn.empty() ? engine::Rect{} : inLayer(drawn);
}

void MapMarchers::cartOver(int32_t cart, const std::vector<int32_t>& cities) {
    if (cities.empty())
        _cartsOver.erase(cart);
    else
        _cartsOver[cart] = cities;
    std::vector<int32_t> away;
    for (const auto& [id, over] : _cartsOver)
        away.insert(away.end(), over.begin(), over.end());
    std::ranges::sort(away);
    away.erase(std::unique(away.begin(), away.end()), away.end());
    if (away == _madeWay) return;
    _madeWay = std::move(away);
    if (_callbacks.makeWay) _callbacks.makeWay(_madeWay);
}

std::vector<int32_t> MapMarchers::labelsUnder(const MapMarcher& cart) const {
    std::vector<int32_t> cities;
    if (!cart.node) return cities;
    const engine::Vec2 at = cart.node->position();
    std::vector<engine::Rect> drawn = restingShape(cart);
    for (engine::Rect& part : drawn)
        part.origin = part.origin + at;
    for (const auto& [id, city] : _map.cities) {
        if (!city.base || std::hypot(city.base->x - at.x, city.base->y - at.y) > PlateReach) continue;
        for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode}) {
            if (!part) continue;
            const engine::Rect area = labelArea(city, *part);
            if (std::ranges::any_of(drawn, [&area](const engine::Rect& piece) { return meet(piece, area); })) {
                cities.push_back(id);
                break;
            }
        }
    }
    return cities;
}

bool MapMarchers::plansAgain(const MapMarcher& cart) const {
    if (cart.planned >= cart.plan.size() || cart.planned % ReplanSteps != 0) return false;
    std::vector<engine::Rect> moved;
    for (const auto& [id, other] : _players)
        if (!other.isConvoy() && (isOwn(other) || !other.marching) && other.infoNode && other.plateKept &&
            other.infoNode->visible())
            moved.push_back(other.plateAt);
    // The bubbles of the map's events too: one that its city's marker of carts stood for shows again once the last
    // cart there sets out, on the road that cart takes.
    for (const engine::Node* markers : {_map.layers.eventLayer, _map.layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (const engine::Rect drawn = drawnBounds(*marker); !drawn.empty()) moved.push_back(inLayer(drawn));
    if (_callbacks.controls)
        for (const engine::Rect& control : _callbacks.controls())
            moved.push_back(inLayer(control));
    // Where a plate that it went round has moved away, as one that makes way for it, its way may be clear now.
    if (!std::ranges::all_of(cart.plannedRound, [&moved](const engine::Rect& plate) {
            return std::ranges::find(moved, plate) != moved.end();
        }))
        return true;
    // Its steps to the leg's end: it glides round what came onto its road ahead from as far off as it would have, had
    // that stood there as it set out, rather than find it at the next step, too late to go round.
    const std::vector<engine::Rect> shape = cartShape(cart);
    for (size_t k = cart.planned; k < cart.plan.size(); ++k)
        for (const engine::Rect& part : shape) {
            const engine::Rect there{part.origin + cart.plan[k], part.size};
            if (std::ranges::any_of(moved, [&](const engine::Rect& piece) { return meet(there, piece); })) return true;
        }
    return false;
}

void MapMarchers::planLeg(MapMarcher& cart, const MoveLeg& leg) const {
    CartLeg way{.drawn = cart.node->position(),
                .road = {float(leg.x + leg.dx * leg.pos), float(leg.y + leg.dy * leg.pos)},
                .shape = cartShape(cart)};
    MoveLeg walk = leg;
    const double step = leg.distance / cart.speed;
    engine::Rect road{way.road, {}};
    for (size_t k = 0; k < size_t(cart.speed) + 1; ++k) {
        const auto point = moveNext(walk, step);
        if (!point) break;
        way.steps.push_back({.road = {float(point->x), float(point->y)}, .right = walk.dx >= 0});
        road = joined(road, {way.steps.back().road, {1, 1}});
    }
    const bool last = cart.path_index == cart.path.size();
    if (last && cart.city && cart.city->base) {
        // It comes to rest where it may stand, best where it would be set down, off the palaces near where it finds
        // room: clear of what that place is clear of, with as much room round the names and flags, but for the
        // controls, which move with the view. With more, the place itself would count as one it may not stay in: it
        // would come to rest short of it, wherever its way there weighed least, and glide there after, over what lies
        // between and out of the way that the markers near made for it.
        const RestPlace place = restAside(cart, *cart.city);
        way.rest = engine::Vec2{float(cart.city->base->x), float(cart.city->base->y)} + place.shift;
        way.resting = restObstacles(cart, *cart.city, place.room, false, place.off);
    }
    // What it passes: the cities' names and flags, the bubbles of their events and carts, the plates that stand where
    // they are (the lord's own and those in cities) and the carts that stand; and the carts on the road, each where it
    // will be.
    const engine::Rect near = road.grown(CartStray + SlideReach, CartStray + SlideReach);
    const auto add = [&](const engine::Rect& area) {
        if (meet(area, near)) way.fixed.push_back(area);
    };
    std::vector<std::pair<int32_t, engine::Rect>> labels; // the names and flags, each with its city
    for (const auto& [id, city] : _map.cities)
        for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
            if (part)
                if (const engine::Rect area = labelArea(city, *part); !area.empty() && meet(area, near)) {
                    way.fixed.push_back(area);
                    labels.emplace_back(id, area);
                }
    for (const engine::Node* markers : {_map.layers.eventLayer, _map.layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (const engine::Rect drawn = drawnBounds(*marker); !drawn.empty()) add(inLayer(drawn));
    // And the screen's controls over the map where they stand now, as the calls to arms.
    if (_callbacks.controls)
        for (const engine::Rect& control : _callbacks.controls())
            add(inLayer(control));
    cart.plannedRound.clear();
    for (const auto& [id, other] : _players) {
        if (&other == &cart || !other.node) continue;
        if (!other.isConvoy()) {
            if ((isOwn(other) || !other.marching) && other.infoNode && other.plateKept && other.infoNode->visible() &&
                meet(other.plateAt, near)) {
                way.fixed.push_back(other.plateAt);
                cart.plannedRound.push_back(other.plateAt);
            }
            continue;
        }
        const std::vector<engine::Rect> shape = cartShape(other);
        const auto at = [&shape](engine::Vec2 place, std::vector<engine::Rect>& into) {
            for (const engine::Rect& part : shape)
                into.push_back({part.origin + place, part.size});
        };
        if (!other.marching) {
            const std::vector<engine::Rect> resting = restingShape(other);
            if (meet({other.node->position() + resting.front().origin, resting.front().size}, near))
                for (const engine::Rect& part : resting)
                    way.fixed.push_back({part.origin + other.node->position(), part.size});
            continue;
        }
        // One too far to come near in a leg goes its own way.
        if (other.path_index == 0 || other.path_index > other.path.size()) continue;
        const float travel = float(other.path[other.path_index - 1].distance);
        if (!meet({other.node->position(), {1, 1}}, near.grown(travel, travel))) continue;
        // Its steps run with this cart's, though it may step before or after it in the same tick; beyond its plan it
        // stands where it comes to rest, or goes on out of this leg's way.
        const bool rests = other.path_index == other.path.size();
        // One that has yet to plan its leg plans round this one, which keeps out of where it stands meanwhile.
        if (other.planned >= other.plan.size())
            for (size_t k = 0; k < std::min<size_t>(way.steps.size(), 2); ++k)
                at(other.node->position(), way.steps[k].passing);
        for (size_t k = 0; k < way.steps.size(); ++k)
            for (const size_t index : {other.planned + k, other.planned + k + 1}) {
                if (index == 0) continue;
                if (index - 1 < other.plan.size())
                    at(other.plan[index - 1], way.steps[k].passing);
                else if (rests && !other.plan.empty())
                    at(other.plan.back(), way.steps[k].passing);
            }
    }
    cart.plan = planCartLeg(way);
    // Where it finds no way round a city's name and flag, as out of a city whose flag lies across its road between the
    // screen's controls and the plates, they make way for it while it draws over them.
    cart.over.assign(cart.plan.size(), {});
    for (size_t k = 0; k < cart.plan.size(); ++k)
        for (const auto& label : labels) {
            const bool covered = std::ranges::any_of(way.shape, [&](const engine::Rect& part) {
                const engine::Vec2 from = way.steps[k].right ? part.origin : engine::Vec2{-part.right(), part.bottom()};
                return meet({from + cart.plan[k], part.size}, label.second);
            });
            std::vector<int32_t>& over = cart.over[k];
            if (covered && std::ranges::find(over, label.first) == over.end()) over.push_back(label.first);
        }
    cart.planned = 0;
    cart.plannedView = _map.layers.moveLayer->toWorld({});
}

/// The lord's own plates come first, then the others', those standing in a city before those on the road, each in
/// the order of its army.
bool MapMarchers::outranks(const MapMarcher& a, const MapMarcher& b) {
    const int32_t lord = session().gUid;
    const auto rank = [lord](const MapMarcher& marcher) {
        return std::tuple{ArmyId{marcher.id}.uid() != lord, marcher.marching || !marcher.city, marcher.id};
    };
    return rank(a) < rank(b);
}

void MapMarchers::placePlates() {
    if (!_map.layers.moveLayer) return;
    const engine::Vec2 view = _map.layers.moveLayer->toWorld({});
    if (_viewAt && view != *_viewAt) _viewMovedAt = engine::scheduler().time();
    _viewAt = view;
    _placeBy = std::numeric_limits<double>::infinity();
    _ground = {};
    // A name or flag that the screen has faded out under its panels shows nowhere, and a plate beside the panel may
    // stand over what of it reaches out from under them: it comes back only as the view or the panels move, and the
    // plates are placed again then, as they are now and then while the view stands still. One faded half under a
    // button of the HUD keeps its room: a plate there would read as the button's.
    for (const auto& [id, city] : _map.cities)
        for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
            if (part && (part->opacity() > 0 || part->tag() == UnderHudTag))
                if (const engine::Rect area = labelArea(city, *part); !area.empty()) _ground.fixed.push_back(area);
    _ground.names = _ground.fixed.size();
    // A city's battle shows in its effects, which the plates of the lords who stand in it may cover: it is theirs.
    _ground.battleOf.assign(_ground.fixed.size(), 0);
    for (const auto& [id, city] : _map.cities)
        for (const engine::Node* effect : std::array<const engine::Node*, 2>{city.stateNode, city.stateNode1})
            if (effect)
                if (const engine::Rect painted = paintedBounds(*effect); !painted.empty()) {
                    _ground.fixed.push_back(inLayer(painted));
                    _ground.battleOf.push_back(id);
                }
    // The walkers, by what of them draws round their feet, which carry it as they walk; and their war flags. One who
    // stands in a city and made way whole stands in the way of the others' plates as he draws when shown: a plate
    // placed over him meanwhile would name him, or lie over him, in the frame that he shows again. So does a walker
    // counted on the plate of a city's lords who made way with them: he is still counted on it, under it as he draws
    // when shown, and shows again with them.
    for (const auto& [id, marcher] : _players) {
        if (!marcher.node || !marcher.node->visible() || marcher.isConvoy()) continue;
        const bool away = marcher.node->opacity() == 0;
        if (away && standingIn(marcher) == 0 && !marcher.walksWith) continue;
        if (const engine::Rect painted = paintedWhenShown(marcher); !painted.empty()) {
            const engine::Rect there = inLayer(painted);
            (away ? _ground.away : _ground.figures)
                .push_back({&marcher, {there.origin - marcher.node->position(), there.size}});
            // Each plate that stands still weighs the loops of those near it, which stay as they are meanwhile.
            if (!marcher.marching)
                if (const engine::Rect looped = loopsDrawn(marcher, painted); !looped.empty())
                    _ground.loops[&marcher] = inLayer(looped);
        }
        if (const engine::Rect flag = flagArea(marcher); !flag.empty()) {
            _ground.flags.push_back(uint32_t(_ground.fixed.size()));
            _ground.fixed.push_back(flag);
        }
    }
    // The map's events and the carts' robberies have their bubbles.
    for (const engine::Node* markers : {_map.layers.eventLayer, _map.layers.wagonEventLayer})
        if (markers)
            for (const auto& marker : markers->children())
                if (const engine::Rect drawn = drawnBounds(*marker); !drawn.empty()) {
                    _ground.fixed.push_back(inLayer(drawn));
                    _ground.bubbles.push_back(_ground.fixed.back());
                }
    // The prisons' plates, and a cart standing in a city, which shows whole to be tapped.
    for (const engine::Node* plate : prisonPlates(_map))
        if (const engine::Rect drawn = drawnBounds(*plate); !drawn.empty()) _ground.fixed.push_back(inLayer(drawn));
    std::vector<MapMarcher*> resting;
    for (auto& [id, marcher] : _players)
        if (marcher.isConvoy() && !marcher.marching && marcher.node) resting.push_back(&marcher);
    // Each beside those that came before it.
    std::ranges::sort(resting, {}, &MapMarcher::settled);
    for (MapMarcher* cart : resting) {
        restCart(*cart);
        if (!cart->restGoal) cartOver(cart->id, {});
        if (const engine::Rect drawn = drawnBounds(*cart->node); !drawn.empty())
            _ground.fixed.push_back(inLayer(drawn));
    }
    // A cart on the road, to be seen and tapped, where it draws and where its plan takes it over the next steps: the
    // plates make way for it as it passes, and it goes on round them.
    for (const auto& entry : _players) {
        const MapMarcher& cart = entry.second;
        if (!cart.isConvoy() || !cart.marching || !cart.node || !cart.node->visible()) continue;
        const std::vector<engine::Rect> shape = cartShape(cart);
        const auto at = [&](engine::Vec2 place) {
            for (const engine::Rect& part : shape)
                _ground.carts.push_back({&cart, {part.origin + place, part.size}});
        };
        at(cart.node->position());
        for (size_t k = cart.planned; k < std::min(cart.plan.size(), cart.planned + LookAhead); ++k)
            at(cart.plan[k]);
    }
    if (_callbacks.controls)
        for (const engine::Rect& control : _callbacks.controls())
            _ground.controls.push_back(inLayer(control));
    _ground.window = inLayer(wholeWindow());
    // Only the plates of the lords within a plate's reach of the view are placed: no other shows in it or meets one
    // that does. The rest keep where they stood till the view or their lords come near, so that a war of hundreds of
    // lords costs what those on the screen do.
    _ground.placing = viewArea().grown(float(PlateReach), float(PlateReach));
    // The fog's clouds near it, by what of them draws; the shapes of the others are found meanwhile, before the view
    // reaches them.
    const std::vector<const engine::Sprite*> fog = fogClouds(_map);
    for (const engine::Sprite* cloud : fog)
        foreseeCloud(*cloud);
    for (const engine::Sprite* cloud : fog) {
        if (cloud->opacity() < CloudAlpha || !meet(inLayer(cloud->worldBounds()), _ground.placing)) continue;
        const CloudShape& shape = cloudShape(*cloud);
        const auto pixels = toPixels(*cloud);
        if (shape.cover.empty() || !pixels) continue;
        // Where it lies from the marchers' layer, as it lies now: a zone cleared before the next placing takes its
        // picture with it, and the lords who step meanwhile weigh the clouds as this placing found them.
        const engine::Transform toWorld = cloud->toWorldTransform();
        _ground.cloudPictures.push_back({*pixels * toWorld.inverse() * _map.layers.moveLayer->toWorldTransform(),
                                         &shape, cloud->opacity() >= ThickCloudAlpha});
        for (const engine::Rect& part : shape.cover)
            if (const engine::Rect there = inLayer(toWorld.apply(part)); meet(there, _ground.placing))
                _ground.clouds.push_back(there);
    }
    _ground.cloudsNear.assign(_ground.clouds);
    _ground.battleOf.resize(_ground.fixed.size(), 0);
    _ground.fixedNear.assign(_ground.fixed);
    // Each city with the figures of the lords who stand in it, which no plate of a lord elsewhere stands over, and the
    // room over it where its lords' plate stands, whether any stands there or not. Every plate is of one size.
    const auto plate = std::ranges::find_if(_players, [](const auto& entry) { return bool(entry.second.infoNode); });
    std::map<std::pair<int, int>, size_t> cityAt;
    for (const auto& [id, city] : _map.cities)
        if (city.base) {
            const engine::Vec2 spot{float(city.base->x), float(city.base->y)};
            cityAt[{int(std::lround(spot.x)), int(std::lround(spot.y))}] = _ground.cities.size();
            _ground.cities.push_back({spot, cityGround(*city.base)});
            _ground.rooms.push_back(plate == _players.end() ? cityGround(*city.base)
                                                            : groundUnderPlate(*city.base, *plate->second.infoNode));
        }
    for (const std::vector<Ground::Figure>* standing : {&_ground.figures, &_ground.away})
        for (const auto& [walker, body] : *standing) {
            const engine::Vec2 at = walker->node->position();
            if (const auto city = cityAt.find({int(std::lround(at.x)), int(std::lround(at.y))}); city != cityAt.end())
                if (auto& [spot, ground] = _ground.cities[city->second]; sameSpot(spot, at))
                    ground = joined(ground, {body.origin + at, body.size});
        }
    std::vector<engine::Rect> grounds;
    for (size_t city = 0; city < _ground.cities.size(); ++city)
        grounds.push_back(joined(_ground.cities[city].second, _ground.rooms[city]));
    _ground.citiesNear.assign(grounds);
    for (const auto& [walker, body] : _ground.figures) {
        const engine::Vec2 at = walker->node->position();
        _ground.walkersAt.push_back(at);
        _ground.figuresAt.push_back({body.origin + at, body.size});
    }
    _ground.figuresNear.assign(_ground.figuresAt);

    groupWalkers();
    std::vector<MapMarcher*> order;
    for (auto& [id, marcher] : _players)
        if (marcher.infoNode && !marcher.shares && !marcher.walksWith && marcher.node &&
            _ground.placing.contains(marcher.node->position()))
            order.push_back(&marcher);
    // Each is placed against those before it.
    std::ranges::sort(order, [](const MapMarcher* a, const MapMarcher* b) { return outranks(*a, *b); });
    // The lord's own first, wherever they find room; then each of the others who stand in a city at his own place,
    // and only then those that found none there at the other spots round their figures, so that no plate moved aside
    // takes the place of another lord's own; the lords on the road last: theirs give way to a city's. Only then do
    // the plates that found no room near their figures stand in the outer ring, where they take no spot near another's.
    std::vector<const MapMarcher*> placed;
    std::vector<MapMarcher*> aside, onTheRoad, farther;
    _placed = &placed;
    _placedNear.assign({});
    const auto keep = [&](const MapMarcher* marcher) {
        placed.push_back(marcher);
        _placedNear.add(marcher->plateAt);
    };
    for (MapMarcher* marcher : order)
        if (!isOwn(*marcher) && !marcher->isConvoy() && standingIn(*marcher) == 0)
            onTheRoad.push_back(marcher);
        else if (placePlate(*marcher, false, !isOwn(*marcher), false)) {
            if (marcher->plateKept)
                keep(marcher);
            else
                farther.push_back(marcher);
        } else {
            aside.push_back(marcher);
        }
    aside.insert(aside.end(), onTheRoad.begin(), onTheRoad.end());
    // A plate of a lord who stands still that finds no room near him goes to the outer ring as it stood before this
    // placing: one that stood there keeps its place while that has room. Weighed as one that gave way just now, from
    // its own place, it was placed there afresh at each placing, by the figures as they drew at that frame of their
    // loops, and hopped to and fro with them. Not a cart at rest: one that glides to its place carries its plate on
    // with it, so that where that stood is no place of its own now; weighed from there as a plate kept in place, it
    // found no room and went, and the glide that weighs the plates took another way round them, its plate coming back
    // beside a lord's figure that the next step of the glide carried it over.
    struct Before {
        engine::Vec2 at;
        bool kept, shown, inRing;
        double gaveWayAt;
        engine::Rect area;
    };
    std::map<MapMarcher*, Before> before;
    for (MapMarcher* marcher : aside) {
        const Before was{marcher->infoNode->position(), marcher->plateKept, marcher->infoNode->visible(),
                         marcher->plateInRing,          marcher->gaveWayAt, marcher->plateAt};
        placePlate(*marcher, false, false, false);
        if (marcher->plateKept) {
            keep(marcher);
            continue;
        }
        farther.push_back(marcher);
        if (!marcher->marching && !marcher->isConvoy() && !marcher->shares && !marcher->walksWith)
            before.emplace(marcher, was);
    }
    for (MapMarcher* marcher : farther) {
        if (const auto was = before.find(marcher); was != before.end()) {
            marcher->infoNode->setPosition(was->second.at);
            marcher->infoNode->setVisible(was->second.shown);
            marcher->plateKept = was->second.kept;
            marcher->plateInRing = was->second.inRing;
            marcher->gaveWayAt = was->second.gaveWayAt;
            marcher->plateAt = was->second.area;
        }
        placePlate(*marcher, false);
        if (marcher->plateKept) keep(marcher);
    }
    // One on the road whose plate gave way just now under that of a city's lords at its gate is counted on theirs
    // by a placing again at once, rather than go nameless till the view or he moves them again; and theirs, which
    // gave way to his figure, comes back over him in this frame rather than blink out for one.
    bool again = false;
    for (const MapMarcher* walker : onTheRoad) {
        if (again || walker->plateKept || !walker->marching || _placing) continue;
        const auto body = std::ranges::find(_ground.figures, walker, &Ground::Figure::walker);
        if (body == _ground.figures.end()) continue;
        const engine::Rect figure{body->body.origin + walker->node->position(), body->body.size};
        if (std::ranges::any_of(_players, [&](const auto& entry) {
                const MapMarcher& lead = entry.second;
                return lead.infoNode && !lead.shares && !lead.marching && !isOwn(lead) && lead.node &&
                       underCityPlate(*walker, lead, figure);
            }))
            again = true;
    }
    badgesWhereAlone();
    fadeUnderControls();
    hideNamelessOverNames();
    _placed = nullptr;
    _placedNear.assign({});
    _aheadWhilePlaced.clear();
    _ground.figuresAt.clear();
    _ground.walkersAt.clear();
    _ground.figuresNear.assign({});
    _ground.loops.clear();
    if (!again) return;
    if (_placingAgain) {
        placeSoon();
        return;
    }
    _placingAgain = true;
    placePlates();
    _placingAgain = false;
}

/// A lord whose plate found no room, where one of the controls over the map or the window's edge cuts into his figure,
/// or a control takes his plate's own place over him, goes under it with his war flag: faint, as the map draws one over
/// a name, rather than stand in sight with no name; he comes back whole once a plate names him again or he and that
/// place are clear of them. So do the lord's own teams, boxed in between the team cards and his city's walls and lords:
/// his plate gives way to no lord, but to the controls as any other. Faint, not gone: he stands in the plates' way as
/// before, so that none comes to take his room while he is away. One that the calls to arms have faded out whole stays
/// so.
void MapMarchers::fadeUnderControls() {
    constexpr float Sliver = 3;
    const auto under = [this](const engine::Rect& area) { return underAControl(area); };
    // So does one whose plate found no room where the window's edge cuts into his figure, half out of sight: a plate
    // kept that stands out of the window beside one half in it still names him as the view moves on.
    const auto cut = [this](const engine::Rect& figure) {
        const engine::Rect in = figure.intersection(_ground.window);
        return !in.empty() &&
               (in.size.width < figure.size.width - Sliver || in.size.height < figure.size.height - Sliver);
    };
    const auto setFaint = [](engine::Node* piece, bool faint) {
        if (!piece) return;
        if (faint && piece->opacity() == 255) piece->setOpacity(FaintOverName);
        if (!faint && piece->opacity() == FaintOverName) piece->setOpacity(255);
    };
    for (auto& [id, marcher] : _players) {
        if (marcher.isConvoy() || !marcher.node || !marcher.infoNode) continue;
        // Named by his own plate, by that of the lords of his city, or by that of the lord he walks beside.
        const MapMarcher* named = &marcher;
        if (marcher.walksWith)
            named = find(marcher.walksWith);
        else if (marcher.shares)
            named = lordsOn(marcher.node->position(), marcher);
        const auto body = std::ranges::find(_ground.figures, &marcher, &Ground::Figure::walker);
        // A plate kept beyond the window's edge, as that of a city's lords out of sight whom he walks out of, names
        // nobody a player sees.
        const bool kept = named && named->plateKept && named->infoNode;
        const bool read = kept && [&, plate = inLayer(drawnBounds(*named->infoNode))] {
            return plate.intersection(_ground.window) == plate && !under(plate);
        }();
        const engine::Rect figure = body != _ground.figures.end()
                                        ? engine::Rect{body->body.origin + marcher.node->position(), body->body.size}
                                        : engine::Rect{};
        const bool away = !read && ((!figure.empty() && (under(figure) || (!kept && cut(figure)))) ||
                                    under(inLayer(ownPlatePlace(marcher))));
        if (away || marcher.underControls) {
            setFaint(marcher.node.get(), away);
            setFaint(marcher.node1.get(), away);
        }
        marcher.underControls = away;
        marcher.node->setTag(away ? UnderControlsTag : 0);
    }
}

namespace {

/// What names a picture of the fog and how it is drawn: enough to find its shape away from the map.
struct CloudPicture {
    engine::Texture::Source source;
    engine::PixelRect pixels;
    engine::Size frame, size;
    engine::Rect content;
};

/// The shape of a picture of the fog, from its decoded pixels.
MapMarchers::CloudShape shapeOf(const CloudPicture& picture) {
    MapMarchers::CloudShape shape;
    const engine::PixelRect& at = picture.pixels;
    const int width = shape.width = at.width, height = shape.height = at.height;
    if (width <= 0 || height <= 0) return shape;
    const engine::Bitmap pixels = picture.source();
    // Blocks of pixels about a cell wide on the map, each held whole where one of its pixels draws, marked as the
    // pixels are read.
    const engine::Rect& content = picture.content;
    const float across = picture.size.width / picture.frame.width, up = picture.size.height / picture.frame.height;
    const float perPixel = content.size.width / float(width) * across;
    const int block = std::max(1, int(CloudCell / perPixel));
    const int columns = (width + block - 1) / block, rows = (height + block - 1) / block;
    std::vector<uint8_t> cells(size_t(columns) * size_t(rows), 0), held(cells.size(), 0);
    shape.drawn.assign(size_t(width) * size_t(height), false);
    shape.thick.assign(shape.drawn.size(), false);
    const int fromX = std::max(0, -at.x), toX = std::min(width, pixels.width - at.x);
    for (int y = std::max(0, -at.y), toY = std::min(height, pixels.height - at.y); y < toY; ++y) {
        const engine::Color* row = pixels.pixels.data() + size_t(at.y + y) * size_t(pixels.width) + size_t(at.x);
        const size_t drawnRow = size_t(y) * size_t(width);
        uint8_t* cellRow = cells.data() + size_t(y / block) * size_t(columns);
        for (int x = fromX; x < toX; ++x)
            if (row[x].a >= CloudAlpha) {
                shape.drawn[drawnRow + size_t(x)] = true;
                shape.thick[drawnRow + size_t(x)] = row[x].a >= ThickCloudAlpha;
                cellRow[x / block] = 1;
            }
    }
    // Each rectangle is as wide as the blocks drawn along its top row, and as tall as the rows below draw all of that
    // width.
    const auto cell = [&](int column, int row) { return cells[size_t(row) * size_t(columns) + size_t(column)] != 0; };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!cell(column, row) || held[size_t(row) * size_t(columns) + size_t(column)]) continue;
            int right = column;
            while (right + 1 < columns && cell(right + 1, row))
                ++right;
            int bottom = row;
            while (bottom + 1 < rows && [&] {
                for (int k = column; k <= right; ++k)
                    if (!cell(k, bottom + 1)) return false;
                return true;
            }())
                ++bottom;
            for (int r = row; r <= bottom; ++r)
                for (int k = column; k <= right; ++k)
                    held[size_t(r) * size_t(columns) + size_t(k)] = 1;
            const float left = (content.left() + float(column * block) / float(width) * content.size.width) * across;
            const float end =
                (content.left() + float(std::min(width, (right + 1) * block)) / float(width) * content.size.width) *
                across;
            const float top = (content.top() - float(row * block) / float(height) * content.size.height) * up;
            const float low =
                (content.top() - float(std::min(height, (bottom + 1) * block)) / float(height) * content.size.height) *
                up;
            shape.cover.push_back(engine::Rect::between({left, low}, {end, top}));
        }
    return shape;
}

/// The shapes of the fog's pictures, found on threads of their own as the fog comes up and kept for every map after:
/// by the picture's name, where it lies in its texture and the size it is drawn at, which a pointer reused would not
/// tell.
std::map<std::tuple<std::string, int, int, int, int, float, float>, std::shared_future<MapMarchers::CloudShape>>&
cloudShapes() {
    static std::map<std::tuple<std::string, int, int, int, int, float, float>,
                    std::shared_future<MapMarchers::CloudShape>>
        shapes;
    return shapes;
}

} // namespace

void MapMarchers::foreseeCloud(const engine::Sprite& cloud) {
    const engine::SpriteFrame* frame = cloud.frame();
    const engine::Size size = cloud.size();
    if (!frame || !frame->texture || frame->content.empty() || size.width <= 0 || size.height <= 0) return;
    const engine::PixelRect& at = frame->pixels;
    const auto [known, isNew] =
        cloudShapes().try_emplace({frame->name, at.x, at.y, at.width, at.height, size.width, size.height});
    if (!isNew) return;
    known->second = std::async(std::launch::async, [picture = CloudPicture{frame->texture->source(), at, frame->size,
                                                                           size, frame->content},
                                                    decoder = engine::imageDecoder()] {
                        struct End {
                            const engine::ImageDecoder* decoder;
                            ~End() {
                                if (decoder) decoder->endThread();
                            }
                        } end{decoder};
                        return shapeOf(picture);
                    }).share();
}

const MapMarchers::CloudShape& MapMarchers::cloudShape(const engine::Sprite& cloud) {
    static const CloudShape none;
    foreseeCloud(cloud);
    const engine::SpriteFrame* frame = cloud.frame();
    const engine::Size size = cloud.size();
    if (!frame) return none;
    const engine::PixelRect& at = frame->pixels;
    const auto known = cloudShapes().find({frame->name, at.x, at.y, at.width, at.height, size.width, size.height});
    return known == cloudShapes().end() ? none : known->second.get();
}

namespace {

/// Whether a figure that draws at `area` lies where `thick` holds but for a spear's tip or the top of his helmet:
/// weighed as for the controls over the map, fewer than one point in `ShownShare` of a grid over it, a sliver within
/// its edges, lies elsewhere.
template <typename Thick>
bool wrappedIn(const engine::Rect& area, Thick thick) {
    const OutFromUnder weighed = outFromUnder(area, area, [&thick](engine::Vec2 point) { return thick(point); });
    return weighed.drawn > 0 && !weighed.shows();
}

/// Whether a picture of the fog of that shape draws near opaque at a pixel of its own.
bool thickAt(const MapMarchers::CloudShape& shape, engine::Vec2 pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < float(shape.width) && pixel.y < float(shape.height) &&
           shape.thick[size_t(pixel.y) * size_t(shape.width) + size_t(pixel.x)];
}

} // namespace

engine::Rect MapMarchers::inSight(const engine::Rect& figure) const {
    const engine::Rect shown = figure.intersection(_ground.window);
    return shown.empty() ? figure : shown;
}

bool MapMarchers::hiddenByClouds(const engine::Rect& area) const {
    return !_ground.cloudPictures.empty() && wrappedIn(inSight(area), [this](engine::Vec2 point) {
        return std::ranges::any_of(_ground.cloudPictures, [point](const Ground::Cloud& cloud) {
            return cloud.thick && thickAt(*cloud.shape, cloud.toPixels.apply(point));
        });
    });
}

void MapMarchers::cloudsNear(const MapMarcher& marcher, const engine::Rect& body, const engine::Rect& reach,
                             std::vector<engine::Rect>& found) const {
    if (_overClouds || _ground.clouds.empty() || isOwn(marcher) || marcher.isConvoy() || hiddenByClouds(body)) return;
    for (const uint32_t piece : _ground.cloudsNear.near(reach))
        if (meet(_ground.clouds[piece], reach)) found.push_back(_ground.clouds[piece]);
}

bool MapMarchers::underAControl(const engine::Rect& area) const {
    constexpr float Sliver = 3;
    return std::ranges::any_of(_ground.controls, [&area](const engine::Rect& control) {
        const engine::Rect both = area.intersection(control);
        return !both.empty() && std::min(both.size.width, both.size.height) > Sliver;
    });
}

engine::Rect MapMarchers::shownOfControls(const engine::Rect& figure) const {
    const engine::Rect& window = _ground.window;
    return shownPart(
        figure, window,
        [this](engine::Vec2 point) {
            return std::ranges::any_of(_ground.controls,
                                       [&point](const engine::Rect& control) { return control.contains(point); });
        },
        [&window](engine::Vec2 point) { return window.contains(point); });
}

bool MapMarchers::hiddenByControls(const engine::Rect& figure) const {
    // What of him lies past the window's edge, where the world goes on, is weighed as none of him.
    return !_ground.controls.empty() && outFromUnder(figure, _ground.window, _ground.controls).mostlyUnder();
}

/// The other lords who walk one leg side by side, as those do who set out from a city together, cannot each have a
/// plate over the one figure they make: the first of them shows his with the count of the rest, as in a city. So does
/// the plate of the other lords in a city for one who walks out of it or into it while his figure stands over theirs.
void MapMarchers::groupWalkers() {
    struct Lead {
        MapMarcher* marcher;
        int others;
        bool inCity;
    };
    std::vector<Lead> leads;
    // A city's plate counts those of its lords who show: one who made way whole for the calls to arms, the boss or a
    // bubble draws nothing, and a player who sees two figures under a plate that counts three finds one missing. Its
    // own lord among them, its count tells those besides the first who shows.
    const auto drawn = [](const MapMarcher& lord) { return lord.node->opacity() != 0; };
    std::map<MapMarcher*, int> sharing;
    for (auto& [id, marcher] : _players)
        if (marcher.infoNode && marcher.shares && marcher.node)
            for (auto& [other, lead] : _players)
                if (lead.infoNode && !lead.shares && !isOwn(lead) && lead.node &&
                    sameSpot(lead.node->position(), marcher.node->position()) && !lead.marching) {
                    if (drawn(marcher)) ++sharing[&lead];
                    break;
                }
    for (auto& [id, marcher] : _players)
        if (marcher.infoNode && marcher.node && !marcher.shares && !marcher.marching && !isOwn(marcher) &&
            !marcher.isConvoy() && standingIn(marcher) != 0)
            leads.push_back({&marcher, sharing[&marcher] - (drawn(marcher) ? 0 : 1), true});
    for (auto& [id, marcher] : _players) {
        if (!marcher.infoNode || marcher.shares) continue;
        // Whom he walked with till now, as a city's plate beyond its gate goes on counting one it counts already.
        const int32_t walked = marcher.walksWith;
        if (!marcher.marching || marcher.isConvoy() || isOwn(marcher) || !marcher.node || !legWalked(marcher)) {
            marcher.walksWith = 0;
            marcher.letGo = false;
            if (marcher.marching || walked) showOthers(*marcher.infoNode, 0);
            continue;
        }
        const MoveLeg& leg = *legWalked(marcher);
        const engine::Vec2 at = marcher.node->position();
        const Ground::Figure* body = groundFigure(marcher);
        const MapMarcher& walker = marcher;
        const auto counts = [&](const Lead& other) {
            const engine::Vec2 its = other.marcher->node->position();
            // One who walks out of a city or into it stands with its lords once his figure stands under their plate,
            // at its gate.
            if (other.inCity)
                return countedHeldBack(walker, *other.marcher) ||
                       (body && underCityPlate(walker, *other.marcher, {body->body.origin + at, body->body.size}));
            if ((its - at).length() > WalkTogether) return false;
            const MoveLeg& walked = *legWalked(*other.marcher);
            return walked.from == leg.from && walked.to == leg.to;
        };
        // Under the plates of two cities at once, as between two near, he stays on the one that counts him already:
        // else each placing would take him to the other and back, and each plate show and hide by turns.
        auto lead = std::ranges::find_if(
            leads, [&](const Lead& other) { return walked && other.marcher->id == walked && counts(other); });
        if (lead == leads.end()) lead = std::ranges::find_if(leads, counts);
        marcher.walksWith = 0;
        // One let go at the gate of the city he walks out of is taken back on its lords' plate only where both
        // would go nameless, and then counted while he stays under it: taken back, he is still one they let go, or
        // he would leave them again at the next placing, and come back at the one after.
        const bool takenBack = lead != leads.end() && lead->inCity && leg.from && marcher.letGo &&
                               standingIn(*lead->marcher) == leg.from->id;
        if ((lead == leads.end() || lead->marcher->id != walked) && !takenBack) {
            const auto before = _players.find(walked);
            marcher.letGo =
                walked && before != _players.end() && leg.from && standingIn(before->second) == leg.from->id;
        }
        if (lead == leads.end()) {
            leads.push_back({&marcher, 0, false});
            continue;
        }
        marcher.walksWith = lead->marcher->id;
        marcher.plateKept = false;
        marcher.infoNode->setVisible(false);
        ++lead->others;
    }
    for (const Lead& lead : leads)
        showOthers(*lead.marcher->infoNode, lead.others);
}

const MapMarchers::Ground::Figure* MapMarchers::groundFigure(const MapMarcher& walker) const {
    for (const std::vector<Ground::Figure>* standing : {&_ground.figures, &_ground.away})
        if (const auto body = std::ranges::find(*standing, &walker, &Ground::Figure::walker); body != standing->end())
            return &*body;
    return nullptr;
}

engine::Rect MapMarchers::stridesOver(const MapMarcher& walker, const engine::Rect& figure) const {
    const engine::Rect striding = figure.grown(WalkSwing, WalkSwing);
    const engine::Rect painted = walker.node ? paintedWhenShown(walker) : engine::Rect{};
    return painted.empty() ? striding : joined(striding, inLayer(loopsDrawn(walker, painted)));
}

/// How far a plate may stand off a figure and still rest on it, as on the top of his head: no gap a player sees.
constexpr float RestsOn = 1;

namespace {
/// Whether a plate stands above a figure, across his column: over his head, with nothing of him above it.
bool standsOverHead(const engine::Rect& plate, const engine::Rect& figure) {
    return plate.bottom() >= figure.top() && plate.left() < figure.right() && figure.left() < plate.right();
}
} // namespace

bool MapMarchers::underCityPlate(const MapMarcher& walker, const MapMarcher& lead, const engine::Rect& figure) const {
    const engine::Vec2 at = walker.node->position(), its = lead.node->position();
    const int32_t city = standingIn(lead);
    if (city == 0 || !legWalked(walker)) return false;
    const MoveLeg& leg = *legWalked(walker);
    const bool itsRoad = (leg.from && leg.from->id == city) || (leg.to && leg.to->id == city);
    // On his way through the city he is one of its lords for the step that he stands on its spot.
    if (sameSpot(its, at)) return itsRoad;
    // Farther out than one figure over theirs, only one whose own plate gave way: one that shows is not taken from him.
    const float apart = (its - at).length();
    if (apart > WalkTogether && (!itsRoad || apart > UnderTheirPlate || walker.plateKept)) return false;
    // Beyond the gate one who walks out is let go, but one whose own plate gave way there is taken back where theirs
    // gave way too, and counted while he stays under it: his war flag, where he flies one, is furled or flies on its
    // other side as it comes under the plate that names him. One who walks in is counted where his figure comes over
    // their plate, at its place or where it moved aside to: it stands over him with him in its count, and counts him
    // while he stays under it. Were it to give way to him there, uncounted, it would find no room off the way he walks
    // in, and he and its lords would go nameless till he reached the gate.
    const bool walksIn = leg.to && leg.to->id == city;
    if (apart > AtTheGate && !walksIn && (!walker.letGo || (walker.walksWith != lead.id && lead.plateKept)))
        return false;
    // Nor does one in the outer ring past what crowds them count one off their spot: out there it would name him away
    // from them, and one let go as he set out would be counted again as he came under it, the plate moving off with
    // its count and back.
    if (lead.plateInRing) return false;
    // Let go as soon as his figure at this frame stood off it, he would swell back over it at the next: their plate
    // would give way to the one it stopped counting, and come back when he is gone, a blink. Within the gate, where
    // their plate rests on the top of his figure, touching it at an edge, it still stands over him: let go there, his
    // own would find no room beside theirs. So it does where it stands above his head, risen off its own place over
    // the city, as he sets out down from under it: within the gate his own has no room beside theirs, nor over the
    // city's ground, where it would name its lords; let go there, he would walk to the gate with no name.
    if (walker.walksWith != lead.id) return meet(lead.plateAt, figure);
    const engine::Rect striding = stridesOver(walker, figure);
    if (apart > AtTheGate) return meet(lead.plateAt, striding);
    return meet(lead.plateAt, striding.grown(RestsOn, RestsOn)) || standsOverHead(lead.plateAt, striding);
}

bool MapMarchers::heldBackFor(const MapMarcher& walker, const MapMarcher& lead) {
    if (walker.plateKept || !lead.plateKept || !walker.node || !lead.node) return false;
    const MoveLeg* leg = legWalked(walker);
    const int32_t city = standingIn(lead);
    return leg && leg->to && city != 0 && leg->to->id == city && aheadOf(walker).size() <= size_t(LookAhead);
}

bool MapMarchers::countedHeldBack(const MapMarcher& walker, const MapMarcher& lead) {
    return !walker.faint && heldBackFor(walker, lead);
}

const MapMarcher* MapMarchers::lordsOnHisSpot(const MapMarcher& walker) const {
    if (!walker.node || !legWalked(walker)) return nullptr;
    const MoveLeg& leg = *legWalked(walker);
    const engine::Vec2 at = walker.node->position();
    const auto onSpot = [at](const MapCity* city) { return city && sameSpot(at, {float(city->x), float(city->y)}); };
    if (!onSpot(leg.from) && !onSpot(leg.to)) return nullptr;
    return lordsOn(at, walker);
}

const MapMarcher* MapMarchers::lordsOn(engine::Vec2 spot, const MapMarcher& but) const {
    // The others there share the plate of the first.
    for (const auto& [id, lead] : _players)
        if (&lead != &but && lead.infoNode && !lead.shares && !lead.isConvoy() && !isOwn(lead) &&
            standingIn(lead) != 0 && sameSpot(lead.node->position(), spot))
            return &lead;
    return nullptr;
}

/// The plates shown that outrank a plate and draw within `reach`: while the plates are placed, those placed so far.
void MapMarchers::forOutranking(const MapMarcher& marcher, const engine::Rect& reach,
                                const std::function<void(const MapMarcher&)>& found) const {
    if (_placed) {
        for (const uint32_t index : _placedNear.near(reach))
            if (const MapMarcher* other = (*_placed)[index]; meet(other->plateAt, reach)) found(*other);
        // Nor does one of the lord's plates take the place where another of his shows, which would give way to it:
        // where there is room for one, the two would take it by turns, each plate there naming his teams in turn.
        if (isOwn(marcher))
            for (const auto& [id, other] : _players)
                if (&other != &marcher && isOwn(other) && other.infoNode && other.plateKept && !other.marching &&
                    std::ranges::find(*_placed, &other) == _placed->end() && meet(other.plateAt, reach))
                    found(other);
        return;
    }
    for (const auto& [id, other] : _players)
        if (&other != &marcher && other.infoNode && other.plateKept && meet(other.plateAt, reach) &&
            outranks(other, marcher))
            found(other);
}

std::vector<engine::Rect> MapMarchers::obstaclesNear(const MapMarcher& marcher, const engine::Rect& area, float within,
                                                     bool controls, bool overFigures, const Figures& figures) const {
    const engine::Rect reach = area.grown(within, within);
    std::vector<engine::Rect> near;
    const int32_t besieged = standingIn(marcher);
    for (const uint32_t piece : _ground.fixedNear.near(reach))
        if (meet(_ground.fixed[piece], reach) && (besieged == 0 || _ground.battleOf[piece] != besieged) &&
            !(overFigures && std::ranges::binary_search(_ground.flags, piece)))
            near.push_back(_ground.fixed[piece]);
    if (controls)
        for (const engine::Rect& piece : _ground.controls)
            if (meet(piece, reach)) near.push_back(piece);
    for (const auto& [cart, piece] : _ground.carts)
        if (cart != &marcher && meet(piece, reach)) near.push_back(piece);
    if (!overFigures)
        for (const auto& [walker, figure] : figures)
            if (meet(figure, reach)) near.push_back(figure);
    forOutranking(marcher, reach, [&near](const MapMarcher& other) { near.push_back(other.plateAt); });
    return near;
}

int32_t MapMarchers::standingIn(const MapMarcher& marcher) {
    if (marcher.marching || !marcher.city || !marcher.city->base || !marcher.node) return 0;
    const MapCity& base = *marcher.city->base;
    return sameSpot(marcher.node->position(), {float(base.x), float(base.y)}) ? marcher.city->id : 0;
}

/// How far a plate that rests on a walker's hair may reach past the top of his face as the map spans it, over every
/// frame of his loop at once: at the frame that draws, no more than a sliver, or nothing, of his face lies under it.
constexpr float OnHisBrow = 2;

engine::Rect MapMarchers::restsOnTop(const MapMarcher& lead, const MapMarcher& walker, engine::Rect there) const {
    // As he strides in under its place, every other spot round its lords taken, both went nameless till he was in:
    // it keeps off his face alone, as it stands over one it counts.
    const int32_t city = standingIn(lead);
    if (city == 0 || !walker.marching || !walker.node || !isOwn(walker)) return there;
    const MoveLeg* leg = legWalked(walker);
    const engine::Vec2 at = walker.node->position();
    if (!leg || !((leg->from && leg->from->id == city) || (leg->to && leg->to->id == city)) ||
        (at - lead.node->position()).length() > AtTheGate)
        return there;
    const engine::Rect face = faceOf(walker);
    if (face.empty()) return there;
    const float top = face.top() + at.y - OnHisBrow;
    if (top < there.top()) there.size.height = std::max(0.f, top - there.bottom());
    return there;
}

/// Where the walkers' figures draw now, but for those who stand on the marcher's spot, under their plates; those who
/// made way whole among them, as they draw when shown.
MapMarchers::Figures MapMarchers::figuresBut(const MapMarcher& marcher, const engine::Rect& within) const {
    Figures figures;
    const engine::Vec2 spot = marcher.node->position();
    // Two who walk one road each his own way and pass on one spot stand in each other's way a step later.
    const auto legOf = [](const MapMarcher& walker) -> const MoveLeg* {
        return walker.marching && walker.path_index >= 1 && walker.path_index <= walker.path.size()
                   ? &walker.path[walker.path_index - 1]
                   : nullptr;
    };
    const MoveLeg* his = legOf(marcher);
    const auto onHisSpot = [&](const MapMarcher& walker, engine::Vec2 at) {
        const MoveLeg* theirs = legOf(walker);
        return sameSpot(at, spot) && !(his && theirs && his->from == theirs->to && his->to == theirs->from);
    };
    if (_placed) {
        for (const uint32_t figure : _ground.figuresNear.near(within))
            if (meet(_ground.figuresAt[figure], within) &&
                !onHisSpot(*_ground.figures[figure].walker, _ground.walkersAt[figure]) &&
                _ground.figures[figure].walker->walksWith != marcher.id)
                figures.push_back({_ground.figures[figure].walker,
                                   restsOnTop(marcher, *_ground.figures[figure].walker, _ground.figuresAt[figure])});
    }
    for (const std::vector<Ground::Figure>* standing : {&_ground.figures, &_ground.away}) {
        if (_placed && standing == &_ground.figures) continue;
        for (const auto& [walker, body] : *standing) {
            if (!walker->node) continue;
            const engine::Vec2 at = walker->node->position();
            const engine::Rect there{body.origin + at, body.size};
            if (meet(there, within) && !onHisSpot(*walker, at) && walker->walksWith != marcher.id)
                figures.push_back({walker, restsOnTop(marcher, *walker, there)});
        }
    }
    return figures;
}

bool MapMarchers::clearAhead(const MapMarcher& marcher, const engine::Rect& area, float guard, const Figures& figures,
                             std::span<const engine::Rect> clouds) const {
    const engine::Rect reach = area.grown(float(PlateReach) / 2 + guard, float(PlateReach) / 2 + guard);
    // The clouds only where it stands now: he walks on under them, where his plate may stand too.
    const engine::Rect guarded = area.grown(guard, guard);
    if (std::ranges::any_of(clouds, [&](const engine::Rect& cloud) { return meet(cloud, guarded); })) return false;
    // The names, flags and controls stand still, where it keeps off them; the carts, which roll, it keeps a step off.
    std::vector<engine::Rect> fixed, stepped;
    for (const uint32_t piece : _ground.fixedNear.near(reach))
        if (meet(_ground.fixed[piece], reach)) fixed.push_back(_ground.fixed[piece]);
    for (const engine::Rect& piece : _ground.controls)
        if (meet(piece, reach)) fixed.push_back(piece);
    for (const auto& [cart, piece] : _ground.carts)
        if (cart != &marcher && meet(piece, reach)) stepped.push_back(piece);
    struct Moving {
        engine::Rect area;
        const std::vector<engine::Vec2>* ahead;
    };
    std::vector<Moving> moving;
    // While the plates are placed nobody walks, and each marcher's way ahead is found once for them all.
    std::deque<std::vector<engine::Vec2>> found;
    const auto wayOf = [&](const MapMarcher& walker) -> const std::vector<engine::Vec2>* {
        if (!_placed) return &found.emplace_back(aheadOf(walker));
        const auto [known, isNew] = _aheadWhilePlaced.try_emplace(&walker);
        if (isNew) known->second = aheadOf(walker);
        return &known->second;
    };
    // Any plate shown: one that comes back must not make another give way either. While the plates are placed, those
    // placed so far: the others make way for it after.
    const auto plateAhead = [&](const MapMarcher& other) {
        if (&other != &marcher && other.infoNode && other.plateKept && meet(other.plateAt, reach))
            moving.push_back({other.plateAt, wayOf(other)});
    };
    if (_placed)
        for (const uint32_t index : _placedNear.near(reach))
            plateAhead(*(*_placed)[index]);
    else
        for (const auto& [id, other] : _players)
            plateAhead(other);
    // And the walkers' figures, which walk on too.
    for (const auto& [walker, figure] : figures)
        if (meet(figure, reach)) moving.push_back({figure, wayOf(*walker)});
    const auto later = [](const engine::Rect& rect, const std::vector<engine::Vec2>& ahead, size_t step) {
        return engine::Rect{rect.origin + ahead[std::min(step, ahead.size() - 1)], rect.size};
    };
    const std::vector<engine::Vec2>& ahead = *wayOf(marcher);
    for (size_t step = 0; step < ahead.size(); ++step) {
        const engine::Rect there = later(area, ahead, step), stepping = there.grown(guard, guard);
        if (std::ranges::any_of(fixed, [&](const engine::Rect& piece) { return meet(piece, there); }) ||
            std::ranges::any_of(stepped, [&](const engine::Rect& piece) { return meet(piece, stepping); }))
            return false;
        if (std::ranges::any_of(
                moving, [&](const Moving& other) { return meet(later(other.area, *other.ahead, step), stepping); }))
            return false;
    }
    return true;
}

/// How far a marcher will have gone from where it stands after each of the next steps of its leg, from none.
std::vector<engine::Vec2> MapMarchers::aheadOf(const MapMarcher& marcher) {
    std::vector<engine::Vec2> ahead{{}};
    ahead.reserve(LookAhead + 1);
    if (!marcher.marching || marcher.path_index == 0 || marcher.path_index > marcher.path.size()) return ahead;
    MoveLeg leg = marcher.path[marcher.path_index - 1];
    const engine::Vec2 at = marcher.node->position();
    for (int step = 1; step <= LookAhead; ++step) {
        const auto point = moveNext(leg, leg.distance / marcher.speed);
        if (!point) break;
        ahead.push_back(engine::Vec2{float(point->x), float(point->y)} - at);
    }
    return ahead;
}

/// Where a plate may stand round its marcher, in the order tried, each with how far it may move from there to stand
/// clear: its place over the head or in its city's column, then below the feet, beside the figure, left and right, and
/// for the lord's own at its corners, near enough that a player still tells whose it is; and for a lord who stands
/// still the outer ring, out to one plate farther, tried only once none of those has room. A cart's plate keeps over
/// the cart.
std::vector<MapMarchers::PlateSpot> MapMarchers::plateSpots(const MapMarcher& marcher,
                                                            const engine::Rect& figure) const {
    const engine::Node& plate = *marcher.infoNode;
    const engine::Size size = plate.size(), stray = plateStray(plate);
    std::vector<PlateSpot> spots{{marcher.plateBase, stray, false}};
    if (marcher.isConvoy()) return spots;
    // One of the lord's teams whose plate stands in his column over another's in a city moves up only a little, and
    // where that has no room stands beside the lowest instead: higher up it would stand in the next city's way.
    if (isOwn(marcher) && !marcher.marching && marcher.plateBase.y > PlateRise + 0.5f) {
        spots.front().reach = {PlateOverhang, PlateOverhang};
        for (const engine::Vec2 beside : besideColumn(plate))
            spots.push_back({beside, {PlateOverhang, PlateOverhang}, false});
    }
    // Below the feet the badges, which stand out above the plate, stay off the figure too.
    const float badges = plateStep(plate) - PlateGap - size.height / 2;
    const float middle = figure.origin.y + figure.size.height / 2;
    // Beside the figure a plate moves up or down as far as over its head, but across only a little, nor at the corners
    // up or down, so that it stays by the figure it names.
    const engine::Size beside{PlateOverhang, stray.height}, corner{PlateOverhang, PlateOverhang};
    const float below = figure.bottom() - PlateGap - badges, above = figure.top() + PlateGap + size.height / 2;
    // Left of the figures the count of the others, which stands out past the plate's right end, keeps off them too.
    const float tail = countTail(plate);
    const float left = figure.left() - PlateGap - size.width / 2 - tail;
    const float right = figure.right() + PlateGap + size.width / 2;
    spots.push_back({{0, below}, stray, true});
    spots.push_back({{left, middle}, beside, true});
    spots.push_back({{right, middle}, beside, true});
    // Where none of those has room, another lord who stands still has his plate tried every way round the figures, a
    // step at a time, nearest to its own place first: along the top and the bottom, and up and down either side, each
    // spot moving no farther than halfway to the next, and no farther out than it still stands by them as a player
    // reads it, for every frame of their loops.
    if (!marcher.marching && !isOwn(marcher)) {
        const float gapAcross = PlateOverhang + PlateGap - WalkSwing;
        const float gapUp = plateStep(plate) - size.height + stray.height - WalkSwing;
        // Centres from `low` to `high` a step apart at most, each with how far it may move either way.
        const auto stepped = [](float low, float high, float step, auto&& add) {
            if (high < low) return;
            const int count = std::max(1, int(std::ceil((high - low) / step)));
            const float half = (high - low) / float(2 * count);
            for (int k = 0; k < count; ++k)
                add(low + half * float(2 * k + 1), half);
        };
        std::vector<PlateSpot> round;
        const float acrossLow = figure.left() - gapAcross - size.width / 2 - tail;
        const float acrossHigh = figure.right() + gapAcross + size.width / 2;
        const auto row = [&](float low, float high, bool offFigure) {
            const float y = (low + high) / 2, upDown = (high - low) / 2;
            if (upDown < 0) return;
            stepped(acrossLow, acrossHigh, size.width / 4, [&](float x, float half) {
                round.push_back({{x, y}, {half, upDown}, offFigure});
            });
        };
        // Where it stands right over his head, at its own height too, as far to either side as it still touches it, by
        // his figure alone in any frame of its loop, as he faces and draws aside, the ring round his feet not: where a
        // marker or a name takes the room over the head and the spots near, the plate slides past it rather than leave
        // its lords nameless. Left of the head, the count of the others past its right end is what touches it.
        const engine::Vec2 own = marcher.plateBase;
        if (const engine::Rect head = headOf(marcher); !head.empty() && own.y <= PlateRise + 0.5f) {
            for (const float side : {-1.f, 1.f}) {
                const float near = own.x + side * stray.width;
                const float far = side < 0 ? head.left() - size.width / 2 - tail : head.right() + size.width / 2;
                if ((far - near) * side > 0)
                    round.push_back({{(near + far) / 2, own.y}, {std::abs(far - near) / 2, stray.height}, false});
            }
        }
        row(above, figure.top() + gapUp + size.height / 2, false);
        row(figure.bottom() - gapUp - size.height / 2, below, true);
        for (const float side : {-1.f, 1.f}) {
            const float x = side * (size.width / 2 + (gapAcross + PlateGap) / 2) +
                            (side < 0 ? figure.left() - tail : figure.right());
            stepped(figure.bottom() - gapUp - size.height / 2, figure.top() + gapUp + size.height / 2, size.height / 2,
                    [&](float y, float half) {
                        round.push_back({{x, y}, {(gapAcross - PlateGap) / 2, half}, true});
                    });
        }
        std::ranges::stable_sort(round, {}, [own](const PlateSpot& spot) { return (spot.at - own).length(); });
        spots.insert(spots.end(), round.begin(), round.end());
    }
    // Where none of those has room, a lord who stands still has his plate farther out: one plate over the spot above,
    // then beside the ones beside, but only as far out as it must, past what takes their room, however narrow, to one
    // plate farther at most: a step at a time, nearest first on either side, each moving halfway to the next. A whole
    // plate out past a narrow control or name, it would stand over empty ground, off any figure. Not under the one
    // below: a plate's step and its stray under that, it would stand twice its height and more under the feet, by
    // whoever stands below rather than by him.
    if (!marcher.marching) {
        const float step = plateStep(plate), wide = size.width + PlateGap;
        spots.push_back({marcher.plateBase + engine::Vec2{0, step}, stray, false, true});
        const int steps = int(std::ceil(wide / (size.width / 4)));
        const float half = wide / float(2 * steps);
        for (int k = 0; k < steps; ++k) {
            const float out = beside.width + half * float(2 * k + 1);
            spots.push_back({{left - out, middle}, {half, beside.height}, true, true});
            spots.push_back({{right + out, middle}, {half, beside.height}, true, true});
        }
    }
    // Only the lord's own plates take the corners: another lord's on the road would hop on and off the plates and
    // walkers that cross its way there, and one in a city stand in the way of the carts that set out from it.
    if (!isOwn(marcher)) return spots;
    for (const float y : {above, below})
        for (const float x : {left, right})
            spots.push_back({{x, y}, corner, true});
    return spots;
}

engine::Rect MapMarchers::figureOf(const MapMarcher& marcher) const {
    engine::Rect figure;
    const engine::Vec2 spot = marcher.node->position();
    for (size_t index = 0; index < _ground.figures.size(); ++index) {
        const auto& [walker, body] = _ground.figures[index];
        if (_placed ? sameSpot(_ground.walkersAt[index], spot)
                    : walker->node && sameSpot(walker->node->position(), spot))
            figure = joined(figure, body);
    }
    return figure.empty() ? FigureAround : figure;
}

/// Every plate that does not share its city's stands where it is clear of the furniture, the screen's controls and the
/// plates that outrank it: at the first of its spots round its marcher that has room, moving no farther from there
/// than the spot allows, and gives way only where none has. Off its marcher's figure it stands over no other city nor
/// the lords who stand there, whose plate a player would take it for. Another lord's plate on the road hops to no spot
/// that is not free for a while ahead, keeps the one it has while it stays clear, and once it gave way comes back only
/// after a while, so that it does not blink or hop as it passes labels and plates.
bool MapMarchers::placePlate(MapMarcher& marcher, bool stepped, bool ownPlace, bool outer) {
    engine::Node& plate = *marcher.infoNode;
    if (marcher.shares || marcher.walksWith) {
        marcher.plateKept = false;
        plate.setVisible(false);
        return true;
    }
    const bool walking = marcher.marching && !isOwn(marcher);
    // A step onto the spot of a city of his road, where its lords stand, makes him one of them: their plate counts him
    // from the placing late in this frame, and his own does not show there for the moment till then.
    if (stepped && walking && !marcher.isConvoy())
        if (const MapMarcher* lead = lordsOnHisSpot(marcher)) {
            marcher.walksWith = lead->id;
            marcher.plateKept = false;
            plate.setVisible(false);
            placeSoon();
            return true;
        }
    const auto clearOf = [](const engine::Rect& place, const std::vector<engine::Rect>& obstacles) {
        return std::ranges::none_of(obstacles, [&](const engine::Rect& obstacle) { return meet(place, obstacle); });
    };
    const bool drawn = marcher.plateDrawn;
    const auto finish = [&] {
        marcher.plateDrawn = true;
        marcher.plateAt = plateArea(marcher);
        plate.setVisible(_platesShown && marcher.plateKept);
    };
    if (walking && marcher.plateRest > 0) {
        if (stepped) --marcher.plateRest;
        marcher.plateKept = false;
        finish();
        return true;
    }
    // A plate that stands beside its lords on the left keeps its count of the others, past its right end, as near them
    // as it was placed: where the count went, shrank or grew since, as the lords there or those it counts through the
    // gate walk off or in, it moves by as much in this placing, and is weighed from there as any plate kept. Moved as
    // the city's lords changed, before the walkers were counted, it went off by itself, or its count over them, and
    // hopped again a placing or more later.
    if (!marcher.marching && !marcher.isConvoy() && !isOwn(marcher) && marcher.plateKept &&
        plate.position().x < marcher.plateBase.x - plateStray(plate).width)
        if (const float by = marcher.placedTail - countTail(plate); by != 0) {
            plate.setPosition(plate.position() + engine::Vec2{by, 0});
            marcher.plateAt = plateArea(marcher);
        }
    marcher.placedTail = countTail(plate);
    const engine::Vec2 was = plate.position();
    const bool wasShown = marcher.plateKept;
    // The plate of lords who stand in a city that gave way just now stays away a while; one that moved off its
    // place stays where it moved a while, before any other spot, rather than hop back and forth. But not one that
    // took back a walker it let go at its gate, who goes nameless else, in the frame that it gave way: placed again
    // at once, it shows over him with him in its count, as if it never went. Later it would blink back. Nor one that
    // found no room near its lords in this very placing, for the outer ring round them, tried only after all the
    // others found theirs.
    const bool stands = !walking && !marcher.isConvoy() && !isOwn(marcher);
    // So do the plates of the lord's own teams who stand in a city, which would else take turns with the walkers that
    // pass them: moved aside, back in their column, and aside again.
    const bool still = stands || (isOwn(marcher) && !marcher.marching);
    const bool lately = still && engine::scheduler().time() < marcher.gaveWayAt + StandAway;
    const auto counting = [&] {
        return std::ranges::any_of(_players, [&](const auto& entry) {
            return entry.second.marching && entry.second.letGo && entry.second.walksWith == marcher.id;
        });
    };
    const bool justNow = outer && marcher.gaveWayAt == engine::scheduler().time();
    // Nor one that went under the controls over the map with its lord, as he shows out from under them again: kept
    // away, he would stand in sight with no name, faint as one under them.
    const bool outAgain = marcher.plateWentUnder && !wasShown && [&] {
        const engine::Rect figure = figureOf(marcher);
        return !hiddenByControls({figure.origin + marcher.node->position(), figure.size});
    }();
    // Not one that gave way before the view last moved: what it gave way to, as the screen's controls, stands
    // elsewhere over the map now, and kept away it would go nameless for its while after the view came to rest.
    if (lately && !wasShown && !justNow && !outAgain && marcher.gaveWayAt >= _viewMovedAt &&
        (engine::scheduler().time() != marcher.gaveWayAt || !counting())) {
        _placeBy = std::min(_placeBy, marcher.gaveWayAt + StandAway);
        finish();
        return true;
    }
    const bool stays = lately && was != marcher.plateBase;
    // One whose plate gave way, some steps short of the spot of a city where lords stand under their plate, is
    // counted on theirs from then on: his own does not come back for those steps alone. Where theirs gave way too, his
    // own comes back if it has room, rather than both go nameless.
    if (walking && !wasShown && !marcher.isConvoy())
        if (const MoveLeg* leg = legWalked(marcher); leg && leg->to)
            if (const MapMarcher* lead = lordsOn({float(leg->to->x), float(leg->to->y)}, marcher);
                lead && heldBackFor(marcher, *lead)) {
                // From this step on he is counted on theirs, by the placing late in this frame.
                placeSoon();
                finish();
                return true;
            }
    const engine::Rect figure = figureOf(marcher);
    const engine::Rect body{figure.origin + marcher.node->position(), figure.size};
    // Whether it names his city's lords or another's is weighed by what of them draws in any frame of their loops: else
    // a plate between two cities would name the others' lords at one frame and its own at the next.
    engine::Rect steady = body;
    if (stands)
        for (const auto& [walker, there] : _ground.figures)
            if (!walker->marching && walker->node && sameSpot(walker->node->position(), marcher.node->position()))
                steady = joined(steady, loopsOf(*walker));
    // And what of them draws at every frame of their loops: beside them, or under their feet, his plate stands by them
    // at the frame that they draw the least too, so that it still reads as theirs then; placed by the frame of the
    // placing alone, where they drew the most, it stood off by itself once they shrank.
    engine::Rect least;
    if (stands)
        for (const auto& [walker, there] : _ground.figures)
            if (!walker->marching && walker->node && walker->nodeAni && !walker->walkFrames.empty() &&
                sameSpot(walker->node->position(), marcher.node->position())) {
                const engine::Transform toWorld = walker->node->toWorldTransform();
                engine::Rect always = asHeStands(*walker, walker->walkFrames.front(), toWorld);
                for (const engine::Rect& frame : walker->walkFrames)
                    always = always.intersection(asHeStands(*walker, frame, toWorld));
                if (!always.empty()) least = joined(least, inLayer(always));
            }
    if (least.empty()) least = body;
    engine::Rect head = headOf(marcher);
    if (!head.empty()) head.origin = head.origin + marcher.node->position();
    // A plate shown keeps where it stands while that stays clear, rather than hop about: on the road before any other
    // spot, in a city after its own place.
    // The lord's own plate stands by what of the figures on his spot shows out from under the controls over the map:
    // by a part of them under the cards it would stand off by itself, by no one a player sees.
    engine::Rect shown = body;
    if (isOwn(marcher) && !marcher.isConvoy())
        if (const engine::Rect out = shownOfControls(body); !out.empty()) shown = out;
    std::vector<PlateSpot> spots = plateSpots(marcher, {shown.origin - marcher.node->position(), shown.size});
    // Where a control over the map takes the room over his head, a broadcast's line across the view among them, and
    // no spot round him has room off the other lords, the lord's own plate stands on his figure right under it, over
    // what shows of him below it, rather than leave him faint and nameless for as long as it stays: the plate is the
    // one he looks for. It slides across as far as it still reaches over his spot, past a plate beside him; there it
    // reads as his by his own name, though a lord of the city at whose gate he walks stands nearer its middle, but
    // for the faces of those it would lie on.
    std::optional<engine::Vec2> underControl;
    if (isOwn(marcher) && !marcher.isConvoy()) {
        plate.setPosition(marcher.plateBase);
        const engine::Rect own = plateArea(marcher);
        plate.setPosition(was);
        float under = own.top();
        for (const engine::Rect& control : _ground.controls)
            if (meet(control, own) && meet(control, body)) under = std::min(under, control.bottom() - ClearGap);
        if (const float drop = own.top() - under; drop > 0 && own.bottom() - drop >= body.bottom()) {
            underControl = marcher.plateBase - engine::Vec2{0, drop};
            spots.push_back({*underControl, {std::max(PlateOverhang, plate.size().width / 2 - 1), 0}, false});
        }
    }
    // One that stands in the outer ring keeps there only while no spot near has room. One that slid within the reach
    // of its own place is still at its own place: it keeps where it slid to before it slides anew, rather than jitter
    // or flip from one side of what passes it to the other.
    const engine::Vec2 slid = was - marcher.plateBase;
    const bool inOwnReach =
        std::abs(slid.x) <= spots.front().reach.width && std::abs(slid.y) <= spots.front().reach.height;
    const bool keepsOwn = wasShown && was != marcher.plateBase && inOwnReach;
    if (stays && ownPlace && !keepsOwn) return false;
    if (wasShown && was != marcher.plateBase)
        spots.insert(
            spots.begin() + (walking || stays || keepsOwn ? 0 : 1),
            {was,
             {},
             false,
             marcher.plateInRing || !plateNearItsMarcher(plate, marcher.plateBase,
                                                         {least.origin - marcher.node->position(), least.size})});
    if (ownPlace) spots.resize(keepsOwn ? 2 : 1);
    // Another lord whose figure the controls over the map hide a good share of, where the map scrolls under them, has
    // his plate straight over him, up his column, or none: slid aside, or beside him or under him, it would stand in
    // the open by no one a player sees. Clear of them again, he has it by him as before.
    // One who stands still is weighed by what of him draws at any frame of his loops too, and the figure as it draws
    // now: his plate stays where it is placed while his loop turns, and one slid aside when he showed a share more at
    // one frame would stand in the open at the next, when he shows a share less.
    // Nor is he weighed by that frame alone, where he might show a share more than at the next: as the figures on his
    // spot swell and shrink between two placings, his plate stands over him at every frame that they hide him mostly.
    const auto mostlyUnderAtAnyFrame = [&] {
        // Weighed at each outline that the figures on his spot draw together, as a player sees them at some frame.
        // Past so many of them, of many lords on one spot, by the frame of the placing alone.
        // Only where what they draw at any frame reaches a control: the outlines of a crowd are many.
        constexpr std::size_t MostOutlines = 256;
        std::vector<const MapMarcher*> onSpot;
        engine::Rect span;
        for (const auto& [walker, there] : _ground.figures) {
            if (!walker->node || !sameSpot(walker->node->position(), marcher.node->position())) continue;
            if (!walker->nodeAni || walker->walkFrames.empty()) return false;
            onSpot.push_back(walker);
            span = joined(span, inLayer(asHeStands(*walker, walker->walkSpan)));
        }
        if (std::ranges::none_of(_ground.controls,
                                 [&span](const engine::Rect& control) { return meet(control, span); }))
            return false;
        // Where each walker stands is found once for all his frames.
        const engine::Transform toLayer = _map.layers.moveLayer->toWorldTransform().inverse();
        std::vector<engine::Rect> outlines;
        for (const MapMarcher* walker : onSpot) {
            const engine::Transform toWorld = walker->node->toWorldTransform();
            std::vector<engine::Rect> frames;
            frames.reserve(walker->walkFrames.size());
            for (const engine::Rect& frame : walker->walkFrames)
                frames.push_back(inLayer(asHeStands(*walker, frame, toWorld), toLayer));
            outlines = outlines.empty() ? std::move(frames) : drawnTogether(outlines, frames, MostOutlines);
            if (outlines.size() > MostOutlines) return false;
        }
        return std::ranges::any_of(outlines, [this](const engine::Rect& outline) { return hiddenByControls(outline); });
    };
    // So has the plate of lords gone under a control that cuts into them, where it counts one it took back beyond the
    // gate: moved out over him, it would stand in the open by no one a player sees but him, under another's name.
    const bool takesBack = stands && marcher.underControls && std::ranges::any_of(_players, [&](const auto& entry) {
                               const MapMarcher& walker = entry.second;
                               return walker.walksWith == marcher.id && walker.letGo && walker.marching;
                           });
    const bool unseen =
        !isOwn(marcher) && !marcher.isConvoy() &&
        (hiddenByControls(body) || (stands && hiddenByControls(steady)) || mostlyUnderAtAnyFrame() || takesBack);
    if (unseen) {
        const engine::Size stray = plateStray(plate);
        // His column rises no higher than the plates shown under a spot on his spot raise it: up a column with nothing
        // under it, a plate floats over no one a player sees.
        // Where the plates of the others on his spot stand, found once for all his spots.
        std::vector<float> others;
        for (const auto& [id, other] : _players)
            if (&other != &marcher && other.infoNode && other.plateKept && !other.shares && !other.walksWith &&
                other.node && sameSpot(other.node->position(), marcher.node->position()))
                others.push_back(other.infoNode->position().y);
        const auto top = [&](const PlateSpot& spot) {
            const auto under = std::ranges::count_if(others, [&spot](float y) { return y < spot.at.y; });
            return std::max(PlateRise + float(under) * plateStep(plate) - marcher.plateBase.y, 0.f);
        };
        std::erase_if(spots, [&](const PlateSpot& spot) {
            const engine::Vec2 off = spot.at - marcher.plateBase;
            return std::abs(off.x) > PlateOverhang + 0.5f || off.y < -stray.height - 0.5f ||
                   off.y > top(spot) + stray.height + 0.5f;
        });
        // Slid from a spot aside of the column, no farther across than from the column itself, nor up or down past it.
        for (PlateSpot& spot : spots) {
            const float up = spot.at.y - marcher.plateBase.y;
            spot.reach.width =
                std::max(std::min(spot.reach.width, PlateOverhang - std::abs(spot.at.x - marcher.plateBase.x)), 0.f);
            spot.reach.height =
                std::max(std::min({spot.reach.height, top(spot) + stray.height - up, up + stray.height}), 0.f);
        }
    }
    // A walker's plate that shows stands over his head, on his hair, where that has room in every frame of his loop:
    // his face below stays clear. The spots across his face, the least rise among them, come after every other spot
    // round him: there only where none has room, rather than leave him nameless; and one shown across his face leaves
    // it for any spot clear where it stands, though not for a while ahead. One that gave way comes back where it
    // would have, among all its spots: weighed anew from where it comes back, it would blink as it comes and goes.
    bool offFace = false;
    if (const float lift = plateRise(plate, headOver(marcher)) - PlateRise;
        wasShown && lift > 0.5f && (marcher.marching || !marcher.city) && !marcher.isConvoy()) {
        const engine::Vec2 hair = marcher.plateBase + engine::Vec2{0, lift};
        spots.insert(spots.begin(), {hair, {PlateOverhang, 0}, false});
        // Where neither that nor the spots beside and under him have room, it stands on his hair a little to either
        // side, as far as it still reaches over his middle, nearest first: a name or a plate that takes the room
        // right over his head leaves that aside of it free. Not for one whom the controls hide, whose plate stands
        // straight over him or nowhere.
        const float across = plateStray(plate).width - 1;
        constexpr int Aside = 4;
        for (int step = 1; step <= (unseen ? 0 : Aside); ++step)
            for (const float side : {-1.f, 1.f})
                spots.push_back(
                    {hair + engine::Vec2{side * across * float(step) / Aside, 0}, {PlateOverhang, 0}, false});
        if (const engine::Rect face = faceOf(marcher); !face.empty()) {
            const engine::Vec2 corner = plate.bounds().origin - plate.position();
            const engine::Rect onFace = face.grown(-0.5f, -0.5f);
            const auto across = [&](engine::Vec2 at) {
                return meet(withCount({at + corner, plate.size()}, plate), onFace);
            };
            std::stable_partition(spots.begin(), spots.end(),
                                  [&](const PlateSpot& spot) { return spot.outer || !across(spot.at); });
            offFace = wasShown && across(was);
        }
    }
    // One whose figure made way whole for the calls to arms, the boss or a bubble shows none that a plate one farther
    // out would read by: his plate, which the screen takes away with him meanwhile, keeps by where he would draw, to
    // come back there with him.
    if (marcher.node->opacity() == 0) std::erase_if(spots, [](const PlateSpot& spot) { return spot.outer; });
    // Where the plate draws at each spot, and the ground round them all that any spot's weighing reaches: the walkers
    // farther off stand in the way of none.
    std::vector<engine::Rect> areas;
    engine::Rect spread;
    float reach = std::max(SlideReach, WalkerStep + float(PlateReach) / 2);
    // The count of the others reads as a part of the plate: where the plate may stand over the lords' heads, the count
    // past its right end keeps off their figures still. Where it draws, from the corner of the plate's area.
    const engine::Node* count = plate.find(OthersCountName);
    engine::Rect countAt;
    for (const PlateSpot& spot : spots) {
        plate.setPosition(spot.at);
        areas.push_back(plateArea(marcher));
        if (count && count->visible() && countAt.empty()) {
            countAt = inLayer(drawnBounds(*count));
            countAt.origin = countAt.origin - areas.back().origin;
        }
        spread = joined(spread, areas.back());
        reach = std::max({reach, spot.reach.width + 1, spot.reach.height + 1});
    }
    // A bubble over the head of a lord who stands in a city, where no spot round him has room, has his plate over it
    // while that stays near enough to tell whose it is.
    if (!marcher.marching && !marcher.isConvoy() && !ownPlace && !unseen) {
        float over = 0;
        for (const engine::Rect& bubble : _ground.bubbles)
            if (meet(bubble, areas.front())) over = std::max(over, bubble.top() + PlateGap - areas.front().bottom());
        const engine::Vec2 above = marcher.plateBase + engine::Vec2{0, over};
        const float room = plateStep(plate) - plate.size().height + plateStray(plate).height -
                           (areas.front().bottom() + over - body.top());
        if (over > 0 && room >= 0) {
            spots.push_back({above, {PlateOverhang, std::min(PlateOverhang, room)}, false});
            plate.setPosition(above);
            areas.push_back(plateArea(marcher));
            spread = joined(spread, areas.back());
        }
    }
    spread = spread.grown(reach + plateStep(plate), reach + plateStep(plate));
    // Another lord's plate keeps off the fog's clouds where he stands in the open: under them it would read faint.
    std::vector<engine::Rect> clouds;
    cloudsNear(marcher, body, spread, clouds);
    const auto cloudsMeeting = [&clouds](const engine::Rect& area, std::vector<engine::Rect>& found) {
        std::ranges::copy_if(clouds, std::back_inserter(found),
                             [&](const engine::Rect& cloud) { return meet(cloud, area); });
    };
    std::optional<engine::Vec2> found;
    bool inRing = false;
    // Another lord's plate that moves from its own place keeps off the room over the heads of the lords who stand in
    // the other cities, where a player would take it for theirs; a lord on the road gives way to it.
    const bool aside = !isOwn(marcher) && !ownPlace && !walking;
    Figures figures = figuresBut(marcher, spread);
    // A plate that stands still keeps off the lords who stand still by what draws of them in any frame of their loops:
    // the rings round their feet swell and shrink, and a plate clear of them at this frame would lie over them at the
    // next. So does a walker's plate that gave way, to come back: it keeps while it is clear of them as they draw, and
    // one back beside a lord at the small of his loop would go again at its swell.
    const bool comesBack = walking && !wasShown;
    // One shown that must move off its spot keeps off the walkers' steps ahead where it moves to, as one coming back
    // does, but keeps its spot while they have not come over it yet.
    Figures looped, moving;
    // How far each walker goes in the next steps: while the plates are placed, found once for them all.
    std::deque<std::vector<engine::Vec2>> weighed;
    const auto aheadFor = [&](const MapMarcher& walker) -> const std::vector<engine::Vec2>& {
        if (!_placed) return weighed.emplace_back(aheadOf(walker));
        std::vector<engine::Vec2>& known = _aheadWhilePlaced[&walker];
        if (known.empty()) known = aheadOf(walker);
        return known;
    };
    if (!walking || comesBack)
        for (auto& [walker, figure] : figures) {
            engine::Rect drawn = figure, onward;
            if (!walker->marching) {
                if (const engine::Rect loops = loopsOf(*walker); !loops.empty()) drawn = joined(figure, loops);
            } else if (still) {
                // The plate of lords who stand in a city keeps off where a walker near will step in the next moments
                // too: one that stands in his way would give way to him a tick later, one back in it go again.
                const std::vector<engine::Vec2>& ahead = aheadFor(*walker);
                const engine::Rect striding = stridesOver(*walker, figure);
                onward = striding;
                for (size_t step = 1; step < std::min(ahead.size(), size_t(StandAhead) + 1); ++step)
                    onward = joined(onward, {striding.origin + ahead[step], striding.size});
                if (!wasShown) drawn = onward;
            } else if (comesBack && walker->node) {
                // So does one who walks by, whose figure swells and shrinks as he strides.
                if (const engine::Rect painted = paintedWhenShown(*walker); !painted.empty())
                    drawn = joined(figure, inLayer(loopsDrawn(*walker, painted)));
            }
            drawn = restsOnTop(marcher, *walker, drawn);
            if (!onward.empty()) onward = restsOnTop(marcher, *walker, onward);
            (walking ? looped.emplace_back(walker, drawn).second : figure) = drawn;
            if (still && wasShown) moving.emplace_back(walker, onward.empty() ? drawn : onward);
        }
    // Nor does it come back, or move, over a plate shown that it outranks, nor within the step by which a walker's
    // gives way early: that would give way at once, a blink. Nor, at its own place, over one that came or moved there
    // just now, which stays there a while.
    std::vector<engine::Rect> outranked;
    if (stands)
        for (const auto& [id, other] : _players)
            if (&other != &marcher && other.infoNode && other.plateKept && !other.shares && !other.walksWith &&
                !other.isConvoy() && !isOwn(other) && meet(other.plateAt, spread) &&
                (outranks(marcher, other) || engine::scheduler().time() < other.gaveWayAt + StandAway) &&
                (other.marching || !_placed || std::ranges::find(*_placed, &other) == _placed->end()))
                outranked.push_back(other.marching ? other.plateAt.grown(WalkerStep, WalkerStep) : other.plateAt);
    // Nor over the steps ahead past the gate of the walkers it counts: one who walks out is let go there, and one who
    // walks in is counted beyond it only under it; his figure stands in its way from then.
    std::vector<engine::Rect> walkingIn;
    if (stands)
        for (const auto& [walker, there] : _ground.figures) {
            const MoveLeg* leg = legWalked(*walker);
            if (walker->walksWith != marcher.id || !walker->marching || !walker->node || !leg) continue;
            const engine::Vec2 at = walker->node->position(), spot = marcher.node->position();
            const bool walksIn = leg->to && standingIn(marcher) == leg->to->id;
            // One taken back beyond the gate, where both went nameless, is counted while he stays under it.
            if (!walksIn && walker->letGo) continue;
            const engine::Rect striding = stridesOver(*walker, {there.origin + at, there.size});
            const std::vector<engine::Vec2>& ahead = aheadFor(*walker);
            for (size_t step = 0; step < std::min(ahead.size(), size_t(StandAhead) + 1); ++step)
                if ((at + ahead[step] - spot).length() > AtTheGate)
                    (walksIn ? walkingIn : outranked).push_back({striding.origin + ahead[step], striding.size});
        }
    std::vector<engine::Rect> heads;
    if (aside)
        for (const auto& [walker, figure] : figures)
            if (standingIn(*walker) != 0)
                heads.push_back({{figure.left(), figure.top()}, {figure.size.width, plateStep(plate)}});
    // The lord's own plate, where no spot round his figure is free of the other lords' figures and their war flags,
    // stands over them rather than give way: they walk on, or stand in their own city, and his plate is the one he
    // looks for; but not over another city's lords away from his own figure, where it would name them.
    // Only where no spot near has room does it stand in the outer ring, and never over the others' figures there.
    const bool lords = isOwn(marcher);
    // Only where no spot near has room for the count off their heads does it stand over them.
    struct Pass {
        bool overFigures, outer, countOver = false, keptOnly = false;
    };
    // One that moved just now stays where it moved while that has room by any pass, before any other spot has room by
    // an earlier one: else, kept with its count over the heads, it would hop on as soon as a spot elsewhere had room
    // for the count off them.
    std::vector<Pass> passes{{false, false}, {true, false}, {false, true}, {false, false, true}};
    if (stays && wasShown && spots.front().at == was) {
        std::vector<Pass> kept = passes;
        for (Pass& pass : kept)
            pass.keptOnly = true;
        passes.insert(passes.begin(), kept.begin(), kept.end());
    }
    // In the outer ring, off the figures that stand elsewhere, and nearer to its own than to any of them. One that
    // stays there weighs those who walk by at their steps ahead too, as they come nearer till the next placing: but not
    // one within the gate, setting out from among its lords or coming in, whose figure and theirs draw as one crowd.
    const auto inOuterRing = [&](engine::Vec2 at) {
        std::vector<engine::Rect> others;
        for (const auto& [walker, there] : figures)
            others.push_back(there);
        if (still && wasShown)
            for (const auto& [walker, there] : moving)
                if (walker->marching && (walker->node->position() - marcher.node->position()).length() > AtTheGate)
                    others.push_back(there);
        const engine::Rect alone{marcher.node->position() + at + (plate.bounds().origin - plate.position()),
                                 plate.size()};
        return plateInOuterRing(alone, plate, shown, others);
    };
    // A marching lord's plate keeps no city's name or flag, nor a marker, between it and his figure: under his feet,
    // past the name of the city he walks by, a player reads it as that city's. So does the plate of one who stands
    // still under his feet, past the name of the city he stands in, where it reads as no one's: over them it stands in
    // his city's column, and over the bubble over his head.
    const auto pastAPiece = [&](const engine::Rect& placed) {
        if (marcher.isConvoy() || (!marcher.marching && placed.top() > body.bottom())) return false;
        const engine::Rect gap = roomBetween(placed, body);
        if (gap.empty()) return false;
        return std::ranges::any_of(_ground.fixedNear.near(gap), [&](uint32_t piece) {
            return (marcher.marching || piece < _ground.names) && _ground.battleOf[piece] == 0 &&
                   !std::ranges::binary_search(_ground.flags, piece) && meet(_ground.fixed[piece], gap);
        });
    };
    const auto byThemAtLeast = [&](engine::Vec2 at) {
        const engine::Vec2 now = plate.position();
        plate.setPosition(at);
        const bool near =
            plateNearItsMarcher(plate, marcher.plateBase, {least.origin - marcher.node->position(), least.size});
        plate.setPosition(now);
        return near;
    };
    // The plate of a city's lords that counts one who walks in or out under its place stands over him there, or not at
    // all: out in the ring it would carry his count away from him, and name him wherever he walks on beside it.
    const bool countsAway = stands && outer && std::ranges::any_of(_players, [&](const auto& entry) {
                                const MapMarcher& walker = entry.second;
                                return walker.walksWith == marcher.id && walker.marching && walker.node &&
                                       !sameSpot(walker.node->position(), marcher.node->position());
                            });
    for (const Pass pass : passes) {
        if (pass.countOver && (countAt.empty() || ownPlace)) continue;
        const bool overFigures = pass.overFigures, ring = pass.outer;
        if (found) break;
        if ((overFigures && (!lords || ownPlace)) || (ring && (!outer || countsAway))) continue;
        for (size_t tried = 0; tried < (pass.keptOnly ? 1 : spots.size()); ++tried) {
            const PlateSpot& spot = spots[tried];
            if (spot.outer != ring) continue;
            const engine::Rect& area = areas[tried];
            if (walking) {
                // A shown plate gives way a step early, before the walkers, their plates and the carts that step
                // after it reach it; the names, flags and controls, which stand still, it keeps off where it would
                // cover them, each step of his placing it anew.
                const engine::Rect guarded = area.grown(WalkerStep, WalkerStep);
                const bool kept = wasShown && (spot.at == was || offFace);
                const auto keptClear = [&] {
                    const auto still = [&](const engine::Rect& piece) {
                        return std::ranges::find(_ground.controls, piece) != _ground.controls.end() ||
                               std::ranges::any_of(_ground.fixedNear.near(piece),
                                                   [&](uint32_t near) { return _ground.fixed[near] == piece; });
                    };
                    return std::ranges::none_of(
                               obstaclesNear(marcher, guarded, 0, true, false, figures),
                               [&](const engine::Rect& piece) { return meet(piece, area) || !still(piece); }) &&
                           clearOf(guarded, clouds);
                };
                const bool clear =
                    (kept ? keptClear()
                          : clearAhead(marcher, area, WalkerStep, comesBack ? looped : figures, clouds)) &&
                    (!spot.offFigure || !meet(area, body)) && !overAnotherCity(marcher, spot.at, body, figures);
                if (clear) {
                    found = spot.at;
                    break;
                }
                continue;
            }
            // One shown that must slide off where it stands moves as much as one that hops to another spot.
            bool moves = !wasShown || spot.at != was;
            const auto roundIt = [&]() -> const Figures& { return still && wasShown && moves ? moving : figures; };
            // The shortest way clear, within the spot's reach; off its own figure where the spot is beside it.
            std::vector<engine::Rect> near;
            const auto weigh = [&] {
                near = obstaclesNear(marcher, area, SlideReach, true, overFigures, roundIt());
                cloudsMeeting(area.grown(spot.reach.width + ClearGap + 1, spot.reach.height + ClearGap + 1), near);
                if (spot.offFigure) near.push_back(body);
                if (moves) near.insert(near.end(), outranked.begin(), outranked.end());
                // Off its own lords' figures it keeps off the other cities' ground too.
                if (!meet(area, body)) otherGrounds(marcher, area.grown(SlideReach, SlideReach), near);
                // Only the heads within the spot's reach can stand in the way of its shift.
                if (aside)
                    std::ranges::copy_if(heads, std::back_inserter(near), [&](const engine::Rect& head) {
                        return meet(area.grown(spot.reach.width + 1, spot.reach.height + 1), head);
                    });
            };
            weigh();
            // A plate whose lords show in the window, by more than their figures swing, stands in it too, rather than
            // keep to a place out of it; one that shows out of it keeps there while they reach in no farther.
            const engine::Rect inside = _ground.window.grown(-2 * WalkSwing, -2 * WalkSwing);
            const bool bounded = meet(area, _ground.window) || meet(steady, inside);
            std::function<bool(engine::Vec2)> countClear;
            if (!spot.offFigure && !countAt.empty() && !head.empty() && !pass.countOver)
                countClear = [&](engine::Vec2 shift) {
                    return !meet({area.origin + countAt.origin + shift, countAt.size}, head);
                };
            const bool boundedKept = meet(area, _ground.window) || meet(steady, inside);
            const engine::Rect& bound = bounded ? _ground.window : area.grown(Far, Far);
            const engine::Rect& boundKept = boundedKept ? _ground.window : area.grown(Far, Far);
            // A plate shown keeps its spot while nothing comes over it, though something comes nearer than the gap
            // that a plate moving there keeps: a stride's swell would else have it give way and come back by turns.
            std::optional<engine::Vec2> shift;
            if (const engine::Rect kept = area.grown(-ClearGap, -ClearGap); wasShown && spot.at == was)
                shift = shiftClear(std::span(&kept, 1), near, boundKept.grown(ClearGap, ClearGap), {}, countClear);
            if (!shift && !moves && still) {
                moves = true;
                weigh();
            }
            if (!shift) shift = shiftClear(std::span(&area, 1), near, bound, spot.reach, countClear);
            // Off its own place it keeps off the way of those it counts as they walk in.
            const bool home = shift && spot.at + *shift == marcher.plateBase;
            if (shift && moves && !home && !walkingIn.empty()) {
                near.insert(near.end(), walkingIn.begin(), walkingIn.end());
                shift = shiftClear(std::span(&area, 1), near, bound, spot.reach, countClear);
            }
            // Nor does one out of it slide partly into it, where it would be held to it once it stands there.
            if (const engine::Rect slid{area.origin + shift.value_or(engine::Vec2{}), area.size};
                shift && !bounded && meet(slid, _ground.window) && slid.intersection(_ground.window) != slid)
                shift = shiftClear(std::span(&area, 1), near, _ground.window, spot.reach, countClear);
            if (!shift) continue;
            const engine::Rect placed{area.origin + *shift, area.size};
            const Figures& round = roundIt();
            std::vector<engine::Rect> there = obstaclesNear(marcher, placed, 0, true, overFigures, round);
            cloudsMeeting(placed, there);
            if (spot.offFigure) there.push_back(body);
            if (moves) there.insert(there.end(), outranked.begin(), outranked.end());
            if (moves && spot.at + *shift != marcher.plateBase)
                there.insert(there.end(), walkingIn.begin(), walkingIn.end());
            if (aside)
                std::ranges::copy_if(heads, std::back_inserter(there),
                                     [&](const engine::Rect& head) { return meet(placed, head); });
            const bool kept = wasShown && spot.at + *shift == was;
            if (clearOf(placed, there) &&
                !overAnotherCity(marcher, spot.at + *shift, kept ? steady : body, round,
                                 underControl && spot.at == *underControl) &&
                !pastAPiece(placed) &&
                (ring ? inOuterRing(spot.at + *shift) : !stands || byThemAtLeast(spot.at + *shift))) {
                found = spot.at + *shift;
                inRing = ring;
                break;
            }
        }
    }
    // Where no spot near him has room off the clouds, at its last try, it stands under them as it would stand with no
    // fog rather than go: faint, it still names him.
    if (!found && !clouds.empty() && outer && !ownPlace && !_overClouds) {
        plate.setPosition(was);
        _overClouds = true;
        const bool placed = placePlate(marcher, stepped, ownPlace, outer);
        _overClouds = false;
        return placed;
    }
    if (ownPlace && !found) {
        plate.setPosition(was);
        return false;
    }
    plate.setPosition(found.value_or(marcher.plateBase));
    marcher.plateKept = found.has_value();
    marcher.plateInRing = inRing;
    marcher.plateWentUnder = unseen && !found;
    // A walker's that gave way rests a while, at its last try: one that finds no room near him still has the outer
    // ring, and the clouds to stand under.
    if (walking && wasShown && !found && outer) marcher.plateRest = RestSteps;
    // One that comes back stays where it came back a while too, rather than hop home as soon as that has room. So
    // does one that slid, however little: slides add up to a move far, and a hop home or on right after it blinks.
    // Not where it is placed the first time, which drew nowhere before.
    if (still && (wasShown ? !found || (*found != was && drawn) : found && *found != marcher.plateBase)) {
        marcher.gaveWayAt = engine::scheduler().time();
        // One that gave way is weighed again once its while away is out, as what it gave way to may have gone.
        if (!found) _placeBy = std::min(_placeBy, marcher.gaveWayAt + StandAway);
    }
    // Another lord whose figure the fog hides whole has his plate under its clouds with him, or none: placed off them,
    // in the open beside him, it would name one no one sees. It comes back once any of him shows, at the clouds' soft
    // rim or out from under them. Weighed by the fog as it stands, not as the last placing found it too: a zone
    // cleared since takes its clouds along.
    const auto thickNow = [this](engine::Vec2 point) {
        for (const engine::Sprite* cloud : fogClouds(_map)) {
            const auto pixels = toPixels(*cloud);
            if (cloud->opacity() < ThickCloudAlpha || !pixels) continue;
            if (thickAt(cloudShape(*cloud),
                        (*pixels * cloud->toWorldTransform().inverse() * _map.layers.moveLayer->toWorldTransform())
                            .apply(point)))
                return true;
        }
        return false;
    };
    const auto cloudedNow = [this](engine::Vec2 point) {
        for (const engine::Sprite* cloud : fogClouds(_map)) {
            const auto pixels = toPixels(*cloud);
            if (cloud->opacity() < CloudAlpha || !pixels) continue;
            const CloudShape& shape = cloudShape(*cloud);
            const engine::Vec2 pixel =
                (*pixels * cloud->toWorldTransform().inverse() * _map.layers.moveLayer->toWorldTransform())
                    .apply(point);
            if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < float(shape.width) && pixel.y < float(shape.height) &&
                shape.drawn[size_t(pixel.y) * size_t(shape.width) + size_t(pixel.x)])
                return true;
        }
        return false;
    };
    const auto underClouds = [&](const engine::Rect& area) {
        constexpr int Across = 4, Up = 2;
        for (int across = 0; across <= Across; ++across)
            for (int up = 0; up <= Up; ++up)
                if (!cloudedNow({area.left() + area.size.width * float(across) / Across,
                                 area.bottom() + area.size.height * float(up) / Up}))
                    return false;
        return true;
    };
    if (marcher.plateKept && !isOwn(marcher) && !marcher.isConvoy() && hiddenByClouds(body) &&
        wrappedIn(inSight(body), thickNow) && !underClouds(plateArea(marcher)))
        marcher.plateKept = false;
    finish();
    return true;
}

engine::Rect MapMarchers::loopsOf(const MapMarcher& walker) const {
    if (_placed) {
        const auto looped = _ground.loops.find(&walker);
        return looped == _ground.loops.end() ? engine::Rect{} : looped->second;
    }
    const engine::Rect looped = loopsDrawn(walker, paintedWhenShown(walker));
    return looped.empty() ? looped : inLayer(looped);
}

bool MapMarchers::overAnotherCity(const MapMarcher& marcher, engine::Vec2 at, const engine::Rect& body,
                                  const Figures& figures, bool onHim) const {
    // The plate alone, as a player reads it, without the badges over it.
    const engine::Node& plate = *marcher.infoNode;
    const engine::Rect area{marcher.node->position() + at + (plate.bounds().origin - plate.position()), plate.size()};
    std::vector<engine::Rect> grounds;
    otherGrounds(marcher, area, grounds);
    if (std::ranges::any_of(grounds, [&](const engine::Rect& ground) { return overOtherGround(area, body, ground); }))
        return true;
    // Touching his figure is not enough where it stands over another city's lord, nearer him: one who stands in it,
    // or one who walks onto its spot or off it, who stands among its lords there as a player sees them.
    const auto ofACity = [this](const MapMarcher& lord) {
        if (standingIn(lord) != 0) return true;
        if (!lord.node) return false;
        const engine::Vec2 at = lord.node->position();
        return std::ranges::any_of(_ground.citiesNear.near({at - engine::Vec2{1, 1}, {2, 2}}),
                                   [&](uint32_t city) { return sameSpot(_ground.cities[city].first, at); });
    };
    return std::ranges::any_of(figures, [&](const auto& entry) {
        const MapMarcher& lord = *entry.first;
        if (!onHim) return ofACity(lord) && namesAnotherLord(area, body, entry.second);
        const engine::Rect face = faceOf(lord);
        return !face.empty() && lord.node && meet(area, {face.origin + lord.node->position(), face.size});
    });
}

void MapMarchers::otherGrounds(const MapMarcher& marcher, const engine::Rect& reach,
                               std::vector<engine::Rect>& found) const {
    const engine::Vec2 spot = marcher.node->position();
    // The city that a walker walks out of or into, at its gate, where no one else stands on its spot, is his own ground
    // meanwhile: a plate beside him over it names the only lord on it.
    const MoveLeg* leg = marcher.marching ? legWalked(marcher) : nullptr;
    const auto atItsGate = [&](engine::Vec2 at) {
        if (!leg || (at - spot).length() > AtTheGate) return false;
        const auto ends = [&at](const MapCity* city) { return city && sameSpot({float(city->x), float(city->y)}, at); };
        return (ends(leg->from) || ends(leg->to)) &&
               std::ranges::none_of(_ground.figures, [&](const Ground::Figure& figure) {
                   return figure.walker != &marcher && figure.walker->node &&
                          sameSpot(figure.walker->node->position(), at);
               });
    };
    // The lord's own plates, which take the corners round his figures and the spots beside his column, farther out
    // than another lord's, keep off the room over a city where its lords' plate stands too, though none stands there.
    const bool own = isOwn(marcher);
    for (const uint32_t city : _ground.citiesNear.near(reach))
        if (const auto& [at, ground] = _ground.cities[city]; !sameSpot(at, spot) && !atItsGate(at))
            if (const engine::Rect there = own ? joined(ground, _ground.rooms[city]) : ground; meet(there, reach))
                found.push_back(there);
}

void MapMarchers::showBadges(engine::Node& plate, bool shown) {
    for (const auto& badge : plate.children())
        if (badge->name() == BadgeName) badge->setVisible(shown);
}

/// A plate of the lord's column that shows without the one over it there, which went aside of the column or gave way,
/// names him whole, with his badges, as the other's would: where it stands if they have room there, else where the
/// plate finds room with them; only where none has does it keep where it stands without.
void MapMarchers::badgesWhereAlone() {
    for (auto& [id, marcher] : _players) {
        if (!marcher.badgesOver || !marcher.infoNode) continue;
        const MapMarcher* over = find(marcher.badgesOver);
        const auto inPlace = [](const MapMarcher& team) {
            return team.plateKept && team.infoNode && team.infoNode->position() == team.plateBase;
        };
        engine::Node& plate = *marcher.infoNode;
        showBadges(plate, false);
        marcher.plateAt = plateArea(marcher);
        if (!marcher.plateKept || (over && inPlace(*over) && inPlace(marcher))) continue;
        const engine::Vec2 was = plate.position();
        const engine::Rect bare = marcher.plateAt;
        showBadges(plate, true);
        const engine::Rect whole = plateArea(marcher);
        // Its own plate, as placed, is none of what stands in its way.
        marcher.plateAt = {};
        const std::vector<engine::Rect> near = obstaclesNear(marcher, whole, 0, true, true, {});
        if (std::ranges::none_of(near, [&](const engine::Rect& piece) { return meet(piece, whole); })) {
            marcher.plateAt = whole;
            continue;
        }
        if (placePlate(marcher, false, false, false) && marcher.plateKept) continue;
        showBadges(plate, false);
        plate.setPosition(was);
        marcher.plateKept = true;
        marcher.plateAt = bare;
        plate.setVisible(_platesShown);
    }
}

/// The count of the lords in a city whose plates give way to one of them, beside his name.
void MapMarchers::showOthers(engine::Node& plate, int count) {
    engine::Node* shown = plate.find(OthersCountName);
    if (count <= 0) {
        if (shown) shown->setVisible(false);
        return;
    }
    if (!shown) {
        auto& label = plate.add<engine::Text>("", 15, engine::Color{255, 241, 165});
        label.setName(std::string(OthersCountName));
        label.setFont(FONT_MSYH);
        label.setOutline(engine::Color{40, 24, 8}, 1);
        label.setAnchor(engine::anchor::Left);
        label.setPosition({plate.size().width + 2, plate.size().height / 2});
        shown = &label;
    }
    shown->setVisible(true);
    shown->as<engine::Text>().setVerbatim(formatText("+%d", count));
}

void MapMarchers::removePlayer(int32_t id) {
    MapMarcher* marcher = find(id);
    if (!marcher) return;
    marcher->node.remove();
    marcher->node1.remove();
    marcher->plateHolder.remove();
    if (_player == id) _player.reset();
    for (std::vector<Ground::Figure>* standing : {&_ground.figures, &_ground.away})
        std::erase_if(*standing, [marcher](const Ground::Figure& figure) { return figure.walker == marcher; });
    std::erase_if(_ground.carts, [marcher](const auto& cart) { return cart.first == marcher; });
    _players.erase(id);
    cartOver(id, {});
    arrangePlates();
}

std::vector<MoveLeg> MapMarchers::legsOf(const MapCity& from, const MapRoute& route) const {
    std::vector<MoveLeg> legs;
    const MapCity* previous = &from;
    for (const MapCity* next : route.cities) {
        initMoveInfo(legs.emplace_back(), *previous, *next);
        previous = next;
    }
    return legs;
}

void MapMarchers::moveTo(int32_t id, int32_t target) {
    MapMarcher* marcher = find(id);
    if (!marcher || !marcher->city || marcher->city->id == target) return;
    const auto route = worldMap().getPath(marcher->city->id, target);
    const MapCity* from = worldMap().city(marcher->city->id);
    if (!route || route->cities.empty() || !from) return;
    marcher->path = legsOf(*from, *route);
    marcher->path_index = 1;
    marcher->path_del = true;
    moveStart(id);
}

void MapMarchers::moveStart(int32_t id) {
    MapMarcher* marcher = find(id);
    if (!marcher) return;
    marcher->pos = 0;
    marcher->plan.clear();
    marcher->planned = 0;
    cartOver(id, {});
    marcher->restGoal.reset();
    marcher->glideWay.clear();
    if (!marcher->path.empty()) {
        marcher->marching = true;
        // A cart glides out from where it stands beside its city, set there first if it was not yet.
        const MapCity& from = *marcher->path.front().from;
        const engine::Vec2 spot{float(from.x), float(from.y)};
        marcher->aside = {};
        marcher->setsOutAt = 0;
        if (marcher->isConvoy() && marcher->node) {
            if (!marcher->rested) restCart(*marcher);
            marcher->aside = marcher->node->position() - spot;
        }
        // A lord's plate that slid aside of him in his city, or stood beside him there, is placed afresh as he sets
        // out, on his hair first: kept there, it would cross his face or stand by where he stood.
        if (!marcher->isConvoy() && marcher->infoNode) marcher->infoNode->setPosition(marcher->plateBase);
        fadeOverNames(*marcher);
    }
    arrangePlates();
}

void MapMarchers::moveStop(int32_t id) {
    MapMarcher* marcher = find(id);
    if (!marcher || !marcher->marching) return;
    marcher->marching = false;
    marcher->settled = ++_settled;
    marcher->rested = true;
    marcher->overLords = false;
    // The steps that his plate stayed away on the road end with the march: he sets out on the next one named.
    marcher->plateRest = 0;
    // Until a cart is set down in its place or glides there, what it stopped over still makes way for it.
    if (marcher->isConvoy()) cartOver(id, labelsUnder(*marcher));
    fadeOverNames(*marcher);
    arrangePlates();
}

void MapMarchers::standIn(int32_t id, CityView& city) {
    MapMarcher* marcher = find(id);
    if (!marcher) return;
    marcher->city = &city;
    cartOver(id, {});
    // Where the city's lords stand, on the spot of those who marched in, so that its plate joins their column.
    if (marcher->node && city.base) {
        marcher->node->setPosition({float(city.base->x), float(city.base->y)});
        followMarcher(*marcher);
    }
    if (marcher->marching) furlFlag(*marcher);
    marcher->marching = false;
    marcher->plateRest = 0;
    fadeOverNames(*marcher, true);
    arrangePlates();
    if (_callbacks.cameOut) _callbacks.cameOut();
}

void MapMarchers::initMoveInfo(MoveLeg& leg, const MapCity& from, const MapCity& to) {
    leg.from = &from;
    leg.to = &to;
    const auto join = from.joins.find(to.id);
    leg.path = join == from.joins.end() ? std::vector<MapPoint>{} : join->second.path;
    leg.path_index = 0;
    leg.last = false;
    leg.distance = 0;
    MapPoint at{from.x, from.y};
    for (const MapPoint& bend : leg.path) {
        leg.distance += std::hypot(bend.x - at.x, bend.y - at.y);
        at = bend;
    }
    leg.distance += std::hypot(to.x - at.x, to.y - at.y);
    leg.tx = from.x;
    leg.ty = from.y;
    initNextLine(leg);
}

bool MapMarchers::initNextLine(MoveLeg& leg) {
    if (leg.last) return false;
    ++leg.path_index;
    const double x1 = leg.tx, y1 = leg.ty;
    if (leg.path_index <= leg.path.size()) {
        const MapPoint& bend = leg.path[leg.path_index - 1];
        initLine(leg, x1, y1, bend.x, bend.y);
    } else {
        leg.last = true;
        initLine(leg, x1, y1, leg.to->x, leg.to->y);
    }
    return true;
}

void MapMarchers::initLine(MoveLeg& leg, double x1, double y1, double x2, double y2) {
    leg.x = x1;
    leg.y = y1;
    leg.tx = x2;
    leg.ty = y2;
    leg.len = std::hypot(x2 - x1, y2 - y1);
    leg.dx = leg.len > 0 ? (x2 - x1) / leg.len : 0;
    leg.dy = leg.len > 0 ? (y2 - y1) / leg.len : 0;
    leg.pos = 0;
}

std::optional<MapPoint> MapMarchers::moveNext(MoveLeg& leg, double size) {
    // What rounding leaves of the last of sixty equal steps still reaches the end.
    const double slack = 1e-9 * std::max(1.0, leg.distance);
    while (size > 0) {
        const double rest = leg.len - leg.pos;
        if (rest + (leg.last ? slack : 0) >= size) {
            size = std::min(size, rest);
            leg.pos += size;
            return MapPoint{leg.x + leg.dx * leg.pos, leg.y + leg.dy * leg.pos};
        }
        size -= rest;
        if (!initNextLine(leg)) return std::nullopt;
    }
    return MapPoint{leg.x + leg.dx * leg.pos, leg.y + leg.dy * leg.pos};
}

void MapMarchers::updatePath(int32_t id) {
    MapMarcher* marcher = find(id);
    if (marcher) marcher->tickedAt = engine::scheduler().time();
    if (marcher && !marcher->marching && marcher->restGoal && marcher->node) {
        // Along the way it found, a step at a time.
        if (marcher->glideWay.empty()) marcher->glideWay = glideWay(*marcher, *marcher->restGoal);
        marcher->node->setPosition(marcher->glideWay.front());
        marcher->glideWay.erase(marcher->glideWay.begin());
        // Come to rest, it stands in the plates' way there alone: those that gave way to it as it passed, placed
        // against where it stood then, have room again at the next step. Not at this one, whose placing would set it
        // down in a place it found afresh in the step it glided too.
        if (marcher->glideWay.empty()) {
            marcher->restGoal.reset();
            _placeBy = std::min(_placeBy, engine::scheduler().time() + double(Tick) / 2);
        }
        followMarcher(*marcher);
        // What it came to rest over makes way while it glides off, as on the road.
        cartOver(id, marcher->restGoal ? labelsUnder(*marcher) : std::vector<int32_t>{});
        return;
    }
    // One who stands faint looks again each step, as he may have stepped aside of a name meanwhile.
    if (marcher && !marcher->marching && marcher->faint) fadeOverNames(*marcher);
    if (!marcher || !marcher->marching) return;
    if (marcher->path_index > marcher->path.size()) {
        moveStop(id);
        // A march stopped short of its target, at a city held by another side, leaves no dots beyond it.
        if (!marcher->display.empty()) clearPath(id);
        furlFlag(*marcher);
        return;
    }
    MoveLeg& leg = marcher->path[marcher->path_index - 1];
    if (!marcher->city || marcher->city->id != leg.to->id) {
        const auto city = _map.cities.find(leg.to->id);
        if (city != _map.cities.end()) marcher->city = &city->second;
    }
    // A cart plans its way along each leg as it sets out on it.
    if (marcher->isConvoy() && marcher->node && (marcher->pos == 0 || plansAgain(*marcher))) {
        planLeg(*marcher, leg);
        // Where no way round a plate is clear, the plate makes way for it at once rather than at the next placing.
        const std::vector<engine::Rect> shape = cartShape(*marcher);
        const auto underPlate = [&](engine::Vec2 place) {
            return std::ranges::any_of(shape, [&](const engine::Rect& part) {
                const engine::Rect there{part.origin + place, part.size};
                return std::ranges::any_of(marcher->plannedRound,
                                           [&](const engine::Rect& plate) { return meet(there, plate); });
            });
        };
        const auto ahead = marcher->plan.begin() + std::min<ptrdiff_t>(LookAhead, ssize(marcher->plan));
        if (std::any_of(marcher->plan.begin(), ahead, underPlate)) placeSoon();
    }
    const double step = leg.distance / marcher->speed;
    const auto point = moveNext(leg, step);
    if (point) {
        marcher->pos += step;
        if (marcher->path_del && !marcher->display.empty()) {
            auto& dots = marcher->display.front();
            while (!dots.empty() && dots.front().pos <= marcher->pos) {
                dots.front().node.remove();
                dots.erase(dots.begin());
            }
        }
        marcher->dir = leg.dx >= 0;
        const float facing = marcher->dir ? 1.f : -1.f;
        if (marcher->nodeAni) {
            const float scale = marcher->isConvoy() ? CartScale : WalkerScale;
            marcher->nodeAni->setScale({facing * scale, scale});
        }
        marcher->node->setVisible(true);
        const engine::Vec2 at{float(point->x), float(point->y)};
        if (marcher->isConvoy() && marcher->planned < marcher->plan.size()) {
            marcher->aside = marcher->plan[marcher->planned] - at;
            cartOver(id, marcher->over[marcher->planned++]);
        }
        // One whose first steps take him over a name fades out where he stood before his figure follows.
        const engine::Vec2 was = marcher->node->position();
        marcher->node->setPosition(at + marcher->aside);
        if (marcher->nodeAni && engine::scheduler().time() + 1e-6 < marcher->setsOutAt) {
            marcher->stepping.stop();
            marcher->nodeAni->setPosition(marcher->nodeAni->position() - (marcher->node->position() - was));
        }
        fadeOverNames(*marcher);
        followMarcher(*marcher);
        if (marcher->node1) trailFlag(id, *point, leg.y > leg.ty);
        if (marcher->infoNode) placePlate(*marcher, true);
        walkedUnderPlates(*marcher);
        return;
    }
    ++marcher->path_index;
    marcher->pos = 0;
    fadeOverNames(*marcher);
    if (!marcher->display.empty()) {
        for (RouteDot& dot : marcher->display.front())
            dot.node.remove();
        marcher->display.pop_front();
    }
}

void MapMarchers::furlFlag(const MapMarcher& marcher) {
    // It catches up with him where he stopped, after the steps it still trails behind on the road.
    const engine::Handle<> flag = marcher.node1;
    if (flag) flag->after(FlagDelay, [flag] { flag->setVisible(false); });
}

void MapMarchers::trailFlag(int32_t id, MapPoint point, bool downwards) {
    MapMarcher* marcher = find(id);
    const bool right = marcher->dir;
    marcher->node->after(FlagDelay, [this, id, point, downwards, right] {
        MapMarcher* later = find(id);
        if (!later || !later->node1) return;
        const bool furled = !later->node1->visible();
        flyFlag(*later->node1, right);
        later->node1->setZOrder(later->resid + (downwards ? -1 : 1));
        later->node1->setVisible(true);
        later->node1->setPosition({float(point.x), float(point.y)});
        // The names stand under the marchers as the map draws them: a player reads them past a walker, not through a
        // banner; and he taps the carts to rob them. The flag flies on the side of its pole that leaves them clear,
        // and is furled while neither does.
        // Nor does it trail in under the plate that names him, which would give way to it and leave him nameless till
        // it is furled: it has caught up with him there.
        const auto inTheWay = [&] { return flagInTheWay(*later->node1, point) || flagUnderHisPlate(*later); };
        if (inTheWay()) {
            flyFlag(*later->node1, !right);
            if (inTheWay()) later->node1->setVisible(false);
        }
        if (furled && later->node1->visible() && _callbacks.cameOut) _callbacks.cameOut();
        flewUnderPlates(*later);
    });
}

/// A war flag that comes under a plate, trailing its lord, has the plates placed again at once, as the flag shows this
/// frame; a second in the same frame at the frame's end.
void MapMarchers::flewUnderPlates(const MapMarcher& marcher) {
    const engine::Rect flag = flagArea(marcher);
    if (flag.empty() || !meet(flag, _ground.placing)) return;
    for (const auto& [id, other] : _players)
        if (other.infoNode && other.plateKept && meet(other.plateAt, flag)) {
            if (const double now = engine::scheduler().time(); now != _flewAt) {
                _flewAt = now;
                placePlates();
            } else {
                placeSoon();
            }
            return;
        }
}

/// Where a lord's war flag draws on the marchers' layer, as far as it reaches in any frame of its flight; none while
/// it is furled.
engine::Rect MapMarchers::flagArea(const MapMarcher& marcher) const {
    if (!marcher.node1) return {};
    const engine::Rect painted = paintedBounds(*marcher.node1);
    if (painted.empty()) return {};
    const engine::Rect flown =
        marcher.flagSpan.empty() ? painted : joined(painted, marcher.node1->toWorldTransform().apply(marcher.flagSpan));
    return inLayer(flown);
}

bool MapMarchers::flagUnderHisPlate(const MapMarcher& lord) const {
    const MapMarcher* named = &lord;
    if (lord.walksWith)
        named = _players.contains(lord.walksWith) ? &_players.at(lord.walksWith) : nullptr;
    else if (lord.shares && lord.node)
        named = lordsOn(lord.node->position(), lord);
    // A plate on the road walks on ahead of the flag, and the lord's own stand over the others' flags where they must.
    if (!named || named->marching || isOwn(*named) || !named->infoNode || !named->node || !lord.node1) return false;
    // Weighed whole, as it draws once what faded it out has moved on.
    engine::Node& flag = *lord.node1;
    const uint8_t shown = flag.opacity();
    flag.setOpacity(255);
    const engine::Rect area = flagArea(lord);
    flag.setOpacity(shown);
    if (area.empty()) return false;
    if (named->plateKept && named->infoNode->visible()) return meet(area, named->plateAt);
    engine::Node& plate = *named->infoNode;
    const engine::Vec2 was = plate.position();
    plate.setPosition(named->plateBase);
    const engine::Rect home = plateArea(*named);
    plate.setPosition(was);
    return meet(area, home);
}

bool MapMarchers::flagInTheWay(engine::Node& flag, MapPoint point) const {
    // Weighed whole, as it draws once what faded it out has moved on, however faint it draws now: its look within
    // fades with its lord, out of sight over a name among them.
    std::vector<std::pair<engine::Node*, uint8_t>> shown{{&flag, flag.opacity()}};
    for (const auto& look : flag.children())
        shown.emplace_back(look.get(), look->opacity());
    for (const auto& [piece, opacity] : shown)
        piece->setOpacity(255);
    const engine::Rect painted = paintedBounds(flag);
    for (const auto& [piece, opacity] : shown)
        piece->setOpacity(opacity);
    if (painted.empty()) return false;
    const engine::Rect area = inLayer(painted);
    return meetsName(area, point) || std::ranges::any_of(_players, [&](const auto& entry) {
               const MapMarcher& cart = entry.second;
               return cart.isConvoy() && cart.node && cart.node->visible() &&
                      meet(area, inLayer(paintedBounds(*cart.node)));
           });
}

bool MapMarchers::meetsName(const engine::Rect& area, MapPoint point, bool byParts) const {
    return std::ranges::any_of(namesNear(point, NameReach, byParts),
                               [&area](const engine::Rect& name) { return name.intersects(area); });
}

std::vector<engine::Rect> MapMarchers::namesNear(MapPoint point, double reach, bool byParts, bool away) const {
    std::vector<engine::Rect> names;
    for (const auto& [id, city] : _map.cities) {
        if (!city.base || std::abs(city.base->x - point.x) > reach || std::abs(city.base->y - point.y) > reach)
            continue;
        for (const engine::Node* piece : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode}) {
            const engine::Rect area = piece ? labelArea(city, *piece, away) : engine::Rect{};
            if (area.empty()) continue;
            if (!byParts || piece != city.sideNode) {
                names.push_back(area);
                continue;
            }
            // The holder's flag stands up over its plate's end: the room above the rest of the plate is free.
            if (const engine::Rect plate = piece->worldBounds(); plate.size.width > 0) names.push_back(inLayer(plate));
            for (const auto& flag : piece->children())
                if (const engine::Rect drawn = drawnBounds(*flag); !drawn.empty()) names.push_back(inLayer(drawn));
        }
    }
    return names;
}

void MapMarchers::fadeOverNames(MapMarcher& marcher, bool atOnce) {
    if (marcher.isConvoy() || !marcher.node || !marcher.nodeAni) return;
    // One who came onto the map in this frame has drawn no look yet that he would jump from: sent off at once, he sets
    // out from his city's spot, faint there if that lies over a name or flag, without fading out first.
    atOnce = atOnce || marcher.madeAt == engine::scheduler().time();
    // The walker fades within his node, which the screen fades away whole under its calls to arms and back.
    engine::Node& figure = *marcher.node;
    Animation& walker = *marcher.nodeAni;
    const uint8_t shown = figure.opacity(), faded = walker.opacity();
    // Weighed whole, as it draws in any frame of its walk and of its ring, however faint it draws now.
    figure.setOpacity(255);
    walker.setOpacity(255);
    const engine::Rect drawn = loopsDrawn(marcher, paintedBounds(figure));
    figure.setOpacity(shown);
    walker.setOpacity(faded);
    if (drawn.empty()) return;
    // His feet, where he draws now: a lord who stands in a city draws a little aside of its spot where a name crowds
    // it.
    const engine::Vec2 at = figure.position() + walker.position();
    // Round his feet, as far as he has drawn in any frame so far, facing right: what a frame draws swells and shrinks,
    // and he would flicker at a name's edge and come over it sooner than the steps ahead foretell.
    const bool left = walker.scale().x < 0;
    const auto facing = [&](const engine::Rect& span, bool mirror) {
        return mirror ? engine::Rect::between({-span.right(), span.bottom()}, {-span.left(), span.top()}) : span;
    };
    engine::Rect around = inLayer(drawn).grown(WalkSwing, WalkSwing);
    around.origin = around.origin - at;
    marcher.fadeSpan = marcher.fadeSpan.empty() ? facing(around, left) : joined(marcher.fadeSpan, facing(around, left));
    const bool standing = standingIn(marcher) != 0;
    // One who stands still is weighed against a city's plate and the holder's flag on it each apart.
    const auto overAt = [&](engine::Vec2 shift, std::span<const engine::Rect> spans) {
        const engine::Vec2 there = at + shift;
        return std::ranges::any_of(spans, [&](const engine::Rect& span) {
            return meetsName({span.origin + there, span.size}, {there.x, there.y}, standing);
        });
    };
    // One who stands still draws no more than his loops do, his figure's and his ring's, each frame of them and each
    // apart, and comes nearer to nothing: the room beside his head over the ring is free. A walker is weighed as far
    // as he has drawn so far, whole.
    const bool byLoops = standing && !marcher.walkParts[0].empty();
    const float reach = standing ? -StandSliver : 0;
    std::vector<engine::Rect> area, either;
    for (const engine::Rect& part : byLoops ? std::span<const engine::Rect>(marcher.walkParts)
                                            : std::span<const engine::Rect>(&marcher.fadeSpan, 1))
        if (!part.empty()) {
            const engine::Rect drawn = part.grown(reach, reach);
            area.push_back(facing(drawn, left));
            either.push_back(joined(drawn, facing(drawn, true)));
        }
    // One who sets out keeps where he stood until his first step, or until he has faded out.
    const bool waiting = marcher.marching && !atOnce && engine::scheduler().time() + 1e-6 < marcher.setsOutAt;
    const bool settingOut = waiting || (marcher.marching && !atOnce && marcher.path_index == 1 && marcher.pos == 0);
    const engine::Vec2 aside = standing ? standAside(marcher, either) : settingOut ? walker.position() : engine::Vec2{};
    // His army walks on meanwhile, over what he fades out for.
    if (waiting && marcher.faint) return;
    if (walker.position() != aside) {
        if (atOnce) {
            marcher.stepping.stop();
            walker.setPosition(aside);
            fadeOverNames(marcher, true);
            return;
        }
        if (!marcher.stepping.running()) marcher.stepping = walker.run(engine::act::moveTo(Tick, aside));
    }
    const auto fadeTo = [&](uint8_t opacity, float seconds) {
        marcher.faint = opacity != 255;
        if (opacity == FaintOverName && unseenOverName(marcher)) opacity = 0;
        fadeWalker(marcher, opacity, atOnce ? 0 : seconds);
    };
    // One who sets out and would come over a name sooner than his fade takes, `within` seconds from now, fades out
    // where he stands, over the whole of the fade's time, while his army sets out.
    const auto waitsToFade = [&](double within) {
        if (!settingOut || walker.opacity() <= FaintOverName) return false;
        if (marcher.faint) return true;
        const float fade = FadeEase * float(walker.opacity() - FaintOverName) / float(255 - FaintOverName);
        if (within >= fade) return false;
        marcher.setsOutAt = engine::scheduler().time() + fade;
        fadeTo(FaintOverName, fade);
        return true;
    };
    // Over a name now he draws faint, at once where his fade has not yet brought him there; so too one who sets out
    // from a step aside of his city's spot, onto a name that lies over the spot, but that he fades out where he stood
    // first.
    const engine::Vec2 spot = figure.position() - at;
    if (overAt({}, area) || (aside != walker.position() && aside == engine::Vec2{} && overAt(spot, area))) {
        if (!waitsToFade(0)) fadeTo(FaintOverName, 0);
        return;
    }
    // Ahead, as he may turn at a bend, facing either way.
    const int steps = int(std::ceil(FadeEase / Tick - 1e-4f));
    const std::vector<engine::Vec2> ahead = stepsAhead(marcher, steps);
    for (size_t step = 0; step < ahead.size(); ++step)
        if (overAt(ahead[step] - at, either)) {
            // Faint by the step that takes him over it: no later than the fade's time, sooner where it is nearer.
            const double next = std::clamp(marcher.tickedAt + Tick - engine::scheduler().time(), 0.0, double(Tick));
            if (!marcher.faint && walker.opacity() != FaintOverName && !waitsToFade(next + double(step) * Tick))
                fadeTo(FaintOverName, std::min(FadeEase, float(next + double(step) * Tick)));
            return;
        }
    if (marcher.faint || (walker.opacity() != 255 && !marcher.fading.running()))
        fadeTo(255, FadeEase * float(255 - walker.opacity()) / float(255 - FaintOverName));
}

void MapMarchers::fadeWalker(MapMarcher& marcher, uint8_t opacity, float seconds) {
    marcher.fading.stop();
    marcher.flagFading.stop();
    if (marcher.nodeAni) marcher.nodeAni->setTag(opacity == 0 ? OutOfSightTag : 0);
    for (auto [look, fading] : {std::pair{marcher.nodeAni, &marcher.fading}, {marcher.nodeAni1, &marcher.flagFading}})
        if (look && seconds <= 0)
            look->setOpacity(opacity);
        else if (look)
            *fading = look->run(engine::act::fadeTo(seconds, opacity));
}

bool MapMarchers::unseenOverName(const MapMarcher& walker) const {
    if (!walker.marching || !walker.infoNode || !walker.node || walker.isConvoy() || isOwn(walker) ||
        walker.plateKept || walker.shares || walker.walksWith || walker.underControls || !_platesShown)
        return false;
    // He walks in under the plate of the lords of the city ahead, which counts him only once his figure comes over it
    // or he is a few steps short of their spot, or out from under that of the city behind, which let him go: his own
    // found no room by them.
    const MoveLeg* leg = legWalked(walker);
    if (!leg) return false;
    return std::ranges::any_of(std::array{leg->to, leg->from}, [&](const MapCity* city) {
        if (!city) return false;
        const engine::Vec2 spot{float(city->x), float(city->y)};
        const MapMarcher* lead = lordsOn(spot, walker);
        return lead && lead->plateKept && (walker.node->position() - spot).length() <= UnderTheirPlate;
    });
}

void MapMarchers::hideNamelessOverNames() {
    for (auto& entry : _players) {
        MapMarcher& marcher = entry.second;
        if (!marcher.faint || !marcher.nodeAni || marcher.fading.running()) continue;
        const uint8_t opacity = marcher.nodeAni->opacity();
        const bool unseen = unseenOverName(marcher);
        if (unseen && opacity == FaintOverName) fadeWalker(marcher, 0, FadeEase * float(FaintOverName) / 255);
        // The plate that names him again shows in this frame: he is there under it in the same frame, faint as
        // before, not fading in after it from nothing, where it stood by no figure.
        if (!unseen && opacity == 0) fadeWalker(marcher, FaintOverName, 0);
    }
}

engine::Vec2 MapMarchers::standAside(const MapMarcher& marcher, std::span<const engine::Rect> parts) {
    const CityView& city = *marcher.city;
    const auto known = _standAside.find({city.id, marcher.resid});
    if (known != _standAside.end()) return known->second;
    engine::Vec2 aside;
    if (city.base) {
        const MapPoint spot{city.base->x, city.base->y};
        // What lies near, weighed once for every spot he may step to; once for good, so also what the screen has away
        // under its calls to arms or headings now, which comes back while he stands there.
        const std::vector<engine::Rect> names = namesNear(spot, NameReach + StandSideReach, true, true);
        const engine::Vec2 feet{float(spot.x), float(spot.y)};
        const auto clear = [&](engine::Vec2 shift) {
            return std::ranges::none_of(parts, [&](const engine::Rect& part) {
                const engine::Rect there{part.origin + feet + shift, part.size};
                return std::ranges::any_of(names,
                                           [&there](const engine::Rect& name) { return name.intersects(there); });
            });
        };
        // The nearest place, stepping out from the spot every way: down first where two are as near, as the names of
        // the cities above reach down, and then straight aside.
        std::vector<engine::Vec2> near;
        constexpr int Steps = int(StandReach / StandStep);
        for (int across = -Steps; across <= Steps; ++across)
            for (int up = -Steps; up <= Steps; ++up)
                if (const engine::Vec2 shift{float(across) * StandStep, float(up) * StandStep};
                    shift.length() <= StandReach + 1e-3f)
                    near.push_back(shift);
        std::ranges::sort(near, {}, [](engine::Vec2 shift) {
            return std::tuple(shift.x * shift.x + shift.y * shift.y, shift.y > 0, std::abs(shift.y), shift.x > 0);
        });
        bool found = false;
        for (const engine::Vec2 shift : near)
            if (clear(shift)) {
                aside = shift;
                found = true;
                break;
            }
        // Where his own city's flag under his feet and the flag of the city above over his head leave him no room, he
        // stands farther out to the side that is free, still over his city's ground and over no other city's.
        const engine::Rect ground = cityGround(*city.base);
        engine::Rect span;
        for (const engine::Rect& part : parts)
            span = joined(span, part);
        const auto onGround = [&](engine::Vec2 shift) {
            const engine::Rect there{span.origin + feet + shift, span.size};
            if (there.intersection(ground).size.width < ground.size.width * StandOnGround) return false;
            return std::ranges::none_of(_map.cities, [&](const auto& entry) {
                const CityView& other = entry.second;
                return &other != &city && other.base && meet(there, cityGround(*other.base));
            });
        };
        for (float reach = StandReach + StandStep; !found && reach <= StandSideReach; reach += StandStep)
            for (const float way : {-1.f, 1.f})
                if (const engine::Vec2 shift{way * reach, 0}; onGround(shift) && clear(shift)) {
                    aside = shift;
                    found = true;
                    break;
                }
    }
    _standAside[{city.id, marcher.resid}] = aside;
    return aside;
}

std::vector<engine::Vec2> MapMarchers::stepsAhead(const MapMarcher& marcher, int steps) {
    std::vector<engine::Vec2> ahead;
    if (!marcher.marching || marcher.path_index == 0) return ahead;
    size_t index = marcher.path_index;
    if (index > marcher.path.size()) return ahead;
    MoveLeg leg = marcher.path[index - 1];
    engine::Vec2 last = marcher.node->position();
    while (int(ahead.size()) < steps) {
        if (const auto point = moveNext(leg, leg.distance / marcher.speed)) {
            last = {float(point->x), float(point->y)};
            ahead.push_back(last);
            continue;
        }
        // A step at the leg's end that takes him on to the next leg, where he stands meanwhile.
        if (++index > marcher.path.size()) break;
        ahead.push_back(last);
        leg = marcher.path[index - 1];
    }
    return ahead;
}

engine::Node& MapMarchers::pathLayerOf(int32_t id) const {
    const int team = std::clamp(int(id / ArmyId::TeamStride), 0, TeamCount - 1);
    return *_map.layers.pathLayers.at(size_t(team));
}

bool MapMarchers::installPathDisplay(int32_t target, engine::Callback confirmed) {
    MapMarcher* marcher = player();
    if (!marcher || !marcher->city || marcher->city->id == target) return false;
    engine::Node& layer = *_map.layers.pathLayers.at(size_t(GetMapData().g_teamId - 1));
    layer.removeChildren();
    marcher->display.clear();
    marcher->path_del = false;
    const auto route = worldMap().getPath(marcher->city->id, target);
    const MapCity* from = worldMap().city(marcher->city->id);
    if (!route || !from) return false;

    bool hostile = false;
    for (MoveLeg& leg : legsOf(*from, *route)) {
        if (GetMapData().gMapState == 1 && leg.to->id != target) {
            const auto view = _map.cities.find(leg.to->id);
            if (view != _map.cities.end() && view->second.side != session().g_CountryID) hostile = true;
        }
        std::vector<RouteDot> dots;
        MoveLeg walk = leg;
        for (int number = 1;; ++number) {
            const auto point = moveNext(walk, DotGap);
            if (!point) break;
            auto& dot = layer.add<engine::Sprite>("#UI_gzdt_luxiandian.png");
            dot.setPosition({float(point->x), float(point->y)});
            dots.push_back({DotGap * number, dot});
        }
        marcher->display.push_back(std::move(dots));
    }
    if (!hostile) return false;
    _callbacks.ask("行进路线上存在敌方城池或正在交战，是否继续前往", std::move(confirmed),
                   [&layer = layer, lifetime = layer.lifetime()] {
                       if (lifetime.alive()) layer.removeChildren();
                   });
    return true;
}

void MapMarchers::clearPath(int32_t id) {
    MapMarcher* marcher = find(id);
    if (!marcher) return;
    pathLayerOf(id).removeChildren();
    marcher->display.clear();
}

} // namespace velmora
