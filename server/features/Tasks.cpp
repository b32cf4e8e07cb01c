/*
 * Keeps a lord's progress in one Tasks record and pays out what he claims from it. Request
 * handlers check with require, mark the claim, then grant the reward. Before a commit, advance
 * runs for the lords online: it turns the merit day, compares open tasks and seven-day targets
 * with the lord's values, and pushes what changed. Other features feed in deeds through
 * countSevenDayTarget and earnMerit. The merit band, the boxes and yesterday's merit hold for one
 * day, so turnMeritDay has to run before they are relied on.
 */
#include "server/features/Tasks.h"

#include "main/Config/TableDataManager.h"
#include "protocol/ClaimedMask.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/Player.h"
#include "server/lord/Lord.h"
#include "server/lord/Seed.h"

// Main and side tasks, the daily tasks, the seven-day targets and the day's merit.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int SevenDays = 7;
// These three types are recomputed from the lord by followSevenTargets; counters of other types
// move only through countSevenDayTarget.
constexpr int StageTarget = 3;
constexpr int LordLevelTarget = 1;
constexpr int ResearchTarget = 12;
constexpr int MeritBoxes = msg::MexpOpen::BoxCount;
constexpr auto MeritShares = msg::MexpOpen::BoxShares;
// These number the tasktype of main and side tasks, not the types of seven-day targets: 1 is
// stages here but lord level there, and 3 is the reverse.
constexpr int TaskClearStage = 1;
constexpr int TaskReachLevel = 3;
constexpr int TaskResearch = 12;

const TableDataManager& data() {
    return installedTables();
}

// A main or side task is in states while it is open and moves to claimed when it is paid, so no id
// is in both. A task in neither has not been opened yet.
struct Tasks {
    static constexpr std::string_view key = "tasks";

    std::map<int32_t, uint8_t> states; ///< of the tasks that are open, by id
    std::set<int32_t> claimed;
    std::map<int32_t, int32_t> sevenCounters; ///< by seven-day task id
    // Ids of the seven-day tasks already paid; their counters stay and may still grow.
    std::set<int32_t> sevenTaken;
    // The world's day for which the merit fields were last turned; 0 in a new record, so the first
    // call to turnMeritDay sets them up.
    int32_t meritDay = 0;
    // One bit for each box claimed on meritDay, numbered by the request's boxIndex from 0.
    int32_t meritBoxes = 0;
    int32_t yesterdayMerit = 0; ///< in hundredths
    // The day on which the ranking reward was last paid, which limits it to one a day.
    int32_t rankAwardDay = 0;

    // A new member must be listed here as well, or io does not see it.
    void fields(auto& io) {
        io(keyed(states), keyed(claimed), keyed(sevenCounters), keyed(sevenTaken), meritDay, meritBoxes, yesterdayMerit,
           rankAwardDay);
    }
};

// Main and side tasks

int64_t researchedLevels(const Lord& lord) {
    int64_t levels = 0;
    // Each technology holds the id of the row it has reached, and that row's lv is added:
    // technologies at levels 3 and 5 give 8. A row id that the table lacks adds nothing.
    for (const auto& [valtype, row] : lord.state().technologyRows)
        if (const TechnologyRow* reached = data()._TechnologyDataManager.find(row)) levels += reached->lv;
    return levels;
}

int64_t taskProgress(const Lord& lord, const TaskRow& task) {
    switch (task.tasktype) {
    case TaskClearStage: return lord.stagesCleared();
    case TaskReachLevel: return lord.level();
    case TaskResearch: return researchedLevels(lord);
    // With no progress to measure, a task of another type finishes only if its taskvalue is 0 or
    // less.
    default: return 0;
    }
}

/// Opens the tasks whose predecessor is claimed, and finishes those whose goal is reached.
msg::TaskNotify advanceTasks(const Call& call, Tasks& tasks) {
    const Lord lord(call);
    msg::TaskNotify changes;
    // One pass can both open and finish a task, which then has two entries in the changes,
    // accepted before finished. Nothing is claimed here, so a successor waits until its
    // predecessor is claimed and this runs again.
    for (const TaskRow& task : data()._TaskDataManager) {
        if (tasks.claimed.contains(task.id)) continue;
        auto found = tasks.states.find(task.id);
        if (found == tasks.states.end()) {
            // A perid of 0 marks the head of a chain, which waits for the lord's level alone.
            if ((task.perid != 0 && !tasks.claimed.contains(task.perid)) || lord.level() < task.lv) continue;
            found = tasks.states.emplace(task.id, G_TASK_STATE_ACCEPTED).first;
            changes.entries.push_back({task.id, G_TASK_STATE_ACCEPTED});
        }
        // Finished is kept in the record, so a task stays claimable even if the value behind its
        // goal falls later.
        if (found->second == G_TASK_STATE_ACCEPTED && taskProgress(lord, task) >= task.taskvalue) {
            found->second = G_TASK_STATE_FINISHED;
            changes.entries.push_back({task.id, G_TASK_STATE_FINISHED});
        }
    }
    return changes;
}

