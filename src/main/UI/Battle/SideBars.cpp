#include "main/UI/Battle/SideBars.h"

#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/UI/Framework/Formatting.h"

namespace velmora {

void followReplay(View& screen) {
    auto& attacker = screen.bind<ProgressBar>("_attackHpLoadingBar");
    auto& defender = screen.bind<ProgressBar>("_defenderHpLoadingBar");
    attacker.setPercent(100);
    defender.setPercent(100);
    const auto lost = std::make_shared<fight::BySide<double>>();
    screen.addEvent(GameEvent_UIBattle_HpChange, [&attacker, &defender, lost](const SideHpChange& change) {
        (change.isEnemy ? lost->defender : lost->attacker) += change.hpChange;
        attacker.setPercent(float(100 * (1 - lost->attacker / fightState().gFightAttackHp)));
        defender.setPercent(float(100 * (1 - lost->defender / fightState().gFightDefenderHp)));
    });

    // The clock stands while the fight is held (a line of the tutorial waits to be read, say) and once the fight is
    // decided, while the result waits (behind a level-up show, say).
    auto tick = [&screen, seconds = 0]() mutable {
        if (const GameLevel* level = GetGameLevel(); level && level->_Finished) return;
        if (!fightState().g_pause.empty()) return;
        screen.setText("_battleTimeLabel", numberToTime(seconds++));
    };
    tick();
    screen.every(1, tick);
}

} // namespace velmora
