/*
 * Uses the stage's number sequence to decide whether a side casts, which hero does, and whom a
 * skill is aimed at. A roll settles the first question and a weighted pick the second; dead and
 * spent heroes count in neither. Each draw moves the sequence on, so the number and order of draws
 * affect what follows.
 */
#include "main/fight/HeroRoll.h"

#include <cmath>

namespace velmora::fight {

Unit* HeroRoll::isRandomPushSkill(const Draw& draw, bool firstCastsAtOnce) {
    // Drawn before the heroes are looked at, so the sequence moves on even when the first casts at
    // once.
    const int roll = draw() % 100;
    double nobodyCasts = 1;
    for (const Hero& hero : _heroes) {
        if (!hero.canCast()) continue;
        if (firstCastsAtOnce) return hero.unit;
        // Two heroes at 50 percent leave 0.5 * 0.5 = 0.25 that nobody casts, so rolls up to 75
        // pass.
        nobodyCasts *= 1 - hero.percent / 100;
    }
    return roll <= (1 - nobodyCasts) * 100 ? getRandomCount(draw) : nullptr;
}

Unit* HeroRoll::getRandomCount(const Draw& draw) {
    double sum = 0;
    for (Hero& hero : _heroes) {
        if (hero.canCast()) hero.weight = sum += hero.percent;
    }
    const double number = draw();
    // Comes after the draw, which is spent either way, and before the division by `sum`.
    if (sum == 0) return nullptr;
    // The remainder of `number` by `sum`: with running sums 50 and 75, 130 leaves 55 and falls to
    // the second hero.
    const double pick = number - std::floor(number / sum) * sum;
    // A hero who has died or cast keeps his old weight, and wastes the pick that falls on it.
    for (const Hero& hero : _heroes) {
        if (hero.weight && pick <= *hero.weight) return hero.canCast() ? hero.unit : nullptr;
    }
    return nullptr;
}

Unit* HeroRoll::randWarriorTarget(const Draw& draw) const {
    const int count = int(_heroes.size());
    for (int attempt = 0; attempt < count; ++attempt) {
        // Position 0 is a miss, and position 2 means the second hero. A miss or a dead hero uses
        // up one attempt.
        const int position = draw() % count;
        if (position > 0 && _heroes[position - 1].unit->alive()) return _heroes[position - 1].unit;
    }
    return nullptr;
}

Unit* HeroRoll::findUnspent(int tableId) const {
    for (const Hero& hero : _heroes) {
        if (!hero.spent && hero.unit->values.tableId == tableId) return hero.unit;
    }
    return nullptr;
}

void HeroRoll::markSpent(const Unit& unit) {
    for (Hero& hero : _heroes) {
        if (hero.unit == &unit) hero.spent = true;
    }
}

} // namespace velmora::fight
