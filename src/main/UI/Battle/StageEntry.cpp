/*
 * Guards and opens the campaign's stages. The two checks tell the player themselves why he is
 * turned away, and the entries do not call them. Both entries pass through the loading screen,
 * whose callback opens the battle; a live stage asks the server in that callback first, and a
 * refusal leads back to the campaign map.
 */
#include "main/UI/Battle/StageEntry.h"

#include "main/Logic/LevelState.h"
#include "main/UI/Battle/StageArguments.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "main/UI/Toolkit/EnergyDialog.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Stages.h"

namespace velmora {
namespace {

constexpr int OrdersToMarch = 6;

void requestLiveStage(int stageIndex) {
    // The server gets the index plus `StageIdBase`, while the battle screen takes the bare index.
    SendMsg<msg::Stage>({.stageId = StageIdBase + stageIndex}, uiSystem().GetUIRootNode(),
                        [stageIndex](const msg::Stage::Reply& reply) {
                            if (reply.result != PacketState::Success) return returnFromRefusedStage();
                            GlobalLevelState(fight::GlobalLevelState_Stage);
                            OpenUI(UIType_BattleUI, {stageIndex});
                        });
}

} // namespace

bool checkOrders() {
    if (GetPlayer()._Energy >= OrdersToMarch) return true;
    createEnergyInfo();
    return false;
}

bool checkLordLevel(int stageIndex) {
    const int needed = tables()._LevelDataManager.at(stageIndex).lvlock;
    if (GetPlayer()._Level >= needed) return true;
    CreateTipAction(formatText("%d级可闯关", needed));
    return false;
}

void enterLiveStage(int stageIndex) {
    // The index is captured by value, because the callback can run after this function has
    // returned.
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::LiveStage, .callback = [=] { requestLiveStage(stageIndex); }});
}

void enterBossStage(int stageIndex, int formation) {
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::FormationFight, .callback = [=] {
                                  GlobalLevelState(fight::GlobalLevelState_Stage);
                                  OpenUI(UIType_BattleUI_PVE_PVP, {stageIndex, formation});
                              }});
}

void returnFromRefusedStage() {
    OpenUI(UIType_CustomMap);
    // Late enough for the loading screen's clouds to have parted.
    CreateTipAction("暂时无法进入该关卡", {}, 1.5f);
}

} // namespace velmora
