#pragma once

#include "main/ServerData/UnitData.h"
#include "protocol/GuideSteps.h"

#include <map>
#include <set>

// The heroes that the tutorial lends for its battles. They live among the lord's own records, of which the server
// knows nothing.

namespace velmora::guide {

class Lending {
public:
    /// Lends the hero of a row of the lent heroes, from 1. A hero whom the lord owns is kept aside meanwhile, and a
    /// second loan of the same one only sets the row's level.
    void lend(int row);
    /// Takes back the hero of a row, and puts back the lord's own record of him.
    void giveBack(int row);
    /// Lends the heroes of the first battle, rows 1 to 5.
    void initFight();
    /// Takes back the heroes of the first battles, rows 1 to 5.
    void clearFightHero();

private:
    std::set<int32_t> _lent;
    std::map<int32_t, WuJiangData> _owned;
};

/// The one of this run of the game.
Lending& lending();

/// A chapter fought inside its stage, and the row of the hero whom the loading screen lends as it prepares the stage.
struct StageLoan {
    int chapter;
    int row;
};
inline constexpr StageLoan StageLoans[] = {{FourthStageChapter, 4}, {SixthStageChapter, 5}};

/// The row of the hero lent for a chapter of `StageLoans`; 0 for any other chapter.
constexpr int stageLoanOf(int chapter) {
    for (const StageLoan& loan : StageLoans)
        if (loan.chapter == chapter) return loan.row;
    return 0;
}

/// What a chapter keeps of its campaign battle with a lent hero. The hero is lent as the chapter leaves the city (or by
/// the loading screen) and taken back at the battle's result, once for each battle. The chapter's rows hold the
/// battle, and it is resumed once for each battle. A lost battle sends the chapter back to the city, whose trigger
/// lends the hero again; until then the chapter waits quietly.
class LentBattle {
public:
    /// The hero's row among the lent heroes, from 1.
    explicit LentBattle(int row) : _row(row) {}

    /// The chapter's trigger has found its target: lends the hero, which ends a replay.
    void lend();
    /// Takes the hero back, the first time for each battle.
    void giveBack();
    /// Resumes the battle, the first time for each battle.
    void resume();
    /// The battle is lost: the next one is resumed and its hero taken back again, and the chapter replays.
    void replay();
    /// A lost battle has sent the chapter back, and its trigger has not lent the hero since.
    bool replaying() const { return _replaying; }
    /// As the chapter starts again: the next battle is resumed and its hero taken back again. A replay stays.
    void reset();

private:
    int _row;
    bool _resumed = false;
    bool _returned = false;
    bool _replaying = false;
};

} // namespace velmora::guide
