/*
 * Passes on the fights that the server pushes: one kind is computed here and its result sent back,
 * the others go to whoever listens for `GameEvent_FightPushed`. A duel's record takes the same
 * event, only later.
 */
#include "engine/base/Scheduler.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/Session.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/Fight.h"

namespace velmora {
namespace {

/// Gives a duel's screen the time to open its scene.
constexpr double DuelDelay = 0.3;

/// Computes on a record of its own, apart from any fight that a screen shows.
class SCFightNotifyPacket : public PushPacket<msg::FightNotify> {
    void Execute(const Push& push) override {
        engine::guarded([&] {
            // The result goes out without a callback, and its reply is handled by a plain
            // `RequestPacket` that changes nothing.
            SendMsg<msg::FightResult>({fight::CalculateFightInfo(tables(), push.record)}, {}, {}, IfInFlight::Force);
        });
    }
};

using CSFightResultPacket = RequestPacket<msg::FightResult>;

class SCFightInfoNotifyPacket : public PushPacket<msg::FightInfoNotify> {
    void Execute(const Push& push) override { DispatchEvent(GameEvent_FightPushed, push.record); }
};

class SCChallengeFightInfoNotify : public PushPacket<msg::ChallengeFightInfoNotify> {
    void Execute(const Push& push) override {
        // The record is chosen now, for the present `gUid`, and stored in the lambda, because
        // `push` no longer exists when the delay is over.
        engine::scheduler().after(DuelDelay, engine::Lifetime::forever(), [record = push.recordFor(session().gUid)] {
            DispatchEvent(GameEvent_FightPushed, record);
        });
    }
};

} // namespace

void registerFightPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCFightNotifyPacket, CSFightResultPacket, SCFightInfoNotifyPacket,
                              SCChallengeFightInfoNotify>();
}

} // namespace velmora
