#include "engine/base/PaymentRoads.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Rewards.h"
#include "protocol/messages/Shop.h"
#include "server/lord/Lord.h"
#include "server/store/Store.h"

#include <charconv>
#include <nlohmann/json.hpp>

// Credits for recharge products: only for an order that its road's store was paid for, once, and on the roads without a
// store only when the settings say so, once for each order id.

namespace velmora::server {
namespace {

using namespace PacketState;
using nlohmann::json;

/// Longer fields are no proof of anything.
constexpr size_t MostOfAField = 4096;
/// The offer of VIP level L is product L + 8, counted by the value `G_VALUE_RECHARGE_VIP1` + L - 1.
constexpr int FirstOffer = 9;
constexpr int VipOfferCounts = G_VALUE_RECHARGE_VIP12 - G_VALUE_RECHARGE_VIP1 + 1;

/// The store orders of a lord that have been credited, as a server kept them before they had a table of their own
/// (`TakenOrders`), until the start moves them there.
struct Credited {
    static constexpr std::string_view key = "credited";

    std::vector<int32_t> formerOrders;

    void fields(auto& io) { io(msg::counted<int32_t>(formerOrders)); }
};

/// A lord's credits on the roads without payment that `credit-later` postponed and that wait still; and the order ids
/// taken, as a server kept them before they had a table of their own, until the start moves them there.
struct FreeCredited {
    static constexpr std::string_view key = "free credited";

    struct Waiting {
        int32_t order = 0;
        int32_t product = 0;

        void fields(auto& io) { io(order, product); }
    };

    std::vector<int32_t> formerOrders;
    std::vector<Waiting> waiting;

    void fields(auto& io) { io(msg::counted<int32_t>(formerOrders), msg::counted<int32_t>(waiting)); }
};

/// The orders that a lord has taken: the store's order numbers once credited, and the order ids on the roads without
/// payment once granted or postponed. One row each, so that a credit looks up and adds its own at the same cost however
/// many came before it.
struct TakenOrders {
    enum Kind : int32_t { Store = 0, Free = 1 };

    static void install(World& world) {
        world.database.run("CREATE TABLE IF NOT EXISTS takenOrders (uid INTEGER, free INTEGER, orderId INTEGER,"
                           " PRIMARY KEY (uid, free, orderId)) WITHOUT ROWID");
        world.hooks.started.add([](World& world) {
            adoptFormer<Credited>(world, Store);
            adoptFormer<FreeCredited>(world, Free);
        });
    }

    static bool has(World& world, int32_t uid, Kind kind, int32_t order) {
        return !world.database
                    .run("SELECT 1 FROM takenOrders WHERE uid = ? AND free = ? AND orderId = ?", {uid, kind, order})
                    .empty();
    }

