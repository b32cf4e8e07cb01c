/*
 * Carries the server's word on duels, boss and event fights, fog camps, convoys, the prison and
 * the palace into the map and player models, and tells the views by events. Handlers mostly write
 * the model first and dispatch afterwards, since listeners read the model. Some events are held
 * back by short timers so that a view can get ready. Team numbers come in two bases: getTeamId()
 * counts from 0, while g_teamId and the duel and prison slots count from 1, hence the +1 and -1
 * throughout.
 */
#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/ArenaEvents.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/NetEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/ItemEntries.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/GuardNames.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/TalkDataManager.h"
#include "main/UI/Navigation/Navigation.h"
#include "protocol/messages/War.h"

#include <algorithm>

namespace velmora {
namespace {

using PacketState::Success;

int64_t now() {
    return int64_t(engine::wallClock().now());
}

// Nothing cancels these callbacks, so they must own what they use: capture by value, and reach
// models through their global accessors, never through a reference to a push or reply.
void later(double seconds, engine::Callback callback) {
    engine::scheduler().after(seconds, engine::Lifetime::forever(), std::move(callback));
}

void tip(std::string text) {
    DispatchEvent(GameEvent_NetTip, std::move(text));
}

/// The waits let the view take the sides before the replay starts.
constexpr double SidesDelay = 0.3;
// Must stay above SidesDelay. SCMapFightInfoNotifyPacket queues the replay before the sides, so it
// is the 0.1 between the two delays, not the order of the calls, that brings the sides first.
constexpr double ReplayDelay = 0.4;

// The record is copied into the timer, as the push it came from need not live that long.
void showSidesSoon(const FightInfo& record) {
    later(SidesDelay, [record] { DispatchEvent(GameEvent_GuoZhan_BothPlayerInfo, record); });
}

// Duels

class CSMapPvpPacket : public RequestPacket<msg::MapPvp> {
    void Execute(const Request&, const Reply& reply) override {
        using namespace PacketState;
        // Set here as soon as the challenge is accepted, and again by the push that begins the
        // duel; the push that ends it clears it. Results other than the ones tested here change
        // nothing and show nothing.
        if (reply.result == Success) writeMapData().gchallengeState = true;
        if (reply.result == GX_ENOTEXIST || reply.result == GX_EFAIL) tip("没有可单挑的目标");
        if (reply.result == GX_EAGAIN) tip("单挑中，请稍候");
    }
};

class CSMapPvpWatchPacket : public RequestPacket<msg::MapPvpWatch> {
    void Execute(const Request&, const Reply& reply) override {
        // The 3 takes the place of the result that SCMapPvpEndNotifyPacket passes with the same
        // event. A failure is shown as its bare number.
        if (reply.result == Success)
            DispatchEvent(GameEvent_UIChallenge_End, 3);
        else
            tip(std::to_string(reply.result));
    }
};

DuelSide duelSideOf(const msg::UnitRow& row) {
    return {row.type, row.guid, row.name, row.vip, int(row.side), int(row.state), row.level, row.headId};
}

/// A guard that defends is shown by its kind, whatever the wire names it.
DuelSide defenderOf(const msg::UnitRow& row) {
    DuelSide side = duelSideOf(row);
    // Garrison and CapitalGuard get both a name and the common guard head; Sovereign and
    // RoyalGuard get the name but keep the head that was sent. Any other kind, such as a player's
    // army, is shown as it came.
    switch (side.type) {
    case armykind::Garrison:
    case armykind::CapitalGuard: side.name = guardName(side.type), side.headId = GuardHead; break;
    case armykind::Sovereign:
    case armykind::RoyalGuard: side.name = guardName(side.type); break;
    default: break;
    }
    return side;
}

class SCMapPvpBeginNotifyPacket : public PushPacket<msg::MapPvpBeginNotify> {
    void Execute(const Push& push) override {
        // Only the defender goes through the guard names; the attacker is shown as sent. The sides
        // are built now because the event below outlives the push.
        const DuelSides sides{duelSideOf(push.attacker), defenderOf(push.defender)};
        if (hasUIScreen(UIType_UIChallenge)) OpenUI(UIType(UIType_UIChallenge));
        writeMapData().gchallengeState = true;
        // Slots count from 1: team 0 uses slot 1. The end push clears the same slot, so both must
        // compute it alike.
        writeMapData().g_teamchallengeState[getTeamId() + 1] = true;
        // The event waits one frame, which gives a screen opened just above the chance to be
        // listening when the sides arrive.
        engine::scheduler().nextFrame(engine::Lifetime::forever(),
                                      [sides] { DispatchEvent(GameEvent_UIChallenge_Began, sides); });
    }
};

class SCMapPvpEndNotifyPacket : public PushPacket<msg::MapPvpEndNotify> {
public:
    // The flag falls a tenth of a second after the event, so other listeners to the same event
    // still find it as it was.
    SCMapPvpEndNotifyPacket() {
        // A drawn fight that ends is no longer a duel being shown.
        AddEvent(GameEvent_GuoZhan_NextBattle, _listening,
                 [] { later(0.1, [] { writeMapData().gchallengeFlag = false; }); });
    }

private:
    void Execute(const Push& push) override {
        // All three marks are cleared before the event, so a listener that asks the model finds
        // the duel over.
        writeMapData().gchallengeFlag = false;
        writeMapData().gchallengeState = false;
        writeMapData().g_teamchallengeState[getTeamId() + 1] = false;
        DispatchEvent(GameEvent_UIChallenge_End, int(push.result));
    }

