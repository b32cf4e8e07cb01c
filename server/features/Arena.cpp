/*
 * Runs a ladder on which lords and bots hold ranks and trade places by fighting. The ladder is one
 * record shared by the server, while reports and the day of the next award lie in each lord's own.
 * The list, ranking and challenge requests begin with ladderFor, which gives a newcomer his place,
 * so the code after it can rely on the caller having a rank. A challenge pays, fights, swaps ranks
 * and reports to both sides in one transaction, so a refusal at any step undoes the earlier ones.
 */
#include "protocol/messages/Arena.h"

#include "main/Config/ArenaBands.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "server/arena/Contenders.h"
#include "server/features/Broadcasts.h"
#include "server/features/Mail.h"
#include "server/lord/Lord.h"

// The rank arena: the ladder, challenges, their reports and the daily award.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int ArenaStage = msg::ArenaList::OpeningStage;
constexpr int TopCount = 5, OpponentCount = 10, RankingLength = 50;
constexpr size_t ReportsKept = 20;

// A rank is a position in ids plus one, and an id must stand there once. Ranks change by swapping
// two ids, which leaves no gaps.
struct Ladder {
    static constexpr std::string_view key = "ladder";

    std::vector<int32_t> ids; ///< the first holds rank 1

    void fields(auto& io) { io(msg::counted<int32_t>(ids)); }

    int size() const { return int(ids.size()); }
    // Throws for a rank outside 1 to size().
    int32_t& at(int rank) { return ids.at(size_t(rank - 1)); }
    /// One past the last rank for a lord who is not on it.
    int rankOf(int32_t id) const { return int(std::ranges::find(ids, id) - ids.begin()) + 1; }
};

struct Report {
    msg::ReportEntry entry;
    // The whole fight is kept, so it can be replayed after either side has changed.
    FightInfo record;

    void fields(auto& io) { io(entry, record); }
};

struct ArenaRecord {
    static constexpr std::string_view key = "arena";

    std::vector<Report> reports; ///< newest first
    // Counts on when old reports are dropped, so an id is not given twice to the same lord.
    int32_t lastReportId = 0;
    int32_t awardDay = 0; ///< the day whose award comes next; 0 until the lord has a rank

    void fields(auto& io) { io(msg::counted<int32_t>(reports), lastReportId, awardDay); }
};

/// The ladder, at whose foot a lord takes his place when he first comes to it.
Ladder& ladderFor(Call& call) {
    // Comes first, so that a lord below the stage is refused before he takes a rank.
    require(Lord(call).stagesCleared() >= ArenaStage, GX_EFAIL, "the arena opens after stage {}", ArenaStage);
    Ladder& ladder = call.world.record<Ladder>();
    // The bots take their seats when the first lord arrives. With 3 bots they hold ranks 1 to 3
    // and he gets rank 4; a later change of the setting does not touch a filled ladder.
    if (ladder.ids.empty())
        for (int seat = 1; seat <= call.world.settings.section("arena").integer("bots"); ++seat)
            ladder.ids.push_back(FirstBotId + seat);
    if (ladder.rankOf(call.uid) > ladder.size()) {
        ladder.ids.push_back(call.uid);
        // Starts at today, so the first award falls due tomorrow.
        call.record<ArenaRecord>().awardDay = call.world.today();
    }
    return ladder;
}

/// The ranks just above one's own, best first; near the top, filled up with those below.
std::vector<int> opponentRanks(int ownRank, int ladderSize) {
    std::vector<int> ranks;
    // Rank 20 is offered 10 to 19. Rank 4 of 100 starts at 1, skips itself and gets 1 to 3 and 5
    // to 11. Rank 1 of 4 gets just 2 to 4.
    for (int rank = std::max(1, ownRank - OpponentCount); rank <= ladderSize && ranks.size() < OpponentCount; ++rank)
        if (rank != ownRank) ranks.push_back(rank);
    return ranks;
}

