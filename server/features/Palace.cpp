/*
 * Runs a swap ladder: a lord challenges the holder of a better rank, the server calculates the
 * fight at once, and a win exchanges the two places. Nearly every path enters through `laddersOf`,
 * which fills the ladders on first use and turns the day before anyone reads or changes them. A
 * challenge then stores a report for both sides, pushes their ranks and sends the fight to the
 * challenger. Stored reports can be replayed later by id.
 */
#include "server/features/Palace.h"

#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/SettledFights.h"
#include "server/lord/Lord.h"

// The palace: each country's ladder of 101 ranks under ten posts. The court is the live ladder; the hall is the court
// as the day began, and its posts pay their rewards then. Bot lords hold the ranks below the five first posts, which
// palace guards keep until someone takes them.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int RankCount = PalaceRankCount;
// The first ranks start with id 0 in place of a holder, and the list screen shows just these.
constexpr int GuardedRanks = 5;
constexpr int NoPostGrade = msg::OfficalChallenge::NoPostGrade, DailyCap = msg::OfficalChallenge::DailyChallenges;
/// Palace bots have no accounts; their ids lie above the map's.
constexpr int32_t FirstPalaceBot = 96'000'000;
constexpr size_t ReportsKept = 20;
constexpr int32_t ReportGone = msg::PlayOffical::ReportGone;

const PalaceRow& rowOf(int post) {
    return installedTables()._palaceDataConfig.at(post);
}

// A lord off the ladder comes in as rank `RankCount`; post 0 has no table row to look up, hence
// the early answer.
int gradeOf(int rank) {
    const int post = palacePost(rank);
    return post == 0 ? NoPostGrade : rowOf(post).type;
}

struct PalaceLadders {
    static constexpr std::string_view key = "palace";
    /// The map reads it as each change commits while a lord's team stands there.
    static constexpr bool kept = true;

    // The index is the rank, counted from 0 at the top, so every vector must keep `RankCount`
    // entries once filled.
    std::array<std::vector<int32_t>, 3> court; ///< by country: the holder of each rank, 0 for a guard
    std::array<std::vector<int32_t>, 3> hall;
    // The day for which the hall was copied and paid; it is what stops a second payment on the
    // same day.
    int32_t hallDay = 0;

    bool operator==(const PalaceLadders&) const = default;
    void fields(auto& io) {
        for (auto& ranks : court)
            io(msg::counted<int32_t>(ranks));
        for (auto& ranks : hall)
            io(msg::counted<int32_t>(ranks));
        io(hallDay);
    }
};

// The entry is the line shown in the report list, and the record is the whole fight, which is sent
// only when a replay is asked for.
struct PalaceReport {
    msg::PalaceReportEntry entry;
    FightInfo record;

    void fields(auto& io) { io(entry, record); }
};

struct PalaceLordRecord {
    static constexpr std::string_view key = "palaceLord";

    std::vector<PalaceReport> reports; ///< newest first
    // Grows with each report and is never taken from the list, so ids stay unique after old
    // reports are dropped.
    int32_t lastReportId = 0;

    void fields(auto& io) { io(msg::counted<int32_t>(reports), lastReportId); }
};

// Someone without a rank gets `RankCount`, one past the last. It compares as worse than every real
// rank, but must not be used as an index.
int rankIn(const std::vector<int32_t>& ranks, int32_t uid) {
    const auto found = std::ranges::find(ranks, uid);
    return found == ranks.end() ? RankCount : int(found - ranks.begin());
}

