/*
 * Files chat lines, system messages, blacklists and mail from the server into the models, and
 * shows tips for social requests that fail. A live line goes through talkOf into TalkData, then
 * through fileAndAnnounce into the talk manager and out to the views. A system message takes the
 * same path after it has been queued for the broadcast bar. Models are written before the matching
 * event goes out, so a listener that reads them finds the new entry.
 */
#include "engine/base/Clock.h"
#include "main/GameEvent/NetEvents.h"
#include "main/NetSystem/ItemEntries.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MailDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/TalkDataManager.h"
#include "protocol/messages/Social.h"

namespace velmora {
namespace {

TalkData talkOf(const msg::ChatLine& line) {
    return {.uid = line.uid,
            .name = line.name,
            .vip = line.vip,
            .headId = line.headId,
            .country = line.country,
            .channel = line.channel,
            .magic = line.magic,
            .text = line.text,
            .time = line.time,
            .msgType = line.msgType,
            .siliaoId = line.siliaoId,
            .stamp = line.stamp,
            .broadcast = std::nullopt};
}

// Shared by live chat and system messages. The line is stored first, because a view that redraws
// on either event may read the talk manager rather than the line it is handed.
void fileAndAnnounce(const TalkData& line) {
    GetTalkDataManager().insertTalkData(line);
    DispatchEvent(GameEvent_UITalkUpdate_Succeed, line);
    DispatchEvent(GameEvent_TalkChange, line);
}

class SCChatHistoryNotify : public PushPacket<msg::ChatHistoryNotify> {
    void Execute(const Push& push) override {
        // The push is const, so the sort works on a copy.
        auto lines = push.lines;
        // Lines are stored oldest first; lines with equal stamps keep the order in which the
        // server sent them.
        std::ranges::stable_sort(lines, {}, &msg::ChatLine::stamp);
        // Marked as history and stored without an event, so old lines do not reach listeners as if
        // they had just been said.
        for (const msg::ChatLine& line : lines)
            GetTalkDataManager().insertTalkData(talkOf(line), TalkDataManager::Origin::History);
    }
};

class SCChatNotifyPacket : public PushPacket<msg::ChatNotify> {
    void Execute(const Push& push) override { fileAndAnnounce(talkOf(push)); }
};

class SCSystemMessageNotifypacket : public PushPacket<msg::SystemMessageNotify> {
    void Execute(const Push& push) override {
        // The text stays empty: the record carries the template's id and the values for it. The
        // time is this device's clock on arrival.
        const BroadcastRecord record{.guid = push.templateId,
                                     .uid = push.uid,
                                     .name = push.name,
                                     .vip = push.vip,
                                     .id = push.headId,
                                     .country = push.country,
                                     .text = {},
                                     .stamp = engine::wallClock().now(),
                                     .ids = push.values};
        GetGlobalData()._BroadData.push_back(record);
        DispatchEvent(GameEvent_BroadcastQueued);
        fileAndAnnounce(TalkData::of(record));
        DispatchEvent(GameEvent_SystemMessage, record);
    }
};

class SCBlackListNotifyPacket : public PushPacket<msg::BlackListNotify> {
    void Execute(const Push& push) override {
        // A push adds its ids to those already held; it does not replace the list.
        std::ranges::copy(push.playerIds, std::back_inserter(GetPlayer()._blackList));
    }
};

class SCAddMailNotifyPacket : public PushPacket<msg::AddMailNotify> {
    void Execute(const Push& push) override {
        // The batch is built whole and handed over in one call, so views are told once, however
        // many mails came.
        std::vector<MailRecord> mails;
        for (const Push::Mail& mail : push.mails)
            mails.push_back({mail.mailId, mail.title, mail.desc, mail.time, mail.read != 0, amountsOf(mail.awards)});
        writeMailData().addMails(std::move(mails));
        DispatchEvent(GameEvent_AddMailNotify);
    }
};

class SCNewMailNotifyPacket : public PushPacket<msg::NewMailNotify> {
    void Execute(const Push&) override {
        writeMailData().noteNewMail();
        DispatchEvent(GameEvent_MyselfInfoChange);
    }
};

class CSResponseProtect : public RequestPacket<msg::ResponseProtect> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == PacketState::Success) return;
        // NoEscortsLeft has a tip of its own; any other failure is shown as an escort that has
        // expired.
        const bool noneLeft = reply.result == msg::ResponseProtect::NoEscortsLeft;
        DispatchEvent(GameEvent_NetTip, std::string(noneLeft ? "护送次数不够" : "护镖已过期"));
    }
};

// Replies that change no model.
using CSChatPacket = RequestPacket<msg::ChatSend>;
using CSAddFriend = RequestPacket<msg::AddFriend>;
using CSDelFriend = RequestPacket<msg::DelFriend>;
using CSFriendList = RequestPacket<msg::FriendList>;
using CSFriendRefresh = RequestPacket<msg::FriendRefresh>;
using CSSetBlack = RequestPacket<msg::SetBlack>;
using CSMailFetchPacket = RequestPacket<msg::MailFetch>;
using CSMailSetReadPacket = RequestPacket<msg::MailSetRead>;

class CSFriendSearch : public RequestPacket<msg::FriendSearch> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result != PacketState::Success) DispatchEvent(GameEvent_NetTip, std::string("玩家不存在！"));
    }
};

class CSMailTakePacket : public RequestPacket<msg::MailTake> {
    void Execute(const Request& request, const Reply& reply) override {
        // The mail to remove is known from the request. After a failed take it stays in the model
        // and can be tried again.
        if (reply.result == PacketState::Success) writeMailData().removeMail(request.mailId);
    }
};

} // namespace

void registerSocialPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCChatHistoryNotify, SCChatNotifyPacket, SCSystemMessageNotifypacket,
                              SCBlackListNotifyPacket, SCAddMailNotifyPacket, SCNewMailNotifyPacket>();
    packets.RegisterMsgPacket<CSAddFriend, CSSetBlack, CSResponseProtect, CSChatPacket, CSDelFriend, CSFriendList,
                              CSFriendRefresh, CSFriendSearch>();
    packets.RegisterMsgPacket<CSMailFetchPacket, CSMailSetReadPacket, CSMailTakePacket>();
}

} // namespace velmora
