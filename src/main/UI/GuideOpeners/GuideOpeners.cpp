// How the tutorial's chapters open the screens that only this layer knows how to open.

#include "main/Guide/Chapters.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/NetSystem.h"
#include "main/UI/Arena/UIBattlePvp.h"
#include "main/UI/Battle/StageArguments.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Stages.h"

namespace velmora {
namespace {

void fill(guide::GuideOpeners& openers) {
    openers.stageBattle = [](int stage, int level, Callback opened) {
        // The battle opens whatever the reply: the tutorial's first fight needs nothing of it.
        SendMsg<msg::Stage>({.stageId = StageIdBase + stage}, engine::Lifetime::forever(),
                            [level, opened = std::move(opened)](const msg::Stage::Reply&) {
                                GlobalLevelState(fight::GlobalLevelState_Stage);
                                OpenUI(UIType_BattleUI, {level});
                                engine::notify(opened);
                            });
    };
    openers.pvpBattle = [](int level, FightInfo record, Callback started) {
        GlobalLevelState(fight::GlobalLevelState_Pvp);
        OpenUI(UIType_BattleUI_PVP, {.levelId = level, .started = std::move(started), .record = std::move(record)});
    };
    openers.mainCity = [](Callback shown) {
        GetNetSystem().CloseMapConnect();
        uiSystem().CloseUI(UIType_BottomList, Closing::AtOnce, {});
        uiSystem().CloseUI(UIType_WorldMap, Closing::AtOnce, {});
        OpenUI(UIType_LoadingUI, {.target = LoadingTarget::MainCity, .callback = std::move(shown)});
    };
}

[[maybe_unused]] const bool filled = guide::setGuideOpeners(fill);

} // namespace
} // namespace velmora
