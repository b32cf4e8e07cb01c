#pragma once

#include "protocol/ArmyId.h"
#include "protocol/Message.h"

namespace velmora::msg {

struct Address {
    std::string host;
    uint16_t port = 0;

    void fields(auto& io) { io(host, port); }
};

/// An account as the servers know it: "abc" on server 12 is "abc.s12".
inline std::string accountOnServer(std::string_view name, int32_t serverId) {
    return fmt::format("{}.s{}", name, serverId);
}

/// The name without that suffix; empty when it has none.
inline std::string withoutServer(const std::string& account) {
    const size_t suffix = account.rfind(".s");
    if (suffix == account.npos) return {};
    const std::string server = account.substr(suffix + 2);
    return !server.empty() && server.find_first_not_of("0123456789") == server.npos ? account.substr(0, suffix) : "";
}

/// Checks the account. Sent on the login connection.
struct Login {
    static constexpr auto id = PacketDefine_Login_Send;

    struct Request {
        std::string account; ///< the name, ".s" and the server id
        std::string password;
        std::string auth; ///< a channel SDK's sign-in token; empty with a typed password

        void fields(auto& io) { io(account, password, auth); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t uid = 0;
        double sessionKey = 0;
        Address game;

        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(uid, sessionKey, game);
        }
    };
};

/// Creates an account and its lord. Sent on the login connection.
struct Register {
    static constexpr auto id = PacketDefine_Register_Send;
    /// In place of a country: the server picks one.
    static constexpr uint8_t AnyCountry = 3;
    /// A lord's name is of eight letters and 24 bytes at most.
    static constexpr size_t MaxLordNameLetters = 8, MaxLordNameBytes = 24;

    struct Request {
        std::string account;
        std::string password;
        int32_t platform = 0;
        std::string lordName;
        uint8_t country = 0;
        std::string channelId;
        std::string channelName;
        std::string deviceId;
        std::string deviceName;

        void fields(auto& io) {
            io(account, password, platform, lordName, country, channelId, channelName, deviceId, deviceName);
        }
    };
    using Reply = ResultOnly;
};

/// Enters the game server with the key that the login server handed out.
struct ClientLogin {
    static constexpr auto id = PacketDefine_Client_Login_Send;

    struct Request {
        int32_t uid = 0;
        double sessionKey = 0;

        void fields(auto& io) { io(uid, sessionKey); }
    };
    struct Reply {
        int32_t result = 0;
        std::string lordName;
        uint8_t country = 0;
        Address map;
        int32_t createdAt = 0;

        void fields(auto& io) { io(result, lordName, within(country, 0, 2), map, createdAt); }
    };
};

/// Attaches one team to the map server; the only request of that team's map connection.
struct MapLogin {
    static constexpr auto id = PacketDefine_MapLogin_Send;

    struct Request {
        ArmyId army;
        double sessionKey = 0;

        void fields(auto& io) { io(army, sessionKey); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t city = 0;

        void fields(auto& io) { io(result, city); }
    };
};

/// Tells the game server which team the next requests are about.
struct MapTeam {
    static constexpr auto id = PacketDefine_MapTeam_Send;

    struct Request {
        int32_t team = 0;

        void fields(auto& io) { io(within(team, 0, TeamCount - 1)); }
    };
    using Reply = ResultOnly;
};

struct HeartBeat {
    static constexpr auto id = PacketDefine_HeartBeat_Send;

    using Request = Empty;
    using Reply = ResultOnly;
};

/// Holds its id; nothing sends it.
struct Gate {
    static constexpr auto id = PacketDefine_Gate_Send;

    using Request = Empty;
    using Reply = ResultOnly;
};

/// The account has logged in on another device.
struct KickNotify {
    static constexpr auto id = PacketDefine_KickNotify;

    uint8_t count = 0;

    void fields(auto& io) { io(count); }
};

} // namespace velmora::msg
