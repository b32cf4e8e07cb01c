/*
 * Shows one chapter's stages, with the rewards or the enemies of the selected one, and starts a
 * march or a sweep there. The constructor wires the buttons, fills the stage row and selects a
 * first stage. From then on `_littleLevelId` and `_isShowRewardInfo` decide what refreshLevelInfo
 * draws, and the sweep and march buttons act on the same stage. Marching checks the orders first,
 * then goes to the formation dialog for a boss stage or straight into any other.
 */
#include "main/UI/Campaign/UICustomSelect.h"

#include "main/Config/DataConstDefine.h"
#include "main/UI/Battle/StageEntry.h"
#include "main/UI/Campaign/CampaignEvents.h"
#include "main/UI/Campaign/Chapters.h"
#include "main/UI/Campaign/UICustomFormation.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {
namespace {

constexpr int RewardSlots = 7;
/// The first rewards are the experience and the copper, which stand in a row of their own.
constexpr int CurrencySlots = 2;
constexpr float RewardScale = 0.7f;
constexpr float ArrowLift = 45, ArrowBob = 10, ArrowBobSeconds = 0.5f;
/// The sweep dialog listens only once its opening delay is over.
constexpr float SweepDialogSeconds = 0.4f;

/// The stages that unlock a feature, and the nodes that say so.
constexpr std::pair<int, std::string_view> UnlockHints[] = {
    {10, "_shachangSprite"}, {12, "_guozhanSprite"}, {25, "_hgSprite"}};

const LevelRow& stageRow(int stage) {
    return tables()._LevelDataManager.at(stage);
}

int frontier() {
    return GetPlayer()._MaxLevel;
}

/// Each unit once, at the level of its first group.
std::vector<LineUpEntry> enemiesOf(const LevelRow& stage, CharacterType type) {
    // Boss stages take their units from the PVP table, others from their waves. Waves of unit 7 at
    // level 3, unit 9 at level 4 and unit 7 at level 6 give 7 at level 3 and 9 at level 4, if both
    // have the wanted type.
    std::vector<LineUpEntry> groups;
    if (isBossStage(stage.index))
        groups = tables()._PVPDataManager.at(stage.index).units();
    else
        for (const WaveEntry& wave : stage.waves())
            groups.push_back({wave.armyId, wave.level});

    std::vector<LineUpEntry> enemies;
    for (const LineUpEntry& group : groups)
        if (tables()._CharacterDataManager.at(group.armyId).type == type &&
            std::ranges::count(enemies, group.armyId, &LineUpEntry::armyId) == 0)
            enemies.push_back(group);
    return enemies;
}

} // namespace

UICustomSelcet::UICustomSelcet(int chapter)
    : View("UICustomSelect.csb"), _mapCustomId(chapter), _firstBox(*this, 2, stageRow(stageAt(chapter, 4))),
      _secondBox(*this, 4, stageRow(stageAt(chapter, 8))) {
    onTap("_switchBtn", [this] { clickSwitchBtnCallBack(); });
    // A chapter not reached yet greys its buttons, which then name the stage that opens it.
    const bool reached = chapter <= chapterOf(frontier());
    // The gate is the last stage of the chapter before, so chapter 3 names stage 20. Both values
    // are fixed when the panel is made.
    const auto unlessLocked = [reached, gate = stageAt(chapter - 1, LEVELNUM)](auto action) {
        // Captures by value, because the handler runs long after the constructor's locals are
        // gone.
        return [=] { reached ? action() : CreateTipAction(formatText("通过关卡%d可开启", gate)); };
    };
    onTap("_sweepBtn", unlessLocked([this] { clickSweepBtnCallBack(); }));
    onTap("_marchButton", unlessLocked([this] { clickMarchBtnCallBack(); }));
    // Only the look changes: a grey button must still take taps to name its gate.
    for (const auto name : {"_sweepBtn", "_marchButton"})
        bind<Button>(name).setBright(reached);

    const auto showOrders = [this] { setText("_ordersText", formatText("拥有军令 %d", GetPlayer()._Energy)); };
    addEvent(GameEvent_MyselfInfoChange, showOrders);
    showOrders();

    _selectFrame.setZOrder(-1);
    loadLevelSelcetInfo();
    // Keeps the selection inside the chapter. For chapter 3, a frontier of 25 selects 25, one of
    // 47 selects 30 and one of 14 selects 21.
    select(std::clamp(frontier(), stageAt(chapter, 1), stageAt(chapter, LEVELNUM)));

    Node& level = bind("_panelLevel");
    level.setScale({0.5, 1});
    level.setOpacity(0);
    level.run(act::parallel(act::scaleTo(0.1f, 1), act::fadeIn(0.2f)));
}

// Looks only at the slot, so stage 25 gives `_bgBtn5` in whichever chapter is shown. Callers must
// pass a stage of this one.
Button& UICustomSelcet::stageButton(int stage) const {
    return bind<Button>(fmt::format("_bgBtn{}", slotOf(stage)));
}

