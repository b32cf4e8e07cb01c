#pragma once

#include "engine/base/Lifetime.h"

#include <functional>
#include <optional>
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

/// The listener hears "0" for paid and "1" for not paid, with the order id, the product and, after a store purchase,
/// the proof (`StorePurchaseInfo`). A product without a row, without its road's price or on an unknown pay type is
/// refused: nothing is paid and the listener never hears of it.
using PayListener = std::function<void(const std::string& code, const std::string& orderId, int iapId,
                                       const std::optional<std::string>& info)>;
void buy(int iapId, PayListener listener);

/// The SDK's payment bundle, or nothing for a purchase that is refused.
std::optional<std::string> payBundle(int iapId, const std::string& payType, const std::string& orderId,
                                     const std::string& payload, int& payKind);

/// The listener hears of a success only.
void login(LoginKind kind, engine::Lifetime owner, std::function<void(const ChannelLoginResult&)> listener);

/// The SDK's session in the answer, which the login server checks; empty when there is none.
std::string sessionOf(const ChannelLoginResult& user);

} // namespace velmora::TovrelSdk
