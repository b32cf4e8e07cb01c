#pragma once

#include <functional>
#include <string>

/// Payment through the phone maker's SDK, in its own channel.
namespace velmora::Iap {

inline constexpr auto Channel = "xiaomi";

/// Code "0" for paid and "1" for not paid; on another channel "1" at once, for nothing is paid there. A product
/// without a row or a price is not bought and never heard of.
using Listener = std::function<void(const std::string& code, const std::string& orderId, int iapId)>;
void buy(int iapId, Listener listener);

} // namespace velmora::Iap
