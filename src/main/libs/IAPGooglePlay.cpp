/*
 * Passes the three billing operations to the native helper and splits its text answers into a
 * record and a signature.
 */
#include "main/libs/IAPGooglePlay.h"

#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::IAPGooglePlay {
namespace {

constexpr std::string_view ConsumeSeparator = "|||||";

// "rec|||||sig" gives "rec" and "sig"; "rec" alone has no signature, while "rec|||||" has an empty
// one.
std::pair<std::string, std::optional<std::string>> splitPurchase(const std::string& answer) {
    const size_t separator = answer.find(ConsumeSeparator);
    if (separator == answer.npos) return {answer, std::nullopt};
    return {answer.substr(0, separator), answer.substr(separator + ConsumeSeparator.size())};
}

} // namespace

void queryPurchased(std::function<void(const std::string& productIds)> listener) {
    platform::host().native->call("IAPGoogle.queryPurchased", {}, std::move(listener));
}

void purchaseItem(
    const std::string& sku, const std::string& payload,
    std::function<void(const std::optional<std::string>& record, const std::string& signature)> listener) {
    platform::host().native->call("IAPGoogle.purchaseItem", {sku, payload}, [listener](const std::string& answer) {
        // An empty answer means no purchase, which the listener gets as an absent record.
        if (answer.empty()) return listener(std::nullopt, "");
        auto [record, signature] = splitPurchase(answer);
        listener(record, signature.value_or(""));
    });
}

void consumeItem(const std::string& sku,
                 std::function<void(const std::string& record, const std::optional<std::string>& signature)> listener) {
    // Unlike in `purchaseItem`, an empty answer still arrives as a record, an empty one, and a
    // missing signature stays absent.
    platform::host().native->call("IAPGoogle.consumeItem", {sku}, [listener](const std::string& answer) {
        auto [record, signature] = splitPurchase(answer);
        listener(record, signature);
    });
}

} // namespace velmora::IAPGooglePlay
