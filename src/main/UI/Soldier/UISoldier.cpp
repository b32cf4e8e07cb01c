/*
 * Lists the soldier lines in the order given by soldierLines and shows the details of the selected
 * one. Selection runs through select, which records the id and its place, fills the details,
 * redraws the list and, for a locked line, offers research. The battle button changes the soldier
 * locally and undoes that if the server refuses, while advancement and rebirth open their own
 * screens with the list's scroll position. When a soldier changes, the event brings
 * updateSoldierListener, which selects by place because the old id may be gone.
 */
#include "main/Config/UITipConst.h"
#include "main/Config/UnitStats.h"
#include "main/GameEvent/SoldierEvents.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Soldier/SoldierChange.h"
#include "main/UI/Soldier/SoldierLines.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Units.h"

namespace velmora {
namespace {

constexpr int BATTLE_SOLDIER_MAX_NUM = msg::HeroUse::MostInLine;
constexpr int BaseQuality = 2, TopQuality = 6;
constexpr int RebirthLevel = 30;
constexpr Color LockedName{171, 171, 171}, Growth{75, 235, 19};

/// Null for a locked line.
SoldierData* owned(int32_t armyId) {
    return GetCharacterServerDataManager().GetSoldier(armyId);
}

bool lineIsFull() {
    return battleSoldierCount() >= BATTLE_SOLDIER_MAX_NUM;
}

} // namespace

/// Every soldier line of the game, owned or not, beside the details of the selected one.
class UISoldier : public UIBase, public guide::GuideScreen {
public:
    UISoldier() : UIBase("UISoldier.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap(_battleButton, [this] { toggleBattle(); });
        onTap(_advanceButton, [this] { advance(); });
        onTap("_tujianButton", [this] { playSyntheticWarriorEffect(_selected); });
        onTap("_rebornButton", [this] { rebirth(); });
        // The list reports the army id of the touched row, not its index, so a tap stays correct
        // when the order changes.
        _gridView.onTap([this](int32_t armyId) { touchEntry(armyId); });
        _gridView.table().onScrolled([this] { showArrows(); });
        for (const auto name : {"_soldierUPAttack", "_soldierUPHp"})
            bind<Text>(name).setColor(Growth);
        // The fourth line is the one that the tutorial has the lord send into battle.
        for (size_t cell = 0; cell < 4; ++cell)
            _guideTargets.add(fmt::format("_gridView[{}].nameSpace._button", cell),
                              [this, cell] { return cellWidget(_gridView.table(), cell, "_button"); });
        _guideTargets.add("_battleButton", _battleButton)
            .add("_advanceButton", _advanceButton)
            .add("_closeButton", bind<Widget>("_closeButton"));
    }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

    void Open() {
        // The rows must be filled first, because the next line selects the first of them.
        _gridView.showFromTop(soldierLines());
        select(_gridView.rows().front());
        showArrows();
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_page", UIActionType::Fade);
        addUIAction("_pageView", UIActionType::FromLeft);
        addEvent(GameEvent_UIWarrior_Embattle, [this] { refreshSoldierList(); });
        addEvent(GameEvent_UpdateSoldier_Succeed,
                 [this](std::optional<Vec2> offset) { updateSoldierListener(offset); });
    }

private:
    void Close() override {
        _soldierAnimNode.removeChildren();
        showQucickBuy(true, -50, 0);
    }

    // Gives the number of rows when the selected id is not in the list.
    size_t selectedIndex() const {
        return size_t(std::ranges::find(_gridView.rows(), _selected) - _gridView.rows().begin());
    }

    /// The selected soldier may have a new id by now, and the list may have been redrawn without the old one: the
    /// selection keeps the place that it had when it was made.
    void updateSoldierListener(std::optional<Vec2> offset) {
        const std::vector<int32_t> lines = soldierLines();
        // The place is held within the new list: place 5 in a list of four lines selects index 3.
        // The scroll is restored afterwards, once select has redrawn the list.
        select(lines[std::min(_selectedPlace, lines.size() - 1)]);
        if (offset) _gridView.table().scrollTo(*offset);
    }

    void touchEntry(int32_t armyId) {
        // Selecting comes first because it redraws the list, which resets the button's scale and
        // may move the row. Only then is the cell looked up and made to shrink to 0.9 and spring
        // back.
        select(armyId);
        if (const View* cell = _gridView.cellAt(selectedIndex()))
            cell->bind("_button").run(act::sequence(act::scaleTo(0.1, 0.9f), act::scaleTo(0.1, 1.f)));
    }

