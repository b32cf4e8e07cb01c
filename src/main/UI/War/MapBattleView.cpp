/*
 * Runs the frame that the fights over the world map share, from building the level to handing the
 * screen back to the map. `openFrame` has to come before `replay`, because it creates the level
 * that the record is played on. The side and panel methods write to the layout alone and do not
 * touch the level.
 */
#include "main/UI/War/MapBattleView.h"

#include "main/Logic/GameLevel.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Battle/SideBars.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/Utility/Utility.h"

namespace velmora {

MapBattleView::MapBattleView() : UIBase("UIBattleMapPvp.csb") {}

void MapBattleView::openFrame() {
    auto& field = bind<ScrollView>("_sceneScrollView");
    groundReachesWindowEdges(field);
    _currentLevel = GameLevel::Create(GameLevel::ServerFight, field);
    field.scrollToPercent(50);
    for (const char* label : {"_defenderHpLabel", "_attackHpLabel"})
        setText(label, "");
    followReplay(*this);
    showQucickBuy(false, 0, 0);
}

void MapBattleView::Close() {
    // The pointer is emptied before `Destroy` runs, so a second close or a late `replay` finds no
    // level instead of a destroyed one.
    if (_currentLevel) std::exchange(_currentLevel, nullptr)->Destroy();
    showQucickBuy(true, -50, 0);
}

// The tag and the country's picture come from the active team and the player, not from the record,
// so this fits no side but the lord's own.
void MapBattleView::showAttacker(const FightSide& side) {
    setText("_attackNameLabel", teamTag(GetMapData().g_teamId) + side.name);
    setText("_attackLevelLabel", formatText("lv.%d", side.level));
    setImage("_attackCityImage", GetMapBelongImage(GetPlayer()._Country));
    setImage("_attackVipImage", GetVipImage(side.vip));
    showHead(bind<Sprite>("_attackHeadImage"), side.headid);
}

void MapBattleView::showDefender(const FightSide& side, std::string_view name, std::string_view head, int belong) {
    setText("_defenderNameLabel", name);
    setText("_defenderLevelLabel", formatText("lv.%d", side.level));
    setImage("_defenderCityImage", GetMapBelongImage(belong));
    // A side that no lord leads, as the map's own foes, has no VIP to show.
    setImage("_defenderVipImage", GetVipImage(side.vip));
    setShown("_defenderVipImage", side.uid != 0);
    if (head.empty())
        showHead(bind<Sprite>("_defenderHeadImage"), side.headid);
    else
        setImage("_defenderHeadImage", head);
}

void MapBattleView::showPanels(bool lists, bool actions) {
    setShown("_leftBgPanel", lists);
    setShown("_rightBgPanel", lists);
    for (const char* button : {"_challengeButton", "_dartButton", "_retreatButton", "_shaowButton", "_conveneButton"})
        setShown(button, actions);
    setShown("_bottomBg", actions);
    // Tied to neither flag: the bottom panel stays even when both are false.
    setShown("_panelBottom", true);
}

void MapBattleView::enterMotions() {
    addUIAction("_panelBottom", UIActionType::FromBelow);
    addUIAction("Panel_TopCenter", UIActionType::FromAbove);
    addUIAction("Panel_LeftTop", UIActionType::FromLeft);
    addUIAction("Panel_RightTop", UIActionType::FromRight);
}

bool MapBattleView::replay(const FightInfo& record) {
    if (!_currentLevel || !_currentLevel->exists()) return false;
    // A record without teams, such as the empty one that `startRefreshBattle` passes on when no
    // push came first, ends here and never reaches the calculation.
    if (record.attacker.teams.empty() || record.defender.teams.empty()) return false;
    return CalculateFightInfo(record);
}

void MapBattleView::backToMap() {
    // Closing with its transition brings the HUD and the map's panels back.
    closeUI();
    OpenUI(UIType_WorldMap);
    uiSystem().ReOpenUI(UIType_BottomList);
    // `startRefreshBattle` hides the world map once a fight has begun, so it has to be made
    // visible again here.
    SetVisible(UIType_WorldMap, true);
}

} // namespace velmora