/// A seeded lord who has played to where he stands has claimed the tasks on his way there: those whose goals his
/// seed reaches, one after the other along their chains, without their rewards, which his seed holds already.
void claimTasksBehind(const Call& call, Tasks& tasks) {
    // Each round claims what is finished, which lets the next round open the successors. A chain
    // of three reached goals takes three rounds and a fourth that claims nothing and ends the
    // loop. The changes are not pushed, as pushAtLogin sends the whole list.
    for (bool claimedAny = true; claimedAny;) {
        advanceTasks(call, tasks);
        claimedAny = false;
        for (auto open = tasks.states.begin(); open != tasks.states.end();)
            if (open->second == G_TASK_STATE_FINISHED) {
                tasks.claimed.insert(open->first);
                // erase gives the next element, so the loop must not step on as well.
                open = tasks.states.erase(open);
                claimedAny = true;
            } else {
                ++open;
            }
    }
}

void finishTask(Call& call, const msg::TaskFinish::Request& request) {
    Tasks& tasks = call.record<Tasks>();
    const auto found = tasks.states.find(request.number);
    require(found != tasks.states.end(), GX_EPARAM, "task {} is not open", request.number);
    require(found->second == G_TASK_STATE_FINISHED, GX_EFAIL, "task {} is not finished", request.number);
    tasks.states.erase(found);
    // The claim must be recorded before advanceTasks below, which opens successors by looking in
    // claimed. The reward is granted before it too, so whatever that changes in the lord already
    // counts towards the tasks.
    tasks.claimed.insert(request.number);
    Lord(call).grantReward(data()._TaskDataManager.at(request.number).rewardid);
    // The removal leads the push, followed by the tasks that it opened.
    msg::TaskNotify push{{{request.number, G_TASK_STATE_REMOVED}}};
    const auto opened = advanceTasks(call, tasks);
    push.entries.insert(push.entries.end(), opened.entries.begin(), opened.entries.end());
    call.push(push);
}

// Daily tasks

void claimDailyTask(Call& call, const msg::DailyTaskAward::Request& request) {
    Lord lord(call);
    const int task = request.number;
    // The range is checked before the table, because the number also picks a player value and a
    // bit below.
    const DailyTaskRow* row = task >= 1 && task <= DailyTaskCount ? data()._dailyTaskDataManager.find(task) : nullptr;
    require(row != nullptr, GX_EPARAM, "no daily task {}", task);
    require(!hasBit(lord.value(G_VALUE_VIT_RECEIVED), task), GX_EDUP, "daily task {} is claimed", task);
    // The counters lie side by side in the order of the task numbers: task 1 reads G_VALUE_VIT_PVE
    // itself and task 3 the value two places on.
    const int32_t counter = lord.value(PlayerValueType(G_VALUE_VIT_PVE + task - 1));
    require(counter >= row->times, GX_EFAIL, "daily task {} at {} of {}", task, counter, row->times);
    lord.set(G_VALUE_VIT_RECEIVED, withBit(lord.value(G_VALUE_VIT_RECEIVED), task));
    lord.grantReward(row->rewardid);
}

// Seven-day targets

int sevenGoal(const SevenTargetRow& row) {
    if (row.type == 10 || row.type == 12) return 1;
    // A stage goal is stored without StageIdBase, while its counter includes it, so the base is
    // added here. With a parameter1 of 5, the goal is met once five stages are cleared.
    return row.type == StageTarget ? row.parameter1 + StageIdBase : row.parameter1;
}

const SevenTargetRow* sevenTask(int32_t id, int* day = nullptr) {
    for (const int key : data()._sevenTargetConfig.keys()) {
        const auto& rows = data()._sevenTargetConfig.at(key);
        // Row 0 is no task: claimSevenTarget takes the day's box items from it, so the loops over
        // tasks start at 1.
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].id == id) {
                if (day) *day = key;
                return &rows[i];
            }
    }
    return nullptr;
}