    /// Whether the order was not taken yet: it is now.
    static bool take(World& world, int32_t uid, Kind kind, int32_t order) {
        return !world.database
                    .run("INSERT OR IGNORE INTO takenOrders VALUES (?, ?, ?) RETURNING orderId", {uid, kind, order})
                    .empty();
    }

private:
    /// Moves the orders that the lords' records hold into the table, once for each record.
    template <class Former>
    static void adoptFormer(World& world, Kind kind) {
        const auto owners = world.database.run("SELECT owner FROM records WHERE key = ?", {std::string(Former::key)});
        for (const Database::Row& owner : owners) {
            const auto uid = int32_t(owner.integer(0));
            for (const int32_t order : std::exchange(world.record<Former>(uid).formerOrders, {}))
                take(world, uid, kind, order);
        }
    }
};

struct Shelf {
    std::shared_ptr<OrderBook> book;
};

/// Credits that wait for their time, after `credit-later`. A restart forgets them: the login credits them then.
struct Postponed {
    struct Credit {
        int32_t uid = 0;
        /// The store's order number, or the order id on a road without payment.
        int32_t order = 0;
        bool free = false;
        int64_t due = 0;
    };
    std::optional<int32_t> nextDelay;
    std::vector<Credit> credits;
};

OrderBook& book(World& world) {
    return *world.state<Shelf>().book;
}

/// The product as the edition sells it: its gold and counters are the edition's, its price the store's.
const RechargeRow& productOf(const World& world, int32_t id) {
    const RechargeRow* row = world.editionTables().editionRecharge().find(id);
    require(row, GX_EPARAM, "no product {}", id);
    return *row;
}

/// The count of a VIP level's offer, which sells up to its `times`.
std::optional<PlayerValueType> offerCount(const RechargeRow& product) {
    if (product.times.value_or(0) <= 0 || product.id < FirstOffer || product.id >= FirstOffer + VipOfferCounts)
        return std::nullopt;
    return PlayerValueType(G_VALUE_RECHARGE_VIP1 + product.id - FirstOffer);
}

/// The VIP level whose offer the product is: the first offer is VIP 1's.
int32_t offerLevel(const RechargeRow& product) {
    return product.id - FirstOffer + 1;
}

const products::RedPacketOffer* redPacketOf(const RechargeRow& product) {
    for (const products::RedPacketOffer& offer : products::RedPackets)
        if (offer.product == product.id) return &offer;
    return nullptr;
}

bool monthCardRuns(const Lord& lord) {
    return lord.value(G_VALUE_BUY_MONTH_TIME) != 0 &&
           lord.value(G_VALUE_CUR_DAY_TIME) - lord.value(G_VALUE_BUY_MONTH_TIME) < products::MonthCardDays;
}

bool lifetimeCardHeld(const Lord& lord) {
    return lord.value(G_VALUE_BUY_FOREVER_TIME) != 0;
}

bool redPacketBoughtToday(const Lord& lord) {
    return lord.value(G_VALUE_CAN_BUY_REDBAG) == 0;
}

bool redPacketOfToday(const Lord& lord, const RechargeRow& product) {
    return products::redPacketAfter(lord.value(G_VALUE_REDBAG_DAY)).product == product.id;
}

/// Whether the lord may buy the product now: a VIP offer up to its `times`, the month card once the last one is used,
/// the lifetime card once, and the red packet of his day while today's is not bought. What he holds already is refused
/// as more than he may have, never as a repeat, which the client takes for an order credited already.
void requireSellable(const Lord& lord, const RechargeRow& product) {
    if (const auto count = offerCount(product)) {
        require(lord.value(G_VALUE_VIP) >= offerLevel(product), GX_EFAIL, "offer {} is for VIP {}", product.id,
                offerLevel(product));
        require(lord.value(*count) < *product.times, GX_EMORE, "offer {} is sold out", product.id);
    }
    if (product.id == products::MonthCard) require(!monthCardRuns(lord), GX_EMORE, "the month card runs still");
    if (product.id == products::LifetimeCard) require(!lifetimeCardHeld(lord), GX_EMORE, "the lifetime card is held");
    if (redPacketOf(product)) {
        require(!redPacketBoughtToday(lord), GX_EMORE, "today's red packet is bought");
        require(redPacketOfToday(lord, product), GX_EPARAM, "the red packet of today is not {}", product.id);
    }
}

/// Tells the store which cards and red packets the lord cannot buy now, so that it opens no order for them.
void tellStore(Call& call) {
    const Lord lord(call);
    std::vector<int32_t> held;
    if (monthCardRuns(lord)) held.push_back(products::MonthCard);
    if (lifetimeCardHeld(lord)) held.push_back(products::LifetimeCard);
    for (const RechargeRow& product : installedTables()._RechargeDataManager)
        if (offerCount(product) && lord.value(G_VALUE_VIP) < offerLevel(product)) held.push_back(product.id);
    for (const products::RedPacketOffer& offer : products::RedPackets) {
        const RechargeRow* product = installedTables()._RechargeDataManager.find(offer.product);
        if (!product || redPacketBoughtToday(lord) || !redPacketOfToday(lord, *product)) held.push_back(offer.product);
    }
    book(call.world).holdBack(call.uid, std::move(held));
}

/// What the product gives; the rest of what counts recharges hears of it by `Hooks::recharged`.
std::vector<ItemAmount> grant(Call& call, const RechargeRow& product) {
    Lord lord(call);
    std::vector<ItemAmount> given{{CurrencyItemId::Gold, product.yuanbao}};
    if (product.type == RechargeType::GoldPack) given.front().count += product.addyuanbao;
    if (const auto* packet = redPacketOf(product)) {
        // A red packet holds an amount drawn in its range, in place of the product's gold.
        const int amount = call.world.rng.between(packet->leastGold, packet->mostGold);
        given.front().count = amount;
        lord.set(G_VALUE_REDBAG_SIZE, amount);
        lord.set(G_VALUE_CAN_BUY_REDBAG, 0);
        lord.set(G_VALUE_REDBAG_DAY, std::min(lord.value(G_VALUE_REDBAG_DAY) + 1, products::RedPacketTopDay));
    }
    if (product.id == products::MonthCard) lord.set(G_VALUE_BUY_MONTH_TIME, lord.value(G_VALUE_CUR_DAY_TIME));
    if (product.id == products::LifetimeCard) lord.set(G_VALUE_BUY_FOREVER_TIME, lord.value(G_VALUE_CUR_DAY_TIME));
    if (const auto item = product.offerItem(call.world.accounts.at(call.uid).country)) given.push_back(*item);
    for (const ItemAmount amount : given)
        lord.grant(amount);
    lord.add(G_VALUE_RECHARGE_MONEY, product.vipexp);
    int vip = lord.value(G_VALUE_VIP);
    for (const VipRow& row : installedTables()._VipDataManager)
        if (lord.value(G_VALUE_RECHARGE_MONEY) >= row.vipexp) vip = std::max(vip, row.viplv);
    lord.set(G_VALUE_VIP, vip);
    if (const auto count = offerCount(product)) lord.add(*count);
    call.world.hooks.recharged(call, product);
    tellStore(call);
    return given;
}

/// The red packet of a new day: bought yesterday, the row goes on; missed, it starts again.
struct RedPacketDay {
    static constexpr std::string_view key = "red packet day";