    // Holds the subscription made in the constructor for as long as this packet lives.
    engine::Scope _listening;
};

/// Only the active team's fights are shown; a duel being watched keeps its own.
class SCMapFightInfoNotifyPacket : public PushPacket<msg::MapFightInfoNotify> {
    void Execute(const Push& push) override {
        // g_teamId counts from 1: when it is 2, the pushes for team 1 pass and those for other
        // teams are dropped.
        if (getTeamId() != writeMapData().g_teamId - 1) return;
        // Tested when the push arrives, not when the timer fires. A watched duel holds back the
        // replay alone; the sides are still sent below.
        if (!writeMapData().gchallengeFlag) {
            later(ReplayDelay, [record = push.record] { DispatchEvent(GameEvent_FightPushed, record); });
        }
        showSidesSoon(push.record);
    }
};

// Fog camps

class SCFogFightInfoNotify : public PushPacket<msg::FogFightInfoNotify> {
    void Execute(const Push& push) override { DispatchEvent(GameEvent_FogFightPushed, push.record); }
};

// The world boss and the event fights

BossDamage damageOf(const msg::BossDamageRow& row) {
    return {row.army, uint8_t(row.side), row.name, row.damage};
}

// Largest damage first. Equal damages keep their order, so 50, 80, 50 becomes 80 followed by the
// two 50s as they stood, and ties do not swap places from one refresh to the next.
void sortDamages(std::vector<BossDamage>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const BossDamage& a, const BossDamage& b) { return a.damage > b.damage; });
}

class SCPredictionNotifyPacket : public PushPacket<msg::PredictionNotify> {
    void Execute(const Push& push) override {
        // The seconds are kept together with the local time of arrival, so the time left can be
        // worked out later without another push.
        writeMapData()._predictData = BossPrediction{push.type, push.bossId, push.seconds, now()};
        DispatchEvent(GameEvent_MyselfInfoChange);
    }
};

class SCBossStateNotifyPacket : public PushPacket<msg::BossStateNotify> {
    void Execute(const Push& push) override {
        writeMapData()._bossState = BossState{push.uid, push.hp, push.maxHp};
        // Once the boss itself has a state, its prediction no longer holds. Both are changed
        // before the one event that redraws them.
        writeMapData()._predictData.reset();
        DispatchEvent(GameEvent_MyselfInfoChange);
    }
};

/// The lord's own armies count once, under his first team.
class SCBossDmgListNotifyPacket : public PushPacket<msg::BossDmgListNotify> {
    void Execute(const Push& push) override {
        auto& list = writeMapData()._playerInfo;
        list.clear();
        // With an own uid of 7, the row whose army number is 7 is kept, and any other row whose
        // army belongs to uid 7 is skipped. Rows of other lords are all kept.
        const int32_t own = session().gUid;
        for (const msg::BossDamageRow& row : push.rows)
            if (ArmyId{row.army}.uid() != own || row.army == own) list.push_back(damageOf(row));
        sortDamages(list);
        DispatchEvent(GameEvent_Boss_Info);
        // The event goes out a second time after the delay, for a view that was not yet listening
        // at the first.
        later(ReplayDelay, [] { DispatchEvent(GameEvent_Boss_Info); });
    }
};

