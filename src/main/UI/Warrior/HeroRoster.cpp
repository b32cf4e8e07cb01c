/*
 * Puts the owned heroes in one order and shows them as a scrolling list in which a hero is known
 * by its position from 1. resortWarriorList must run before showCount and refreshWarriorListView,
 * since both work on the stored ids. Rows are filled through initWarriorItem, which asks the
 * screen's callbacks for the selection and for extra marks, and hands taps back to them.
 */
#include "main/UI/Warrior/HeroRoster.h"

#include "engine/widgets/Text.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {

using namespace engine;

namespace {

// The highest level showCount looks up in the VIP table; above it the label stays as it was.
constexpr int VIPMAXLEVEL = 14;
constexpr auto HeroSelectEffect = "csb/texiao/ui/T_wj_touxiangxuanzhong.csb";

} // namespace

std::vector<int32_t> sortedHeroes() {
    std::vector<const WuJiangData*> heroes;
    for (const auto& [id, owned] : GetCharacterServerDataManager()._OwnLeaderList)
        heroes.push_back(&owned);
    // State outweighs quality, quality outweighs level, and so on down to the table id, which
    // settles the remaining ties. All run from high to low.
    const auto keys = [](const WuJiangData* hero) {
        const CharacterRow& row = *hero->_CharacterData;
        // Quality 0 ranks between 2 and 3.
        return std::tuple(hero->_CurrentState, row.quality == 0 ? 2.5 : row.quality, hero->_Level, row.intelligent,
                          hero->_TableID);
    };
    std::ranges::sort(heroes, std::greater{}, keys);
    std::vector<int32_t> ids;
    for (const WuJiangData* hero : heroes)
        ids.push_back(hero->_TableID);
    return ids;
}

HeroRoster::HeroRoster(View& screen, std::string countLabel, Callbacks callbacks)
    : _screen(screen), _countLabel(std::move(countLabel)), _callbacks(std::move(callbacks)),
      _list(screen.bind<TableView>("_warriorListView"), "WarriorItem.csb",
            [this](View& cell, int32_t heroId) { initWarriorItem(cell, heroId); }) {
    _list.table().onScrolled([this] { showArrows(); });
}

void HeroRoster::showCount() const {
    const int vip = GetPlayer()._VIPLevel;
    if (vip <= VIPMAXLEVEL)
        _screen.setText(_countLabel,
                        formatText("武将 %d/%d", int(_ids.size()), tables()._VipDataManager.at(vip).heromax));
}

void HeroRoster::refreshWarriorListView() {
    _list.show(_ids);
    showArrows();
}

void HeroRoster::initWarriorItem(View& cell, int32_t heroId) {
    const WuJiangData* owned = GetCharacterServerDataManager().GetLeader(heroId);
    if (!owned) return;
    const CharacterRow& row = *owned->_CharacterData;
    UnitHead::at(cell.bind("_head")).show(row);
    cell.setText("_name", row.name);
    cell.bind<Text>("_name").setColor(qualityColor(row.quality));
    cell.setText("_level", fmt::format("lv{}", owned->_Level));
    cell.setShown("_shangzhenImage", owned->inBattleLine());
    // A hero missing from the stored ids gets the position after the last one, so it cannot pass
    // for a listed hero.
    const int position = positionOf(heroId).value_or(int(_ids.size()) + 1);
    Node& button = cell.bind("_button");
    // A reused cell may still carry the scale of an unfinished pulse or the glow of the hero it
    // showed before, so both are reset before the new state is drawn.
    button.setScale(1);
    button.setTag(position);
    cell.onTap("_button", [this, position] { _callbacks.tapped(position); });
    Node& shine = cell.bind("_selectEffect");
    shine.removeChildren();
    if (position == _callbacks.selected()) CreateAnimation(shine, HeroSelectEffect, "animation0", {.loop = true});
    _callbacks.marks(cell, heroId);
}

void HeroRoster::pulse(int position) const {
    // Positions count from 1 and cells from 0. A position without a cell is passed over.
    if (const View* cell = _list.cellAt(size_t(position - 1)))
        cell->bind("_button").run(act::sequence(act::scaleTo(0.1, 0.9f), act::scaleTo(0.1, 1.f)));
}

void HeroRoster::showArrows() const {
    const TableView& table = _list.table();
    // The offset runs from -hidden at the top to 0 at the bottom. With content 1000 high in a
    // table of 400, hidden is 600: at offset -600 only the down arrow shows, at 0 only the up
    // arrow, and between them both. Content that fits shows neither.
    const float hidden = table.content().size().height - table.size().height;
    const float below = -table.offset().y;
    _screen.setShown("_pageListUp", hidden > 0 && below < hidden);
    _screen.setShown("_pageListDown", hidden > 0 && below > 0);
}

std::optional<int> HeroRoster::positionOf(int32_t heroId) const {
    const auto found = std::ranges::find(_ids, heroId);
    if (found == _ids.end()) return std::nullopt;
    return int(found - _ids.begin()) + 1;
}

} // namespace velmora