/// The ladders, made on first use, and the hall of today with its rewards paid.
PalaceLadders& laddersOf(World& world) {
    PalaceLadders& ladders = world.record<PalaceLadders>();
    for (int country = 0; country < 3; ++country) {
        auto& court = ladders.court.at(size_t(country));
        if (!court.empty()) continue;
        // Five guards and then one bot for each further rank. The bot first placed at rank 7 of
        // country 1 has the id 96,001,007, from which both numbers can be read back.
        court.assign(GuardedRanks, 0);
        for (int rank = GuardedRanks; rank < RankCount; ++rank)
            court.push_back(FirstPalaceBot + country * 1000 + rank);
    }
    // The hall must be copied before the rewards are paid, for they go by the hall's ranks and not
    // by later changes in the court. Guards and bots are passed over.
    if (ladders.hallDay != world.today()) {
        ladders.hallDay = world.today();
        ladders.hall = ladders.court;
        for (const auto& hall : ladders.hall)
            for (int rank = 0; rank < RankCount; ++rank)
                if (hall[size_t(rank)] != 0 && !isBot(hall[size_t(rank)]))
                    for (const ItemAmount amount : rowOf(palacePost(rank)).items())
                        Lord({world, hall[size_t(rank)]}).grant(amount);
    }
    return ladders;
}

/// Stronger towards the top: a palace bot fights like the arena bot of the matching place on its ladder.
Contender holder(World& world, int32_t id, int rank) {
    // A guard borrows the units of the first arena bot; its name, level, VIP and icon come from
    // the row of the post it keeps.
    if (id == 0) {
        const PalaceRow& row = rowOf(palacePost(rank));
        Contender guard = contender(world, FirstBotId + 1);
        guard.side.uid = 0;
        guard.side.name = row.name2;
        guard.side.level = row.lv;
        guard.side.vip = row.vip;
        guard.side.headid = row.icon;
        return guard;
    }
    if (id < FirstPalaceBot) return contender(world, id);
    const int seats = std::max(world.settings.section("arena").integer("bots"), 2);
    // The rank in the id, not the present one, picks the arena seat, so a bot that is moved down
    // keeps its strength. With 201 seats, first rank 50 gives 50 * 200 / 100 = 100, hence
    // `FirstBotId` + 101. The minimum of 2 seats keeps the ends of the ladder apart.
    Contender bot = contender(world, FirstBotId + 1 + (id % 1000) * (seats - 1) / (RankCount - 1));
    bot.side.uid = id;
    bot.side.side = (id - FirstPalaceBot) / 1000;
    return bot;
}

msg::PalaceHolder holderRow(World& world, int32_t id, int rank, uint8_t type) {
    const Contender one = holder(world, id, rank);
    return {.id = id,
            .rank = rank,
            .type = type,
            .side = uint8_t(one.side.side),
            .vip = uint8_t(std::clamp(one.side.vip, 0, 255)),
            .level = int16_t(one.side.level),
            .appearance = one.side.headid,
            .name = one.side.name,
            .score = one.power};
}

int countryOf(Call& call) {
    return call.world.accounts.at(call.uid).country;
}

void pushRank(Call& call, int32_t uid) {
    // `palaceRank` reads the record as it is and would find no rank in ladders not yet made.
    laddersOf(call.world); // the day's hall and its rewards come first
    call.world.push(uid, msg::OfficalNotify{palaceRank(call.world, uid)});
}

msg::OfficalList::Reply list(Call& call, const msg::Empty&) {
    PalaceLadders& ladders = laddersOf(call.world);
    const auto& court = ladders.court.at(size_t(countryOf(call)));
    const auto& hall = ladders.hall.at(size_t(countryOf(call)));
    msg::OfficalList::Reply reply{.hallRank = rankIn(hall, call.uid), .courtRank = rankIn(court, call.uid)};
    // A rank can give two rows, one from the hall and one from the court, told apart by their
    // type. Guards are left out.
    for (int rank = 0; rank < GuardedRanks; ++rank) {
        if (hall[size_t(rank)] != 0)
            reply.items.push_back(holderRow(call.world, hall[size_t(rank)], rank, msg::PalaceHolder::Hall));
        if (court[size_t(rank)] != 0)
            reply.items.push_back(holderRow(call.world, court[size_t(rank)], rank, msg::PalaceHolder::Court));
    }
    return reply;
}

