/*
 * Runs the dialog that spends items on a unit's experience. Choosing a tab rebuilds the list and
 * selects its first unit, and a tap in the list moves the selection, which the info panel and the
 * bar follow. A level-up request remembers the unit's figures, and its reply compares them with
 * the current ones to animate the gain. The class shown is written through the drill context, so
 * the drill ground shares it.
 */
#include "main/UI/Train/TrainLevelup.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;
using drill::getData;

namespace {

constexpr int32_t LevelUpItem = msg::ExpUp::Item;
constexpr Color Rise{0, 250, 0};

} // namespace

TrainLevelup::TrainLevelup(const DrillContext& drill, Callbacks callbacks)
    : Popup("TrainWarriorLayer.csb", {.shade = drill::DialogShade}), _drill(drill), _callbacks(std::move(callbacks)) {}

// The class is set to heroes before tab 1 is shown. Setting up the tabs does not call the handler,
// so the list is filled by the explicit refresh at the end.
void TrainLevelup::show() {
    Button& close = bind<Button>("_closeBtn");
    fitInto(close, 60); // drawn, and so touched, at 60 square
    onTap(close, [this] {
        _curIdSelected.reset();
        notify(_callbacks.closed);
    });
    onTap("_lowLevelupBtn", [this] { onLevelupSoldierBtnClick(1); });
    onTap("_highLevelupBtn", [this] { onLevelupSoldierBtnClick(msg::ExpUp::MostAtOnce); });
    AwardItem::at(bind("_ownItem")).show(LevelUpItem);
    _drill.isWarrior = true;
    _tabs.setupBtnGroup(*this, 1, [this](int box) {
        _drill.isWarrior = box == 1;
        refreshLevelup();
    });
    refreshLevelup();
}

// An empty class hides the info panel and leaves nothing selected, which the later steps and the
// level-up buttons check for.
void TrainLevelup::refreshLevelup() {
    const auto& ids = _drill.getIds();
    setShown("_topPanel", !ids.empty());
    _items = drill::setupListView(bind<ListView>("_warriorListView"), ids, [this](int32_t id) {
        _curIdSelected = id;
        refreshSelected();
        refreshExp(0);
    });
    // The selection is replaced along with the cells, because the old id may belong to the other
    // class.
    _curIdSelected = ids.empty() ? std::nullopt : std::optional(ids.front());
    refreshSelected();
    refreshExp(0);
    refreshOwnAmount();
}

void TrainLevelup::refreshSelected() {
    // An empty optional equals no id, so with nothing selected all the marks are hidden.
    for (const auto& [id, cell] : _items)
        cell->setShown("_selectedImage", _curIdSelected == id);
    if (_curIdSelected) refreshPeopleInfo(*_curIdSelected);
}

void TrainLevelup::refreshPeopleInfo(int32_t id) {
    const UnitData* unit = getData(id);
    if (!unit) return;
    const CharacterRow& row = *unit->_CharacterData;
    setText("_topPanel/_stageValueText", GetWarriorQuality(row.quality));
    bind<Text>("_topPanel/_stageValueText").setColor(qualityColor(row.quality));
    setText("_topPanel/_nameText", row.displayName());
    bind<Text>("_topPanel/_nameText").setColor(qualityColor(row.quality));
    setText("_topPanel/_atkValueText", std::to_string(unit->_Attack));
    setText("_topPanel/_hpValueText", std::to_string(unit->_Hp));
    setText("_topPanel/_levelValueText", std::to_string(unit->_Level));
    UnitHead::at(bind("_topPanel/_headImage")).show(row);
    setText("_topPanel/_expValueText", fmt::format("{}/{}", unit->_Exp, drill::neededAt(unit->_Level)));
}

void TrainLevelup::refreshOwnAmount() {
    setText("_ownAmount", std::to_string(GetItemDataManager().GetItemCount(LevelUpItem)));
}

// Updates the numbers and the selected cell but not the large bar, whose movement belongs to
// `refreshExp`.
void TrainLevelup::updateListener() {
    if (!_curIdSelected) return;
    refreshOwnAmount();
    refreshPeopleInfo(*_curIdSelected);
    // The selected unit may have no cell in the list, and `at` would throw then.
    if (_items.contains(*_curIdSelected)) drill::refreshItem(*_items.at(*_curIdSelected), *_curIdSelected);
}

