#pragma once

#include "protocol/messages/Rewards.h"

#include <array>
#include <string>
#include <string_view>

// Chat, broadcasts, the blacklist and mail.

namespace velmora::msg {

struct ChatLine {
    /// The channels, as a line and a request name them.
    static constexpr uint8_t WorldChannel = 0, CountryChannel = 1, PrivateChannel = 2, SystemChannel = 3;
    /// A private line of type `FirstEscortType` + kind, from 12 to 14, invites to escort a convoy of that kind.
    static constexpr int FirstEscortType = 11;
    static constexpr int ConvoyKinds = 3;
    /// The carts of the convoy kinds, as an invitation names them between "【" and "】".
    static constexpr std::array<std::string_view, ConvoyKinds> CartNames{"粮草车", "兵器车", "珍宝车"};
    /// Ends the shown part of an invitation; the inviter's level follows it.
    static constexpr char LevelMark = '|';

    /// An invitation's text from its words, each already in the edition's language. Each "@" switches the
    /// colour: "player @name@ invites you @to escort the cart@", then the mark and the inviter's level.
    static std::string escortInvitation(std::string_view player, std::string_view name, std::string_view invites,
                                        std::string_view escort, std::string_view cart, int level) {
        const std::string_view at = "@";
        std::string text;
        for (const std::string_view part : {player, at, name, at, invites, at, escort, cart, at})
            text += part;
        return text + LevelMark + std::to_string(level);
    }

    int32_t uid = 0;
    std::string name;
    uint8_t vip = 0;
    int32_t headId = 0;
    uint8_t country = 0;
    uint8_t channel = 0;
    int32_t magic = 0; ///< the country that the sender named
    std::string text;
    int32_t time = 0; ///< the length of a voice message, in milliseconds
    uint8_t msgType = 0;
    int32_t siliaoId = 0; ///< the addressee of a private message
    int32_t stamp = 0;
    void fields(auto& io) { io(uid, name, vip, headId, country, channel, magic, text, time, msgType, siliaoId, stamp); }
};

struct ChatNotify : ChatLine {
    static constexpr auto id = PacketDefine_ChatNotify;
};

struct ChatHistoryNotify {
    static constexpr auto id = PacketDefine_ChatHistoryNotify;
    /// Each channel keeps its last lines, this many.
    static constexpr size_t LinesKept = 50;
    std::vector<ChatLine> lines;
    void fields(auto& io) { io(counted<int32_t>(lines)); }
};

/// A broadcast: a template, the lord it names, and the numbers that fill its markers.
struct SystemMessageNotify {
    static constexpr auto id = PacketDefine_SystemMessageNotify;
    uint8_t templateId = 0;
    int32_t uid = 0;
    std::string name;
    uint8_t vip = 0;
    int32_t headId = 0;
    uint8_t country = 0;
    std::vector<int32_t> values;
    void fields(auto& io) { io(templateId, uid, name, vip, headId, country, counted<int32_t>(values)); }
};

struct BlackListNotify {
    static constexpr auto id = PacketDefine_BlackListNotify;
    std::vector<int32_t> playerIds;
    void fields(auto& io) { io(counted<int32_t>(playerIds)); }
};

/// A line that the player says. The server fills in who says it.
struct ChatSend {
    static constexpr auto id = PacketDefine_Char_Send;
    /// A lord speaks from this level on.
    static constexpr int LowestLevel = 10;
    /// The refusals of a line that would show nothing, or a letter that no font of the game draws.
    static constexpr int32_t BlankLine = 256;
    static constexpr int32_t UndrawnLetter = 257;
    struct Request {
        uint8_t channel = 0;
        int32_t magic = 0; ///< the sender's country
        std::string text;
        int32_t time = 0;
        uint8_t msgType = 0;
        int32_t target = 0; ///< the addressee of a private line
        void fields(auto& io) { io(channel, magic, text, time, msgType, target); }
    };
    using Reply = ResultOnly;
};

/// A lord as the friend lists show him. Candidates, who are on no list, come without the last three fields.
struct FriendCandidate {
    /// A lord is offered as a friend, and a search gives him an add button, from this level on.
    static constexpr int LowestLevel = 10;
    int32_t id = 0;
    std::string name;
    uint8_t vip = 0;
    int16_t level = 0;
    uint8_t side = 0;
    int32_t headid = 0; ///< a hero whose portrait stands for him; 0 or less for none
    void fields(auto& io) { io(id, name, vip, level, side, headid); }
};

struct FriendEntry : FriendCandidate {
    uint8_t black = 0; ///< 0 for a friend, else blocked
    uint8_t online = 0;
    int32_t times = 0;
    void fields(auto& io) {
        FriendCandidate::fields(io);
        io(black, online, times);
    }
};

struct FriendList {
    static constexpr auto id = FriendList_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        std::vector<FriendEntry> entries;
        void fields(auto& io) { io(result, counted<int32_t>(entries)); }
    };
};

