#include "server/store/OrderBook.h"

#include "engine/base/Guard.h"

#include <algorithm>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

namespace velmora::server {
namespace {

constexpr auto KeyFile = "store.key";

/// Made once and for all at the first start, readable by the owner alone.
void loadKey(const std::filesystem::path& home, std::span<unsigned char> key) {
    if (sodium_init() < 0) throw engine::Error("libsodium cannot start");
    if (home.empty()) {
        randombytes_buf(key.data(), key.size());
        return;
    }
    std::filesystem::create_directories(home);
    const auto file = home / KeyFile;
    if (const int existing = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); existing >= 0) {
        const ssize_t size = read(existing, key.data(), key.size());
        close(existing);
        if (size != ssize_t(key.size())) throw engine::Error("the store's key in {} is damaged", file.string());
        return;
    }
    randombytes_buf(key.data(), key.size());
    const auto fresh = home / (std::string(KeyFile) + ".new");
    const int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = out >= 0 && write(out, key.data(), key.size()) == ssize_t(key.size()) && fsync(out) == 0;
    if (out >= 0) close(out);
    if (!written || rename(fresh.c_str(), file.c_str()) != 0)
        throw engine::Error("cannot keep the store's key in {}", home.string());
}

std::string text(const Database::Row& row, size_t column) {
    return row.text(column);
}

} // namespace

std::string toBase64(std::string_view bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
}

std::optional<std::string> fromStandardBase64(std::string_view text) {
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t size = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &size, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

OrderBook::OrderBook(const std::filesystem::path& home) : _database(home.empty() ? home : home / "store.db") {
    loadKey(home, _key);
    _database.run("CREATE TABLE IF NOT EXISTS orders (number INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL,"
                  " product INTEGER NOT NULL, road BLOB NOT NULL, orderId BLOB, sku BLOB NOT NULL, paid INTEGER)");
    // A statement is a literal, so the publishers' roads are spelt out here as `onPublisherRoad` names them.
    static_assert(road::GooglePlay == "googleplay" && road::MyCard == "mycard");
    _database.run("CREATE UNIQUE INDEX IF NOT EXISTS publisherOrders ON orders (road, orderId)"
                  " WHERE road IN ('googleplay', 'mycard')");
    // A credit finds its order by the id that its road names, on the other roads too.
    _database.run("CREATE INDEX IF NOT EXISTS ordersByRoad ON orders (road, orderId)");
}

std::optional<int32_t> OrderBook::open(int32_t uid, int32_t product, std::string_view road,
                                       std::string_view clientOrderId, std::string_view sku) {
    const bool publisher = onPublisherRoad(road);
    if (!publisher && road != road::AppStore && road != road::Aggregator) return std::nullopt;
    if (publisher == clientOrderId.empty()) return std::nullopt;
    const std::lock_guard lock(_mutex);
    if (publisher && !_database
                          .run("SELECT number FROM orders WHERE road = ? AND orderId = ?",
                               {std::string(road), std::string(clientOrderId)})
                          .empty())
        return std::nullopt;
    const auto rows = _database.run(
        "INSERT INTO orders (uid, product, road, orderId, sku) VALUES (?, ?, ?, ?, ?) RETURNING number",
        {int64_t{uid}, int64_t{product}, std::string(road), std::string(clientOrderId), std::string(sku)});
    const auto number = rows.at(0).integer(0);
    if (number > std::numeric_limits<int32_t>::max()) return std::nullopt;
    if (!publisher) _database.run("UPDATE orders SET orderId = ? WHERE number = ?", {std::to_string(number), number});
    return int32_t(number);
}

std::optional<Order> OrderBook::one(std::vector<Database::Row> rows) {
    if (rows.empty()) return std::nullopt;
    const Database::Row& row = rows.front();
    Order order{.number = int32_t(row.integer(0)),
                .uid = int32_t(row.integer(1)),
                .product = int32_t(row.integer(2)),
                .road = text(row, 3),
                .orderId = text(row, 4),
                .sku = text(row, 5)};
    if (const auto* paid = std::get_if<int64_t>(&row.columns.at(6))) order.paid = *paid;
    return order;
}

std::optional<Order> OrderBook::pay(int32_t number, int64_t amount) {
    const std::lock_guard lock(_mutex);
    if (_database
            .run("UPDATE orders SET paid = ? WHERE number = ? AND paid IS NULL RETURNING number",
                 {amount, int64_t{number}})
            .empty())
        return std::nullopt;
    return one(_database.run("SELECT number, uid, product, road, orderId, sku, paid FROM orders WHERE number = ?",
                             {int64_t{number}}));
}

std::optional<Order> OrderBook::find(int32_t number) {
    const std::lock_guard lock(_mutex);
    return one(_database.run("SELECT number, uid, product, road, orderId, sku, paid FROM orders WHERE number = ?",
                             {int64_t{number}}));
}

std::optional<Order> OrderBook::find(std::string_view road, std::string_view orderId) {
    const std::lock_guard lock(_mutex);
    return one(_database.run(
        "SELECT number, uid, product, road, orderId, sku, paid FROM orders WHERE road = ? AND orderId = ?",
        {std::string(road), std::string(orderId)}));
}

std::vector<Order> OrderBook::paidOf(int32_t uid) {
    std::vector<Database::Row> rows;
    {
        const std::lock_guard lock(_mutex);
        rows = _database.run("SELECT number, uid, product, road, orderId, sku, paid FROM orders"
                             " WHERE uid = ? AND paid IS NOT NULL ORDER BY number",
                             {int64_t{uid}});
    }
    std::vector<Order> orders;
    for (Database::Row& row : rows)
        orders.push_back(*one({std::move(row)}));
    return orders;
}

int64_t OrderBook::paidCount(int32_t uid, int32_t product) {
    const std::lock_guard lock(_mutex);
    return _database
        .run("SELECT COUNT(*) FROM orders WHERE uid = ? AND product = ? AND paid IS NOT NULL",
             {int64_t{uid}, int64_t{product}})
        .at(0)
        .integer(0);
}

void OrderBook::holdBack(int32_t uid, std::vector<int32_t> products) {
    const std::lock_guard lock(_mutex);
    if (products.empty())
        _heldBack.erase(uid);
    else
        _heldBack[uid] = std::move(products);
}

bool OrderBook::heldBack(int32_t uid, int32_t product) {
    const std::lock_guard lock(_mutex);
    const auto found = _heldBack.find(uid);
    return found != _heldBack.end() && std::ranges::find(found->second, product) != found->second.end();
}

std::string OrderBook::sign(std::string_view road, std::string_view text) const {
    const std::string bound = std::string(road) + '\n' + std::string(text);
    std::array<unsigned char, crypto_auth_BYTES> tag{};
    crypto_auth(tag.data(), reinterpret_cast<const unsigned char*>(bound.data()), bound.size(), _key.data());
    return toBase64({reinterpret_cast<const char*>(tag.data()), tag.size()});
}

bool OrderBook::verify(std::string_view road, std::string_view text, std::string_view signature) const {
    const auto tag = fromStandardBase64(signature);
    if (!tag || tag->size() != crypto_auth_BYTES) return false;
    const std::string bound = std::string(road) + '\n' + std::string(text);
    return crypto_auth_verify(reinterpret_cast<const unsigned char*>(tag->data()),
                              reinterpret_cast<const unsigned char*>(bound.data()), bound.size(), _key.data()) == 0;
}

} // namespace velmora::server
