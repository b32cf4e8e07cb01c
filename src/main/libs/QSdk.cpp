/*
 * Connects the game to the channel SDK and its user, payment, analytics, ad-tracking and custom
 * plug-ins. `init` starts the agent and keeps its plug-ins in the shared state, and later
 * operations do little or nothing when the plug-in they need is absent. Role data and the game's
 * reactions come from the client given to `setClient`, which has to be alive whenever they are
 * needed. Login, logout and start-up take turns with the user plug-in's one action listener, so
 * each replaces the one before.
 */
#include "main/libs/QSdk.h"

#include "app/config/Configuration.h"
#include "engine/base/Clock.h"
#include "engine/base/Signal.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::QSdk {
namespace {

using fmt::to_string;
using platform::PayResult;
using platform::SdkMap;
using platform::UserAction;

constexpr auto UnknownName = "未知";

// Different ids may share a name, so a name does not lead back to one id.
constexpr std::pair<std::string_view, std::string_view> ChannelNames[] = {
    {"800007", "墨川互动"}, {"000255", "UC"},       {"000368", "vivo"},   {"800144", "应用宝"},      {"000023", "360"},
    {"160160", "huawei"},   {"000016", "lenovo"},   {"160136", "应用宝"}, {"160101", "墨川互动ios"}, {"160280", "酷派"},
    {"000084", "金立"},     {"110000", "百度游戏"}, {"000247", "拇指玩"}, {"000066", "小米"},        {"000020", "OPPO"},
    {"160366", "啪啪游"},   {"000014", "魅族"},     {"000123", "PPTV"},
};

struct State {
    /// Null, and without plug-ins, until `init`.
    platform::SdkAgent* agent = nullptr;
    platform::SdkPlugins plugins;
    // A plain pointer, valid only while `clientLifetime` is alive; `client()` tests that before
    // each use.
    Client* client = nullptr;
    engine::Lifetime clientLifetime;
};

State& state() {
    return engine::service<State>();
}

const platform::SdkPlugins& plugins() {
    return state().plugins;
}

Client& client() {
    if (!state().clientLifetime.alive()) throw engine::Error("the channel SDK is used before the main flow");
    return *state().client;
}

bool supports(const platform::SdkPlugin* plugin, std::string_view function) {
    return plugin && plugin->supports(function);
}

/// Returns whether the plug-in exists and has the function.
bool callIfSupported(platform::SdkPlugin* plugin, std::string_view function, const platform::SdkParam& parameter = {}) {
    // A missing plug-in and a missing function look the same to the caller, so most calls need no
    // test of their own.
    if (!supports(plugin, function)) return false;
    plugin->call(function, parameter);
    return true;
}

void track(std::string_view function, const platform::SdkParam& parameter) {
    callIfSupported(plugins().analytics, function, parameter);
}

// Needs a user plug-in; `init`, `login` and `logout` each test for one before they come here.
void listenToUser(platform::UserPlugin::Listener listener) {
    plugins().user->setActionListener([listener = std::move(listener)](UserAction action, const std::string& message) {
        engine::notify(listener, action, message);
    });
}

/// The SDK either leaves the question to the game or has already asked it.
void onExitPage(const std::string& message) {
    if (message == "onGameExit" || message == "onNo3rdExiterProvide")
        client().exitGame();
    else
        client().endApp();
}

std::string storedAccount() {
    return engine::store().getString("username");
}

std::string localTimeText() {
    const auto now = engine::wallClock().localTime();
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

SdkMap roleReport(const Role& role, RoleReportType type) {
    return {{"roleId", to_string(role.id.value_or(99999999))},
            {"roleName", role.name.value_or(UnknownName)},
            {"roleLevel", to_string(role.level.value_or(1))},
            {"zoneId", role.serverId},
            {"zoneName", role.serverName.value_or("空")},
            {"balance", to_string(role.gold)},
            {"vipLevel", to_string(role.vipLevel)},
            {"partyName", to_string(role.country.value_or(4))},
            {"roleCTime", to_string(role.creationTime.value())},
            {"roleLevelMTime", "-1"},
            {"dataType", to_string(int(type))}};
}

SdkMap aggregatorPayInfo(const Role& role, int productId, const RechargeRow& product) {
    return {{"Product_Id", to_string(productId)},
            {"Product_Name", product.name},
            {"Product_Price", to_string(product.rmb)},
            {"Product_Count", "1"},
            {"Product_Desc", "gold"},
            {"Coin_Name", "元宝"},
            {"Coin_Rate", "10"},
            {"Role_Id", to_string(role.id.value_or(0))},
            {"Role_Name", role.name.value_or("")},
            {"Role_Grade", to_string(role.level.value_or(0))},
            {"Role_Balance", to_string(role.gold)},
            {"Vip_Level", to_string(role.vipLevel)},
            {"Party_Name", to_string(role.country.value_or(0))},
            {"Server_Id", role.serverId},
            {"Server_Name", role.serverName.value_or("")},
            {"EXT", fmt::format("{}|{}|{}|", role.loginAddress, role.id.value_or(0), productId)}};
}

/// The time stands in for the order id until there is one.
SdkMap trackedPayment(const Role& role, const RechargeRow& product) {
    // Read once, so that the order id and the payment time agree.
    const auto now = localTimeText();
    return {{"User_Id", to_string(role.id.value_or(0))},
            {"Order_Id", now},
            {"Currency_Amount", to_string(product.rmb)},
            {"Currency_Type", "CNY"},
            {"Payment_Type", "test"},
            {"Payment_Time", now}};
}

// Takes the payment by value, so the real order id replaces the time only in this copy. Ad
// tracking and analytics are both told, each if present.
void reportPaid(SdkMap payment, const std::string& orderId, const RechargeRow& product) {
    payment["Order_Id"] = orderId;
    if (plugins().adTracking) plugins().adTracking->onPay(payment);
    onChargeRequest(orderId, product.name, product.rmb, product.yuanbao);
}

void reportRoleLogin(const Role& role) {
    auto* adTracking = plugins().adTracking;
    if (!adTracking) return;
    const SdkMap login{{"User_Id", storedAccount()},
                       {"Role_Id", to_string(role.id.value_or(0))},
                       {"Role_Name", role.name.value_or(UnknownName)}};
    adTracking->onLogin(login);
    // Level 1 stands for a newly created role; a role without a level does not compare equal to 1
    // and is not reported as created.
    if (role.level == 1) callIfSupported(adTracking, "onCreateRole", login);
}

} // namespace

Client& gameClient() {
    return client();
}

// The lifetime belongs to the client: once it ends, `client()` throws instead of following a stale
// pointer.
void setClient(Client& client, engine::Lifetime lifetime) {
    state().client = &client;
    state().clientLifetime = std::move(lifetime);
}

// The order matters: the agent is initialized, on iOS the plug-ins are loaded, and only then are
// they fetched and the session started, since `startSession` looks in the stored plug-ins. Without
// an agent or a user plug-in `onReady` is not called.
void init(engine::Lifetime owner, engine::Callback onReady) {
    auto* agent = platform::host().sdkAgent.get();
    if (!agent) return;
    agent->init(config().aggregator);
    if (platform::isIos()) agent->loadAllPlugins();
    state().agent = agent;
    state().plugins = agent->plugins();
    startSession();

    if (plugins().user)
        listenToUser([owner, onReady](UserAction action, const std::string& message) {
            // Exit requests are answered even before the SDK is ready; other actions except the
            // successful start are ignored and leave this listener in place.
            if (action == UserAction::ExitPage) onExitPage(message);
            if (action != UserAction::InitSucceeded) return;
            // Removed first, because `onReady` leads to the login, which installs a listener of its own.
            plugins().user->setActionListener({});
            if (onReady && owner.alive()) onReady();
        });
    if (plugins().custom)
        plugins().custom->setResultListener([](int code, const std::string& message) {
            // Only results with code 0 are shown.
            if (code == 0) platform::host().native->showMessageBox(message, "kCustomExtension");
        });
}

void login(engine::Lifetime owner, std::function<void(const std::string& token)> listener) {
    if (!plugins().user) return;
    // Installed before `login()` is called, so that even an immediate answer is heard. It stays
    // after a success, because leaving the game or returning to the login can follow much later.
    listenToUser([owner, listener](UserAction action, const std::string& message) {
        // The token is dropped if the owner is gone, but the two actions below are still handled,
        // as they concern the client.
        if (action == UserAction::LoginSucceeded && owner.alive()) listener(message);
        if (action == UserAction::ExitPage) onExitPage(message);
        if (action == UserAction::ReturnToLogin) {
            // Taken off before the client is called, so that a listener installed from there is
            // not removed again.
            plugins().user->setActionListener({});
            client().returnToLogin();
        }
    });
    plugins().user->login();
}

// Without a logout function in the plug-in, the listener hears nothing and the current action
// listener stays. Otherwise this one replaces the login's, and exit requests are no longer handled
// through it.
void logout(engine::Lifetime owner, engine::Callback listener) {
    if (!supports(plugins().user, "logout")) return;
    listenToUser([owner, listener](UserAction action, const std::string&) {
        if (action == UserAction::LoggedOut && owner.alive()) listener();
    });
    plugins().user->call("logout", {});
}

std::optional<std::string> getUserID() {
    if (!plugins().user) return std::nullopt;
    return plugins().user->userId();
}

void showToolBar(int place) {
    callIfSupported(plugins().user, "showToolBar", to_string(place));
}

void exit() {
    // With an exit function the SDK takes over, and its answer comes back as an `ExitPage` action;
    // without one the client is asked directly.
    if (!callIfSupported(plugins().user, "exit")) client().exitGame();
}

std::string getChannelId() {
    // Before `init`, or without an agent, the platform alone decides the id.
    if (state().agent) return state().agent->channelId();
    return platform::isIos() ? "iphone" : "";
}

std::string getChannelName() {
    const auto id = getChannelId();
    for (const auto& [channel, name] : ChannelNames)
        if (channel == id) return std::string(name);
    // An unlisted channel gets an empty name, which `onChargeRequest` then sends as the payment
    // type.
    return {};
}

void buy(int productId, engine::Lifetime owner, std::function<void(const std::string& orderId)> listener) {
    const auto* row = tables()._RechargeDataManager.find(productId);
    // An unknown product or a missing agent ends the call without a word to the listener.
    if (!row || !state().agent) return;
    const auto role = client().role();
    const auto payment = trackedPayment(role, *row);
    if (platform::isIos()) state().agent->resetPayState();

    // Blocks only if there is a payment plug-in, because nothing but a plug-in's result lifts the
    // block again. It is set before paying, so that a result arriving at once finds it in place.
    client().setBlocked(!plugins().payment.empty());
    for (auto* plugin : plugins().payment) {
        // Copies the product row and the tracked payment, so a late result does not depend on this
        // call's local variables.
        plugin->setResultListener([=, product = *row](PayResult result) {
            client().setBlocked(false);
            // The SDK reports a payment as still under way; its state is reset, and the listener
            // hears nothing of this attempt.
            if (result == PayResult::NowPaying) state().agent->resetPayState();
            if (result != PayResult::Succeeded) return;
            const auto orderId = plugin->orderId();
            // Only the listener depends on the owner: a paid order is reported to the trackers
            // even when the screen that asked for it is gone.
            if (owner.alive()) engine::notify(listener, orderId);
            reportPaid(payment, orderId, product);
        });
        plugin->payForProduct(aggregatorPayInfo(role, productId, *row));
    }
    // Reports the start with the time in place of the order id; `reportPaid` sends the real one
    // after success.
    callIfSupported(plugins().adTracking, "onStartToPay", payment);
}

void submitLoginGameRole(RoleReportType type) {
    if (!state().agent) return;
    const auto role = client().role();
    // The user plug-in gets its report only once the creation time is known, while ad tracking
    // below is told in either case.
    if (role.creationTime) callIfSupported(plugins().user, "submitLoginGameRole", roleReport(role, type));
    callIfSupported(plugins().adTracking, "onLevelUp",
                    SdkMap{{"User_Id", storedAccount()},
                           {"Role_Id", to_string(role.id.value_or(0))},
                           {"Role_Name", role.name.value_or("")},
                           {"Level", to_string(role.level.value_or(0))}});
}

void setAccount(AccountOperation operation) {
    // This also guards the ad-tracking calls below: without `setAccount` in the analytics plug-in,
    // neither a registration nor a login is reported there.
    if (!supports(plugins().analytics, "setAccount")) return;
    const auto role = client().role();
    // A registration is sent with `chosenName` and level 1, whatever the role holds; other
    // operations use the role's own name and level, or 0 without a level.
    const bool registering = operation == AccountOperation::Register;
    if (!registering)
        reportRoleLogin(role);
    else if (plugins().adTracking)
        plugins().adTracking->onRegister(storedAccount());

    track("setAccount", SdkMap{{"Account_Id", storedAccount()},
                               {"Account_Name", (registering ? role.chosenName : role.name).value_or(UnknownName)},
                               {"Account_Type", platform::RegisteredAccountType},
                               {"Account_Level", to_string(registering ? 1 : role.level.value_or(0))},
                               {"Account_Age", "1"},
                               {"Account_Operate", to_string(int(operation))},
                               {"Account_Gender", platform::MaleGender},
                               {"Server_Id", role.serverId}});
}

void startSession() {
    // Called by `init` once the plug-ins are stored; before that there is no analytics plug-in and
    // nothing happens.
    if (plugins().analytics) plugins().analytics->startSession();
}

void onChargeRequest(const std::string& orderId, const std::string& productName, double price, int gold) {
    track("onChargeRequest", SdkMap{{"Order_Id", orderId},
                                    {"Product_Name", productName},
                                    {"Currency_Amount", to_string(price)},
                                    {"Currency_Type", "CNY"},
                                    {"Payment_Type", getChannelName()},
                                    {"Virtual_Currency_Amount", to_string(gold)}});
}

void onChargeSuccess(const std::string& orderId) {
    // Passes the bare order id as the parameter, not a map as the other reports do.
    track("onChargeSuccess", orderId);
}

// Each type other than `Gold` is reported as paid in "coin".
void onPurchase(PurchaseType type, const std::string& itemId, int count, int cost) {
    track("onPurchase", SdkMap{{"Item_Id", itemId},
                               {"Item_Type", to_string(int(type))},
                               {"Item_Count", to_string(count)},
                               {"Virtual_Currency", to_string(cost)},
                               {"Currency_Type", type == PurchaseType::Gold ? "gold" : "coin"}});
}

} // namespace velmora::QSdk
