/*
 * Shows heroes as a ranked column of cards and keeps the two arrows in line with the scroll
 * position. `show` sorts once and keeps just an id and a level per card; `refresh` redraws those
 * rows, asking the first callback again who is deployed, so marks change while the order stays. A
 * tap passes the hero's id to the second callback.
 */
#include "main/UI/Formation/HeroList.h"

#include "app/config/Edition.h"
#include "main/ServerData/UnitData.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {
namespace {

constexpr int GlowOrder = 2;

// Fields count in the order given, and the caller sorts descending: with equal states, qualities
// 2, 0 and 3 come out as 3, 0, 2. The id settles what is still tied.
auto rankOf(const WuJiangData* hero) {
    // Quality 0 ranks between 2 and 3.
    const int quality = hero->_CharacterData->quality;
    return std::tuple(hero->_CurrentState, quality == 0 ? 2.5 : quality, hero->_Level, hero->_TableID);
}

void addGlow(Node& mark) {
    CreateAnimation(mark, _TC("T_u_buzhenchuzhantexiao2"), "animation0",
                    {.position = mark.size().center(), .loop = true, .zOrder = GlowOrder});
}

} // namespace

HeroList::HeroList(const View& screen, std::function<bool(int)> isDeployed, std::function<void(int)> tapped)
    : _isDeployed(std::move(isDeployed)), _tapped(std::move(tapped)), _warriorListUp(screen.bind("_warriorListUp")),
      _warriorListDown(screen.bind("_warriorListDown")),
      _cards(screen.bind<TableView>("_WuJiangTableView"), "WarriorItem.csb",
             [this](View& card, const Hero& hero) { InitCell(card, hero); }) {
    table().onScrolled([this] { ScrollViewDidScroll(); });
}

void HeroList::show(const std::map<int32_t, WuJiangData>& heroes) {
    std::vector<const WuJiangData*> ranked;
    for (const auto& [id, hero] : heroes)
        ranked.push_back(&hero);
    std::ranges::sort(ranked, std::greater{}, rankOf);

    std::vector<Hero> rows;
    for (const WuJiangData* hero : ranked)
        rows.push_back({hero->_TableID, hero->_Level});
    _cards.showFromTop(std::move(rows));
    // New rows can change the content height without a scroll, so the arrows are set here as well.
    ScrollViewDidScroll();
}

void HeroList::refresh(int justDeployed) {
    _justDeployed = justDeployed;
    _cards.refresh();
    // Reset at once, so that a card filled again later gets the plain glow instead of repeating
    // the entrance.
    _justDeployed = 0;
}

void HeroList::InitCell(View& card, const Hero& hero) const {
    const CharacterRow& row = tables()._CharacterDataManager.at(hero.id);
    UnitHead::at(card.bind("_head")).show(row);
    card.setText("_name", row.name);
    card.bind<Text>("_name").setColor(qualityColor(row.quality));
    card.setText("_level", fmt::format("lv{}", hero.level));
    card.onTap("_button", [this, id = hero.id] { _tapped(id); });

    Node& mark = card.bind("_shangzhenImage");
    // A card can be filled more than once, and glows would pile up if the old one stayed.
    mark.removeChildren();
    mark.setVisible(_isDeployed(hero.id));
    if (!mark.visible()) return;
    // The looping glow is added later by the callback, which holds a handle because the mark may
    // be gone by then.
    if (hero.id == _justDeployed)
        playAniAndRemove(mark, mark.size().center(), "T_u_buzhenchuzhantexiao.csb", GlowOrder, "animation0",
                         [mark = Handle<>(mark)] {
                             if (mark) addGlow(*mark);
                         });
    else
        addGlow(mark);
}

void HeroList::ScrollViewDidScroll() const {
    // With content 900 high in a table of 600, 300 are hidden. An offset of -300 is the top and
    // shows only the down arrow, 0 is the bottom and shows only the up arrow, and -100 shows both.
    const float hidden = table().content().size().height - table().size().height;
    const float below = -table().offset().y;
    _warriorListUp.setVisible(hidden > 0 && below < hidden);
    _warriorListDown.setVisible(hidden > 0 && below > 0);
}

} // namespace velmora
