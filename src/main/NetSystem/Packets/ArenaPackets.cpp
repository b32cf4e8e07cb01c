/*
 * Keeps the arena's lists, ranking and battle reports in step with the server. Replies and the
 * push replace a whole list instead of merging into it, and then raise the event that has a screen
 * redraw. The two list replies raise theirs after a short wait, through `announce`, while the
 * others act at once.
 */
#include "engine/base/Scheduler.h"
#include "main/GameEvent/ArenaEvents.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/BattleServerDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GamePlayerDataManager.h"
#include "protocol/messages/Arena.h"

namespace velmora {
namespace {

/// The wait lets the screen that asked finish opening.
void announce(Event<> event, double seconds) {
    // With a lifetime that never ends, the event goes out even if the asking screen has closed
    // meanwhile. The lambda holds its own copy of `event`, as the parameter is gone by then.
    engine::scheduler().after(seconds, engine::Lifetime::forever(), [event] { DispatchEvent(event); });
}

// Keeps the order of the entries. The fields are filled by position, so their order here must
// follow the declaration of `ShaChangOtherPlayerInfo`.
std::vector<ShaChangOtherPlayerInfo> lordsOf(const std::vector<msg::ArenaEntry>& entries) {
    std::vector<ShaChangOtherPlayerInfo> lords;
    for (const auto& entry : entries)
        lords.push_back({entry.id, entry.name, entry.level, entry.vip, entry.rank, entry.headId});
    return lords;
}

class CSArenaListPacket : public RequestPacket<msg::ArenaList> {
    void Execute(const Request&, const Reply& reply) override {
        // Rank and both lists are taken over whatever the result; only the redraw depends on
        // success.
        GetPlayer()._MyShaChangRank = reply.rank;
        GetGamePlayerDataManager()._ShaChangTop5Info = lordsOf(reply.top);
        GetGamePlayerDataManager()._OtherShaChangPlayerTable = lordsOf(reply.opponents);
        if (reply.result == PacketState::Success) announce(GameEvent_UIShaChang_RefreshPlayer, 0.3);
    }
};

class CSArenaChallengePacket : public RequestPacket<msg::ArenaChallenge> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result != PacketState::Success) return;
        // Kept for later, since the reply itself raises no event.
        GetCharacterServerDataManager()._CurrentShaChangBattleAwardTableID = reply.rewardId;
    }
};

class CSArenaAwardPacket : public RequestPacket<msg::ArenaAward> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result != PacketState::Success) return;
        DispatchEvent(GameEvent_UIShaChang_RefreshPlayer);
    }
};

class CSArenaRankingListPacket : public RequestPacket<msg::ArenaRankingList> {
    void Execute(const Request&, const Reply& reply) override {
        auto& ranking = GetBattleData()._ShaChangRankData;
        // The rows are appended below, so without this a second request would list every lord
        // twice.
        ranking.clear();
        for (const auto& row : reply.rows)
            ranking.push_back({row.id, row.rank, row.level, row.name, row.vip, row.country, row.power, row.headId});
        if (reply.result == PacketState::Success) announce(GameEvent_UIShaChangRank_RefreshRank, 0.4);
    }
};

class SCArenaLostPacket : public PushPacket<msg::ArenaLostNotify> {
    void Execute(const Push& push) override {
        auto& reports = GetPlayer()._BattleReports;
        // Each push carries the full list of reports, and an empty one leaves none.
        reports.clear();
        for (const auto& report : push.reports)
            reports.push_back({report.id, report.won, report.name, report.drop, report.time});
        DispatchEvent(GameEvent_UIBattleUpdated);
    }
};

using CSPlayReportPacket = RequestPacket<msg::PlayReport>;

} // namespace

void registerArenaPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSArenaListPacket, CSArenaChallengePacket, CSArenaAwardPacket, CSArenaRankingListPacket,
                              SCArenaLostPacket, CSPlayReportPacket>();
}

} // namespace velmora
