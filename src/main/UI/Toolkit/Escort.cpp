/*
 * An invitation's message type gives the kind of convoy and its text gives the level; together
 * they select the reward named in the question. Banner and dialog ask the same question, and a yes
 * in either leads to `ShowGlobalFormation`. That asks for a team, sends the team and its use as
 * escort, and answers the requester only once the server has accepted that use.
 */
#include "main/UI/Toolkit/Escort.h"

#include "main/Config/DataConstDefine.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Toolkit/Teams.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Social.h"
#include "protocol/messages/War.h"

namespace velmora {

namespace {

/// From 1.
int rewardIndexOf(int msgType) {
    // The first escort type gives 1, the next 2. Tables and messages count from 0, so their users
    // subtract 1 again.
    return msgType - FirstEscortMessageType;
}

class EscortBanner : public View {
public:
    EscortBanner(const TalkData& invitation, std::string_view description, int level) : View("protect.csb") {
        constexpr float Seconds = 10;
        setAnchor(engine::anchor::Top);
        // Placed by the window's size, so the banner stays at the middle of the top edge when the
        // window changes.
        followWindow(*this, [this](Size window) { setPosition({window.width / 2, window.height}); });
        addMarkedText(bind<RichText>("_des"), description);
        after(Seconds, [this] { remove(); });

        const std::string question =
            _T(description) + _T("\n护送奖励:") + getRunReward(rewardIndexOf(invitation.msgType), EscortShare, level);
        // The dialog still works when the banner has gone.
        const Callback accept = [banner = Handle<>(*this), invitation] {
            // Everything needed is captured by value, as the answer may come after the banner's
            // ten seconds are over.
            ShowGlobalFormation(invitation.uid, invitation.msgType);
            banner.remove();
        };
        onTap("_response", [question, accept] { showConfirm(question, accept); });
    }
};

} // namespace

void createProtect(const TalkData& invitation) {
    if (const int level = invitationLevel(invitation))
        engine::director().scene().add<EscortBanner>(invitation, invitationText(invitation), level);
}

void showEscortDialog(const TalkData& invitation) {
    const int level = invitationLevel(invitation);
    // Level 0 marks an invitation that cannot be read, and must not reach the reward tables.
    if (level == 0) return;
    const std::string description(invitationText(invitation));
    const std::string question =
        _T(description) + _T("\n护送奖励:") + getRunReward(rewardIndexOf(invitation.msgType), EscortShare, level);
    showConfirm(question, [invitation] { ShowGlobalFormation(invitation.uid, invitation.msgType); });
}

std::string getRunReward(int rewardIndex, double factor, int level) {
    constexpr int FirstBundle = FirstConvoyBundle;
    // Each amount is rounded down by itself: a factor of 0.5 turns 25 into 12, and a single item
    // into 0.
    const auto share = [factor](int amount) { return int(std::floor(amount * factor)); };
    std::string text =
        formatText("铜钱x%d", share(tables()._convoyGoldDataManager.at(level).typenum.at(rewardIndex - 1)));
    const auto items = tables().rewardItems(FirstBundle + rewardIndex - 1);
    // At most `RunItemsPaid` items of the bundle are named. The `min` is needed because `first`
    // may not ask for more than the span holds.
    for (const ItemAmount item : std::span(items).first(std::min(items.size(), RunItemsPaid)))
        text += fmt::format(" {}x {}", _T(tables()._PropDataManager.at(item.id).name), share(item.count));
    return text;
}

void ShowGlobalFormation(int32_t requesterId, int msgType) {
    // Built before the team is chosen, so that the later callbacks carry the answer with them by
    // value.
    const msg::ResponseProtect::Request answer{requesterId, uint8_t(rewardIndexOf(msgType) - 1)};
    drawTeam(TeamPurpose::Convoy, [answer](std::optional<int> team) {
        // No team means that the choice was given up: nothing is sent, and the requester gets no
        // answer from here.
        if (!team) return;
        // Teams are numbered from 1 in the choice and from 0 in the messages: team 1 is sent as 0.
        const auto index = uint8_t(*team - 1);
        _sendMsg<msg::MapTeam>({index});
        _sendMsg<msg::FormationUse>({FormationUseKind::Escort, index}, engine::director().scene(),
                                    onSuccess([answer] { SendMsg<msg::ResponseProtect>(answer); }));
    });
}

} // namespace velmora
