#include "main/Config/TableDataManager.h"
#include "server/store/Store.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

// What each road's store answers the desktop forms that stand in for its payment screens.

namespace velmora::server {
namespace {

constexpr size_t MostOfAField = 256;

std::optional<int64_t> numberIn(const std::map<std::string, std::string>& query, const std::string& key) {
    const auto found = query.find(key);
    if (found == query.end()) return std::nullopt;
    int64_t number = 0;
    const auto& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string textIn(const std::map<std::string, std::string>& query, const std::string& key) {
    const auto found = query.find(key);
    return found == query.end() ? "" : found->second;
}

std::string refused(std::string_view why) {
    return nlohmann::json{{"error", why}}.dump();
}

/// The road's own product id, as the proofs name it.
std::string defaultSku(int32_t product) {
    return "velmo_" + std::to_string(product);
}

std::string openOrder(OrderBook& book, const HttpRequest& request) {
    const auto uid = numberIn(request.query, "lord");
    const auto product = numberIn(request.query, "product");
    const std::string road = textIn(request.query, "road");
    const std::string orderId = textIn(request.query, "order");
    std::string sku = textIn(request.query, "sku");
    if (!uid || *uid <= 0 || *uid > std::numeric_limits<int32_t>::max()) return refused("no lord");
    if (!product || *product <= 0 || *product > 255 || !priceOn(road, int32_t(*product)))
        return refused("not sold on this road");
    if (orderId.size() > MostOfAField || sku.size() > MostOfAField) return refused("too long");
    if (sku.empty()) sku = defaultSku(int32_t(*product));
    // A VIP level's offer sells so often; every order paid is credited in the end.
    const auto& row = installedTables()._RechargeDataManager.at(int32_t(*product));
    if (row.times.value_or(0) > 0 && book.paidCount(int32_t(*uid), int32_t(*product)) >= *row.times)
        return refused("sold out");
    if (book.heldBack(int32_t(*uid), int32_t(*product))) return refused("not sold to this lord now");
    const auto number = book.open(int32_t(*uid), int32_t(*product), road, orderId, sku);
    if (!number) return refused("cannot open this order");
    return nlohmann::json{{"order", *number}, {"price", *priceOn(road, int32_t(*product))}}.dump();
}

/// The proof that the road hands to the client.
nlohmann::json proofOf(const OrderBook& book, const Order& order) {
    nlohmann::json answer{{"order", order.number}, {"orderId", order.orderId}};
    if (order.road == road::GooglePlay) {
        const std::string record = nlohmann::json{
            {"orderId", order.orderId},
            {"productId", order.sku},
            {"purchaseToken", std::to_string(order.number)},
            {"purchaseState", 0}}.dump();
        answer["record"] = record;
        answer["signature"] = book.sign(order.road, record);
    } else if (order.road == road::AppStore) {
        const std::string purchase = nlohmann::json{{"transactionId", order.orderId}, {"productId", order.sku}}.dump();
        answer["receipt"] =
            toBase64(nlohmann::json{{"purchase", purchase}, {"signature", book.sign(order.road, purchase)}}.dump());
    }
    return answer;
}

std::string payOrder(OrderBook& book, const HttpRequest& request) {
    const auto number = numberIn(request.query, "order");
    const auto amount = numberIn(request.query, "amount");
    if (!number || *number <= 0 || *number > std::numeric_limits<int32_t>::max()) return refused("no such order");
    if (!amount || *amount < 0 || *amount > int64_t{1} << 40) return refused("no amount");
    const auto order = book.pay(int32_t(*number), *amount);
    if (!order) return refused("no such order, or paid already");
    return proofOf(book, *order).dump();
}

} // namespace

std::optional<int64_t> priceOn(std::string_view road, int32_t product) {
    const RechargeRow* row = installedTables()._RechargeDataManager.find(product);
    if (!row) return std::nullopt;
    const auto hundredths = [](double price) { return std::optional(int64_t(std::llround(price * 100))); };
    if (road == road::GooglePlay || road == road::AppStore) return row->USD ? hundredths(*row->USD) : std::nullopt;
    if (road == road::MyCard) return row->Mycard ? std::optional(int64_t{*row->Mycard} * 100) : std::nullopt;
    if (road == road::Aggregator) return row->rmb > 0 ? hundredths(row->rmb) : std::nullopt;
    return std::nullopt;
}

std::optional<std::string> answerStore(OrderBook& book, const HttpRequest& request) {
    if (request.path == storefront::Order) return openOrder(book, request);
    if (request.path == storefront::Pay) return payOrder(book, request);
    return std::nullopt;
}

} // namespace velmora::server
