#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The SDK aggregator of partner builds: an agent that hands out plug-ins. Their results arrive on the main thread.

namespace velmora::platform {

using SdkMap = std::map<std::string, std::string>;
/// Nothing, one text or a map of texts.
using SdkParam = std::variant<std::monostate, std::string, SdkMap>;

enum class UserAction {
    InitSucceeded = 0,
    LoginSucceeded = 2,
    ReturnToLogin = 7,
    LoggedOut = 20,
    ExitPage,
    GameExitPage
};
enum class PayResult { Succeeded = 0, Failed, NowPaying };
enum class AccountOperation { Register = 2, RoleLogin = 3 };

inline constexpr auto RegisteredAccountType = "1";
inline constexpr auto MaleGender = "0";

/// A plug-in whose optional functions are asked for and called by name.
class SdkPlugin {
public:
    virtual ~SdkPlugin() = default;

    virtual bool supports(std::string_view function) const = 0;
    virtual void call(std::string_view function, const SdkParam& parameter) = 0;
};

class UserPlugin : public SdkPlugin {
public:
    using Listener = std::function<void(UserAction action, const std::string& message)>;

    /// Replaces the listener, also from inside it; an empty one removes it.
    virtual void setActionListener(Listener listener) = 0;
    virtual void login() = 0;
    virtual std::string userId() const = 0;
};

class AnalyticsPlugin : public SdkPlugin {
public:
    virtual void startSession() = 0;
    virtual void stopSession() = 0;
};

/// Its functions are the events it can track.
class AdTrackingPlugin : public SdkPlugin {
public:
    virtual void onPay(const SdkMap& payment) = 0;
    virtual void onLogin(const SdkMap& role) = 0;
    virtual void onRegister(const std::string& accountId) = 0;
};

class PayPlugin {
public:
    using Listener = std::function<void(PayResult result)>;

    virtual ~PayPlugin() = default;

    virtual void setResultListener(Listener listener) = 0;
    virtual void payForProduct(const SdkMap& product) = 0;
    /// Of the last payment.
    virtual std::string orderId() const = 0;
};

class CustomPlugin {
public:
    using Listener = std::function<void(int code, const std::string& message)>;

    virtual ~CustomPlugin() = default;

    virtual void setResultListener(Listener listener) = 0;
};

/// The agent owns its plug-ins. A channel may lack any of them.
struct SdkPlugins {
    UserPlugin* user = nullptr;
    std::vector<PayPlugin*> payment;
    CustomPlugin* custom = nullptr;
    AnalyticsPlugin* analytics = nullptr;
    AdTrackingPlugin* adTracking = nullptr;
};

/// The partner's credentials. They are never shown or logged.
struct SdkSettings {
    std::string appKey;
    std::string appSecret;
    std::string privateKey;
    std::string oauthLoginServer;
};

class SdkAgent {
public:
    virtual ~SdkAgent() = default;

    virtual void init(const SdkSettings& settings) = 0;
    virtual void loadAllPlugins() = 0;
    virtual SdkPlugins plugins() = 0;
    virtual std::string channelId() const = 0;
    virtual void resetPayState() = 0;
};

} // namespace velmora::platform
