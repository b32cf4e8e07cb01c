/*
 * Sells a product through the phone maker's SDK. `buy` checks the channel and the price, sends the
 * role's data along, and splits the SDK's answer for the listener and then for analytics.
 */
#include "main/libs/Iap.h"

#include "app/config/AndroidLib.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "main/libs/MiSdk.h"
#include "main/libs/QSdk.h"
#include "platform/Analytics.h"
#include "platform/Host.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora::Iap {
namespace {

// Builds a JSON array of objects such as {"name":"lv","value":"12"}, with numbers written as
// strings too.
std::string paymentData(const QSdk::Role& role) {
    std::string server = engine::store().getString("server");
    if (server.empty()) server = "0";
    const std::pair<const char*, std::string> pairs[] = {
        {"money", std::to_string(role.gold)},
        {"vip", std::to_string(role.vipLevel)},
        {"lv", std::to_string(role.level.value_or(0))},
        {"party", std::to_string(role.country.value_or(0))},
        {"name", role.name.value_or("")},
        {"id", std::to_string(role.id.value_or(0))},
        {"serverId", server},
    };
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : pairs)
        list.push_back({{"name", name}, {"value", value}});
    return list.dump();
}

} // namespace

void buy(int iapId, Listener listener) {
    if (AndroidLib::getChannel() != Channel) return listener("1", "", iapId);
    const RechargeRow* row = tables()._RechargeDataManager.find(iapId);
    if (!row || row->rmb <= 0) return;
    const QSdk::Role role = QSdk::gameClient().role();
    const double price = row->rmb;
    // Read now, because the answer comes later and analytics gets the stage at which the purchase
    // began.
    const int stage = role.highestStage.value_or(0);
    const std::string userInfo = fmt::format("{}|{}", role.loginAddress, role.id.value_or(0));
    MiSdk::buyProduct(int(price), "", userInfo, paymentData(role), [=](const std::string& answer) {
        // "0,A17" gives code "0" and order "A17"; "1" without a comma is all code, with an empty
        // order id.
        const size_t comma = answer.find(',');
        const std::string code = answer.substr(0, comma);
        const std::string orderId = comma == answer.npos ? "" : answer.substr(comma + 1);
        listener(code, orderId, iapId);
        // Only a paid order is counted, after the listener has heard of it.
        if (code == "0")
            platform::host().analytics->paymentMade(orderId, std::to_string(iapId), price, "rmb", Channel, stage);
    });
}

} // namespace velmora::Iap