// A task without a counter reads as 0 and is not added to the record. The id goes out in one byte,
// so the table's ids must stay below 256.
msg::SevenTargetNotify::Entry sevenEntry(const Tasks& tasks, int32_t id) {
    const auto found = tasks.sevenCounters.find(id);
    return {uint8_t(id), found == tasks.sevenCounters.end() ? 0 : found->second,
            uint8_t(tasks.sevenTaken.contains(id))};
}

/// The counters that follow the lord's own values.
msg::SevenTargetNotify followSevenTargets(const Call& call, Tasks& tasks) {
    const Lord lord(call);
    msg::SevenTargetNotify changes;
    for (const int key : data()._sevenTargetConfig.keys()) {
        const auto& rows = data()._sevenTargetConfig.at(key);
        for (size_t i = 1; i < rows.size(); ++i) {
            int32_t counter = 0;
            if (rows[i].type == LordLevelTarget)
                counter = lord.level();
            else if (rows[i].type == StageTarget)
                counter = StageIdBase + lord.stagesCleared();
            else if (rows[i].type == ResearchTarget)
                counter = int32_t(std::min<int64_t>(researchedLevels(lord), INT32_MAX));
            else
                continue;
            // The counter is replaced, not added to, so running this again without a change in the
            // lord gives no entries.
            int32_t& kept = tasks.sevenCounters[rows[i].id];
            if (kept == counter) continue;
            kept = counter;
            changes.entries.push_back(sevenEntry(tasks, rows[i].id));
        }
    }
    return changes;
}

void claimSevenTask(Call& call, const msg::SevenTaskAward::Request& request) {
    Tasks& tasks = call.record<Tasks>();
    const SevenTargetRow* row = sevenTask(request.number);
    require(row != nullptr, GX_EPARAM, "no seven-day task {}", request.number);
    require(!tasks.sevenTaken.contains(row->id), GX_EDUP, "seven-day task {} is claimed", row->id);
    // The counter is only compared, not used up, so one count can serve several tasks of the same
    // type.
    require(sevenEntry(tasks, row->id).counter >= sevenGoal(*row), GX_EFAIL, "seven-day task {} is unfinished",
            row->id);
    // Marked before the push is built, so that the entry sent shows the task as taken.
    tasks.sevenTaken.insert(row->id);
    Lord(call).grant({row->itemid, row->num});
    call.push(msg::SevenTargetNotify{{sevenEntry(tasks, row->id)}});
}

void claimSevenTarget(Call& call, const msg::SevenTargetAward::Request& request) {
    Lord lord(call);
    Tasks& tasks = call.record<Tasks>();
    // The day is one past the number asked, which is weighed before it is counted on.
    require(request.number >= 0 && request.number < SevenDays, GX_EPARAM, "no day {}", int64_t{request.number} + 1);
    const int day = request.number + 1;
    require(data()._sevenTargetConfig.contains(day), GX_EPARAM, "no day {}", day);
    // With a value of 2, days 1 to 3 can be claimed.
    require(day <= lord.value(G_VALUE_DAY_FROM_CREATE) + 1, GX_EFAIL, "day {} has not come", day);
    // Day 1 uses bit 0 here, while claimDailyTask passes its task number as it is; the check and
    // the mark below must use the same bit.
    require(!hasBit(lord.value(G_VALUE_ACTIVITY_WEEK_BOX), day - 1), GX_EDUP, "day {} is claimed", day);
    const auto& rows = data()._sevenTargetConfig.at(day);
    // The day's box asks that the goals be reached, not that the single tasks be claimed.
    for (size_t i = 1; i < rows.size(); ++i)
        require(sevenEntry(tasks, rows[i].id).counter >= sevenGoal(rows[i]), GX_EFAIL,
                "task {} of day {} is unfinished", rows[i].id, day);
    lord.set(G_VALUE_ACTIVITY_WEEK_BOX, withBit(lord.value(G_VALUE_ACTIVITY_WEEK_BOX), day - 1));
    for (const ItemAmount amount : rows.front().boxItems())
        lord.grant(amount);
}

// Merit