void UICustomSelcet::loadLevelSelcetInfo() {
    setImage("_landscape", landscapeOf(_mapCustomId));
    for (int slot = 1; slot <= LEVELNUM; ++slot) {
        const int stage = stageAt(_mapCustomId, slot);
        Button& button = stageButton(stage);
        button.setTag(stage);
        onTap(button, [this, stage] { select(stage); });
        // Stages up to the frontier can be selected, including the frontier itself, which is still
        // to be fought.
        button.setTouchable(stage <= frontier());
        button.setBright(stage <= frontier());
        setShown(fmt::format("_passImage{}", slot), GetPlayer().hasCleared(stage));

        auto& label = bind<Text>(fmt::format("_label{}", slot));
        label.setString(std::to_string(stage));
        label.setColor(GetPlayer().hasCleared(stage) ? CampaignLight : CampaignRed);
        if (stage == frontier())
            CreateAnimation(button, FightEffect, "animation0",
                            {.position = button.size().center(), .loop = true, .zOrder = 10});
    }
    // A hint stays while its stage is at or ahead of the frontier: the one for 12 shows in chapter
    // 2 at frontier 11 or 12 and is gone at 13.
    for (const auto& [stage, hint] : UnlockHints)
        setShown(hint, chapterOf(stage) == _mapCustomId && stage >= frontier());
}

void UICustomSelcet::select(int stage) {
    _littleLevelId = stage;
    Button& button = stageButton(stage);
    _selectFrame.reparent(button);
    _selectFrame.setPosition(button.size().center() - Vec2{0, 16});

    // The old bobbing must stop before the arrow is placed, or two relative movements would add
    // up. Each cycle goes up 10 and down 10, so the arrow does not drift.
    _loadingArrow.stopActions();
    _loadingArrow.setPosition(button.parent()->position() + Vec2{0, ArrowLift});
    _loadingArrow.run(act::forever(
        act::sequence(act::moveBy(ArrowBobSeconds, {0, ArrowBob}), act::moveBy(ArrowBobSeconds, {0, -ArrowBob}))));
    refreshLevelInfo();
}

void UICustomSelcet::refreshLevelInfo() {
    const LevelRow& stage = stageRow(_littleLevelId);
    setText("_curLevel", formatText("第%d关", _littleLevelId));
    setShown("_rewardPanel", _isShowRewardInfo);
    setShown("_enemyPanel", !_isShowRewardInfo);
    setImage("_infoTitle", _isShowRewardInfo ? "#UI_gq_zhanlipin.png" : "#UI_gq_difangxinxi.png");
    // The title names the panel that a tap would bring, not the one on show.
    bind<Button>("_switchBtn").setTitleText(_isShowRewardInfo ? "敌方信息" : "战利品");
    _isShowRewardInfo ? refreshRewardInfo(stage) : refreshEnemyInfo(stage);
}

void UICustomSelcet::refreshRewardInfo(const LevelRow& stage) {
    const auto rewards = tables().rewardItems(stage.rewardid);
    for (int slot = 1; slot <= RewardSlots; ++slot) {
        Node& place = bind(fmt::format("_reward{}", slot));
        auto& label = bind<Text>(fmt::format("_rewardText{}", slot));
        const bool filled = slot <= std::ssize(rewards);
        place.setVisible(filled);
        label.setVisible(filled);
        // The currency slots leave their parent alone, while each later slot hides its parent too
        // when it has no reward.
        if (slot > CurrencySlots) place.parent()->setVisible(filled);
        if (!filled) continue;

        const auto [id, count] = rewards[size_t(slot - 1)];
        place.setScale(RewardScale);
        AwardItem::at(place).show(id);
        // A currency shows its amount, any other reward its name in the colour of its quality.
        label.setString(isCurrency(id) ? std::to_string(count) : awardName(id));
        label.setFontSize(isCurrency(id) ? 20 : 15);
        label.setColor(isCurrency(id) ? CampaignLight : qualityColor(awardQuality(id)));
    }
}

void UICustomSelcet::refreshEnemyInfo(const LevelRow& stage) {
    for (auto [list, type] : {std::pair{&_warriorData, CharacterType_Leader}, {&_soldierData, CharacterType_Soldier}}) {
        list->showFromTop(enemiesOf(stage, type));
        // A list without units of its type is hidden, though it is still refilled, so old rows do
        // not linger.
        list->table().setVisible(!list->rows().empty());
    }
}

void UICustomSelcet::fillEnemy(View& cell, const LineUpEntry& enemy) {
    const CharacterRow& unit = tables()._CharacterDataManager.at(enemy.armyId);
    UnitHead::at(cell.bind("_icon")).show(unit);
    cell.setText("_name", unit.name);
    cell.setText("_lv", fmt::format("lv.{}", enemy.level));
}

void UICustomSelcet::clickSwitchBtnCallBack() {
    // The choice survives a change of stage, as select only redraws.
    _isShowRewardInfo = !_isShowRewardInfo;
    refreshLevelInfo();
}

void UICustomSelcet::clickSweepBtnCallBack() {
    if (GetPlayer()._VIPLevel == 0) return OpenRechargeTip("VIP1可开启扫荡功能，是否立即充值");
    if (!GetPlayer().hasCleared(_littleLevelId)) return CreateTipAction("未通关关卡不可扫荡");
    OpenUI(UIType_CustomSweep);
    // The stage is copied at the tap, so selecting another during the delay does not change what
    // is swept.
    after(SweepDialogSeconds, [stage = _littleLevelId] { DispatchEvent(GameEvent_UICustomSweep_Succeed, stage); });
}

void UICustomSelcet::clickMarchBtnCallBack() {
    if (checkOrders()) enterBattle();
}

void UICustomSelcet::enterBattle() {
    const int stage = _littleLevelId;
    // The map stays open behind the formation dialog, and the lord's level is checked there, in
    // pick.
    if (isBossStage(stage)) return CheckRunForFormation([stage] { OpenUI(UIType_CustomFormation, {stage}); });
    if (!checkLordLevel(stage)) return;
    // Closing the map clears the list that holds this panel, so the next call uses the local copy
    // of the stage.
    CloseUI(UIType_CustomMap);
    enterLiveStage(stage);
}

} // namespace velmora
