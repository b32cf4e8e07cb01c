/*
 * Declares the abstract interface through which the game reports errors, logins, events, coin
 * movements, payments and stage results. Every report returns nothing, so a caller can't learn
 * from it whether the report got through. Texts come as string views, so an implementation that
 * keeps or defers one must copy it before returning.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace velmora::platform {

/// The analytics SDK that collects failures and events from the field.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void reportError(std::string_view category, std::string_view text) = 0;

    virtual void accountLogin(int32_t uid, std::string_view serverName) = 0;
    virtual void accountLogout() = 0;
    virtual void setGameServer(std::string_view serverName) = 0;
    virtual void onEvent(std::string_view name, std::string_view eventId,
                         const std::map<std::string, std::string>& values) = 0;
    virtual void setAccountLevel(int level) = 0;

    /// The coin type of gold ingots.
    static constexpr std::string_view Gold = "1";
    // The coin is named by a type text such as `Gold`, which is "1"; amounts are 64-bit, wider
    // than the int used for levels and item counts.
    virtual void setCoinBalance(std::string_view coinType, int64_t amount) = 0;
    virtual void coinSpent(std::string_view reason, std::string_view coinType, int64_t amount, int64_t left) = 0;
    virtual void itemBought(std::string_view itemId, std::string_view itemType, int count) = 0;
    virtual void paymentMade(std::string_view orderId, std::string_view productId, double price,
                             std::string_view currencyType, std::string_view channel, int highestStage) = 0;

    virtual void stageBegun(int stage) = 0;
    virtual void stageCompleted(int stage) = 0;
    virtual void stageFailed(int stage, std::string_view failurePoint) = 0;
};

} // namespace velmora::platform
