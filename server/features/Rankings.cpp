/*
 * Builds both boards from scratch on every request: it gathers a standing for each account and
 * arena bot, filters and sorts them, cuts the list and copies out the ranks asked for. Nothing is
 * kept between requests, so the boards follow the present state, at the cost of computing every
 * contender each time. A third handler lists the units of a single lord.
 */
#include "protocol/messages/Rankings.h"
#include "main/Config/TableDataManager.h"
#include "server/arena/Contenders.h"
#include "server/lord/Lord.h"

// The strongest lords of the server, the arena's bots among them, by power and by their best heroes.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int RankedLords = 100;

struct Standing {
    int32_t uid = 0;
    Contender contender;
    // Counts, with the best quality first, so that comparing the arrays from the front ranks them
    // properly.
    std::array<int16_t, 3> heroes{}; ///< of quality 6 or more, of 5, of 4

    msg::RankedLord lord() const {
        const FightSide& side = contender.side;
        return {uid, uint8_t(side.side), uint8_t(side.vip), side.headid, side.name};
    }
};

int32_t botCount(World& world) {
    return world.settings.section("arena").integer("bots");
}

bool exists(World& world, int32_t uid) {
    // Bots have no account, so their ids are checked against the number of seats in the settings.
    return isBot(uid) ? uid - FirstBotId <= botCount(world) : world.accounts.exists(uid);
}

std::vector<Standing> everyone(World& world) {
    std::vector<int32_t> uids;
    for (const Account& account : world.accounts.all())
        uids.push_back(account.uid);
    for (int32_t seat = 1; seat <= botCount(world); ++seat)
        uids.push_back(FirstBotId + seat);

    std::vector<Standing> standings;
    for (const int32_t uid : uids) {
        // The reference holds only until the next `emplace_back`, which may move the vector's
        // elements.
        Standing& standing = standings.emplace_back(Standing{uid, contender(world, uid)});
        for (const auto& [armyId, level] : standing.contender.units) {
            if (!isHeroId(armyId)) continue;
            const int quality = installedTables()._CharacterDataManager.at(armyId).quality;
            // Quality 4 counts at index 2, 5 at index 1, and 6 or anything higher at index 0.
            // Lower heroes are not counted.
            if (quality >= 4) ++standing.heroes[size_t(std::max(0, 6 - std::min(quality, 6)))];
        }
    }
    return standings;
}

/// The best first, cut at the length of the board.
template <class Better>
std::vector<Standing> ranked(World& world, auto isRanked, Better better) {
    auto standings = everyone(world);
    std::erase_if(standings, [&](const Standing& standing) { return !isRanked(standing); });
    // Equal standings keep the order of `everyone`, so accounts come before bots.
    std::ranges::stable_sort(standings, better);
    if (standings.size() > size_t(RankedLords)) standings.resize(size_t(RankedLords));
    return standings;
}

template <class Reply>
Reply page(Call& call, const msg::RankRange& range, const std::vector<Standing>& standings, auto row) {
    require(range.first >= 1 && range.last >= range.first, GX_EPARAM, "ranks {} to {}", range.first, range.last);
    Reply reply;
    for (size_t rank = 1; rank <= standings.size(); ++rank) {
        // Goes through the whole board, not just the range, so the caller learns his rank even
        // when it is on another page. Below the cut it is not set.
        if (standings[rank - 1].uid == call.uid) reply.ownRank = int32_t(rank);
        if (int(rank) >= range.first && int(rank) <= range.last) reply.rows.push_back(row(standings[rank - 1]));
    }
    return reply;
}

msg::SoldierRankingList::Reply composite(Call& call, const msg::RankRange& range) {
    // One hero of the top quality outweighs any number of lesser ones: {1, 0, 0} comes before {0,
    // 9, 9}. Power decides only between equal counts, and lords with no counted hero are left out.
    const auto standings = ranked(
        call.world, [](const Standing& one) { return one.heroes != std::array<int16_t, 3>{}; },
        [](const Standing& one, const Standing& other) {
            return std::tie(one.heroes, one.contender.power) > std::tie(other.heroes, other.contender.power);
        });
    return page<msg::SoldierRankingList::Reply>(call, range, standings, [](const Standing& standing) {
        msg::SoldierRankingList::Row row{standing.lord()};
        row.values.assign(standing.heroes.begin(), standing.heroes.end());
        return row;
    });
}

msg::ScoreRankingList::Reply byPower(Call& call, const msg::RankRange& range) {
    const auto standings = ranked(
        call.world, [](const Standing& one) { return one.contender.power > 0; },
        [](const Standing& one, const Standing& other) { return one.contender.power > other.contender.power; });
    return page<msg::ScoreRankingList::Reply>(call, range, standings, [](const Standing& standing) {
        return msg::ScoreRankingList::Row{standing.lord(), standing.contender.power};
    });
}

msg::PlayerSoldierInfo::Reply unitsOf(Call& call, const msg::PlayerSoldierInfo::Request& request) {
    // Checked first, so that no contender is built for an unknown id.
    require(exists(call.world, request.uid), GX_ENOTEXIST, "there is no lord {}", request.uid);
    msg::PlayerSoldierInfo::Reply reply;
    for (const auto& [armyId, level] : contender(call.world, request.uid).units)
        reply.units.push_back({armyId, int16_t(level)});
    return reply;
}

} // namespace

void installRankings(World& world) {
    world.handle<msg::SoldierRankingList>(composite);
    world.handle<msg::ScoreRankingList>(byPower);
    world.handle<msg::PlayerSoldierInfo>(unitsOf);
}

} // namespace velmora::server