class SCBossDmgUpdateNotifyPacket : public PushPacket<msg::BossDmgUpdateNotify> {
    void Execute(const Push& push) override {
        auto& list = writeMapData()._playerInfo;
        // Entries are matched by lord, not by army, so an update that names another of his teams
        // replaces his entry instead of adding a second one. A lord not yet listed is appended.
        const int32_t lord = ArmyId{push.row.army}.uid();
        bool found = false;
        for (BossDamage& entry : list)
            if (ArmyId{entry.playerId}.uid() == lord) {
                entry = damageOf(push.row);
                found = true;
            }
        if (!found) list.push_back(damageOf(push.row));
        // A new figure can move a lord up the list, so the order is restored after both a
        // replacement and an addition.
        sortDamages(list);
        later(0.5, [] { DispatchEvent(GameEvent_Boss_Info); });
    }
};

/// Read and let be: the fight's record and end follow.
class SCBossFightBeginNotifyPacket : public PushPacket<msg::BossFightBeginNotify> {
    void Execute(const Push&) override {}
};

// Tells whether one of the five battle views is open; such a view shows the boss result itself,
// and the popup must then stay away.
bool mapBattleViewOpen() {
    return std::ranges::any_of(std::array<UIType, 5>{UIType_UIBattleMapPvp, UIType_UIBattleMapFog,
                                                     UIType_UIBattleMapBoss, UIType_UIBattleBossYellowBand,
                                                     UIType_UIBattleRobWagon},
                               [](UIType type) { return isUIOpen(type); });
}

class SCBossFightEndNotifyPacket : public PushPacket<msg::BossFightEndNotify> {
    void Execute(const Push& push) override {
        const BossFightResult result{push.kind, push.damage, amountsOf(push.items), push.teleports};
        // The popup takes the result from the model; the boss's view shows it when it leaves.
        writeMapData()._bossResult = result;
        // The result and the team's count are both in the model before the event, so a listener
        // may read either.
        ++writeMapData()._bossFightsEnded[getTeamId()];
        DispatchEvent(GameEvent_BossFightEnded, result);
        // Opened after the result is stored, because the popup reads it from there. It needs both
        // that no battle view is open and that the screen exists.
        if (!mapBattleViewOpen() && hasUIScreen(UIType_UIBossEndLayer)) OpenUI(UIType(UIType_UIBossEndLayer));
        // The team leaves the fight last, so listeners to the event above still see its earlier
        // battle state.
        writeMapData().g_battleStates[getTeamId()] = TeamBattle_Out;
    }
};

/// Kills and top damage go to the broadcast bar and the chat.
void broadcast(int32_t templateId, const std::string& name, int vip) {
    // Only the template, name, vip and time are given; the record's other fields keep their
    // defaults. Queue and chat both receive the message before any of the three events is sent.
    const BroadcastRecord record{.guid = templateId, .name = name, .vip = vip, .stamp = now()};
    GetGlobalData()._BroadData.push_back(record);
    const TalkData line = TalkData::of(record);
    GetTalkDataManager().insertTalkData(line);
    DispatchEvent(GameEvent_BroadcastQueued);
    DispatchEvent(GameEvent_UITalkUpdate_Succeed, line);
    DispatchEvent(GameEvent_TalkChange, line);
}

class SCBossDieNotifyPacket : public PushPacket<msg::BossDieNotify> {
    static constexpr int32_t KillTemplate = 19;
    void Execute(const Push& push) override {
        // With no boss state held there is nothing to set to zero, but the kill is still broadcast
        // and announced.
        if (auto& state = writeMapData()._bossState) state->hp = 0;
        broadcast(KillTemplate, push.name, push.vip);
        DispatchEvent(GameEvent_Boss_Fallen);
    }
};

class SCBossMaxDmgNotify : public PushPacket<msg::BossMaxDmgNotify> {
    static constexpr int32_t TopDamageTemplate = 20;
    void Execute(const Push& push) override { broadcast(TopDamageTemplate, push.name, push.vip); }
};

class SCPeaceFightNotify : public PushPacket<msg::PeaceStateFight> {
    void Execute(const Push& push) override {
        auto& cities = writeMapData()._peaceState;
        // The push is the full list: a city it does not name drops out of the map.
        cities.clear();
        for (const msg::PeaceFightRow& row : push.cities)
            cities[row.city] = {row.city, uint8_t(row.state)};
        DispatchEvent(GameEvent_UIMap_City_Event);
    }
};