/// By the level of value 29, as the feats screen reads it; a level beyond every band takes the first.
const FeatBand* meritBand(const Lord& lord) {
    // This value is set when the merit day turns, so a level gained during the day does not move
    // the cap or the goals of the boxes.
    const int level = lord.value(G_VALUE_LAST_LEVEL);
    for (const FeatBand& band : data()._FeatConfig)
        if (level >= band.min && level <= band.max) return &band;
    return data()._FeatConfig.empty() ? nullptr : &*data()._FeatConfig.begin();
}

void turnMeritDay(const Call& call, Tasks& tasks) {
    const int32_t today = call.world.today();
    // Further calls on the same day do nothing, which lets every entry point call this freely.
    if (tasks.meritDay >= today) return;
    // The calendar has emptied the day's merit already when the lord was away for the turn.
    Lord lord(call);
    // Only a record turned yesterday can hold yesterday's merit: on day 20, a meritDay of 19 keeps
    // the value and a meritDay of 17 gives 0.
    tasks.yesterdayMerit = tasks.meritDay == today - 1 ? lord.value(G_VALUE_MEXP) : 0;
    tasks.meritDay = today;
    tasks.meritBoxes = 0;
    // The band of the day's merit is that of the level he starts the day with.
    lord.set(G_VALUE_LAST_LEVEL, lord.level());
}

void claimMeritBox(Call& call, const msg::MexpBox::Request& request) {
    Lord lord(call);
    Tasks& tasks = call.record<Tasks>();
    require(request.boxIndex >= 0 && request.boxIndex < MeritBoxes, GX_EPARAM, "no box {}", request.boxIndex);
    require(!hasBit(tasks.meritBoxes, request.boxIndex), GX_EDUP, "box {} is claimed", request.boxIndex);
    const FeatBand* band = meritBand(lord);
    require(band != nullptr, GX_ENOTEXIST, "no merit band for the lord");
    // The share is a percentage of the band's value, and MeritScale brings it to the unit of
    // G_VALUE_MEXP. With a value of 200, a share of 50 and a scale of 100, the box needs 10000.
    // The product is taken in 64 bits and divided last, so that nothing is lost before the end.
    const int64_t needed = int64_t{band->value} * MeritShares[size_t(request.boxIndex)] * MeritScale / 100;
    require(lord.value(G_VALUE_MEXP) >= needed, GX_EFAIL, "{} merit, short of {}", lord.value(G_VALUE_MEXP), needed);
    tasks.meritBoxes = withBit(tasks.meritBoxes, request.boxIndex);
    lord.grantReward(band->awards[size_t(request.boxIndex)]);
}

void fillMerit(Call& call, const msg::Empty&) {
    Lord lord(call);
    const FeatBand* band = meritBand(lord);
    require(band != nullptr, GX_ENOTEXIST, "no merit band for the lord");
    const int64_t cap = int64_t{band->value} * MeritScale;
    // Both divisions round up, so a started point and a started gold are paid in full. With a
    // scale of 100, a gap of 250 counts as 3 points, and at 2 points per gold it costs 2. At or
    // above the cap this is 0 or less, and the request is refused.
    const int64_t missing = (cap - lord.value(G_VALUE_MEXP) + MeritScale - 1) / MeritScale;
    require(missing > 0, GX_EDUP, "the merit is full");
    // The gold is taken before the merit is set. Only G_VALUE_MEXP is raised; the values by kind,
    // which earnMerit keeps, are left alone.
    lord.spend(G_VALUE_MONEY, (missing + msg::MexpBuy::MeritPerGold - 1) / msg::MexpBuy::MeritPerGold);
    lord.set(G_VALUE_MEXP, int32_t(cap));
}

/// Lords with merit today, best first.
std::vector<std::pair<int32_t, int32_t>> meritRanking(World& world, bool yesterday) {
    std::vector<std::pair<int32_t, int32_t>> ranking;
    // Reads a record for every account on each call, so the cost grows with the number of lords,
    // online or not.
    for (const Account& account : world.accounts.all()) {
        const Call call{world, account.uid};
        const int32_t merit =
            yesterday ? call.record<Tasks>().yesterdayMerit : call.record<LordState>().value(G_VALUE_MEXP);
        if (merit > 0) ranking.emplace_back(merit, account.uid);
    }
    // Pairs compare merit first and then uid, so of two lords with equal merit the one with the
    // higher uid stands first. Places are therefore never shared.
    std::ranges::sort(ranking, std::greater{});
    return ranking;
}

