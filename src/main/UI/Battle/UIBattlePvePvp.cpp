#include "main/Logic/GameLevel.h"
#include "main/UI/Battle/BattleStart.h"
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
    struct HpBar {
        ProgressBar& bar;
        double lost = 0;

        void reset() {
            lost = 0;
            bar.setPercent(100);
        }
        void hurt(double hp, double total) {
            lost += hp;
            bar.setPercent(float(100 * (total - lost) / total));
        }
    };

    void startClock();
    void requestSeed(int stageIndex, int formation);
    void OnBattleHPChange(const SideHpChange& change);

    HpBar _attacker{bind<ProgressBar>("_attackHpLoadingBar")};
    HpBar _defender{bind<ProgressBar>("_defenderHpLoadingBar")};
};

REGISTER_SCREEN(UIType_BattleUI_PVE_PVP, {.stageIndex = 10, .formation = 1});

UIBattlePvePvp::UIBattlePvePvp() : StageScreen("UIBattlePvePvp.csb", "_sceneScrollView") {
    onTap("_backHomeButton", [this] { askToQuit(); });
}

void UIBattlePvePvp::Open(const UIBattlePvePvpArgs& args) {
    beginStage(args.stageIndex);
    field().scrollToPercent(args.formation ? 50 : 0);
    setText("_levelNumText", formatText("第%d关", args.stageIndex));
    startClock();
    _attacker.reset();
    _defender.reset();
    addEvent(GameEvent_UIBattle_HpChange, [this](const SideHpChange& change) { OnBattleHPChange(change); });
    // By the banner's end the scene has had its first frame, in which it builds the record.
    playBattleStart(*this, [this, args] {
        if (args.formation && isOpen()) requestSeed(args.stageIndex, *args.formation);
    });
    addUIAction(field(), UIActionType::Fade);
    addUIAction("Panel_TopCenter", UIActionType::FromAbove);
}

void UIBattlePvePvp::startClock() {
    auto tick = [this, seconds = 0]() mutable {
        if (!level()._Finished) setText("_battleTimeLabel", numberToTime(seconds++));
    };
    tick();
    every(1, tick);
}

void UIBattlePvePvp::requestSeed(int stageIndex, int formation) {
    request<msg::Stage>({StageIdBase + stageIndex, formation - 1, {G_FightInfo().defender}},
                        [this](const msg::Stage::Reply& reply) {
                            if (!isOpen()) return;
                            if (reply.result != PacketState::Success) {
                                closeUI(Closing::AtOnce);
                                return returnFromRefusedStage();
                            }
                            G_FightInfo().seed = reply.seed;
                            CalculateFightInfo(G_FightInfo());
                            fightState().gEnterPveBoss = true;
                        });
}

void UIBattlePvePvp::OnBattleHPChange(const SideHpChange& change) {
    if (change.isEnemy)
        _defender.hurt(change.hpChange, fightState().gFightDefenderHp);
    else
        _attacker.hurt(change.hpChange, fightState().gFightAttackHp);
}

} // namespace velmora