class SCBossStarNotify : public PushPacket<msg::BossStarFightInfo> {
    void Execute(const Push& push) override {
        // The event view always gets the record; the general fight event is held back while a duel
        // is being shown.
        DispatchEvent(GameEvent_EventFightPushed, push.record);
        if (!writeMapData().gchallengeFlag) DispatchEvent(GameEvent_FightPushed, push.record);
    }
};

class SCYellowBandFightInfo : public PushPacket<msg::YellowBandFightInfo> {
    void Execute(const Push& push) override { DispatchEvent(GameEvent_EventFightPushed, push.record); }
};

class CSBossDmgRankPacket : public RequestPacket<msg::BossDmgRank> {
    void Execute(const Request&, const Reply& reply) override {
        // Rows keep the order in which the server ranked them; unlike the live damage list, they
        // are not sorted here.
        BossRankList ranking{reply.rank, {}};
        for (const msg::BossDamageRow& row : reply.rows)
            ranking.rows.push_back({row.army, int(row.side), row.name, row.damage});
        DispatchEvent(GameEvent_Boss_Rank, ranking);
    }
};

class CSBossRankAwardPacket : public RequestPacket<msg::BossRankAward> {
    void Execute(const Request&, const Reply& reply) override {
        // A refused award leaves the map and the rewards popup alone.
        if (reply.result != Success) return;
        DispatchEvent(GameEvent_UIMap_City_Event);
        DispatchEvent(GameEvent_RewardsGranted, amountsOf(reply.items));
    }
};

using CSBossShowPacket = RequestPacket<msg::BossShow>;
using CSAttackBuffPacket = RequestPacket<msg::BossAttackBuff>;
/// A fight begun against an uprising or a demon star has a view of its own: the sides of a city battle watched before
/// are forgotten.
template <class Message>
class EventFightBeginPacket : public RequestPacket<Message> {
    void Execute(const typename Message::Request&, const typename Message::Reply& reply) override {
        if (reply.result == Success) writeMapData().clearList();
    }
};

using CSMapYellowBeginPacket = EventFightBeginPacket<msg::YellowBegin>;
using CSBossStar = EventFightBeginPacket<msg::BossStarBegin>;
class CSMapFogShowPacket : public RequestPacket<msg::FogShow> {
    // Changes the percentage alone and leaves the won mark of the last fog fight as it is.
    void Execute(const Request&, const Reply& reply) override { writeMapData()._fogEncounter.percent = reply.percent; }
};

/// The server decides a fog fight when it starts. A lost one costs the active team all its soldiers.
class CSMapFogBeginPacket : public RequestPacket<msg::FogBegin> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result != Success) return;
        auto& map = writeMapData();
        // The outcome is stored for a won and a lost fight alike; the lines after the return below
        // are for a lost one.
        map._fogEncounter.won = reply.win != 0;
        map._fogEncounter.percent = reply.percent;
        if (reply.win != 0) return;
        // The team's slot and the count of the current team describe the same soldiers and must be
        // zeroed together. Slots count from 0: a g_teamId of 1 empties slot 0, and the event names
        // the team in the same way.
        map._CurrentSoldierTeam[map.g_teamId - 1] = 0;
        map._CurrentSoldierCount = 0;
        DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.type = 2, .teamid = map.g_teamId - 1});
    }
};

// Convoys

class CSRunWagon : public RequestPacket<msg::RunWagon> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == Success) DispatchEvent(GameEvent_UIShaChang_RefreshPlayer);
    }
};

/// The rewards of a won robbery wait for the robbing view to close, and show once.
class CSRobWagon : public RequestPacket<msg::RobWagon> {
public:
    CSRobWagon() {
        AddEvent(GameEvent_RobWagon, _listening, [this] {
            if (!_rewards) return;
            // The rewards are taken out before the event is sent, so a second closing event, or
            // one raised by a listener, finds nothing left to show.
            const auto rewards = *std::exchange(_rewards, std::nullopt);
            DispatchEvent(GameEvent_RewardsGranted, rewards);
        });
    }

private:
    void Execute(const Request&, const Reply& reply) override {
        // Without soldiers no robbery took place, so the reply is not read for a win or for items.
        if (reply.result == msg::RobWagon::NoSoldiers) return emptyActiveTeam();
        if (reply.win == 1) _rewards = amountsOf(reply.items);
    }

