#pragma once

#include <functional>
#include <string>

/// The phone maker's login and payment SDK, through the app's Android helper class `MiSdk`.
namespace velmora::MiSdk {

/// The listener hears the result code and the order id, joined by ",".
void buyProduct(int money, const std::string& orderId, const std::string& userInfo, const std::string& bundle,
                std::function<void(const std::string& answer)> listener);

} // namespace velmora::MiSdk
