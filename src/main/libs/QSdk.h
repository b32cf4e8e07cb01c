#pragma once

#include "engine/base/Lifetime.h"
#include "platform/SdkAgent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// The SDK aggregator of partner builds. Every edition may call it: until `init` nothing happens, except that `exit`
/// asks the game's own question and the channel queries give fixed answers.
namespace velmora::QSdk {

using platform::AccountOperation;

enum class RoleReportType { Login = 1, LevelUp = 3 };

/// The lord as the reports describe him. Before a login the optional fields are absent.
struct Role {
    std::optional<int64_t> id;
    std::optional<std::string> name;
    std::optional<int> level;
    int64_t gold = 0;
    int vipLevel = 0;
    std::optional<int> country;
    std::optional<int64_t> creationTime;
    std::string serverId;
    std::optional<std::string> serverName;
    /// The name chosen at registration.
    std::optional<std::string> chosenName;
    std::string loginAddress;
    /// The index of the stage to be played next.
    std::optional<int> highestStage;
};

/// What the wrapper needs from the layers above it.
class Client {
public:
    virtual Role role() const = 0;
    /// Asks "是否退出游戏！".
    virtual void exitGame() = 0;
    virtual void endApp() = 0;
    virtual void returnToLogin() = 0;
    /// Swallows every touch while a payment runs.
    virtual void setBlocked(bool blocked) = 0;

protected:
    ~Client() = default;
};

void setClient(Client& client, engine::Lifetime lifetime);
/// For the other channel wrappers too. Throws before the main flow has set it.
Client& gameClient();

/// `onReady` runs once the aggregator has started, which may be never.
void init(engine::Lifetime owner, engine::Callback onReady);

/// The listener hears every successful login from now on, with the message that proves it to the login server.
void login(engine::Lifetime owner, std::function<void(const std::string& token)> listener);
void logout(engine::Lifetime owner, engine::Callback listener);
std::optional<std::string> getUserID();
void showToolBar(int place);
/// The channel's exit page, or the game's own question where there is none.
void exit();

std::string getChannelId();
std::string getChannelName();

/// Pays for a row of the recharge table. The listener hears of a success only.
void buy(int productId, engine::Lifetime owner, std::function<void(const std::string& orderId)> listener);

void submitLoginGameRole(RoleReportType type);
void setAccount(AccountOperation operation);

// Analytics

enum class PurchaseType { Gold = 0, Coin = 1 };

void startSession();
void onChargeRequest(const std::string& orderId, const std::string& productName, double price, int gold);
void onChargeSuccess(const std::string& orderId);
void onPurchase(PurchaseType type, const std::string& itemId, int count, int cost);

} // namespace velmora::QSdk
