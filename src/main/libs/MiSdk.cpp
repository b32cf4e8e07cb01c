/*
 * Hands a purchase to the native helper as four strings, the amount in decimal digits, and lets
 * the bridge answer the listener directly.
 */
#include "main/libs/MiSdk.h"

#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::MiSdk {

void buyProduct(int money, const std::string& orderId, const std::string& userInfo, const std::string& bundle,
                std::function<void(const std::string& answer)> listener) {
    platform::host().native->call("MiSdk.buyProduct", {std::to_string(money), orderId, userInfo, bundle},
                                  std::move(listener));
}

} // namespace velmora::MiSdk