msg::RandOffical::Reply randomHolders(Call& call, const msg::RandOffical::Request& request) {
    constexpr int FirstBoard = 5, LastBoard = 9, Shown = 4;
    require(request.post >= FirstBoard && request.post <= LastBoard, GX_EPARAM, "post {} has no board", request.post);
    const auto& court = laddersOf(call.world).court.at(size_t(countryOf(call)));
    std::vector<int> ranks;
    // A post's ranks run from its own bound up to, but without, the next post's bound. The
    // caller's own rank is skipped.
    for (int rank = PalacePostBounds.at(size_t(request.post)); rank < PalacePostBounds.at(size_t(request.post) + 1);
         ++rank)
        if (court[size_t(rank)] != call.uid) ranks.push_back(rank);
    // Shuffles the ranks, keeps the first four and puts those back in ladder order. A board with
    // fewer holders shows them all.
    for (int i = int(ranks.size()) - 1; i > 0; --i)
        std::swap(ranks[size_t(i)], ranks[size_t(call.world.rng.between(0, i))]);
    ranks.resize(std::min(ranks.size(), size_t(Shown)));
    std::ranges::sort(ranks);
    msg::RandOffical::Reply reply;
    for (const int rank : ranks)
        reply.items.push_back(holderRow(call.world, court[size_t(rank)], rank, msg::PalaceHolder::Court));
    return reply;
}

// Takes the country from the request, so a lord can read the ladders of the others too. Guards
// appear here with id 0.
msg::OfficalRanking::Reply ranking(Call& call, const msg::OfficalRanking::Request& request) {
    const auto& court = laddersOf(call.world).court.at(size_t(request.side));
    msg::OfficalRanking::Reply reply;
    for (int rank = 0; rank < RankCount; ++rank) {
        const msg::PalaceHolder row = holderRow(call.world, court[size_t(rank)], rank, msg::PalaceHolder::Court);
        reply.entries.push_back({row.id, rank, row.appearance, row.name, row.score});
    }
    return reply;
}

void report(World& world, int32_t uid, bool won, const std::string& other, int32_t drop, const FightInfo& record) {
    if (uid == 0 || isBot(uid)) return;
    PalaceLordRecord& own = world.record<PalaceLordRecord>(uid);
    // New reports go in front, so the cut below drops the oldest. The push carries the entries
    // alone, without the fights.
    own.reports.insert(own.reports.begin(),
                       {{++own.lastReportId, uint8_t(won ? 1 : 0), other, drop, int32_t(world.now())}, record});
    if (own.reports.size() > ReportsKept) own.reports.resize(ReportsKept);
    msg::HgReportNotify push;
    for (const PalaceReport& one : own.reports)
        push.reports.push_back(one.entry);
    world.push(uid, push);
}

