#pragma once

#include <functional>
#include <optional>
#include <string>

/// One purchase at the Android store, from a product id to the store's purchase record and signature.
namespace velmora::GooglePay {

/// Android only. The listener hears a paid purchase once, before it is consumed, so that the proof can be kept
/// first; a purchase of the same product that was paid and never consumed is delivered instead of buying again.
void pay(
    const std::string& sku, const std::string& payload,
    std::function<void(const std::string& record, const std::optional<std::string>& signature, const std::string& sku)>
        listener);

} // namespace velmora::GooglePay
