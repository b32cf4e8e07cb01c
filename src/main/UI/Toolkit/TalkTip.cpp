/*
 * Builds the small menu beside a chat line and carries out what is tapped. A tap first takes the
 * menu away, then hands a copy of the line to one of three actions: opening the private chat, or
 * sending a friend or block request whose effects wait for a successful reply.
 */
#include "main/UI/Toolkit/TalkTip.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "protocol/messages/Social.h"

namespace velmora {

namespace {

void talkInPrivate(TalkData partner) {
    constexpr int PrivateTab = 16;
    partner.channel = gSiliaoChannel;
    // The event goes out after the chat screen has opened, so that the screen is there to receive
    // the partner.
    if (OpenUI(UIType_TalkUI, {.tab = PrivateTab})) DispatchEvent(GameEvent_PrivateTalkChosen, partner);
}

// The replies outlive the tip, so they belong to the scene.

void befriend(const TalkData& sender) {
    SendMsg<msg::AddFriend>({sender.uid}, engine::director().scene(), onSuccess([name = sender.name] {
                                CreateTipAction(formatText("你已经添加%s为好友", name));
                            }));
}

void block(const TalkData& sender) {
    SendMsg<msg::SetBlack>({sender.uid, 1}, engine::director().scene(), onSuccess([uid = sender.uid] {
                               // The block list and the chat model change before the event,
                               // because views that redraw on it read the new state.
                               GetPlayer()._blackList.push_back(uid);
                               GetTalkDataManager().removeTalkData(uid);
                               DispatchEvent(GameEvent_BlockListChanged);
                           }));
}

} // namespace

void showTalkTip(const Node& target, const TalkData& message) {
    constexpr Vec2 FromCorner{-60, 85};
    auto tip = engine::make<View>("UITalkTip.csb");
    const auto offer = [&](std::string_view button, std::function<void(const TalkData&)> action) {
        tip->onTap(button, [&tip = *tip, action, message] {
            tip.parent()->remove();
            action(message);
        });
    };
    offer("_siliaoButton", talkInPrivate);
    offer("_friendButton", befriend);
    offer("_pingbiButton", block);

    const Vec2 topLeft = target.toWorld({target.size().width, target.size().height}) + FromCorner;
    const Vec2 half = tip->size().center();
    // Half the size leads from the tip's top left corner to its centre, with y growing upwards: a
    // tip of 200 x 100 moves 100 right and 50 down.
    addPassingTip(std::move(tip), topLeft + Vec2{half.x, -half.y});
}

} // namespace velmora
