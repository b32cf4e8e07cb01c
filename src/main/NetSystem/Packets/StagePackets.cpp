/*
 * Reports the start and end of stages to analytics and keeps the rewards of the last reply in the
 * global data. A single stage settles in two steps: rewards are stored at once, and the outcome is
 * announced after a delay. A batch has no fight to watch, so its rewards are announced
 * immediately.
 */
#include "engine/base/Scheduler.h"
#include "main/GameEvent/StageEvents.h"
#include "main/NetSystem/ItemEntries.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/messages/Stages.h"

namespace velmora {
namespace {

platform::Analytics& analytics() {
    return *platform::host().analytics;
}

class CSStagePacket : public RequestPacket<msg::Stage> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result == PacketState::Success) analytics().stageBegun(request.stageId);
    }
};

class CSStageEndPacket : public RequestPacket<msg::StageEnd> {
    /// Lets the last blow be seen before the result covers it.
    static constexpr double ResultDelay = 1;

    void Execute(const Request& request, const Reply& reply) override {
        GetGlobalData()._RewardList = amountsOf(reply.rewards);
        // A win needs both sides: the client's claim in the request and the server's Success.
        const bool won = request.won && reply.result == PacketState::Success;
        // Both flags are copied in, as the request and reply need not live until the timer fires.
        // _MaxLevel is read at that moment, so a push that arrives meanwhile counts. A player who
        // quit is still reported to analytics, but no result is announced.
        engine::scheduler().after(ResultDelay, _scope.lifetime(), [won, quit = request.quit] {
            if (won)
                analytics().stageCompleted(GetPlayer()._MaxLevel);
            else
                analytics().stageFailed(GetPlayer()._MaxLevel, "");
            if (!quit) DispatchEvent(GameEvent_StageSettled, won);
        });
    }

    // Ties the delayed result to this packet's life.
    engine::Scope _scope;
};

class CSStageBatchPacket : public RequestPacket<msg::StageBatch> {
    void Execute(const Request&, const Reply& reply) override {
        // The reference names the stored list, not the temporary, so it stays valid for the event.
        const auto& rewards = GetGlobalData()._RewardList = amountsOf(reply.rewards);
        if (!rewards.empty()) DispatchEvent(GameEvent_RewardsGranted, rewards);
    }
};

/// The claim itself reaches the player record by the push of the boxes.
using CSStageBoxPacket = RequestPacket<msg::StageBox>;

} // namespace

void registerStagePackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSStagePacket, CSStageEndPacket, CSStageBatchPacket, CSStageBoxPacket>();
}

} // namespace velmora