    void select(int32_t armyId) {
        // Set before the redraws below, since the cells and buttons read it to mark the selection.
        _selected = armyId;
        const std::vector<int32_t> lines = soldierLines();
        _selectedPlace = size_t(std::ranges::find(lines, armyId) - lines.begin());
        // Only owned soldiers are remembered here; a locked line leaves the earlier choice in
        // place.
        if (owned(armyId)) GetCharacterServerDataManager()._selectSoldierId = armyId;
        // A locked line is shown through a temporary soldier built from its base form. It lasts
        // until the call returns, so refreshSoldierInfo must not keep a reference to it.
        refreshSoldierInfo(owned(armyId) ? *owned(armyId) : CharacterServerDataManager::NewSoldier(armyId));
        refreshSoldierList();
        // This follows from the selection itself, not only from a tap, so opening the screen on a
        // locked line brings it too.
        if (!owned(armyId)) offerResearch();
    }

    /// The selection follows its line to wherever the order now puts it.
    void refreshSoldierList() {
        _gridView.show(soldierLines());
        setText("_lineCount", formatText("出战 %d/%d", battleSoldierCount(), BATTLE_SOLDIER_MAX_NUM));

        const SoldierData* soldier = owned(_selected);
        const bool fighting = soldier && soldier->inBattleLine();
        _battleButton.setTitleText(tables().GetTipDataManager(fighting ? UI_BUTTON_NAME_2 : UI_BUTTON_NAME_1));
        // A dim button of an owned line still answers, with the reason.
        _battleButton.setEnabled(soldier);
        // Bright when a press would do something: a fighting soldier can leave, and another can
        // join while there is room. With a full line, a soldier in reserve gets a dim button.
        _battleButton.setBright(soldier && (fighting || !lineIsFull()));
        _advanceButton.setEnabled(soldier);
        // At the top quality the button is dim but enabled, and advance answers with a tip.
        _advanceButton.setBright(soldier && soldier->_CharacterData->quality < TopQuality);
    }

    // Runs again for a cell on each redraw, so every state is set both ways, on and off, instead
    // of relying on what the cell showed before.
    void initSoldierItem(View& cell, int32_t armyId) const {
        const CharacterRow& row = tables()._CharacterDataManager.at(armyId);
        const SoldierData* soldier = owned(armyId);
        UnitHead& head = UnitHead::at(cell.bind("_headImage"));
        head.show(row);
        head.setGray(!soldier);
        if (soldier) head.showStage(row);
        head.setSelected(armyId == _selected);
        cell.setText("_name", row.name);
        cell.bind<Text>("_name").setColor(soldier ? qualityColor(row.quality) : LockedName);
        // A locked line shows the level from its table row, as there is no soldier to ask.
        cell.setText("_level", fmt::format("lv{}", soldier ? soldier->_Level : row.lv));
        cell.setShown("_battleImage", soldier && soldier->inBattleLine());
        cell.setShown("_suoImage", !soldier);
        // A redraw can interrupt the press animation, which would leave the button smaller than
        // normal.
        cell.bind("_button").setScale(1);
        cell.onTap("_button", [] {}); // for the tutorial's watch; the list selects

        Node& shine = cell.bind("_selectEffect");
        shine.removeChildren();
        if (armyId == _selected)
            CreateAnimation(shine, "csb/texiao/ui/T_wj_touxiangxuanzhong.csb", "animation0", {.loop = true});
    }

    void refreshSoldierInfo(const SoldierData& soldier) {
        const CharacterRow& row = *soldier._CharacterData;
        setText("_soldierName", row.displayName());
        bind<Text>("_soldierName").setColor(qualityColor(row.quality));
        setText("_soldierType", GetSoldierType(row.soldierType).value_or(""));
        setImage("_soldierTypeSprite", fmt::format("#UI_wj_leixing{}.png", row.soldierType));
        setText("_soldierAttackType", GetSoldierAttackType(soldier._CharacterSkillData1->zoneType));

        // The large figures include the army's bonuses, while the growth beside them is the plain
        // table value per row.
        const CombatStats stats = liveStageStats(row, soldier.baseStats(), {}, armyBonuses());
        // The cast drops the fraction: 153.9 is shown as 153.
        setText("_soldierAllAttack", std::to_string(int(stats.attack)));
        setText("_soldierUPAttack", fmt::format("+{}", row.attackup));
        setText("_soldierAllHp", std::to_string(int(stats.hp)));
        setText("_soldierUPHp", fmt::format("+{}", row.hpup));
        // This format drops trailing zeros, so 1.50 appears as 1.5 and 2.0 as 2.
        setText("_soldierAtkSpeed", fmt::format("{:g}", stats.attackSpeed));
        setText("_soldierMoveSpeed", fmt::format("{}", row.moveSpeed));
        setText("_soldierPopulation", std::to_string(row.people));
        // The population cost picks the icon: 10 gives icon 3, 5 gives icon 2, and other costs
        // give icon 1.
        setImage("_soldierTypeSprite2", fmt::format("#UI_sb_leixing{}.png", row.people == 10  ? 3
                                                                            : row.people == 5 ? 2
                                                                                              : 1));

        const int needed = tables()._SoldierExpDataManager.at(soldier._Level).soldierExp;
        setText("_soldierLevel", formatText("%d级", soldier._Level));
        setText("_soldierExpText", formatText("%d/%d", soldier._Exp, needed));
        // The lower bound of 1 avoids a division by zero when a level needs no experience. With 30
        // of 120 the bar stands at 25 percent.
        bind<ProgressBar>("_soldierExpprogress").setPercent(100.f * float(soldier._Exp) / float(std::max(needed, 1)));

        createArmyStar(bind("_panelCenter"), {52, 300}, row);
        _soldierAnimNode.removeChildren();
        CreateAnimation(_soldierAnimNode, fmt::format("csb/quanshenxiang_xb/{}.csb", row.bodyImage), "animation0",
                        {.loop = true});
        // Hidden only if both values are at their base: nametype 0 with quality 2 hides it,
        // nametype 0 with quality 3 shows it.
        setShown("_rebornButton", row.nametype != 0 || row.quality != BaseQuality);
    }

