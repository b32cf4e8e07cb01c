/*
 * Acts out the payment roads on a desktop. The script's payment setting decides how a payment
 * ends, and one that is made goes through payAtStore, which opens an order at the store and then
 * pays it; the aggregator's pay() only reports an ending. An Android purchase takes three calls in
 * order: payTvl notes the charge, purchaseItem turns it into an owned purchase, and consumeItem
 * removes that. Missing or malformed data becomes an empty value along the way and ends as a
 * failed payment, not as an exception.
 */
#include "platform/desktop/DesktopStores.h"

#include "engine/base/PaymentRoads.h"
#include "engine/base/Scheduler.h"
#include "platform/desktop/Script.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmora::platform {
namespace {

using nlohmann::json;

constexpr auto ConsumeSeparator = "|||||";
constexpr auto ProductMark = ".velmo_";

/// A JSON object from the server's answer, or nothing.
json objectIn(const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so becomes null. An answer with an "error" key becomes null too, so callers test
    // for both at once.
    json object = json::parse(text, nullptr, false);
    return object.is_object() && !object.contains("error") ? object : json();
}

std::optional<int64_t> numberIn(const json& object, const char* key) {
    // On a null value find() gives end(), so a failed objectIn() can be passed straight in. The
    // text "5" and the number 5.0 are both refused; only an integer counts.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<int64_t>();
}

std::string textIn(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

bool digitsOnly(std::string_view text) {
    // Allows 1 to 11 digits. Lords and products go into the query unescaped, so this also keeps
    // characters such as '&' out of it.
    return !text.empty() && text.size() < 12 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string productOfSku(const std::string& sku) {
    // The last mark counts: "a.velmo_12" gives "12", while "a.velmo_1x" and a text without the
    // mark give an empty product.
    const size_t mark = sku.rfind(ProductMark);
    if (mark == sku.npos) return {};
    const std::string product = sku.substr(mark + std::string_view(ProductMark).size());
    return digitsOnly(product) ? product : "";
}

/// Opens an order at the store and pays it; `paid` hears the store's proof, or nothing when either step fails.
void payAtStore(const std::string& openQuery, std::optional<int64_t> amount, std::function<void(const json&)> paid) {
    // Without a store, `paid` hears null before this function returns, not on a later frame.
    if (!script().askStore) return paid({});
    script().askStore(fmt::format("{}?{}", storefront::Order, openQuery), [amount, paid](const std::string& answer) {
        const json opened = objectIn(answer);
        const auto number = numberIn(opened, "order");
        // A given amount wins over the store's price. With no amount, the answer
        // {"order":7,"price":600} leads to a payment with order=7 and amount=600; with 500 given,
        // the same answer leads to amount=500.
        const auto charged = amount ? amount : numberIn(opened, "price");
        if (!number || !charged) return paid({});
        script().askStore(fmt::format("{}?order={}&amount={}", storefront::Pay, *number, *charged),
                          [paid](const std::string& proof) { paid(objectIn(proof)); });
    });
}

} // namespace

void payAggregatorOrder(const std::string& lord, const std::string& product,
                        std::function<void(const std::string& orderId)> paid) {
    // A refused id reaches `paid` as an empty order id, just as a failed payment does.
    if (!digitsOnly(lord) || !digitsOnly(product)) return paid({});
    payAtStore(fmt::format("lord={}&product={}&road={}", lord, product, road::Aggregator), std::nullopt,
               [paid](const json& proof) { paid(textIn(proof, "orderId")); });
}

std::optional<OrderPayload> readOrderPayload(std::string_view text) {
    std::vector<std::string> parts;
    // Each pass adds the part up to the next bar, and the last part has none behind it. So
    // "a|12|34|" gives four parts, the last one empty, and is refused below, while "a|12|34|x9"
    // gives player 12, product 34 and order x9.
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        parts.emplace_back(text.substr(start, bar == text.npos ? text.npos : bar - start));
        if (bar == text.npos) break;
        start = bar + 1;
    }
    if (parts.size() != 4 || !digitsOnly(parts[1]) || !digitsOnly(parts[2]) || parts[3].empty()) return std::nullopt;
    return OrderPayload{parts[1], parts[2], parts[3]};
}

bool DesktopBilling::call(std::string_view method, const NativeBridge::Arguments& arguments,
                          NativeBridge::Listener listener) {
    if (method == "payTvl") {
        payTvl(arguments, std::move(listener));
    } else if (method == "IAPGoogle.purchaseItem") {
        purchaseItem(arguments, std::move(listener));
    } else if (method == "IAPGoogle.queryPurchased") {
        std::vector<std::string> owned;
        // The map is sorted, so the ids come in key order; with nothing owned the listener still
        // hears an empty text.
        for (const auto& entry : _owned)
            owned.push_back(entry.first);
        answerLater(std::move(listener), fmt::format("{}", fmt::join(owned, ",")));
    } else if (method == "IAPGoogle.consumeItem") {
        const auto found = arguments.empty() ? _owned.end() : _owned.find(arguments[0]);
        // The method is still served, so the result is true, but the listener hears nothing for a
        // product that is not owned.
        if (found == _owned.end()) return true;
        // The answer is copied out before the entry goes; a second consume of the same product
        // then finds nothing.
        answerLater(std::move(listener), found->second);
        _owned.erase(found);
    } else {
        return false;
    }
    return true;
}

void DesktopBilling::answerLater(NativeBridge::Listener listener, std::string answer) {
    if (listener) engine::scheduler().nextFrame(_scope, [listener, answer] { listener(answer); });
}

/// Arguments: the bundle as JSON text and the pay kind, 1 for the Android store and 2 for MyCard.
void DesktopBilling::payTvl(const NativeBridge::Arguments& arguments, NativeBridge::Listener listener) {
    const json bundle = arguments.empty() ? json() : objectIn(arguments[0]);
    const bool myCard = arguments.size() > 1 && arguments[1] == "2";
    const auto order = readOrderPayload(textIn(bundle, "payload"));
    const auto amount = numberIn(bundle, "amount");
    // A cancelled payment is not caught here, because the two pay kinds meet it at different
    // steps.
    if (script().payment == Script::Payment::Fails || !order || !amount)
        return answerLater(std::move(listener), "onError");
    if (!myCard) {
        // The store's own screen takes over.
        _charged[order->orderId] = *amount;
        return answerLater(std::move(listener), "GooglePay");
    }
    // Only MyCard ends here. For the Android store the answer was already "GooglePay", and the
    // cancelling shows as an empty purchase in purchaseItem().
    if (script().payment == Script::Payment::Cancelled) return answerLater(std::move(listener), "onCancel");
    payAtStore(
        fmt::format("lord={}&product={}&road={}&order={}", order->player, order->product, road::MyCard, order->orderId),
        *amount,
        [this, listener](const json& proof) { answerLater(listener, proof.is_object() ? "onSuccess" : "onError"); });
}

/// Arguments: the product id and the order payload. The answer is the purchase record and its signature, with the
/// consume separator between them; nothing when no purchase was made.
void DesktopBilling::purchaseItem(const NativeBridge::Arguments& arguments, NativeBridge::Listener listener) {
    const std::string sku = arguments.empty() ? "" : arguments[0];
    const auto order = arguments.size() > 1 ? readOrderPayload(arguments[1]) : std::nullopt;
    const auto charged = order ? _charged.find(order->orderId) : _charged.end();
    // A missing payload leaves `charged` at the end, so the test stops before it reads `order`.
    // The product in the id must match the payload: "a.velmo_34" fits only product 34.
    if (script().payment != Script::Payment::Made || charged == _charged.end() || productOfSku(sku) != order->product)
        return answerLater(std::move(listener), "");
    const int64_t amount = charged->second;
    // Removed before the store is asked, so one charge serves one attempt, even if the store then
    // refuses. The amount is copied first because erasing ends the iterator.
    _charged.erase(charged);
    payAtStore(fmt::format("lord={}&product={}&road={}&order={}&sku={}", order->player, order->product,
                           road::GooglePlay, order->orderId, sku),
               amount, [this, sku, listener](const json& proof) {
                   const std::string record = textIn(proof, "record");
                   if (record.empty()) return answerLater(listener, "");
                   const std::string purchase = record + ConsumeSeparator + textIn(proof, "signature");
                   // Kept by product id until consumed, so buying the same product again before
                   // that replaces the earlier purchase.
                   _owned[sku] = purchase;
                   answerLater(listener, purchase);
               });
}

void DesktopAggregatorAdapter::setInitListener(JsonCallback) {
    script().record("aggregator.setInitListener");
}

void DesktopAggregatorAdapter::setLoginListener(JsonCallback listener) {
    _login = std::move(listener);
}

void DesktopAggregatorAdapter::login(const std::string& word) {
    script().record("aggregator.login", {word});
    if (!_login) return;
    // Every word other than "logout" logs the script's user in.
    const std::string answer =
        word == "logout" ? R"({"result":"logout"})" : json{{"result", "success"}, {"uid", script().sdkUserId}}.dump();
    engine::scheduler().nextFrame(_scope, [listener = _login, answer] { listener(answer); });
}

void DesktopAggregatorAdapter::setRole(const std::string& roleId, const std::string& roleName,
                                       const std::string& roleLevel, const std::string& zoneId,
                                       const std::string& zoneName) {
    script().record("aggregator.setRole", {roleId, roleName, roleLevel, zoneId, zoneName});
}

void DesktopAggregatorAdapter::setData(const std::string& key, const std::string& data) {
    script().record("aggregator.setData", {key, data});
}

void DesktopAggregatorAdapter::exit(JsonCallback callback) {
    script().record("aggregator.exit");
    engine::scheduler().nextFrame(_scope, [callback] { callback(R"({"result":"noProvide"})"); });
}

void DesktopAggregatorAdapter::pay(int amount, const std::string& name, int count, const std::string& orderTag,
                                   const std::string& callbackUrl, JsonCallback callback) {
    script().record("aggregator.pay", {std::to_string(amount), name, std::to_string(count), orderTag, callbackUrl});
    // The counter rises with each payment, so the orders are named E1, E2 and so on.
    const std::string order = json{{"result", "oderno"}, {"remain", fmt::format("E{}", ++_orders)}}.dump();
    const char* end = script().payment == Script::Payment::Made        ? "success"
                      : script().payment == Script::Payment::Cancelled ? "cancel"
                                                                       : "fail";
    // Both answers come in one frame, the order's name before the ending. The ending was chosen at
    // the time of the call, so a later change to the script does not alter it.
    engine::scheduler().nextFrame(_scope, [callback, order, end] {
        callback(order);
        callback(json{{"result", end}}.dump());
    });
}

void DesktopAppStore::init(Handler handler) {
    script().record("appStore.init");
    // The first handler stays; later calls are noted but do not replace it.
    if (!_handler) _handler = std::move(handler);
}

void DesktopAppStore::setReceiptVerifyMode(int mode, bool sandbox) {
    script().record("appStore.setReceiptVerifyMode", {std::to_string(mode), sandbox ? "true" : "false"});
}

bool DesktopAppStore::canMakePurchases() const {
    const auto found = script().activityAnswers.find("canMakePurchases");
    // Purchases are allowed unless the script answers exactly "false".
    return found == script().activityAnswers.end() || found->second != "false";
}

void DesktopAppStore::loadProducts(const std::vector<std::string>& productIds, std::function<void()> loaded) {
    script().record("appStore.loadProducts", productIds);
    engine::scheduler().nextFrame(_scope, std::move(loaded));
}

void DesktopAppStore::purchase(const std::string& productId, const std::string& account) {
    script().record("appStore.purchase", {productId});
    const std::string product = productOfSku(productId);
    // There is no separate cancelled state here: Cancelled and Fails both report Failed. The
    // account becomes the lord in the query, hence the digits check.
    if (script().payment != Script::Payment::Made || product.empty() || !digitsOnly(account))
        return report({.state = StoreTransaction::State::Failed});
    payAtStore(fmt::format("lord={}&product={}&road={}&sku={}", account, product, road::AppStore, productId),
               std::nullopt, [this](const json& proof) {
                   const std::string receipt = textIn(proof, "receipt");
                   // The receipt alone decides success; an absent order id would just leave the
                   // identifier empty.
                   if (receipt.empty()) return report({.state = StoreTransaction::State::Failed});
                   report({.state = StoreTransaction::State::Purchased,
                           .identifier = textIn(proof, "orderId"),
                           .receipt = receipt});
               });
}

void DesktopAppStore::finishTransaction(const StoreTransaction& transaction) {
    script().record("appStore.finishTransaction", {transaction.identifier});
}

void DesktopAppStore::report(StoreTransaction transaction) {
    if (!_handler) return;
    engine::scheduler().nextFrame(_scope, [this, transaction] { _handler(transaction); });
}

} // namespace velmora::platform
