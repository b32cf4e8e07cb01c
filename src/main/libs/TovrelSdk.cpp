/*
 * Hands logins and payments to the native bridge and turns its text answers into listener calls. A
 * login takes the user id out of the JSON answer and passes the whole answer on, so that
 * `sessionOf` can read the session from the same text later. A purchase gets an order id and a
 * payload first, then `payBundle` looks up the price for the pay type, and the answer to the
 * native call decides whether the payment is settled or goes on through `GooglePay`.
 */
#include "main/libs/TovrelSdk.h"

#include "app/config/AndroidLib.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/services/Encoding.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "main/libs/GooglePay.h"
#include "main/libs/QSdk.h"
#include "platform/Host.h"
#include "platform/NativeBridge.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora::TovrelSdk {
namespace {

/// Empty when the answer names nobody, as "onError" and "onCancel" do not.
std::string userIdIn(const std::string& answer, LoginKind kind) {
    const auto record = nlohmann::json::parse(answer, nullptr, false);
    // `find` gives `end()` on anything but an object, so plain text such as "onError", which does
    // not parse, leaves here with an empty id.
    const auto id = record.find(kind == LoginKind::Account ? "uid" : "fb_id");
    if (id == record.end()) return {};
    // An integer id becomes text through `dump`, 1234 giving "1234"; a string goes through `get`,
    // because `dump` would keep its quotes.
    if (id->is_number_integer()) return id->dump();
    return id->is_string() ? id->get<std::string>() : "";
}

} // namespace

std::string sessionOf(const ChannelLoginResult& user) {
    const auto record = nlohmann::json::parse(user.org, nullptr, false);
    if (!record.is_object()) return {};
    const auto session = record.find("session_id");
    return session != record.end() && session->is_string() ? session->get<std::string>() : std::string();
}

void login(LoginKind kind, engine::Lifetime owner, std::function<void(const ChannelLoginResult&)> listener) {
    // Copies what it uses, so it does not depend on the frame of `login`; the owner is checked
    // when the answer arrives, not when the login starts.
    const auto report = [=](const std::string& userId, const std::string& org) {
        if (owner.alive() && !userId.empty())
            listener({kind == LoginKind::Account ? "Tovrel" : "TovrelFB", userId, org});
    };
    auto& native = *platform::host().native;
    // Both answer a record with the user's id and the session that the login server checks; iOS has no social login.
    if (platform::isIos())
        native.publisherLogin(int(kind),
                              [=](const std::string& answer) { report(userIdIn(answer, LoginKind::Account), answer); });
    else if (platform::isAndroid())
        native.call("loginTvl", {std::to_string(int(kind))},
                    [=](const std::string& answer) { report(userIdIn(answer, kind), answer); });
}

} // namespace velmora::TovrelSdk

namespace velmora::TovrelSdk {
namespace {

constexpr auto ServerSetting = "server";

/// The price column and currency word of a pay type.
struct PayKind {
    int kind = 0;
    std::optional<double> price;
    std::string currency;
};

// A pay type counts only if the row has a price in its column: a row with `USD` alone gives
// nothing for MyCard, and `payBundle` then refuses the purchase.
std::optional<PayKind> payKindOf(const RechargeRow& row, const std::string& payType) {
    if (payType == paytype::MyCard && row.Mycard) return PayKind{2, double(*row.Mycard), "點"};
    if (payType == paytype::GooglePlay && row.USD) return PayKind{1, *row.USD, "USD"};
    return std::nullopt;
}

/// As the player reads it: no trailing zeros.
std::string priceText(double price) {
    // The two decimals guarantee a point, which stops the loop: "30.00" shrinks to "30." and then
    // "30", never to "3", and "4.50" becomes "4.5".
    std::string text = fmt::format("{:.2f}", price);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string newOrderId() {
    static uint64_t last = 0;
    const auto now = uint64_t(engine::wallClock().preciseNow() * 10000);
    // Two orders within one clock step, or after the clock was set back, still get rising numbers:
    // with `last` at 500 and `now` at 500 the next id is 501.
    last = std::max(last + 1, now);
    return std::to_string(last);
}

std::string storeInfo(const std::string& record, const std::optional<std::string>& signature, const std::string& sku) {
    nlohmann::json info{{"orgJson", engine::base64(record)}, {"sku", sku}};
    if (signature) info["sigStr"] = *signature;
    return info.dump();
}

} // namespace

std::optional<std::string> payBundle(int iapId, const std::string& payType, const std::string& orderId,
                                     const std::string& payload, int& payKind) {
    const RechargeRow* row = tables()._RechargeDataManager.find(iapId);
    if (!row) return std::nullopt;
    const auto kind = payKindOf(*row, payType);
    if (!kind) return std::nullopt;
    // Written only once the row and its price are found; after a refusal the caller's value is
    // unchanged.
    payKind = kind->kind;
    std::string serverId = engine::store().getString(ServerSetting);
    if (serverId.empty()) serverId = "1";
    // The amount is in hundredths and rounded, since 19.99 * 100 falls just below 1999 as a double
    // and truncation would give 1998.
    return nlohmann::json{{"name", row->name},
                          {"amount", std::llround(*kind->price * 100)},
                          {"amountDes", priceText(*kind->price) + kind->currency},
                          {"orderId", orderId},
                          {"payload", payload},
                          {"serverId", serverId},
                          {"provider", "provider"},
                          {"userId", ""},
                          {"priceExt", kind->currency},
                          {"detail", row->desc}}
        .dump();
}

void buy(int iapId, PayListener listener) {
    const QSdk::Role role = QSdk::gameClient().role();
    const std::string orderId = newOrderId();
    const std::string payload = fmt::format("{}|{}|{}|{}", role.loginAddress, role.id.value_or(0), iapId, orderId);
    int payKind = 0;
    const auto bundle = payBundle(iapId, AndroidLib::getPayType(), orderId, payload, payKind);
    if (!bundle) {
        engine::logInfo("product {} cannot be paid for on this road", iapId);
        return;
    }
    const std::string sku = AndroidLib::getPackageName() + ".velmo_" + std::to_string(iapId);
    // "GooglePay" is no result yet: the store purchase follows with the same payload, and its
    // callback reports "0" with the proof. Any other answer settles the order at once, with "1"
    // for everything except "onSuccess".
    platform::host().native->call("payTvl", {*bundle, std::to_string(payKind)}, [=](const std::string& answer) {
        if (answer == "GooglePay") {
            GooglePay::pay(
                sku, payload,
                [=](const std::string& record, const std::optional<std::string>& signature, const std::string& bought) {
                    listener("0", orderId, iapId, storeInfo(record, signature, bought));
                });
        } else {
            listener(answer == "onSuccess" ? "0" : "1", orderId, iapId, std::nullopt);
        }
    });
}

} // namespace velmora::TovrelSdk