msg::ArenaList::Reply list(Call& call, const msg::ArenaList::Request&) {
    Ladder& ladder = ladderFor(call);
    const auto entryAt = [&](int rank) {
        const FightSide lord = contender(call.world, ladder.at(rank)).side;
        return msg::ArenaEntry{lord.uid,    rank,     uint8_t(lord.side), uint8_t(lord.vip), int16_t(lord.level),
                               lord.headid, lord.name};
    };
    msg::ArenaList::Reply reply{.rank = ladder.rankOf(call.uid)};
    // A short ladder gives fewer rows, as at() would throw past its end.
    for (int rank = 1; rank <= std::min(TopCount, ladder.size()); ++rank)
        reply.top.push_back(entryAt(rank));
    for (const int rank : offeredOrder(opponentRanks(reply.rank, ladder.size())))
        reply.opponents.push_back(entryAt(rank));
    return reply;
}

msg::ArenaRankingList::Reply ranking(Call& call, const msg::ArenaRankingList::Request&) {
    Ladder& ladder = ladderFor(call);
    msg::ArenaRankingList::Reply reply;
    for (int rank = 1; rank <= std::min(RankingLength, ladder.size()); ++rank) {
        const auto [lord, power, units] = contender(call.world, ladder.at(rank));
        reply.rows.push_back({lord.uid, rank, uint8_t(lord.side), uint8_t(lord.vip), lord.headid, int16_t(lord.level),
                              lord.name, power});
    }
    return reply;
}

void pushReports(Call& call) {
    msg::ArenaLostNotify push;
    // The push carries the full list each time, newest first.
    for (const Report& report : call.record<ArenaRecord>().reports)
        push.reports.push_back(report.entry);
    call.push(push);
}

void addReport(Call call, msg::ReportEntry entry, const FightInfo& record) {
    // Bots have nobody to read their reports.
    if (isBot(call.uid)) return;
    auto& arena = call.record<ArenaRecord>();
    // The number is the receiver's own, so the two reports of one fight may bear different ids.
    entry.id = ++arena.lastReportId;
    entry.time = int32_t(call.world.now());
    arena.reports.insert(arena.reports.begin(), {entry, record});
    // The list is newest first, so the one dropped is the oldest.
    if (arena.reports.size() > ReportsKept) arena.reports.pop_back();
    pushReports(call);
}

/// The client replays the record as the wire carries it, fractions cut off, so that is what has to be computed.
FightInfo fightOut(World& world, int32_t attacker, int32_t defender) {
    FightInfo record{contender(world, attacker).side, contender(world, defender).side};
    // Checked before the fight is computed; a lord who has set no teams can neither attack nor be
    // attacked.
    require(!record.attacker.teams.empty() && !record.defender.teams.empty(), GX_EFAIL, "a side has no formation");
    record.seed = world.rng.between(1, INT32_MAX);
    // Encoding and decoding leaves exactly the values that the client will compute with; without
    // it the two results could differ.
    record = protocol::decode<FightInfo>(protocol::encode(record));
    return fight::replayOf(record, fight::CalculateFightInfo(installedTables(), record));
}

msg::ArenaChallenge::Reply challenge(Call& call, const msg::ArenaChallenge::Request& request) {
    Ladder& ladder = ladderFor(call);
    const int ownRank = ladder.rankOf(call.uid);
    // The ladder may have moved since the client was shown it, so the rank must still be on offer
    // and still held by the same opponent. The range is tested first, which keeps at() from
    // throwing on a rank off the ladder.
    require(std::ranges::count(opponentRanks(ownRank, ladder.size()), request.rank) > 0 &&
                ladder.at(request.rank) == request.opponentId,
            GX_EPARAM, "{} is no opponent on rank {}", request.opponentId, request.rank);

    Lord lord(call);
    // The challenges in hand go first; once they are used up, each further one is charged.
    if (lord.value(G_VALUE_CHALLENGE) > 0)
        lord.spend(G_VALUE_CHALLENGE, 1);
    else
        lord.charge({msg::ArenaChallenge::ChallengeOrder, 1});
    lord.add(G_VALUE_VIT_ARENA);

    const FightInfo record = fightOut(call.world, call.uid, request.opponentId);
    const bool won = record.result == FightInfo::AttackerWon;
    // Rank 15 beating rank 9 climbs 6, and the two swap. Rank 3 beating rank 7 gives max(0, -4) =
    // 0, and both stay where they are.
    const int climbed = won ? std::max(0, ownRank - request.rank) : 0;
    if (climbed > 0) std::swap(ladder.at(ownRank), ladder.at(request.rank));
    constexpr uint8_t NewChampion = 8;
    if (climbed > 0 && request.rank == 1) broadcastAbout(call.world, call.uid, NewChampion, {});
    // A loss is rewarded too, with a reward of its own.
    const int32_t rewardId = call.world.settings.section("arena").integer(won ? "winReward" : "lossReward");
    lord.grantReward(rewardId);

    addReport(call, {.won = won, .name = record.defender.name}, record);
    // The opponent's report shows the result from his side and the ranks he lost. His Call has no
    // peer; the push still finds him if he is online.
    addReport({call.world, request.opponentId}, {.won = !won, .name = record.attacker.name, .drop = climbed}, record);
    return {.rewardId = rewardId, .record = record};
}

