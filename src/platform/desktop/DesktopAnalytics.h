/*
 * Turns each analytics call into an entry of the shared desktop script's record, with the
 * arguments as texts in the order they were passed. The class holds no state of its own and
 * records at once, so entries appear in the order of the calls. Entry names are literals made of
 * "analytics." and the method's name, so renaming a method doesn't change them. The statistics
 * plug-in of the desktop agent records under the same prefix, for example
 * "analytics.startSession".
 */
#pragma once

#include "platform/Analytics.h"
#include "platform/desktop/Script.h"

namespace velmora::platform {

/// Records its calls and sends nothing.
class DesktopAnalytics final : public Analytics {
public:
    void reportError(std::string_view category, std::string_view text) override {
        script().record("analytics.reportError", {std::string(category), std::string(text)});
    }
    void accountLogin(int32_t uid, std::string_view serverName) override {
        script().record("analytics.accountLogin", {std::to_string(uid), std::string(serverName)});
    }
    void accountLogout() override { script().record("analytics.accountLogout"); }
    void setGameServer(std::string_view serverName) override {
        script().record("analytics.setGameServer", {std::string(serverName)});
    }
    void onEvent(std::string_view name, std::string_view eventId,
                 const std::map<std::string, std::string>& values) override {
        // The name and id come first, then the values in the map's key order, whatever order they
        // were inserted in: event "shop" with id "7" and values {b:2, a:1} is recorded as "shop",
        // "7", "a=1", "b=2".
        std::vector<std::string> arguments{std::string(name), std::string(eventId)};
        for (const auto& [key, value] : values)
            arguments.push_back(key + "=" + value);
        script().record("analytics.onEvent", arguments);
    }
    void setAccountLevel(int level) override { script().record("analytics.setAccountLevel", {std::to_string(level)}); }
    void setCoinBalance(std::string_view coinType, int64_t amount) override {
        script().record("analytics.setCoinBalance", {std::string(coinType), std::to_string(amount)});
    }
    void coinSpent(std::string_view reason, std::string_view coinType, int64_t amount, int64_t left) override {
        // Spending 50 and keeping 950 gives "50" and then "950" at the end, after the reason and
        // the coin type.
        script().record("analytics.coinSpent",
                        {std::string(reason), std::string(coinType), std::to_string(amount), std::to_string(left)});
    }
    void itemBought(std::string_view itemId, std::string_view itemType, int count) override {
        script().record("analytics.itemBought", {std::string(itemId), std::string(itemType), std::to_string(count)});
    }
    void paymentMade(std::string_view orderId, std::string_view productId, double price, std::string_view currencyType,
                     std::string_view channel, int highestStage) override {
        // The price is formatted by fmt in its shortest exact form, so 0.99 is recorded as "0.99";
        // std::to_string would make it "0.990000".
        script().record("analytics.paymentMade",
                        {std::string(orderId), std::string(productId), fmt::format("{}", price),
                         std::string(currencyType), std::string(channel), std::to_string(highestStage)});
    }
    void stageBegun(int stage) override { script().record("analytics.stageBegun", {std::to_string(stage)}); }
    void stageCompleted(int stage) override { script().record("analytics.stageCompleted", {std::to_string(stage)}); }
    void stageFailed(int stage, std::string_view failurePoint) override {
        script().record("analytics.stageFailed", {std::to_string(stage), std::string(failurePoint)});
    }
};

} // namespace velmora::platform
