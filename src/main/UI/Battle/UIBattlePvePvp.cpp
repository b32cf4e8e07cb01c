#include "main/Logic/GameLevel.h"
#include "main/UI/Battle/BattleStart.h"
#include "main/UI/Battle/SideBars.h"
#include "main/UI/Battle/StageArguments.h"
#include "main/UI/Battle/StageEntry.h"
#include "main/UI/Battle/StageScreen.h"
#include "main/UI/Framework/Prelude.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Stages.h"

namespace velmora {

/// A boss stage: the chosen formation fights the stage's by itself, from a seed that the server hands out.
class UIBattlePvePvp : public StageScreen {
public:
    UIBattlePvePvp();

    void Open(const UIBattlePvePvpArgs& args);

private:
    void requestSeed(int stageIndex, int formation);
};

REGISTER_SCREEN(UIType_BattleUI_PVE_PVP, {.stageIndex = 10, .formation = 1});

UIBattlePvePvp::UIBattlePvePvp() : StageScreen("UIBattlePvePvp.csb", "_sceneScrollView") {
    onTap("_backHomeButton", [this] { askToQuit(); });
}

void UIBattlePvePvp::Open(const UIBattlePvePvpArgs& args) {
    // There is one battle scene. A fight that began while the developers' test field was opening keeps it.
    if (args.stageIndex == GameLevel::TestField && GetGameLevel()) return closeUI(Closing::AtOnce);
    beginStage(args.stageIndex);
    field().scrollToPercent(args.formation ? 50 : 0);
    setText("_levelNumText", formatText("第%d关", args.stageIndex));
    followReplay(*this);
    // By the banner's end the scene has had its first frame, in which it builds the record.
    playBattleStart(*this, [this, args] {
        if (args.formation && isOpen()) requestSeed(args.stageIndex, *args.formation);
    });
    addUIAction(field(), UIActionType::Fade);
    addUIAction("Panel_TopCenter", UIActionType::FromAbove);
}

void UIBattlePvePvp::requestSeed(int stageIndex, int formation) {
    request<msg::Stage>({StageIdBase + stageIndex, formation - 1, {level().formationRecord().defender}},
                        [this](const msg::Stage::Reply& reply) {
                            if (!isOpen()) return;
                            if (reply.result != PacketState::Success) {
                                closeUI(Closing::AtOnce);
                                return returnFromRefusedStage();
                            }
                            FightInfo record = level().formationRecord();
                            record.seed = reply.seed;
                            CalculateFightInfo(record);
                            fightState().gEnterPveBoss = true;
                        });
}

} // namespace velmora
