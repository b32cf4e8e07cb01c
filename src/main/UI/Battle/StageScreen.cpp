#include "main/UI/Battle/StageScreen.h"

#include "main/Config/UITipConst.h"
#include "main/GameEvent/StageEvents.h"
#include "main/Guide/GuideActor.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/UI/Battle/UIBattleRes.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/LevelUp.h"
#include "protocol/messages/Stages.h"

namespace velmora {

StageScreen::StageScreen(std::string_view file, std::string_view fieldName)
    : UIBase(file), _field(bind<ScrollView>(fieldName)) {}

void StageScreen::beginStage(int stageIndex) {
    groundReachesWindowEdges(_field);
    _gameLevel = GameLevel::Create(stageIndex, _field);
    StopMusic1();
    PlayMusic1("pve_01");
    showQucickBuy(false, -50, 0);
    addEvent(GameEvent_StageSettled, [this](bool won) { showResult(won); });
}

void StageScreen::Close() {
    // What a stage that never began did not take, it does not give back.
    if (!_gameLevel) return;
    std::exchange(_gameLevel, nullptr)->Destroy();
    showQucickBuy(true, -50, 0);
    PlayMusic1("bgm_01");
}

void StageScreen::hold(bool held) {
    setPvePause(held);
    level()._IsPause = held;
}

void StageScreen::askToQuit() {
    // Once the battle is decided its report is on the way, and the result screen leads out.
    if (level()._Finished || !isOpen()) return;
    hold(true);
    confirm(
        tables().GetTipDataManager(UI_battle_quit), [this] { onQuitConfirm(); }, [this] { hold(false); });
}

/// The battle stays held, so that it cannot come to a second end while the screen closes.
void StageScreen::onQuitConfirm() {
    guide::clearGuid();
    request<msg::StageEnd>({.quit = true});
    closeUI();
}

void StageScreen::showResult(bool won) {
    UIBattleResArgs result{.won = won, .rewards = GetGlobalData()._RewardList, .stageIndex = level()._LevelTableID};
    if (!won || !levelUpState().gLevelUpShow) {
        OpenUI(UIType_BattleResUI, result);
        return;
    }
    levelUpState().gLevelUpCallBack = whileOpen().bind([result](int level) mutable {
        result.tolevel = level;
        OpenUI(UIType_BattleResUI, result);
    });
}

} // namespace velmora
