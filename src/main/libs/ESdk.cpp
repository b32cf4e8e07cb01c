/*
 * Logs in, reports the role and pays through the second aggregator's adapter. Each operation first
 * calls `init`, which installs the login listener once, and gives up where there is no adapter.
 * Login answers come to `loginCallback`, which serves the one waiting listener or restarts the
 * app; payment answers come to the callback given to `pay`, and the order number travels between
 * its calls in the shared state.
 */
#include "main/libs/ESdk.h"

#include "app/config/AndroidLib.h"
#include "app/config/Configuration.h"
#include "engine/base/Clock.h"
#include "engine/base/Service.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "main/libs/QSdk.h"
#include "platform/AggregatorAdapter.h"
#include "platform/Analytics.h"
#include "platform/Host.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora::ESdk {
namespace {

using nlohmann::json;

struct State {
    bool initialized = false;
    std::function<void(const std::string&)> pendingLogin;
    std::string lastOrderId;
};

State& state() {
    return engine::service<State>();
}

platform::AggregatorAdapter* adapter() {
    if (!platform::isAndroid()) return nullptr;
    return platform::host().secondAggregator.get();
}

json decoded(const std::string& text) {
    // Parsing without exceptions turns broken text into a value that is no object, so broken text
    // and texts such as "[1]" both end as an empty object.
    json record = json::parse(text, nullptr, false);
    return record.is_object() ? record : json::object();
}

std::string resultOf(const json& record) {
    // A result that is missing or not a string counts as "", which matches none of the known
    // results.
    const auto found = record.find("result");
    return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

json roleData() {
    const QSdk::Role role = QSdk::gameClient().role();
    const std::string server = engine::store().getString("server");
    return {{"roleId", role.id ? std::to_string(*role.id) : "99999999"},
            {"roleName", role.name.value_or("未知")},
            {"roleLevel", std::to_string(role.level.value_or(0))},
            {"zoneId", server.empty() ? "99999999" : server},
            {"zoneName", role.serverName.value_or("空")},
            {"balance", std::to_string(role.gold)},
            {"vip", std::to_string(role.vipLevel)},
            {"partyName", role.country ? std::to_string(*role.country) : "4"},
            {"roleCTime", std::to_string(engine::wallClock().now())},
            {"roleLevelMTime", "100000"}};
}

void restartWithAutoLogin() {
    // Stored before the reboot, so that the restarted app can find it.
    engine::store().setString("auto", "true");
    AndroidLib::rebootApp();
}

void loginCallback(const std::string& text) {
    json record = decoded(text);
    const std::string result = resultOf(record);
    // A success nobody waits for is treated like a logout: the app starts afresh. A failure nobody
    // waits for is dropped.
    if (result == "logout" || (result == "success" && !state().pendingLogin)) return restartWithAutoLogin();
    if (!state().pendingLogin) return;
    if (result == "success") setRoleData();
    record["org"] = text;
    // The slot is emptied before the call, so a login started by the listener keeps its own
    // listener.
    std::exchange(state().pendingLogin, {})(record.dump());
}

} // namespace

void init() {
    auto* sdk = adapter();
    // The adapter is tested first, so a call without one does not mark the SDK as initialized.
    if (!sdk || std::exchange(state().initialized, true)) return;
    sdk->setInitListener([](const std::string&) {});
    sdk->setLoginListener(loginCallback);
}

void login(std::function<void(const std::string& answer)> listener) {
    init();
    auto* sdk = adapter();
    if (!sdk) return;
    state().pendingLogin = std::move(listener);
    sdk->login("login");
}

void setRoleData() {
    init();
    auto* sdk = adapter();
    if (!sdk) return;
    const json role = roleData();
    sdk->setRole(role["roleId"], role["roleName"], role["roleLevel"], role["zoneId"], role["zoneName"]);
}

void buy(int iapId, std::function<void(const std::string& code, const std::string& orderId, int iapId)> listener) {
    init();
    auto* sdk = adapter();
    if (!sdk) return;
    if (AndroidLib::getChannel() != config().SECOND_AGGREGATOR_CHANNEL) return listener("1", "", iapId);
    const RechargeRow* row = tables()._RechargeDataManager.find(iapId);
    // Here the listener hears nothing, unlike on another channel.
    if (!row || row->rmb <= 0) return;
    const QSdk::Role role = QSdk::gameClient().role();
    const std::string tag = fmt::format("{}|{}|{}", role.loginAddress, role.id.value_or(0), iapId);
    std::string name = row->name;
    // Ids 6, 7 and 8 get the endings 1, 2 and 3.
    if (iapId >= 6 && iapId <= 8) name += std::to_string(iapId - 5);
    const double price = row->rmb;
    const int stage = role.highestStage.value_or(0);
    setRoleData();
    // Keeps an earlier order's number from being reported with this payment.
    state().lastOrderId.clear();
    // The price goes over in hundredths. Rounding matters: 0.29 * 100 is slightly below 29 in
    // floating point and would be cut to 28.
    sdk->pay(int(std::lround(price * 100)), name, 1, tag, "", [=](const std::string& text) {
        const json record = decoded(text);
        const std::string result = resultOf(record);
        // This message brings only the order number, in "remain", and is not the payment's
        // outcome, so the listener is not called yet.
        if (result == "oderno") {
            const auto remain = record.find("remain");
            state().lastOrderId = remain != record.end() && remain->is_string() ? remain->get<std::string>() : "";
            return;
        }
        // Anything but "success", even an unreadable answer, counts as not paid.
        const std::string code = result == "success" ? "0" : "1";
        listener(code, state().lastOrderId, iapId);
        if (code == "0")
            platform::host().analytics->paymentMade(state().lastOrderId, std::to_string(iapId), price, "rmb", "xiaomi",
                                                    stage);
    });
}

} // namespace velmora::ESdk
