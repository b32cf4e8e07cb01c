#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/BroadcastRecord.h"
#include "protocol/messages/Social.h"

#include <deque>
#include <optional>

namespace velmora {

inline constexpr int MSGTEXT = 0;
inline constexpr int MSGVOICE = 1;
/// A message of type 11 + kind, from 12 to 14, invites to escort a convoy of that kind.
inline constexpr int FirstEscortMessageType = msg::ChatLine::FirstEscortType;
inline constexpr int ConvoyKinds = msg::ChatLine::ConvoyKinds;

/// One line of the chat.
struct TalkData {
    static TalkData of(const BroadcastRecord& record);

    int32_t uid = 0; ///< the sender
    std::string name;
    int vip = 0;
    int32_t headId = 0;
    int country = -1;
    int channel = gWorldChannel;
    int32_t magic = 0; ///< the country that the sender named
    std::string text;
    int32_t time = 0; ///< the length of a voice message, in milliseconds
    int msgType = MSGTEXT;
    int32_t siliaoId = 0; ///< the addressee of a private message
    int64_t stamp = 0;
    std::optional<BroadcastRecord> broadcast; ///< for a line that is drawn from a template
};

/// An invitation to escort: a type of 12 to 14 and a text that ends in "|" and a lord level.
bool isEscortInvitation(const TalkData& line);
/// The part of an invitation before its "|", which is shown.
std::string_view invitationText(const TalkData& line);
/// The inviter's level, which sets the reward; 0 for no invitation.
int invitationLevel(const TalkData& line);

/// The recent chat, a list for each tab, oldest first.
class TalkDataManager {
public:
    using Lines = std::deque<TalkData>;
    enum class Origin { Live, History };

    static constexpr size_t MaxLines = msg::ChatHistoryNotify::LinesKept;

    static TalkData CreateTalk(int32_t uid);
    void init() { *this = {}; }
    /// Files a line under every tab that shows it, unless its sender is blocked.
    void insertTalkData(const TalkData& line, Origin origin = Origin::Live);
    void removeTalkData(int32_t playerId);

    Lines _ZongHeList; ///< everything
    Lines _SystemList;
    Lines _WorldList;
    Lines _CountryList;
    Lines _SiliaoList; ///< private messages
};

inline TalkDataManager& GetTalkDataManager() {
    return engine::service<TalkDataManager>();
}

} // namespace velmora