int placeOf(const std::vector<std::pair<int32_t, int32_t>>& ranking, int32_t uid) {
    const auto found = std::ranges::find(ranking, uid, &std::pair<int32_t, int32_t>::second);
    // Places count from 1; 0 means that the lord is not in the ranking.
    return found == ranking.end() ? 0 : int(found - ranking.begin()) + 1;
}

msg::MexpRankingList::Reply listMerit(Call& call, const msg::MexpRankingList::Request& request) {
    // At most 100 places are given at once. The first two checks also keep the subtraction from
    // overflowing.
    require(request.begin >= 1 && request.ended >= request.begin && request.ended - request.begin < 100, GX_EPARAM,
            "places {} to {}", request.begin, request.ended);
    const auto ranking = meritRanking(call.world, false);
    msg::MexpRankingList::Reply reply{.selfRank = placeOf(ranking, call.uid)};
    // The ranking may end before the range does: asking for 1 to 100 among three ranked lords
    // gives three entries, and a range beyond them gives none, though selfRank is still filled.
    for (int place = request.begin; place <= request.ended && place <= int(ranking.size()); ++place) {
        const auto [merit, uid] = ranking[size_t(place - 1)];
        const Account account = call.world.accounts.at(uid);
        const LordState& state = Call{call.world, uid}.record<LordState>();
        reply.ranking.push_back({.id = uid,
                                 .side = account.country,
                                 .vip = uint8_t(state.value(G_VALUE_VIP)),
                                 .appearance = state.value(G_VALUE_APPEARANCE),
                                 .name = account.lordName,
                                 .mexp = merit});
    }
    return reply;
}

void payMeritPlace(Call& call, const msg::Empty&) {
    Tasks& tasks = call.record<Tasks>();
    require(tasks.rankAwardDay < call.world.today(), GX_EDUP, "paid today");
    const int place = placeOf(meritRanking(call.world, true), call.uid);
    require(place > 0, GX_EFAIL, "unranked yesterday");
    const auto& places = data()._exploitrankConfig;
    // Places past the table's last key share its reward: if that key is 50, place 80 is paid as
    // 50. This relies on the last key being the highest and on the table having rows.
    const ExploitRankRow* row = places.find(std::min(place, places.keys().back()));
    require(row != nullptr, GX_ENOTEXIST, "no reward for place {}", place);
    tasks.rankAwardDay = call.world.today();
    Lord(call).grantReward(row->rewardid);
}

// Pushes

void advance(const Call& call) {
    Tasks& tasks = call.record<Tasks>();
    // The day turns first, so that tasks and targets are weighed after the merit fields belong to
    // today.
    turnMeritDay(call, tasks);
    if (const auto changes = advanceTasks(call, tasks); !changes.entries.empty()) call.push(changes);
    if (const auto changes = followSevenTargets(call, tasks); !changes.entries.empty()) call.push(changes);
}

void pushAtLogin(Call& call) {
    Tasks& tasks = call.record<Tasks>();
    turnMeritDay(call, tasks);
    // The changes given back here and by followSevenTargets are dropped, because the complete
    // lists pushed below already contain them.
    advanceTasks(call, tasks);
    followSevenTargets(call, tasks);
    msg::TaskNotify open;
    for (const auto& [id, state] : tasks.states)
        open.entries.push_back({id, TaskState(state)});
    call.push(open);
    msg::SevenTargetNotify seven;
    for (const int key : data()._sevenTargetConfig.keys()) {
        const auto& rows = data()._sevenTargetConfig.at(key);
        for (size_t i = 1; i < rows.size(); ++i)
            seven.entries.push_back(sevenEntry(tasks, rows[i].id));
    }
    call.push(seven);
}

} // namespace

void countSevenDayTarget(const Call& call, int taskType, int amount) {
    Tasks& tasks = call.record<Tasks>();
    msg::SevenTargetNotify changes;
    for (const int key : data()._sevenTargetConfig.keys()) {
        const auto& rows = data()._sevenTargetConfig.at(key);
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].type == taskType) {
                // The deed counts for tasks of this type on all days of the table, including days
                // still to come, so a later day's task may already be finished when its day
                // arrives.
                tasks.sevenCounters[rows[i].id] += amount;
                changes.entries.push_back(sevenEntry(tasks, rows[i].id));
            }
    }
    if (!changes.entries.empty()) call.push(changes);
}

