#pragma once

#include "engine/base/Lifetime.h"

#include <functional>
#include <string>

/// The publisher's own SDK.
namespace velmora::TovrelSdk {

enum class LoginKind { Account = 1, Social = 2 };

struct ChannelLoginResult {
    std::string channelId;
    std::string channelUserId;
    /// The SDK's answer as JSON text, which proves the login to our server.
    std::string org;
};

/// The listener hears of a success only.
void login(LoginKind kind, engine::Lifetime owner, std::function<void(const ChannelLoginResult&)> listener);

} // namespace velmora::TovrelSdk
