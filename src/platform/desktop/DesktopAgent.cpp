/*
 * Plays the SDK aggregator on a desktop: plug-in calls are written to the shared script's record,
 * and the script's settings decide how logins, payments and support queries turn out. User and
 * payment results never reach a listener inside the call that caused them; they are queued on the
 * scheduler for the next frame. `init` creates the payment plug-ins, so it has to run before
 * `plugins` for the caller to receive them. The agent owns all plug-ins and hands out bare
 * pointers.
 */
#include "platform/desktop/DesktopAgent.h"

#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "platform/desktop/DesktopStores.h"
#include "platform/desktop/Script.h"

#include <fmt/format.h>
#include <list>

namespace velmora::platform {
namespace {

// Flattens a parameter for the record: nothing gives an empty list, a text gives one entry, and a
// map gives "key=value" entries in key order, so {b:2, a:1} becomes "a=1", "b=2".
std::vector<std::string> describe(const SdkParam& parameter) {
    std::vector<std::string> arguments;
    if (const auto* text = std::get_if<std::string>(&parameter)) arguments.push_back(*text);
    if (const auto* map = std::get_if<SdkMap>(&parameter))
        for (const auto& [key, value] : *map)
            arguments.push_back(key + "=" + value);
    return arguments;
}

// Supplies the two by-name functions for whichever plug-in interface it is given as base, leaving
// that interface's other functions to the derived class.
template <class Plugin>
class Recording : public Plugin {
public:
    explicit Recording(std::string_view name) : _name(name) {}

    bool supports(std::string_view function) const override {
        // Every function counts as supported unless the script lists it, and the list is consulted
        // on each query, so a change to it takes effect at once.
        return !script().unsupportedFunctions.contains(function);
    }
    void call(std::string_view function, const SdkParam& parameter) override {
        script().record(fmt::format("{}.{}", _name, function), describe(parameter));
    }

private:
    // A view, not a copy: the name must outlive the plug-in, which the string literals passed by
    // the derived classes do.
    std::string_view _name;
};

class User final : public Recording<UserPlugin> {
public:
    User() : Recording("user") {}

    void setActionListener(Listener listener) override { _listener = std::move(listener); }
    std::string userId() const override { return script().sdkUserId; }

    void login() override {
        // Goes through `call` so that the record gets "user.login"; the success follows a frame
        // later, with "token-7" as its message for the user id "7".
        call("login", {});
        raise(UserAction::LoginSucceeded, "token-" + userId());
    }

    void call(std::string_view function, const SdkParam& parameter) override {
        // The qualified name picks the base version; an unqualified call would come back here
        // without end.
        Recording::call(function, parameter);
        if (function == "logout") raise(UserAction::LoggedOut, {});
        if (function == "exit") raise(UserAction::ExitPage, "onNo3rdExiterProvide");
    }

    void raise(UserAction action, const std::string& message) {
        // The listener is looked up when the frame comes, not now, so one set after this call but
        // before delivery still gets the action, and a removed one gets nothing.
        engine::scheduler().nextFrame(_scope, [this, action, message] {
            // A copy, because a listener may replace itself.
            if (const auto listener = _listener) listener(action, message);
        });
    }

private:
    Listener _listener;
    engine::Scope _scope;
};

class Payment final : public PayPlugin {
public:
    explicit Payment(PayResult result) : _result(result) {}

    void setResultListener(Listener listener) override { _listener = std::move(listener); }
    std::string orderId() const override { return _orderId; }

    void payForProduct(const SdkMap& product) override {
        script().record("payment.payForProduct", describe(product));
        // Set before any answer, so `orderId` already works when the listener runs. The counter
        // keeps two payments at the same clock reading apart, ending in "-1" and "-2".
        _orderId = fmt::format("order-{}-{}", engine::wallClock().now(), ++_payments);
        // With the development server at hand, a payment made is paid at its store, whose order the credit names.
        if (_result != PayResult::Succeeded || !script().askStore) return answer(_result);
        if (script().payment != Script::Payment::Made) return answer(PayResult::Failed);
        // A key missing from the product yields an empty text instead of an exception.
        const auto field = [&](const char* key) {
            const auto found = product.find(key);
            return found == product.end() ? std::string() : found->second;
        };
        payAggregatorOrder(field("Role_Id"), field("Product_Id"), [this](const std::string& orderId) {
            // The store's order replaces the made-up one before the answer is queued. An empty id
            // means failure and leaves `orderId` empty too.
            _orderId = orderId;
            answer(orderId.empty() ? PayResult::Failed : PayResult::Succeeded);
        });
    }

private:
    void answer(PayResult result) {
        engine::scheduler().nextFrame(_scope, [this, result] {
            if (const auto listener = _listener) listener(result);
        });
    }

    PayResult _result;
    Listener _listener;
    std::string _orderId;
    int _payments = 0;
    engine::Scope _scope;
};

struct Custom final : CustomPlugin {
    void setResultListener(Listener newListener) override { listener = std::move(newListener); }

    Listener listener;
};

struct Statistics final : Recording<AnalyticsPlugin> {
    Statistics() : Recording("analytics") {}

    void startSession() override { call("startSession", {}); }
    void stopSession() override { call("stopSession", {}); }
};

struct AdTracking final : Recording<AdTrackingPlugin> {
    AdTracking() : Recording("ads") {}

    void onPay(const SdkMap& payment) override { call("onPay", payment); }
    void onLogin(const SdkMap& role) override { call("onLogin", role); }
    void onRegister(const std::string& accountId) override { call("onRegister", accountId); }
};

} // namespace

struct DesktopAgent::Plugins {
    User user;
    // A list, because its elements stay where they are as more are added, which keeps the pointers
    // given out by `plugins` valid.
    std::list<Payment> payment;
    Custom custom;
    Statistics analytics;
    AdTracking adTracking;
};

DesktopAgent::DesktopAgent() : _plugins(std::make_unique<Plugins>()) {}

// Defined here, where `Plugins` is complete; the header only declares it, and the unique_ptr can't
// delete an incomplete type.
DesktopAgent::~DesktopAgent() = default;

void DesktopAgent::init(const SdkSettings&) {
    script().record("agent.init");
    // One payment plug-in for each scripted result, in that order. A second `init` would add a
    // further set to the existing ones.
    for (const auto result : script().payResults)
        _plugins->payment.emplace_back(result);
    raiseUserAction(UserAction::InitSucceeded);
}

void DesktopAgent::loadAllPlugins() {
    script().record("agent.loadAllPlugins");
}

SdkPlugins DesktopAgent::plugins() {
    // The payment list is a snapshot: plug-ins added by a later `init` are missing from a copy
    // taken earlier.
    SdkPlugins plugins{&_plugins->user, {}, &_plugins->custom, &_plugins->analytics, &_plugins->adTracking};
    for (auto& payment : _plugins->payment)
        plugins.payment.push_back(&payment);
    return plugins;
}

std::string DesktopAgent::channelId() const {
    return script().sdkChannelId;
}

void DesktopAgent::resetPayState() {
    script().record("agent.resetPayState");
}

void DesktopAgent::raiseUserAction(UserAction action, const std::string& message) {
    _plugins->user.raise(action, message);
}

} // namespace velmora::platform