    /// The server finds the active team without soldiers, before the map has heard of it.
    static void emptyActiveTeam() {
        // Does the same to the model as a lost fog fight, so the map redraws the team as empty
        // without waiting for a push.
        auto& map = writeMapData();
        map._CurrentSoldierTeam[map.g_teamId - 1] = 0;
        map._CurrentSoldierCount = 0;
        DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.type = 2, .teamid = map.g_teamId - 1});
    }

    // No value means that nothing is waiting. A win without items holds an empty list, which is
    // still announced when the view closes.
    std::optional<std::vector<ItemAmount>> _rewards;
    // The listener captures this packet, so it must not outlast it. Being declared last, the scope
    // is destroyed first, before the rewards that the listener reads.
    engine::Scope _listening;
};

WagonEntry wagonOf(const msg::WagonEntry& row) {
    return {row.id,   row.type,  row.city,      row.ownerId,     row.level,
            row.name, row.times, row.protectId, row.protectName, row.canRob != 0};
}

template <class M>
class WagonListPacket : public RequestPacket<M> {
    void Execute(const typename M::Request&, const typename M::Reply& reply) override {
        // Both list requests, for all wagons and for one city, fill this same list, so it holds
        // whichever reply came last.
        auto& wagons = writeMapData().G_MapWagon;
        wagons.clear();
        for (const msg::WagonEntry& row : reply.wagons)
            wagons.push_back(wagonOf(row));
    }
};
using CSWagonAllList = WagonListPacket<msg::WagonAllList>;
using CSWagonCityList = WagonListPacket<msg::WagonCityList>;

class CSWagonHistory : public RequestPacket<msg::WagonHistory> {
    void Execute(const Request&, const Reply& reply) override {
        auto& records = writeMapData().G_WagonRecord;
        // The reply replaces the whole history, so asking again does not double the records.
        records.clear();
        for (const msg::WagonRecord& row : reply.records)
            records.push_back({int(row.type), row.action, row.executor, row.time, amountsOf(row.items)});
    }
};

using SCProtectList = RequestPacket<msg::ProtectList>;

class SCProtectNotify : public PushPacket<msg::ProtectNotify> {
    void Execute(const Push& push) override {
        writeMapData()._escort = {push.escort, push.name, int(push.type)};
        DispatchEvent(GameEvent_UIRunDart_Protecter);
    }
};

/// Told to the robbery alone, before its answer: the sides of a robbery are no other fight's.
class SCRobFightInfoNotify : public PushPacket<msg::RobFightInfoNotify> {
    void Execute(const Push& push) override { DispatchEvent(GameEvent_RobFightPushed, push.record); }
};

/// Counts only on team 0's connection.
class SCWagonListNotify : public PushPacket<msg::WagonListNotify> {
    void Execute(const Push& push) override {
        if (getTeamId() != 0) return;
        // Two views of the same places: convoy to city, and city to convoys. With convoys 5 and 6
        // in city 9, the first maps 5 and 6 to 9, the second 9 to both. They are cleared and
        // filled together so that they cannot disagree.
        WorldMapDataManager& war = writeMapData();
        war.gWagonPlayer.clear();
        war.gWagonCity.clear();
        for (const msg::WagonPlace& place : push.wagons) {
            war.gWagonPlayer[place.convoy] = place.city;
            war.gWagonCity[place.city].push_back(place.convoy);
        }
        DispatchEvent(GameEvent_CartsPlaced);
    }
};

class SCWagonNotify : public PushPacket<msg::WagonNotify> {
    void Execute(const Push& push) override {
        // A journey of 600 seconds begun at 1000 has 400 left at 1200. The value is taken once, on
        // arrival, and turns negative if the time has already run out.
        const auto restTime = int32_t(push.totalTime - (now() - push.startTime));
        auto& cart = writeMapData()._wagonInfo;
        // Its robberies are told by its moves only, which may come first.
        const auto robbed = cart && cart->id == push.convoy ? cart->robtimes : std::nullopt;
        // The assignment replaces the whole record, robberies included, which is why they are read
        // beforehand and put back afterwards. A different convoy starts with no count.
        cart = WagonInfo{push.convoy,    uint8_t(push.type), push.from, push.to,
                         push.startTime, push.totalTime,     push.city, restTime};
        cart->robtimes = robbed;
    }
};

// The prison

using CSJyGetListPacket = RequestPacket<msg::PrisonerList>;
using CSJyHitPacket = RequestPacket<msg::JyHit>;
using CSJyOutPacket = RequestPacket<msg::JyOut>;

