/*
 * Drives a `LiveStage` in a plain loop until it has a result. Once a beat the pending cast lands
 * first and the next one is made after it, so at most one is under way.
 */
#include "main/fight/AutoPlayer.h"

#include "main/Config/TableDataManager.h"

namespace velmora::fight {
namespace {

constexpr int LongestPlay = 10 * 60 * FTPS;

struct AimedCast {
    SkillCast cast;
    Point point;
};

// Tries the army in ascending id and takes the first cast that succeeds. The enemy's present
// position is stored, so the aim does not follow it.
std::optional<AimedCast> castAtOldestEnemy(LiveStage& stage, const std::map<int, OwnedUnit>& army) {
    const Unit* enemy = stage.oldestEnemy();
    if (!enemy) return std::nullopt;
    for (const auto& [id, unit] : army) {
        if (const auto cast = stage.castLeaderSkill(id)) return AimedCast{*cast, unit_pos(*enemy)};
    }
    return std::nullopt;
}

} // namespace

PlayedStage playLiveStage(const TableDataManager& tables, LiveStageSetup setup, int speedFactor) {
    // Must precede the stage's construction. `speedFactor` has to lie between 1 and `FTPS`, or the
    // beat below would divide by zero.
    setup.stepBound = std::min(setup.stepBound, LongestPlay / speedFactor);
    LiveStage stage(tables, setup);
    stage.changeSpeed(speedFactor);
    for (const auto& [id, unit] : setup.army)
        stage.SetSelected(id, true);

    PlayedStage played;
    // A skill's effect takes about a second, so each cast lands as the next is made.
    std::optional<AimedCast> underWay;
    int frames = 0;
    while (stage.result() == StageResult::Running) {
        stage.UpdatePVE();
        stage.UpdateFight();
        if (++frames % (FTPS / speedFactor) != 0) continue;
        if (underWay) stage.landLeaderSkill(underWay->cast, underWay->point);
        underWay = castAtOldestEnemy(stage, setup.army);
        if (underWay) ++played.casts;
    }
    played.result = stage.result();
    // A frame at factor 2 counts as two, giving game time.
    played.seconds = double(frames) * speedFactor / FTPS;
    for (const Side side : {Side::Attacker, Side::Defender})
        played.basesLeft[side] = stage.battle().baseHp(side) / tables._LevelDataManager.at(setup.stageIndex).hp;
    return played;
}

} // namespace velmora::fight