msg::PlayReport::Reply playReport(Call& call, const msg::PlayReport::Request& request) {
    const auto& reports = call.record<ArenaRecord>().reports;
    // Searched among the caller's own reports, so one that has dropped off his list is refused.
    const auto report = std::ranges::find(reports, request.reportId, [](const Report& one) { return one.entry.id; });
    require(report != reports.end(), GX_ENOTEXIST, "there is no report {}", request.reportId);
    return {.record = report->record};
}

/// The award of a day that has ended comes by mail.
void payDailyAward(Call& call) {
    int32_t& awardDay = call.record<ArenaRecord>().awardDay;
    // Zero means that he has never had a rank. A day still to come, as after the clock was moved
    // back, waits as well.
    if (awardDay == 0 || awardDay >= call.world.today()) return;
    // Set to today and not raised by one, so a lord away for a week gets one award and not seven.
    // It is fixed by the rank he holds now.
    awardDay = call.world.today();
    const int rank = call.world.record<Ladder>().rankOf(call.uid);
    const auto& award = installedTables()._PvpRewardDataManager.at(arenaRewardRow(rank));
    std::vector<ItemAmount> attachments;
    for (const ItemAmount amount :
         {ItemAmount{CurrencyItemId::Honour, award.p1}, ItemAmount{CurrencyItemId::Gold, award.p2},
          ItemAmount{CurrencyItemId::Copper, award.p3}})
        if (amount.count > 0) attachments.push_back(amount);
    sendMail(call, "沙场点兵排名奖励", fmt::format("主公在沙场点兵中位列第{}名，特奉上今日排名奖励，请查收。", rank),
             attachments);
}

} // namespace

void installArena(World& world) {
    // A lord whose seed says that he has come to the arena holds the foot of its ladder.
    world.hooks.lordCreated.add([](Call& call, const Origin& origin) {
        // ladderFor asks for the cleared stage here too, so the seeded lord must already have it
        // when this hook runs.
        if (origin.seed.integerOr("arena", 0) != 0) ladderFor(call);
    });
    world.hooks.described.add([](Call& call, std::string& text) {
        const Ladder& ladder = call.world.record<Ladder>();
        // Looks the rank up without ladderFor, so showing a lord does not put him on the ladder.
        if (const int rank = ladder.rankOf(call.uid); rank <= ladder.size())
            text += fmt::format("arena rank {} of {}\n", rank, ladder.size());
    });
    world.handle<msg::ArenaList>(list);
    world.handle<msg::ArenaRankingList>(ranking);
    world.handle<msg::ArenaChallenge>(challenge);
    world.handle<msg::PlayReport>(playReport);
    // The award comes through catchUp, so a request for it is refused as a duplicate.
    world.handle<msg::ArenaAward>(
        [](Call&, const msg::ArenaAward::Request&) { throw Refusal(GX_EDUP, "the daily award is paid unasked"); });
    world.hooks.login.add(pushReports);
    // Catching up also runs each second, so a lord who is online at the change of day gets his
    // mail without logging in again.
    world.hooks.catchUp.add(payDailyAward);
}

} // namespace velmora::server