msg::ResultOnly challenge(Call& call, const msg::OfficalChallenge::Request& request) {
    World& world = call.world;
    require(request.rank >= 0 && request.rank < RankCount, GX_EPARAM, "there is no rank {}", request.rank);
    auto& court = laddersOf(world).court.at(size_t(countryOf(call)));
    // The client names the holder it saw. If the rank has changed hands since, the challenge is
    // refused instead of hitting somebody else.
    require(court[size_t(request.rank)] == request.playerId, WarRefused, "rank {} is no longer held by {}",
            request.rank, request.playerId);
    const int own = rankIn(court, call.uid);
    // Only a better rank will do, which also rules out challenging oneself. A lord without a rank
    // counts as 101 and passes for every rank.
    require(request.rank < own, GX_EFAIL, "lord {} at rank {} may not challenge rank {}", call.uid, own, request.rank);
    require(msg::OfficalChallenge::mayChallenge(gradeOf(own), gradeOf(request.rank)), GX_EFAIL,
            "grade {} may not challenge grade {}", gradeOf(own), gradeOf(request.rank));
    Lord lord(call);
    const int used = lord.value(G_VALUE_OFFICAL_TIMES);
    // The daily cap binds only for posts 1 to 5; lower posts can be challenged beyond it, though
    // each try still counts and may cost gold.
    require(palacePost(request.rank) > GuardedRanks || used < DailyCap, GX_EMORE,
            "lord {} has no challenges left today", call.uid);
    if (const int price = msg::OfficalChallenge::price(used)) lord.spend(G_VALUE_MONEY, price);
    // Counted before the fight, so a defeat uses up a challenge as well.
    lord.add(G_VALUE_OFFICAL_TIMES);

    FightInfo record{contender(world, call.uid).side, holder(world, request.playerId, request.rank).side};
    record.seed = world.rng.between(1, INT32_MAX);
    // The round trip through the protocol makes the server calculate from exactly the values that
    // a reader of the encoded record gets.
    record = protocol::decode<FightInfo>(protocol::encode(record));
    const FightInfo outcome = fight::CalculateFightInfo(installedTables(), record);
    const FightInfo replay = fight::replayOf(record, outcome);
    noteSettledFight(world, replay);
    const bool won = outcome.result == FightInfo::AttackerWon;
    if (won) {
        // A lord at rank 40 who beats rank 12 takes it, and the loser goes to 40. If the winner
        // had no rank, there is no place to hand over and the loser leaves the ladder.
        court[size_t(request.rank)] = call.uid;
        if (own < RankCount) court[size_t(own)] = request.playerId;
    }
    world.log("lord {} {} rank {} of country {}", call.uid, won ? "takes" : "fails to take", request.rank,
              countryOf(call));
    // Both sides are told the same distance, 28 for a win from rank 40 over rank 12, and 0 when
    // the attack fails.
    report(world, call.uid, won, record.defender.name, won ? own - request.rank : 0, replay);
    report(world, request.playerId, !won, record.attacker.name, won ? own - request.rank : 0, replay);
    pushRank(call, call.uid);
    if (request.playerId != 0 && !isBot(request.playerId)) pushRank(call, request.playerId);
    world.push(call.uid, msg::OfficalFightNotify{{replay}});
    return {};
}

// Searches the caller's own reports only; one pushed out by newer fights is answered with
// `ReportGone`.
msg::PlayOffical::Reply replay(Call& call, const msg::PlayOffical::Request& request) {
    const auto& reports = call.record<PalaceLordRecord>().reports;
    const auto found =
        std::ranges::find(reports, request.reportId, [](const PalaceReport& one) { return one.entry.id; });
    require(found != reports.end(), ReportGone, "lord {} has no palace report {}", call.uid, request.reportId);
    return {.record = found->record};
}

} // namespace

// A plain read that neither fills the ladders nor turns the day. While the court is still empty
// the answer is `RankCount`.
int32_t palaceRank(World& world, int32_t uid) {
    const auto& court = world.record<PalaceLadders>().court.at(size_t(world.accounts.at(uid).country));
    return rankIn(court, uid);
}

void installPalace(World& world) {
    world.handle<msg::OfficalList>(list);
    world.handle<msg::RandOffical>(randomHolders);
    world.handle<msg::OfficalRanking>(ranking);
    // The screen steps aside on the reply, and the fight that follows it opens the battle.
    world.handle<msg::OfficalChallenge>(challenge, {.repliesFirst = true});
    world.handle<msg::PlayOffical>(replay);
    world.hooks.login.add([](Call& call) { pushRank(call, call.uid); });
    world.command("palace", "LORD RANK - puts a lord at a rank of his country's palace",
                  [&world](Arguments& arguments) {
                      const Call lord = world.lordOf(arguments);
                      const int32_t rank = arguments.integer();
                      if (rank < 0 || rank >= RankCount) throw engine::Error("ranks run from 0 to {}", RankCount - 1);
                      auto& court = laddersOf(world).court.at(size_t(world.accounts.at(lord.uid).country));
                      const int own = rankIn(court, lord.uid);
                      // Trades places as a won challenge does. A lord without a rank simply
                      // displaces the holder, and one already at that rank changes nothing.
                      if (own < RankCount) court[size_t(own)] = court[size_t(rank)];
                      court[size_t(rank)] = lord.uid;
                      Call call = lord;
                      pushRank(call, lord.uid);
                  });
}

} // namespace velmora::server