    int32_t day = 0;

    void fields(auto& io) { io(day); }
};

void turnRedPacketDay(Call& call) {
    RedPacketDay& last = call.record<RedPacketDay>();
    const int32_t today = call.world.today();
    if (last.day >= today) return;
    Lord lord(call);
    const bool boughtYesterday = last.day == today - 1 && lord.value(G_VALUE_CAN_BUY_REDBAG) == 0;
    if (!boughtYesterday) lord.set(G_VALUE_REDBAG_DAY, 0);
    lord.set(G_VALUE_CAN_BUY_REDBAG, 1);
    last.day = today;
}

bool isCredited(Call& call, int32_t order) {
    return TakenOrders::has(call.world, call.uid, TakenOrders::Store, order);
}

/// Refuses a store order that the lord may not be credited: another's, for no product of the edition, or not paid
/// the price of its road.
void requireCreditable(Call& call, const Order& order) {
    require(order.uid == call.uid, GX_EPARAM, "order {} is another lord's", order.number);
    require(road::isKnown(order.road), GX_EPARAM, "order {} is on the unknown road \"{}\"", order.number, order.road);
    require(call.world.editionTables().editionRecharge().find(order.product), GX_EPARAM,
            "order {} is for no product {}", order.number, order.product);
    require(order.paid.has_value(), GX_EFAIL, "order {} is not paid", order.number);
    require(order.paid == priceOn(order.road, order.product), GX_EPARAM, "order {} was paid {}", order.number,
            *order.paid);
}

bool creditable(Call& call, const Order& order) {
    try {
        requireCreditable(call, order);
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

/// Grants a paid order and marks it, in the one transaction.
std::vector<ItemAmount> creditOrder(Call& call, const Order& order) {
    TakenOrders::take(call.world, call.uid, TakenOrders::Store, order.number);
    return grant(call, productOf(call.world, order.product));
}

/// Grants a postponed credit without payment that waits still.
std::optional<std::vector<ItemAmount>> creditWaiting(Call& call, int32_t order) {
    auto& waiting = call.record<FreeCredited>().waiting;
    const auto found = std::ranges::find(waiting, order, &FreeCredited::Waiting::order);
    if (found == waiting.end()) return std::nullopt;
    const int32_t product = found->product;
    waiting.erase(found);
    return grant(call, productOf(call.world, product));
}

/// The paid orders that no credit has claimed and that may be credited.
std::vector<Order> unclaimedOrders(Call& call) {
    std::vector<Order> orders;
    for (const Order& order : book(call.world).paidOf(call.uid))
        if (!isCredited(call, order.number) && creditable(call, order)) orders.push_back(order);
    return orders;
}

/// The delayed set: paid orders not yet credited, and the credits without payment that `credit-later` holds.
std::vector<int32_t> unclaimed(Call& call) {
    std::vector<int32_t> orders;
    for (const Order& order : unclaimedOrders(call))
        orders.push_back(order.number);
    for (const FreeCredited::Waiting& credit : call.record<FreeCredited>().waiting)
        orders.push_back(credit.order);
    return orders;
}

void showGranted(Call& call, const std::vector<ItemAmount>& given) {
    msg::RewardPresendNotify shown;
    for (const ItemAmount amount : given)
        shown.items.push_back({amount.id, amount.count});
    call.push(shown);
}

/// The string fields of a JSON object, or a refusal.
std::string field(const json& object, const char* key) {
    const auto found = object.find(key);
    require(found != object.end() && found->is_string(), GX_EPARAM, "the proof lacks {}", key);
    return found->get<std::string>();
}

json objectIn(std::string_view text) {
    json object = json::parse(text, nullptr, false);
    require(object.is_object(), GX_EPARAM, "the proof is no JSON object");
    return object;
}

int32_t numberIn(const std::string& text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    require(error == std::errc{} && end == text.data() + text.size() && number > 0, GX_EPARAM, "no order number");
    return number;
}

/// {"orgJson": the purchase record in Base64, "sigStr": its signature, "sku"}.
Order storeOrder(OrderBook& orders, const msg::Recharge::Request& request) {
    const json proof = objectIn(request.payload);
    const auto record = fromStandardBase64(field(proof, "orgJson"));
    require(record.has_value(), GX_EPARAM, "the record is no Base64");
    require(orders.verify(road::GooglePlay, *record, field(proof, "sigStr")), GX_EPARAM, "a forged proof for order {}",
            request.orderId);
    const json purchase = objectIn(*record);
    const auto order = orders.find(numberIn(field(purchase, "purchaseToken")));
    require(order && order->road == road::GooglePlay && order->orderId == request.orderId &&
                field(purchase, "orderId") == request.orderId && field(purchase, "productId") == order->sku &&
                field(proof, "sku") == order->sku,
            GX_EPARAM, "the proof is not that of order {}", request.orderId);
    return *order;
}

/// Base64 of {"purchase": the transaction as JSON text, "signature"}.
Order appStoreOrder(OrderBook& orders, const msg::Recharge::Request& request) {
    const auto receipt = fromStandardBase64(request.payload);
    require(receipt.has_value(), GX_EPARAM, "the receipt is no Base64");
    const json proof = objectIn(*receipt);
    const std::string purchase = field(proof, "purchase");
    require(orders.verify(road::AppStore, purchase, field(proof, "signature")), GX_EPARAM,
            "a forged receipt for order {}", request.orderId);
    const auto order = orders.find(road::AppStore, field(objectIn(purchase), "transactionId"));
    require(order && order->orderId == request.orderId, GX_EPARAM, "the receipt is not that of order {}",
            request.orderId);
    return *order;
}

bool freeRoadsCredit(World& world) {
    return world.settings.section("store").integerOr("creditFreeRoads", 0) != 0;
}

/// The order that the request proves paid, or nothing for a road that takes no money.
std::optional<Order> provenOrder(Call& call, const msg::Recharge::Request& request) {
    require(road::isKnown(request.type), GX_EPARAM, "order {} on the unknown road \"{}\"", request.orderId,
            request.type);
    OrderBook& orders = book(call.world);
    if (request.type == road::GooglePlay && !request.payload.empty()) return storeOrder(orders, request);
    if (request.type == road::AppStore && !request.payload.empty()) return appStoreOrder(orders, request);
    require(request.payload.empty(), GX_EPARAM, "a proof on the road \"{}\"", request.type);
    if (request.type == road::MyCard || request.type == road::Aggregator) {
        auto order = orders.find(request.type, request.orderId);
        require(order.has_value(), GX_EPARAM, "the store has no order {}", request.orderId);
        return order;
    }
    // The roads of the game's own channel and of development, which carry no proof and whose money, if any, never
    // passes through a store.
    require(freeRoadsCredit(call.world), GX_EFAIL, "order {} on a road without payment", request.orderId);
    return std::nullopt;
}

/// Whether `credit-later` holds the lord's credit of the order still, in this run of the server.
bool postponed(Call& call, int32_t order, bool free) {
    return std::ranges::any_of(call.world.state<Postponed>().credits, [&](const Postponed::Credit& held) {
        return held.free == free && held.uid == call.uid && held.order == order;
    });
}

msg::Recharge::Reply credit(Call& call, const msg::Recharge::Request& request) {
    require(request.orderId.size() <= MostOfAField && request.payload.size() <= MostOfAField &&
                request.type.size() <= MostOfAField,
            GX_EPARAM, "fields too long");
    const RechargeRow& product = productOf(call.world, request.product);
    const auto order = provenOrder(call, request);
    std::optional<int32_t> freeOrder;
    if (order) {
        requireCreditable(call, *order);
        require(order->product == request.product && order->road == request.type, GX_EPARAM,
                "order {} is not for product {} on \"{}\"", order->number, request.product, request.type);
        require(!isCredited(call, order->number), GX_EDUP, "order {} is credited already", order->number);
        // Sent again while `credit-later` holds it back: it waits its time, as the first answer said.
        if (postponed(call, order->number, false)) return {msg::Recharge::CreditedLater};
    } else {
        // The client makes these order ids up; a repeat is the same credit sent again.
        freeOrder = numberIn(request.orderId);
        require(TakenOrders::take(call.world, call.uid, TakenOrders::Free, *freeOrder), GX_EDUP,
                "order {} is credited already", *freeOrder);
    }
    // A paid order refused here is still credited at the next login: what is paid is never lost.
    requireSellable(Lord(call), product);

    auto& postponed = call.world.state<Postponed>();
    if (postponed.nextDelay) {
        const int32_t delay = *std::exchange(postponed.nextDelay, {});
        const int64_t due = call.world.now() + delay;
        call.world.log("credit of product {} to {} held for {} s", product.id, call.uid, delay);
        if (freeOrder) call.record<FreeCredited>().waiting.push_back({*freeOrder, product.id});
        postponed.credits.push_back({.uid = call.uid,
                                     .order = freeOrder ? *freeOrder : order->number,
                                     .free = freeOrder.has_value(),
                                     .due = due});
        call.push(msg::BadBuyNotify{unclaimed(call)});
        return {msg::Recharge::CreditedLater};
    }
    if (order)
        creditOrder(call, *order);
    else
        grant(call, product);
    return {};
}

/// Paid orders that no credit has claimed: the delayed set, the grants, and the set without them. An order that may
/// not be credited stays as it is, and is told of at every login. A credit that `credit-later` holds waits its time.
void creditUnclaimed(Call& call) {
    // Free credits that wait with no time left to wait for: the server has restarted since.
    std::vector<int32_t> forgotten;
    for (const FreeCredited::Waiting& credit : call.record<FreeCredited>().waiting)
        if (!postponed(call, credit.order, true)) forgotten.push_back(credit.order);
    std::vector<Order> orders;
    for (const Order& order : book(call.world).paidOf(call.uid)) {
        if (isCredited(call, order.number) || postponed(call, order.number, false)) continue;
        try {
            requireCreditable(call, order);
            orders.push_back(order);
        } catch (const Refusal& refusal) {
            call.world.log("order {} of {} is not credited: {}", order.number, call.uid, refusal.what());
        }
    }
    if (orders.empty() && forgotten.empty()) {
        if (const auto waiting = unclaimed(call); !waiting.empty()) call.push(msg::BadBuyNotify{waiting});
        return;
    }
    call.push(msg::BadBuyNotify{unclaimed(call)});
    std::vector<ItemAmount> given;
    for (const Order& order : orders) {
        std::ranges::move(creditOrder(call, order), std::back_inserter(given));
        call.world.log("order {} credited at the login", order.number);
    }
    for (const int32_t order : forgotten) {
        std::ranges::move(*creditWaiting(call, order), std::back_inserter(given));
        call.world.log("order {} without payment credited at the login", order);
    }
    showGranted(call, given);
    call.push(msg::BadBuyNotify{unclaimed(call)});
}

void creditPostponed(World& world) {
    auto& credits = world.state<Postponed>().credits;
    const int64_t now = world.now();
    std::vector<Postponed::Credit> due;
    std::erase_if(credits, [&](const Postponed::Credit& credit) {
        if (credit.due > now) return false;
        due.push_back(credit);
        return true;
    });
    for (const Postponed::Credit& credit : due) {
        Call call{world, credit.uid};
        // The client shows it when the set arrives, for it was told of the delay.
        if (credit.free) {
            if (!creditWaiting(call, credit.order)) continue;
        } else {
            if (isCredited(call, credit.order)) continue;
            creditOrder(call, *book(world).find(credit.order));
        }
        call.push(msg::BadBuyNotify{unclaimed(call)});
    }
}

} // namespace

std::shared_ptr<OrderBook> orderBookOf(World& world) {
    return world.state<Shelf>().book;
}

void installRecharge(World& world) {
    world.state<Shelf>().book = std::make_shared<OrderBook>(world.options.home);
    TakenOrders::install(world);
    world.handle<msg::Recharge>(credit);
    world.handle<msg::RedBag>([](Call&, const msg::RedBag::Request&) { return msg::RedBag::Reply{}; });
    world.hooks.login.add(creditUnclaimed);
    // Again once every feature has caught up: the new day may have come after the catch-up above.
    world.hooks.login.add(tellStore);
    world.hooks.catchUp.add(turnRedPacketDay);
    world.hooks.catchUp.add(tellStore);
    world.hooks.secondPassed.add(creditPostponed);
    world.command("recharge", "LORD PRODUCT - credits a product as a paid purchase", [&world](Arguments& arguments) {
        Call call = world.lordOf(arguments);
        const RechargeRow& product = productOf(world, arguments.integer());
        requireSellable(Lord(call), product);
        grant(call, product);
        return fmt::format("{} gold, VIP {}", Lord(call).value(G_VALUE_MONEY), Lord(call).value(G_VALUE_VIP));
    });
    world.command("credit-later", "SECONDS|off - answers the next credit 259 and grants it so much later, or not",
                  [&world](Arguments& arguments) {
                      auto& next = world.state<Postponed>().nextDelay;
                      if (const std::string word = arguments.word(); word == "off") {
                          next.reset();
                      } else {
                          const int32_t seconds = Arguments(word).integer();
                          require(seconds >= 0, GX_EPARAM, "{} seconds", seconds);
                          next = seconds;
                      }
                  });
}

} // namespace velmora::server
