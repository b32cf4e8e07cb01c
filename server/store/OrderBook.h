#pragma once

#include "engine/base/PaymentRoads.h"
#include "server/core/Database.h"

#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora::server {

/// An order as the store that takes the money knows it.
struct Order {
    int32_t number = 0;
    int32_t uid = 0;
    int32_t product = 0;
    std::string road;
    /// The client's own order id on the publisher's roads; the number elsewhere.
    std::string orderId;
    /// The road's product id, which the proofs name.
    std::string sku;
    /// In hundredths; none until paid.
    std::optional<int64_t> paid;
};

/// The stores of every road in one: orders, payments and the key that signs their proofs. It is kept in files of its
/// own beside the game's database, and serves the HTTP thread and the game's alike.
class OrderBook {
public:
    /// Without a home, nothing outlives it and the key is new each time.
    explicit OrderBook(const std::filesystem::path& home);

    /// Gives the new order's number, or nothing when the publisher's order id is taken or the road is unknown.
    std::optional<int32_t> open(int32_t uid, int32_t product, std::string_view road, std::string_view clientOrderId,
                                std::string_view sku);
    /// Records a payment of an order that is not paid yet, and gives the order as it now stands.
    std::optional<Order> pay(int32_t number, int64_t amount);
    std::optional<Order> find(int32_t number);
    /// By the order id that the client names on that road.
    std::optional<Order> find(std::string_view road, std::string_view orderId);
    std::vector<Order> paidOf(int32_t uid);
    int64_t paidCount(int32_t uid, int32_t product);
    /// The products that the game would not credit the lord now (a card that runs, today's red packet bought, a red
    /// packet not of his day), as the game last told; no order opens for them. Not kept: the game tells again.
    void holdBack(int32_t uid, std::vector<int32_t> products);
    bool heldBack(int32_t uid, int32_t product);

    /// The Base64 of a keyed hash of the text, bound to the road.
    std::string sign(std::string_view road, std::string_view text) const;
    bool verify(std::string_view road, std::string_view text, std::string_view signature) const;

    static bool onPublisherRoad(std::string_view road) { return road == road::GooglePlay || road == road::MyCard; }

private:
    std::optional<Order> one(std::vector<Database::Row> rows);

    std::array<unsigned char, 32> _key{};
    std::mutex _mutex;
    Database _database;
    std::map<int32_t, std::vector<int32_t>> _heldBack;
};

std::string toBase64(std::string_view bytes);
/// Nothing for text that is not standard Base64.
std::optional<std::string> fromStandardBase64(std::string_view text);

} // namespace velmora::server
