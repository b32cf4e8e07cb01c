#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <string>

namespace velmora {

struct Credentials {
    std::string account; ///< as typed, without the server's suffix
    std::string password;
    std::string auth; ///< a channel SDK's token; empty with a typed password
};

/// The settings that the last successful login stored, both as text. Its password is in the credential store.
inline constexpr std::string_view UsernameSetting = "username";
inline constexpr std::string_view ServerSetting = "server";

/// Whether to show the lost-connection dialog when the login connection needed more than one try.
enum class OnRetry { StaySilent, Tell };

/// Logs in at `NetSystem::loginAddress` to the server `gServerid`, and then to its game server. That ends in
/// `GameEvent_UILogin_Succeed`, a tip, the registration screen or the lost-connection dialog.
void SendLoginMsg(Credentials credentials, OnRetry onRetry = OnRetry::StaySilent);

/// Registers the lord `g_PlayerName` of the country `g_CountryID`, and logs in when that succeeds.
void SendRegisterMsg(Credentials credentials, engine::Lifetime owner, std::function<void(int32_t result)> callback);

} // namespace velmora
