#pragma once

#include "libfight/Unit.h"

#include <functional>
#include <optional>
#include <vector>

namespace velmora::fight {

/// The heroes of one side of a record fight, and the draws that pick among them. The picks have quirks that every
/// peer shares, so they must stay: see each one.
class HeroRoll {
public:
    /// Gives the stage's next number.
    using Draw = std::function<int()>;

    /// Heroes are added in ascending id. `skillodds` is the chance to cast at a roll, in hundredths of a percent.
    void add(Unit& hero, int skillodds) { _heroes.push_back({&hero, skillodds / 100.0}); }

    /// Rolls whether the side casts now, and who. With `firstCastsAtOnce` the first hero who can, does.
    Unit* isRandomPushSkill(const Draw& draw, bool firstCastsAtOnce = false);

    /// A living hero to aim at. The last of the list is never picked, so a lone hero is safe from skills.
    Unit* randWarriorTarget(const Draw& draw) const;

    /// The first hero of that table id who has not cast, living or not.
    Unit* findUnspent(int tableId) const;

    /// A hero casts once in a fight.
    void markSpent(const Unit& hero);

private:
    struct Hero {
        Unit* unit;
        double percent;
        bool spent = false;
        /// The running sum that the last pick to consider this hero gave him.
        std::optional<double> weight;

        bool canCast() const { return unit->alive() && !spent; }
    };

    Unit* getRandomCount(const Draw& draw);

    std::vector<Hero> _heroes;
};

} // namespace velmora::fight