// Moves two bars to the unit's percentage. The gain bar jumps there at once; the fill follows
// after `delay`, or immediately when it is 0, so the stretch between them shows what was gained.
void TrainLevelup::refreshExp(float delay) {
    if (!_curIdSelected) return;
    const UnitData* unit = getData(*_curIdSelected);
    if (!unit) return;
    const Size full = bind("_expImage").size();
    // The bar is 4 narrower than its image: an image 204 wide at 50 percent gives 100.
    const float width = (full.width - 4) * drill::percentOf(*unit) / 100;
    Node& fill = bind("_expPanel");
    Node& gain = bind("_accPanel");
    // An earlier tween still running would go on setting the width against the new one.
    fill.stopActions();
    gain.setSize({width, gain.size().height});
    if (delay <= 0) {
        fill.setSize({width, fill.size().height});
        return;
    }
    // The start width is read once, before the tween changes it. From 40 to 100, half way gives
    // 70.
    const float from = fill.size().width, height = fill.size().height;
    fill.run(act::sequence(act::delay(delay), act::tween(0.2f, [&fill, from, width, height](float progress) {
                               fill.setSize({from + (width - from) * progress, height});
                           })));
}

// The checks run from selection to item count to level, and the first to fail ends the tap with no
// request. A unit must be below the lord's level: at level 30 under a level 30 lord it is refused.
void TrainLevelup::onLevelupSoldierBtnClick(int amount) {
    if (!_curIdSelected) return;
    if (GetItemDataManager().GetItemCount(LevelUpItem) < amount) return CreateTipAction("突飞令不足");
    const UnitData* unit = getData(*_curIdSelected);
    if (!unit) return;
    if (unit->_Level >= GetPlayer()._Level) return CreateTipAction("等级不得大于主公等级");
    // The id and the three figures are copied now, as the selection and the unit can both change
    // before the reply arrives.
    const int32_t id = *_curIdSelected;
    const std::array<int, 3> before{unit->_Level, unit->_Attack, unit->_Hp};
    // The reply ends with the dialog.
    request<msg::ExpUp>({id, amount}, onSuccess([this, id, before] { showLevelupEffect(id, before); }));
}

// `before` holds level, attack and health in that order. The rising numbers appear when the level
// went up; the sound and the bar's movement follow any successful reply.
void TrainLevelup::showLevelupEffect(int32_t id, std::array<int, 3> before) {
    const UnitData* unit = getData(id);
    if (!unit) return;
    if (unit->_Level > before[0]) {
        Node& holder = bind("_expBgPanel");
        playAniAndRemove(holder, {holder.size().width / 2, holder.size().height / 2},
                         "T_u_tufeihoujingyantiaoshanguang.csb");
        // After a new level the percentage counts from that level's start, so the fill is emptied
        // to grow from zero. This must come before `refreshExp`, which takes the current width as
        // its starting point.
        bind("_expPanel").setSize({0, bind("_expPanel").size().height});
        flashAction(bind("_topPanel/_levelValueText"), fmt::format("+{}", unit->_Level - before[0]));
        flashAction(bind("_topPanel/_atkValueText"), fmt::format("+{}", unit->_Attack - before[1]));
        flashAction(bind("_topPanel/_hpValueText"), fmt::format("+{}", unit->_Hp - before[2]));
    }
    PlaySound("ui_tufei_01");
    refreshExp(0.5f);
    // The same 4 is taken off as in `refreshExp`, so the effect sits where the bar will end.
    const float full = bind("_expImage").size().width - 4;
    playAniAndRemove(bind("_expAccEffectPanel"), {full * drill::percentOf(*unit) / 100, 0},
                     "T_u_shengjihoujingyantiaoguangxiao.csb");
}

// The label is a child of the target, rises by 20 in half a second and then removes itself, so
// nothing has to keep track of it.
void TrainLevelup::flashAction(Node& target, std::string_view text) {
    Text& label = target.add<Text>();
    label.setFont(FONT_MSYH);
    label.setFontSize(18);
    label.setString(text);
    label.setColor(Rise);
    label.setPosition({target.size().width / 2, 26});
    label.run(act::sequence(act::moveBy(0.5f, {0, 20}), act::remove()));
}

} // namespace velmora
