/*
 * Runs the campaign on two pieces of state: the lord's count of cleared stages, which gates what
 * he may enter, sweep or claim, and a record of the running stage and claimed boxes. `enterStage`
 * notes the stage, and `endStage` takes it back, charges orders for a win, moves the frontier and
 * pays out. Sweeps pay through the same `payOut` without a running stage.
 */
#include "protocol/messages/Stages.h"

#include "main/Config/TableDataManager.h"
#include "server/lord/Lord.h"
#include "server/lord/Seed.h"

// The campaign: entering and ending stages, sweeps, and the boxes along the way.

namespace velmora::server {
namespace {

using namespace PacketState;

struct Campaign {
    static constexpr std::string_view key = "campaign";

    int32_t runningStageId = 0; ///< the end of a stage does not say which one it is; 0 for none
    // Holds full stage ids, in the form that `stageWithId` takes.
    std::vector<int32_t> claimedBoxes;

    void fields(auto& io) { io(runningStageId, msg::counted<int32_t>(claimedBoxes)); }
};

/// Rows beyond the last full chapter are the tutorial's, and no part of the campaign.
const LevelRow& stageWithId(int32_t stageId) {
    const auto& stages = installedTables()._LevelDataManager;
    // Integer division drops the incomplete chapter: with 10 levels a chapter, 47 rows give 47 /
    // 10 * 10 = 40, so the last id is StageIdBase + 40. Ids start at StageIdBase + 1.
    const int lastId = StageIdBase + int(stages.size()) / LevelsPerChapter * LevelsPerChapter;
    require(stageId > StageIdBase && stageId <= lastId, GX_ENOTEXIST, "there is no stage {}", stageId);
    return stages.at(stageId - StageIdBase);
}

const LevelRow& clearedStage(const Lord& lord, int32_t stageId) {
    const LevelRow& stage = stageWithId(stageId);
    require(stage.index <= lord.stagesCleared(), GX_EFAIL, "stage {} is not cleared", stage.index);
    return stage;
}

/// Grants the stage's bundle so many times, and returns one entry for each kind of item.
std::vector<msg::ItemEntry> payOut(Lord& lord, const LevelRow& stage, int times) {
    // Each round is granted separately and merged only for the reply: three rounds of 2 of the
    // same item give one entry of 6.
    std::vector<msg::ItemEntry> paid;
    for (int time = 0; time < times; ++time)
        for (const auto& [id, count] : lord.grantReward(stage.rewardid)) {
            const auto same = std::ranges::find(paid, id, &msg::ItemEntry::itemId);
            if (same == paid.end())
                paid.push_back({id, count});
            else
                same->count += count;
        }
    lord.add(G_VALUE_VIT_PVE, times);
    return paid;
}

// Sets the count without comparing, so the caller must make sure that a replayed earlier stage
// does not lower it.
void advanceFrontier(Lord& lord, const LevelRow& stage) {
    lord.setStagesCleared(stage.index);
}

// Orders are checked here but not taken; `endStage` charges them. A lord who has cleared 5 stages
// may enter any up to the sixth. Entering again replaces the stage noted before.
msg::Stage::Reply enterStage(Call& call, const msg::Stage::Request& request) {
    const Lord lord(call);
    const LevelRow& stage = stageWithId(request.stageId);
    require(stage.index <= lord.stagesCleared() + 1, GX_EFAIL, "stage {} is beyond the frontier", stage.index);
    require(lord.level() >= stage.lvlock, GX_EFAIL, "stage {} needs level {}", stage.index, stage.lvlock);
    require(lord.value(G_VALUE_MORDERS) >= stage.tili, GX_EFAIL, "stage {} needs {} orders", stage.index, stage.tili);
    if (stage.pvp != 0) {
        const auto& formations = lord.state().formations;
        const int formation = request.formation;
        // The range is tested before the index is used, since the formation number comes from the
        // client.
        require(formation >= 0 && formation < std::ssize(formations) && !formations[formation].slots.empty(), GX_EPARAM,
                "formation {} holds no hero", formation);
    }
    call.record<Campaign>().runningStageId = request.stageId;
    return {.seed = call.world.rng.between(1, INT32_MAX)};
}

/// Only a win costs orders.
msg::StageEnd::Reply endStage(Call& call, const msg::StageEnd::Request& request) {
    // Cleared before the result is looked at, so a loss ends the stage too, and a second win
    // reported without entering again finds 0 and is refused.
    const int32_t stageId = std::exchange(call.record<Campaign>().runningStageId, 0);
    if (!request.won) return {};
    require(stageId != 0, GX_EFAIL, "no stage is running");

    Lord lord(call);
    const LevelRow& stage = stageWithId(stageId);
    lord.spend(G_VALUE_MORDERS, stage.tili);
    // Replaying a stage cleared earlier pays out again but leaves the frontier where it is.
    if (stage.index > lord.stagesCleared()) advanceFrontier(lord, stage);
    return {.rewards = payOut(lord, stage, 1)};
}

msg::StageBatch::Reply sweep(Call& call, const msg::StageBatch::Request& request) {
    Lord lord(call);
    const LevelRow& stage = clearedStage(lord, request.stageId);
    require(request.sweeps >= 1 && request.sweeps <= msg::StageBatch::MaxSweeps, GX_EPARAM, "{} sweeps",
            request.sweeps);
    require(lord.value(G_VALUE_VIP) > 0, GX_EFAIL, "sweeping is for VIPs");
    // A sweep costs a fixed number of orders, whatever the stage's own `tili` is.
    lord.spend(G_VALUE_MORDERS, request.sweeps * msg::StageBatch::OrdersPerSweep);
    return {.rewards = payOut(lord, stage, request.sweeps)};
}

// Serves both a single new claim and the whole list at login; an empty list sends nothing.
void pushClaimedBoxes(Call& call, const std::vector<int32_t>& stageIds) {
    msg::StageBoxNotify push;
    for (const int32_t stageId : stageIds)
        push.entries.push_back({.stageId = stageId, .state = 1});
    if (!push.entries.empty()) call.push(push);
}

void claimBox(Call& call, const msg::StageBox::Request& request) {
    Lord lord(call);
    const LevelRow& stage = clearedStage(lord, request.stageId);
    const ClearanceRewardRow* box = installedTables().stageBox(stage.id);
    require(box != nullptr, GX_ENOTEXIST, "stage {} has no box", stage.index);
    auto& claimed = call.record<Campaign>().claimedBoxes;
    // The stage id in the claimed list is the only thing that stops a second claim, so whatever
    // hands out a box must add it there.
    require(std::ranges::count(claimed, stage.id) == 0, GX_EDUP, "the box of stage {} is claimed", stage.index);

    claimed.push_back(stage.id);
    for (const ItemAmount& item : box->items())
        lord.grant(item);
    pushClaimedBoxes(call, {stage.id});
}

/// The boxes that a new lord has claimed already, by the stages that hold them: what they held is in his seed's items.
void seedBoxes(Call& call, const Origin& origin) {
    const Lord lord(call);
    for (const int32_t stage : origin.seed.integers("boxes")) {
        // The seed counts stages from 1, so 3 means StageIdBase + 3. The lord's cleared stages
        // must be set before this hook runs, or the stage is refused as not cleared.
        const LevelRow& cleared = clearedStage(lord, StageIdBase + stage);
        if (!installedTables().stageBox(cleared.id)) throw engine::Error("stage {} has no box", stage);
        call.record<Campaign>().claimedBoxes.push_back(cleared.id);
    }
}

} // namespace

void installStages(World& world) {
    world.hooks.lordCreated.add(seedBoxes);
    world.hooks.described.add([](Call& call, std::string& text) {
        for (const int32_t stageId : call.record<Campaign>().claimedBoxes)
            text += fmt::format("box of stage {} claimed\n", stageWithId(stageId).index);
    });
    world.handle<msg::Stage>(enterStage);
    world.handle<msg::StageEnd>(endStage);
    world.handle<msg::StageBatch>(sweep);
    world.handle<msg::StageBox>(claimBox);
    world.hooks.login.add([](Call& call) { pushClaimedBoxes(call, call.record<Campaign>().claimedBoxes); });
}

} // namespace velmora::server
