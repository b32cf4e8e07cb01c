/*
 * Lets the player fill, rearrange and save formations by editing the army's live records.
 * Selecting a tab hands that team's formation to the board and reveals its blocks one by one; taps
 * on the hero list add blocks, and touches on a block move it or open the soldier choice. Opening
 * takes a backup, which is restored when the player confirms leaving without saving. Saving sends
 * the teams flagged as changed, and closing announces the teams to listeners.
 */
#include "main/UI/Formation/UIBuZhen.h"

#include "main/Config/UITipConst.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/FormationRequests.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Formation/FormationLock.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Soldier/UISoldierSelectList.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "protocol/GuideSteps.h"

namespace velmora {

REGISTER_SCREEN(UIType_BuZhen);

namespace {

constexpr float BlockInterval = 0.1f, AutoDeployHold = 0.5f;
/// Dim enough to read as shut, light enough that its name stays legible beside the lock.
constexpr Color LockedTint = Color::rgb(0xb0a898);

bool inGuideArea(Vec2 point) {
    return point.x >= 350 && point.x <= 850 && point.y >= 200 && point.y <= 450;
}

CharacterServerDataManager& army() {
    return GetCharacterServerDataManager();
}

int heroLimit() {
    return std::min(GetServerTechnologyDataManager().getMaxPvp(), MaxWuJiangCount);
}

/// The spearmen; for a lord without them any line, because the server takes no hero alone.
int defaultSoldier() {
    const auto& lines = army()._OwnSolderList;
    return army().GetSoldierLess().value_or(lines.empty() ? 0 : lines.begin()->first);
}

/// Left columns first, and within a column from the top.
std::vector<ZhenXingData> inOrderOfAppearance(const ZhenXing& formation) {
    std::vector<ZhenXingData> records;
    for (const auto& [heroId, record] : formation)
        records.push_back(record);
    // The negated row puts higher rows first, so (row 5, column 1) precedes (row 2, column 1), and
    // both precede (row 9, column 4). It is widened first so that negating cannot overflow.
    std::ranges::sort(records, {}, [](const ZhenXingData& record) {
        return std::pair(record._ZhenXingStartCol, -int64_t{record._ZhenXingStartRow});
    });
    return records;
}

} // namespace

UIBuZhen::UIBuZhen()
    : UIBase("UIBuZhen.csb"), _board(_zone, FormationGrid::Kind::Lord,
                                     [this](int heroId, const Touch& touch) { OnBuZhenTipEvent(heroId, touch); }),
      _heroes(
          *this, [](int heroId) { return army().JudgeWarriorZhen(heroId); },
          [this](int heroId) { onWarriorCellClick(heroId); }) {
    _tabs.setGate([this](int team) { return mayShow(team); });
    onTap("Button_ZhenXingAuto", [this] { OnDeployAuto(); });
    onTap("Button_Save", [this] { OnSaveQuitClicked(); });
    onTap("Button_HuiCheng", [this] { OnHuiChengButton(); });
}

engine::Handle<engine::Widget> UIBuZhen::guideTarget(std::string_view name) {
    if (name == "_WuJiangTableView[0].nameSpace._button") return cellWidget(heroTable(), 0, "_button");
    if (name == "_guideNode") return _guideNode;
    if (name == "Button_Save") return &bind<Widget>("Button_Save");
    return {};
}

void UIBuZhen::Open() {
    startOver();
    for (int team = 1; team <= TeamCount; ++team) {
        _tabs[team].setTint(isFormationLocked(team) ? LockedTint : Color::rgb(0xffffff));
        _tabs[team].get("_lock").setVisible(isFormationLocked(team));
    }

    showQucickBuy(false, 0, 0);
    addUIAction("_bgImage1", UIActionType::Fade);
    addUIAction("_panelCenter", UIActionType::Fade);
    addUIAction("_panelRight", UIActionType::FromRight);
    addUIAction("_panelLeft", UIActionType::FromLeft);
    addUIAction("_panelBottom", UIActionType::FromBelow);
    addUIAction("_panelTop", UIActionType::FromAbove);

    addEvent(GameEvent_UIBuZhen_SoldierSelect, [this](SoldierChoice choice) { ChangeSoldier(choice.selectSoldierID); });
    // The save of an earlier visit has been refused, and the formations are no longer those on the board.
    addEvent(UITeamEvent, [this] { startOver(); });
}

void UIBuZhen::Close() {
    // Removed before the dispatch below, or this screen would answer its own event by starting
    // over while it closes.
    removeEvent(UITeamEvent);
    _board.clear();
    showQucickBuy(true, -50, 0);
    DispatchEvent(UITeamEvent);
}

ZhenXing& UIBuZhen::formation() const {
    return army().GetZhenXingData(_tabs.selected());
}

bool UIBuZhen::isFull() const {
    return std::ssize(formation()) >= heroLimit();
}

void UIBuZhen::startOver() {
    // The backup has to precede any edit, since it is what leaving without saving returns to.
    army().BackUpZhenXingData();
    checkAndRepair();
    _CurrentSelectWuJiangTableID = 0;
    _ZhenXingChangeIdentify = {};
    _isBuZhenChange = false;
    setShown("Image_1", false);
    _heroes.show(army()._OwnLeaderList);
    // Comes last, because showing the first team reads the repaired records and refreshes the list
    // filled above.
    _tabs.select(1);
}

// Drops heroes that the army can no longer look up, from all teams and not just the one shown.
void UIBuZhen::checkAndRepair() {
    for (ZhenXing& team : army()._AllZhenXingTable)
        std::erase_if(team, [](const auto& record) { return !army().GetLeader(record.first); });
}

// During a hold the tab is refused silently; a locked team is refused with a tip naming its level.
bool UIBuZhen::mayShow(int team) const {
    if (_canSwitchFormat) return false;
    if (isFormationLocked(team)) CreateTipAction(formationUnlockText(team));
    return !isFormationLocked(team);
}

void UIBuZhen::ShowZhenXing(int team) {
    // All tiles are taken here, before the first block appears, so a hero added meanwhile is not
    // put on a block still to come.
    _board.edit(army().GetZhenXingData(team));
    int turn = 1;
    for (const ZhenXingData& record : inOrderOfAppearance(formation()))
        after(float(++turn) * BlockInterval, [this, heroId = record._WuJiangTableID] { _board.reveal(heroId); });
    // Three blocks appear after 0.2, 0.3 and 0.4 seconds and the hold ends at 0.5. A tab switched
    // earlier would leave reveals pending that then act on another team's formation.
    holdFor(float(turn + 1) * BlockInterval);
    showCounts();
    _heroes.refresh();
}

void UIBuZhen::holdFor(float seconds) {
    _canSwitchFormat = true;
    after(seconds, [this] { _canSwitchFormat = false; });
}

void UIBuZhen::showCounts() {
    setText("_panelLeft/Text_1", formatText("队伍：%d/%d", formation().size(), heroLimit()));
    // With a limit of 5 and 7 heroes owned, an open team of 3 gets a dot. With 4 owned no team
    // does, as none could be filled.
    const bool couldFill = army().GetLeaderCount() >= heroLimit();
    for (int team = 1; team <= TeamCount; ++team)
        _tabs[team].get("_redDot").setVisible(couldFill && !isFormationLocked(team) &&
                                              army().GetCurrentZhenXingWuJiangCount(team) < heroLimit());
}

void UIBuZhen::onWarriorCellClick(int heroId) {
    // In this guide step the tapped card does not matter: the top one is deployed, and leaving
    // will not ask because of it.
    if (session().gGuideStep == guide::DrillChapter) {
        deploy(_heroes.heroes().front().id);
        _heroes.refresh();
    } else if (deploy(heroId)) {
        _isBuZhenChange = true;
        _heroes.refresh(heroId);
    }
}

/// False when no block was made.
bool UIBuZhen::deploy(int heroId) {
    _CurrentSelectWuJiangTableID = heroId;
    // A hero already in this formation passes even when it is full, since he needs no further
    // place.
    if (!formation().contains(heroId) && isFull()) {
        showMessage(tables().GetTipDataManager(UI_bz_wuJiang_OverMax));
        return false;
    }
    _ZhenXingChangeIdentify[_tabs.selected()] = true;
    if (army().JudgeWarriorZhen(heroId)) return false;

    playPlacement(_board.CreateGetZhenXing(heroId, defaultSoldier()));
    // The board drops the hero again if it finds no place, so there may be no view to point at.
    if (const BlockView* view = _board.viewOf(heroId)) _guideNode = view->touchArea();
    showCounts();
    return true;
}

void UIBuZhen::OnDeployAuto() {
    if (_canSwitchFormat) return;
    holdFor(AutoDeployHold);
    _isBuZhenChange = true;
    if (session().gGuideStep == guide::DrillChapter) return;
    fillFreePlaces();
}

void UIBuZhen::fillFreePlaces() {
    // Fullness is checked before each hero, because `deploy` would otherwise show the limit
    // message for the rest of the list.
    for (const auto& hero : _heroes.heroes())
        if (!isFull() && deploy(hero.id)) _isBuZhenChange = true;
    _heroes.refresh();
}

void UIBuZhen::OnBuZhenTipEvent(int heroId, const Touch& touch) {
    // Fed before the switch, so that the branches below judge a tap with the current touch
    // included.
    _tap.touch(touch);
    switch (touch.phase) {
    case TouchPhase::Began: _CurrentSelectWuJiangTableID = heroId; return _board.pickUp(heroId, touch);
    case TouchPhase::Moved: return moveBlock(heroId, touch);
    case TouchPhase::Ended: return releaseBlock(heroId, _tap.isTap() || gGuideTouchStop() == GuideTouchStop::TapOnly);
    // A cancelled touch still has to settle the block, but does not count as a tap and so opens no
    // soldier list.
    case TouchPhase::Cancelled: return releaseBlock(heroId, false);
    }
}

void UIBuZhen::moveBlock(int heroId, const Touch& touch) {
    // The tremble of a tap would push the block a whole tile, and onto a neighbour would cost the hero his place.
    if (_tap.isTap() || gGuideTouchStop() == GuideTouchStop::TapOnly) return;
    setShown("Image_1", true);
    // While the guide restricts touches, the block follows only inside the guide area and
    // otherwise stays where it was last shown.
    if (gGuideTouchStop() == GuideTouchStop::Anything || inGuideArea(touch.position)) _board.dragTo(heroId, touch);
}

void UIBuZhen::releaseBlock(int heroId, bool tapped) {
    _ZhenXingChangeIdentify[_tabs.selected()] = true;
    // Runs before the guide check below, because `pickUp` freed the block's tiles and an early
    // return would leave them free under it.
    _board.TouchEndedIsHave(heroId);
    if (tapped && gGuideTouchStop() == GuideTouchStop::DragOnly) return;

    _isBuZhenChange = true;
    setShown("Image_1", false);
    if (const BlockView* view = _board.viewOf(heroId)) {
        playPlacement(view->position());
        // The choice comes back as an event handled by `ChangeSoldier`, which applies it to the
        // hero remembered when the touch began.
        if (tapped) OpenUI(UIType_SoldierSelectListUI, {.current = _board.recordOf(heroId)->_SoldierTableID});
    } else {
        showCounts();
        _heroes.refresh();
    }
}

void UIBuZhen::ChangeSoldier(int soldierId) {
    // After a start over the selected id is 0, and a selected hero may have left since; without a
    // block nothing is flagged or played.
    if (!_board.ChangeSoldier(_CurrentSelectWuJiangTableID, soldierId)) return;
    _ZhenXingChangeIdentify[_tabs.selected()] = true;
    playPlacement(_board.viewOf(_CurrentSelectWuJiangTableID)->position());
}

void UIBuZhen::playPlacement(Vec2 corner) {
    constexpr Vec2 Middle{56, 40};
    constexpr int FlashOrder = 1000;
    PlaySound1(sound::Formation);
    playAniAndRemove(_zone, corner + Middle, "T_bz_guangquan_1.csb", FlashOrder);
    playAniAndRemove(_zone, corner + Middle, "T_bz_guangquan_2.csb");
}

void UIBuZhen::OnSaveQuitClicked() {
    if (isFull())
        OnSaveOKClick();
    else
        confirm(tables().GetTipDataManager(UI_bz_wuJiang_NoMax), [this] { OnSaveOKClick(); });
}

void UIBuZhen::OnSaveOKClick() {
    // Checks all teams together: one empty team does not prevent a save as long as another holds a
    // hero.
    if (std::ranges::all_of(army()._AllZhenXingTable, &ZhenXing::empty)) {
        after(0, [] { showMessage("不能保存空阵型"); });
        return;
    }
    // Precedes closing, so that missing team heads are filled in before `Close` announces the
    // teams.
    saveFormations(_ZhenXingChangeIdentify);
    closeUI();
}

void UIBuZhen::OnHuiChengButton() {
    if (!_isBuZhenChange) return closeUI();
    confirm(tables().GetTipDataManager(UI_bz_NoSaveNoQuit), [this] {
        // Restored before closing, because `Close` sends an event whose listeners should find the
        // old formations.
        army().RestoreZhenXingData();
        closeUI();
    });
}

} // namespace velmora