class SCPrisonNotify : public PushPacket<msg::PrisonNotify> {
    void Execute(const Push& push) override {
        const int team = getTeamId() + 1;
        // Turned from a duration into a moment: 30 seconds told at 1000 give 1030. Zero or less
        // gives 0, so a freed team does not keep an old release time.
        const int64_t release = push.seconds > 0 ? now() + push.seconds : 0;
        writeMapData().g_teamPrisonSide[team] = int(push.captor);
        writeMapData().g_teamPrisonTime[team] = release;
        DispatchEvent(GameEvent_JyStateUpdate, team);
    }
};

// The palace

class CSOfficalChallengePacket : public RequestPacket<msg::OfficalChallenge> {
    void Execute(const Request&, const Reply& reply) override {
        // This refusal means that the office changed hands in the meantime. Other results pass
        // without a tip here.
        if (reply.result == WarRefused) tip("挑战失败，官职已刷新");
    }
};

class CSPlayOfficalPacket : public RequestPacket<msg::PlayOffical> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == msg::PlayOffical::ReportGone) tip("战报已删除！");
    }
};

class SCHgReportNotifyPacket : public PushPacket<msg::HgReportNotify> {
    void Execute(const Push& push) override {
        auto& reports = GetPlayer()._HgReports;
        // The push carries the complete list of reports, so the old ones go first.
        reports.clear();
        for (const msg::PalaceReportEntry& report : push.reports)
            reports.push_back({report.id, report.result, report.name, report.drop, report.time});
        DispatchEvent(GameEvent_UIBattleUpdated);
    }
};

/// The palace sets the battle up and opens the fight screen on the event.
class SCOfficalFightNotifyPacket : public PushPacket<msg::OfficalFightNotify> {
    void Execute(const Push& push) override { DispatchEvent(GameEvent_PalaceFight, push.record); }
};

class SCOfficalNotify : public PushPacket<msg::OfficalNotify> {
    // Only the rank is stored; no event follows, so a view sees it when it next reads the player.
    void Execute(const Push& push) override { GetPlayer()._gz = push.rank; }
};

using CSOfficalListPacket = RequestPacket<msg::OfficalList>;
using CSOfficalRandListPacket = RequestPacket<msg::RandOffical>;
using CSOfficalRankingPacket = RequestPacket<msg::OfficalRanking>;

} // namespace

// The groups follow the subjects above: duels and fog, boss pushes, boss requests, convoys,
// prison, palace. Aliases made from one template, such as the two wagon lists, are types of their
// own and are named separately.
void registerWarPackets(PacketFactory& packets) {
    packets
        .RegisterMsgPacket<CSMapPvpPacket, CSMapPvpWatchPacket, SCMapPvpBeginNotifyPacket, SCMapPvpEndNotifyPacket,
                           SCMapFightInfoNotifyPacket, SCFogFightInfoNotify, CSMapFogShowPacket, CSMapFogBeginPacket>();
    packets.RegisterMsgPacket<SCPredictionNotifyPacket, SCBossStateNotifyPacket, SCBossDmgListNotifyPacket,
                              SCBossDmgUpdateNotifyPacket, SCBossFightBeginNotifyPacket, SCBossFightEndNotifyPacket,
                              SCBossDieNotifyPacket, SCBossMaxDmgNotify, SCPeaceFightNotify, SCBossStarNotify,
                              SCYellowBandFightInfo>();
    packets.RegisterMsgPacket<CSBossShowPacket, CSAttackBuffPacket, CSBossDmgRankPacket, CSBossRankAwardPacket,
                              CSMapYellowBeginPacket, CSBossStar>();
    packets.RegisterMsgPacket<CSRunWagon, CSRobWagon, CSWagonAllList, CSWagonCityList, CSWagonHistory, SCProtectList,
                              SCProtectNotify, SCRobFightInfoNotify, SCWagonListNotify, SCWagonNotify>();
    packets.RegisterMsgPacket<CSJyGetListPacket, CSJyHitPacket, CSJyOutPacket, SCPrisonNotify>();
    packets.RegisterMsgPacket<CSOfficalListPacket, CSOfficalRandListPacket, CSOfficalRankingPacket,
                              CSOfficalChallengePacket, CSPlayOfficalPacket, SCHgReportNotifyPacket,
                              SCOfficalFightNotifyPacket, SCOfficalNotify>();
}

} // namespace velmora