    void showArrows() {
        // 0 is the top of the list and 100 the bottom, so both arrows show anywhere between.
        const float percent = _gridView.table().percent().y;
        setShown("_pageListUp", percent > 0);
        setShown("_pageListDown", percent < 100);
    }

    /// Research leads on only where it can be done.
    void offerResearch() {
        if (!hasUIScreen(UIType_Technology)) {
            showMessage("该兵种尚未解锁");
            return;
        }
        confirm("该兵种尚未解锁, 请研究科技", [this] {
            closeUI();
            // This screen is already closing, so the delayed call is not tied to it and captures
            // nothing from it. At other tutorial steps, confirming only closes the screen.
            if (guide::lockedLineLeadsToResearch(session().gGuideStep))
                engine::scheduler().after(1, engine::Lifetime::forever(), [] { OpenUI(UIType_Technology); });
        }).setConfirmBtnName("科技");
    }

    /// The line changes at once, and changes back if the server refuses.
    void toggleBattle() {
        SoldierData* soldier = owned(_selected);
        if (!soldier) return;
        const bool joins = !soldier->inBattleLine();
        // The limit applies only to joining, so a soldier can still leave a full line.
        if (joins && lineIsFull()) return CreateTipAction(ChineseConvert("UISoldierPveNumLimit"));

        // The reply may come after the screen has closed, so the lambda holds the id and direction
        // by value and not the screen itself. The soldier is looked up again because it may no
        // longer exist under that id.
        const auto undoIfRefused = [id = _selected, joins](const msg::HeroUse::Reply& reply) {
            if (reply.result == PacketState::Success || !owned(id)) return;
            // After a refused join the state goes back to 0, after a refused withdrawal to 1. The
            // event then redraws the list if the screen is listening.
            owned(id)->_CurrentState = !joins;
            DispatchEvent(GameEvent_UIWarrior_Embattle, int32_t(!joins));
        };
        // If the message cannot be sent, the local state stays as it was, since no reply would
        // come to undo it.
        if (!SendMsg<msg::HeroUse>({_selected, joins}, engine::Lifetime::forever(), undoIfRefused)) return;
        soldier->_CurrentState = joins;
        refreshSoldierList();
    }

    void advance() {
        if (tables()._CharacterDataManager.at(_selected).quality >= TopQuality)
            return CreateTipAction("已经进阶到最高品质");
        // The scroll position travels with the id and comes back in the update event after a
        // successful advancement.
        OpenUI(UIType_AdvancedUI, {.offset = _gridView.table().offset(), .soldierId = _selected});
    }

    void rebirth() {
        // This tests the player's level, not the soldier's: 29 brings the tip and 30 passes. A
        // locked line then does nothing.
        if (GetPlayer()._Level < RebirthLevel) return CreateTipAction("士兵重生30级开启");
        if (owned(_selected))
            OpenUI(UIType_UISoldierReborn, {.offset = _gridView.table().offset(), .soldierId = _selected});
    }

    GuideTargets _guideTargets;
    Button& _battleButton = bind<Button>("_battleButton");
    Button& _advanceButton = bind<Button>("_advanceButton");
    Node& _soldierAnimNode = bind("_soldierAnimNode");
    // The callback uses this screen's selection, and it first runs when Open shows the rows, after
    // the members below have been set.
    List<int32_t> _gridView{bind<TableView>("_gridView"), "SoldierItem.csb",
                            [this](View& cell, int32_t armyId) { initSoldierItem(cell, armyId); }};
    int32_t _selected = 0;
    // The index in soldierLines at the time of selection. It can differ from the soldier's present
    // row once the order changes.
    size_t _selectedPlace = 0;
};

REGISTER_SCREEN(UIType_SoldierUI);

} // namespace velmora
