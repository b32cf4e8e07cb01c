#pragma once

#include <functional>
#include <optional>
#include <string>

/// The app's Android store-billing helper `IAPGoogle`.
namespace velmora::IAPGooglePlay {

/// The product ids that the store account owns and has not consumed.
void queryPurchased(std::function<void(const std::string& productIds)> listener);
/// The listener hears the new purchase's record and signature, or nothing when no purchase was made.
void purchaseItem(const std::string& sku, const std::string& payload,
                  std::function<void(const std::optional<std::string>& record, const std::string& signature)> listener);
/// The listener hears the consumed purchase's record and its signature, which is absent without the separator.
void consumeItem(const std::string& sku,
                 std::function<void(const std::string& record, const std::optional<std::string>& signature)> listener);

} // namespace velmora::IAPGooglePlay
