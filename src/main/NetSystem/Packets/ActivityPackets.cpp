/*
 * Handles the replies about gifts, daily tasks and gold purchases, and registers the activity
 * messages. Where a reply alters the lord's data, its class writes the model first and then raises
 * an event, so that listeners read the new values. The messages registered as a plain
 * `RequestPacket` touch no model here and leave the result to the sender's callback, which runs
 * after `Execute`.
 */
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/Deadline.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

/// Every reply moves the chain on, refused or not.
template <class Message, uint8_t PlayerSelfData::*id, int64_t PlayerSelfData::*readyAt, const Event<>& updated>
class ChainGiftPacket : public RequestPacket<Message> {
    void Execute(const typename Message::Request&, const typename Message::Reply& reply) override {
        // The member pointers pick the fields of one chain, so the online and the holiday gift
        // share this code without touching each other's state.
        GetPlayer().*id = reply.nextGiftId;
        GetPlayer().*readyAt = deadlineAfter(reply.millisecondsLeft);
        DispatchEvent(updated);
    }
};

using CSTakeOnlineGiftPacket = ChainGiftPacket<msg::TakeOnlineGift, &PlayerSelfData::_onlineId,
                                               &PlayerSelfData::_onlineCd, GameEvent_UIOnlineGift_Updated>;
using CSTakeHolidayGiftPacket = ChainGiftPacket<msg::TakeHolidayGift, &PlayerSelfData::_onlineIdH,
                                                &PlayerSelfData::_onlineCdH, GameEvent_UIHolidayGift_Updated>;

class CSBuyGoldPacket : public RequestPacket<msg::BuyGold> {
    void Execute(const Request&, const Reply& reply) override {
        // A refusal raises no event, but the sender's callback still hears of it.
        if (reply.result != PacketState::Success) return;
        DispatchEvent(GameEvent_UIRecruitWealth_Drawn, {reply.crit, reply.copper, reply.drawsLeft});
    }
};

/// A daily task or box counts as claimed from the reply on, whichever screen asked and whether it is still open. The
/// value push brings the server's flags; one that came first is kept as it was.
class CSDailyTaskPacket : public RequestPacket<msg::DailyTaskAward> {
    void Execute(const Request& request, const Reply& reply) override {
        auto& claimed = GetPlayer()._DailyTaskReardStates;
        // `has` comes first, because the number is the sender's own and may lie outside the table.
        // With number 3 and flag 0, the flag becomes 1 and the event goes out; had a push already
        // set it to 2, it would stay 2 and no event would follow.
        if (reply.result != PacketState::Success || !claimed.has(request.number) || claimed[request.number] != 0)
            return;
        claimed[request.number] = 1;
        DispatchEvent(GameEvent_MyselfInfoChange);
    }
};

} // namespace

void registerActivityPackets(PacketFactory& packets) {
    // A message id may stand here once only, plain or with a class of its own, since `add` throws
    // for the second.
    packets.RegisterMsgPacket<
        RequestPacket<msg::Sign>, RequestPacket<msg::SignBox>, CSTakeOnlineGiftPacket, CSTakeHolidayGiftPacket,
        RequestPacket<msg::LevelGift>, RequestPacket<msg::Newyear>, RequestPacket<msg::HolidayReceive>,
        RequestPacket<msg::CalRechargeReceive>, RequestPacket<msg::TaskFinish>, CSDailyTaskPacket,
        RequestPacket<msg::SevenDay>, RequestPacket<msg::SevenTargetAward>, RequestPacket<msg::SevenTaskAward>,
        RequestPacket<msg::SevenRechargeRecive>, RequestPacket<msg::FirstRecharge>, RequestPacket<msg::DialRecharge>,
        RequestPacket<msg::DialConsum>, RequestPacket<msg::TakeCDK>, CSBuyGoldPacket, RequestPacket<msg::MexpBox>,
        RequestPacket<msg::MexpBuy>, RequestPacket<msg::MexpRankingList>, RequestPacket<msg::MexpRankAward>,
        RequestPacket<msg::DiscountBuy>, RequestPacket<msg::DiscountRefresh>, RequestPacket<msg::VipDailyAward>,
        RequestPacket<msg::ReceiveMonth>, RequestPacket<msg::ReceiveForever>, RequestPacket<msg::BuyGrowFund>,
        RequestPacket<msg::FundReceive>>();
}

} // namespace velmora