int32_t earnMerit(const Call& call, const MeritEarned& earned) {
    turnMeritDay(call, call.record<Tasks>());
    Lord lord(call);
    const FeatBand* band = meritBand(lord);
    // Without a band there is no room and nothing is credited. The floor of 0 matters when the
    // merit is already above the cap, since std::clamp below needs an upper bound that is not
    // under the lower one.
    int64_t room = band ? std::max<int64_t>(0, int64_t{band->value} * MeritScale - lord.value(G_VALUE_MEXP)) : 0;
    int32_t added = 0;
    for (const auto& [kind, amount] : {std::pair{G_VALUE_MEXP_DEFE, earned.defence},
                                       {G_VALUE_MEXP_KILL, earned.kills},
                                       {G_VALUE_MEXP_ATTA, earned.attack},
                                       {G_VALUE_MEXP_LAST, earned.finalBlows}}) {
        // Earlier kinds use up the room first. With room for 300, a defence of 200 and kills of
        // 250 are credited as 200 and 100, and attack and final blows get nothing. A negative
        // amount counts as 0.
        const auto credited = int32_t(std::clamp<int64_t>(amount, 0, room));
        room -= credited;
        added += credited;
        if (credited > 0) lord.add(kind, credited);
    }
    // The total grows by exactly the sum credited to the kinds.
    if (added > 0) lord.add(G_VALUE_MEXP, added);
    return added;
}

int32_t meritBoxMask(const Call& call) {
    Tasks& tasks = call.record<Tasks>();
    // Turning the day first clears the boxes claimed on an earlier day.
    turnMeritDay(call, tasks);
    return tasks.meritBoxes;
}

MeritPlaces meritPlaces(const Call& call) {
    turnMeritDay(call, call.record<Tasks>());
    return {placeOf(meritRanking(call.world, false), call.uid), placeOf(meritRanking(call.world, true), call.uid)};
}

void installTasks(World& world) {
    // What a new lord has done already towards the seven-day targets that count his deeds.
    world.hooks.lordCreated.add([](Call& call, const Origin& origin) {
        for (const auto& [type, count] : seedGroups<2>(origin.seed, "targets"))
            countSevenDayTarget(call, type, count);
        // Tasks are claimed only for a seed that asks for it; other lords start their chains
        // unclaimed.
        if (origin.seed.integerOr("tasks", 0) != 0) claimTasksBehind(call, call.record<Tasks>());
        // His first merit day starts with him, in the band of the level at which his seed says that it started.
        turnMeritDay(call, call.record<Tasks>());
        // This must follow turnMeritDay, which writes the lord's current level to the same value
        // and would replace the seed's. The seed names the value by its number written as text.
        if (const std::string code = std::to_string(int(G_VALUE_LAST_LEVEL)); origin.seed.has(code))
            Lord(call).set(G_VALUE_LAST_LEVEL, origin.seed.integer(code));
    });
    world.hooks.described.add([](Call& call, std::string& text) {
        for (const auto& [id, count] : call.record<Tasks>().sevenCounters)
            if (count != 0) text += fmt::format("seven-day target {} at {}\n", id, count);
    });
    world.hooks.login.add(pushAtLogin);
    world.hooks.beforeCommit.add([](World& world) {
        // Lords who are offline are not advanced here; pushAtLogin catches up for them.
        for (const int32_t uid : world.peers.online())
            advance(Call{world, uid});
    });

    world.command("target", "LORD TYPE [COUNT] - moves a lord's seven-day targets of a type as their feature does",
                  [&world](Arguments& arguments) {
                      const Call call = world.lordOf(arguments);
                      const int type = arguments.integer();
                      // followSevenTargets writes these counters anew from the lord, so an amount
                      // added by hand would not last.
                      if (type == LordLevelTarget || type == StageTarget || type == ResearchTarget)
                          throw engine::Error("the targets of type {} follow the lord himself", type);
                      countSevenDayTarget(call, type, arguments.integerOr(1));
                  });
    world.handle<msg::TaskFinish>(finishTask);
    world.handle<msg::DailyTaskAward>(claimDailyTask);
    world.handle<msg::SevenTaskAward>(claimSevenTask);
    world.handle<msg::SevenTargetAward>(claimSevenTarget);
    world.handle<msg::MexpBox>(claimMeritBox);
    world.handle<msg::MexpBuy>(fillMerit);
    world.handle<msg::MexpRankingList>(listMerit);
    world.handle<msg::MexpRankAward>(payMeritPlace);
}

} // namespace velmora::server