struct FriendRefresh {
    static constexpr auto id = FriendRefresh_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        std::vector<FriendCandidate> candidates;
        void fields(auto& io) { io(result, counted<int32_t>(candidates)); }
    };
};

/// Finds a lord by id, or by his exact name when the id is 0.
struct FriendSearch {
    static constexpr auto id = FriendSearch_Send;
    struct Request {
        int32_t playerId = 0;
        std::string name;
        void fields(auto& io) { io(playerId, name); }
    };
    struct Reply {
        int32_t result = 0;
        FriendCandidate found;
        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(found);
        }
    };
};

struct DelFriend {
    static constexpr auto id = DelFriend_Send;
    struct Request {
        int32_t playerId = 0;
        void fields(auto& io) { io(playerId); }
    };
    using Reply = ResultOnly;
};

struct AddFriend {
    static constexpr auto id = AddFriend_Send;
    static constexpr size_t MostFriends = 50;
    struct Request {
        int32_t playerId = 0;
        void fields(auto& io) { io(playerId); }
    };
    using Reply = ResultOnly;
};

struct SetBlack {
    static constexpr auto id = SetBlack_Send;
    struct Request {
        int32_t playerId = 0;
        uint8_t block = 0; ///< 1 blocks, 0 unblocks
        void fields(auto& io) { io(playerId, block); }
    };
    using Reply = ResultOnly;
};

/// Accepts a call, made in the chat, to escort a convoy.
struct ResponseProtect {
    static constexpr auto id = ResponseProtect_Send;
    static constexpr int32_t NoEscortsLeft = 262;
    struct Request {
        int32_t requesterId = 0;
        uint8_t kind = 0; ///< of the convoy, 0 to 2
        void fields(auto& io) { io(requesterId, kind); }
    };
    using Reply = ResultOnly;
};

struct AddMailNotify {
    static constexpr auto id = PacketDefine_AddMailNotify;
    struct Mail {
        double mailId = 0;
        std::string title;
        std::string desc;
        int32_t time = 0;
        uint8_t read = 0;
        std::vector<ItemEntry> awards;
        void fields(auto& io) { io(mailId, title, desc, time, read, counted<int32_t>(awards)); }
    };
    std::vector<Mail> mails;
    void fields(auto& io) { io(counted<int32_t>(mails)); }
};

struct NewMailNotify : Empty {
    static constexpr auto id = PacketDefine_NewMailNotify;
};

/// Asked before the mailbox opens.
struct MailFetch {
    static constexpr auto id = PacketDefine_MailFetch_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

struct MailSetRead {
    static constexpr auto id = PacketDefine_MailSetRead_Send;
    struct Request {
        double mailId = 0;
        void fields(auto& io) { io(mailId); }
    };
    using Reply = ResultOnly;
};

/// Grants a mail's attachments and deletes it.
struct MailTake {
    static constexpr auto id = PacketDefine_MailTake_Send;
    struct Request {
        double mailId = 0;
        void fields(auto& io) { io(mailId); }
    };
    using Reply = ResultOnly;
};

} // namespace velmora::msg
