#include "main/NetSystem/Recharge.h"

#include "app/config/AndroidLib.h"
#include "app/config/BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/base/PaymentRoads.h"
#include "engine/base/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/Session.h"
#include "main/libs/AppStore.h"
#include "main/libs/QSdk.h"
#include "main/libs/TovrelSdk.h"
#include "platform/Host.h"
#include "protocol/messages/Login.h"

#include <nlohmann/json.hpp>
#include <random>

namespace velmora {
namespace {

/// The local setting that holds the credits not yet answered.
constexpr auto KeptSetting = "pendingCredits";
constexpr auto DelayedOrdersTip = "您有延迟订单未到账，请稍后！";
constexpr auto FailedTip = "充值失败！";
/// The local setting that holds the next order id that this installation makes up for a road that names none.
constexpr auto NextMadeUpSetting = "nextMadeUpOrderId";
/// Made-up order ids lie above those that the app made up in its earlier ways, at random below a million or as the
/// seconds since 2025, below 2^27 until 2029; and they fit the int32 of the delayed-order set.
constexpr int32_t FirstMadeUpOrderId = 1 << 27;
constexpr int32_t LastMadeUpOrderId = std::numeric_limits<int32_t>::max();
/// A credit goes again under a new id so many times at most when the server has each id already from another purchase:
/// past that the server takes every id for a repeat, and the purchase has failed.
constexpr int MostNewIds = 3;
/// The key of a kept credit whose order id was made up for it and has not been sent yet.
constexpr auto FreshIdKey = "freshOrderId";

/// The keys of the lord whose purchase a kept credit is. Earlier builds pass them over, and still read the credit.
constexpr auto UidKey = "uid";
constexpr auto ServerKey = "serverId";

nlohmann::json toJson(const msg::Recharge::Request& request, bool freshId,
                      const std::optional<std::pair<int32_t, int32_t>>& lord) {
    nlohmann::json kept = {{"product", request.product},
                           {"orderId", request.orderId},
                           {"payload", request.payload},
                           {"type", request.type}};
    if (freshId) kept[FreshIdKey] = true;
    if (lord) {
        kept[UidKey] = lord->first;
        kept[ServerKey] = lord->second;
    }
    return kept;
}

/// The lord of a kept credit; none when it was kept by a build that did not say.
std::optional<std::pair<int32_t, int32_t>> lordIn(const nlohmann::json& entry) {
    const auto number = [&](const char* key) -> std::optional<int32_t> {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_number_integer()) return std::nullopt;
        const auto value = found->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return int32_t(value);
    };
    const auto uid = number(UidKey), server = number(ServerKey);
    if (!uid || !server) return std::nullopt;
    return std::pair{*uid, *server};
}

/// A kept credit without the mark, as the app kept them before it had one, may have been sent.
bool freshIdIn(const nlohmann::json& entry) {
    const auto found = entry.find(FreshIdKey);
    return found != entry.end() && found->is_boolean() && found->get<bool>();
}

std::optional<msg::Recharge::Request> fromJson(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    const auto product = entry.find("product");
    if (product == entry.end() || !product->is_number_integer()) return std::nullopt;
    const auto id = product->get<int64_t>();
    auto orderId = text("orderId"), payload = text("payload"), type = text("type");
    if (id < 1 || id > 255 || !orderId || !payload || !type) return std::nullopt;
    return msg::Recharge::Request{uint8_t(id), *orderId, *payload, *type};
}

/// The server credits an order id of a lord once, so one made up here must not repeat, on this device or on any other
/// of the lord's. Each installation counts on from a start drawn at random over some two billion ids when it first
/// buys, whatever the clock says: its own ids repeat only after all of them, and two devices of a lord that each buy a
/// thousand times share an id with a chance of one in a million. When they do, the server's repeat tells it
/// (`PendingCredits::madeAgain`), and the installation draws its start again, for its ids would go on meeting the
/// other's.
std::string madeUpOrderId(bool drawAgain = false) {
    int64_t next = drawAgain ? 0 : engine::store().getInt(NextMadeUpSetting);
    if (next < FirstMadeUpOrderId) {
        std::random_device device;
        next = std::uniform_int_distribution<int32_t>(FirstMadeUpOrderId, LastMadeUpOrderId)(device);
    }
    engine::store().setInt(NextMadeUpSetting, next == LastMadeUpOrderId ? FirstMadeUpOrderId : int(next + 1));
    return std::to_string(next);
}

std::string lowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The gold and the item that the product carries, as the reward popup shows them.
std::vector<ItemAmount> shownRewards(int product) {
    const RechargeRow* row = tables().editionRecharge().find(product);
    if (!row) return {};
    std::vector<ItemAmount> rewards{{CurrencyItemId::Gold, row->yuanbao}};
    if (row->type == RechargeType::FixedOffer) rewards.push_back({row->itemid[0], row->itemnum[0]});
    if (row->type == RechargeType::CountryOffer) {
        std::optional<ItemAmount> item;
        for (size_t slot = 0; slot < row->belong.size(); ++slot)
            if (row->belong[slot] && *row->belong[slot] - 1 == session().g_CountryID)
                item = ItemAmount{row->itemid[slot], row->itemnum[slot]};
        if (item) rewards.push_back(*item);
    }
    return rewards;
}

/// The lord whom the models describe.
std::pair<int32_t, int32_t> currentLord() {
    return {session().gUid, session().gServerid};
}

/// Whether the game login is under way, whose pushes come before its reply.
bool loggingIn() {
    return GetNetSystem().packets().GetMsgPacket<msg::ClientLogin>()->inFlight();
}

class CSRechargePacket : public RequestPacket<msg::Recharge> {
    static constexpr double DelayNoticeSeconds = 3;

    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result == PacketState::Success) {
            DispatchEvent(GameEvent_UIVIPRecharge);
            QSdk::onChargeSuccess(request.orderId);
        } else if (reply.result == msg::Recharge::CreditedLater) {
            QSdk::onChargeSuccess(request.orderId);
            awaitDelayedCredit(request.product);
        } else if (reply.result != PacketState::GX_EDUP) {
            // A repeat means that the order was credited already, be it by this credit sent again after a login, or by
            // a login before the store's late word of it: the gold has come. Of an id made up here and never sent
            // before, it means another purchase's, and the credit goes again under a new one (`madeAgain`).
            DispatchEvent(GameEvent_NetTip, std::string(FailedTip));
        }
    }

    /// A credit that the server grants later. Its order is the one that the push before the reply added to the delayed
    /// set, and the reward popup shows once a push no longer holds it. Every login pushes the set again: an order still
    /// in it waits on; one that the login grants is shown by the login's own reward push; one granted while the lord
    /// was away shows when he is back. Another lord's login ends the wait unseen.
    struct Wait {
        int product = 0;
        std::pair<int32_t, int32_t> lord;
        /// Empty when no push named the order, and then the next push outside a login ends the wait.
        std::set<int32_t> orders;
        /// Whether a push of the login under way held the order.
        bool heldInLogin = false;
        engine::Scope scope;

        bool held() const {
            return std::ranges::any_of(orders,
                                       [](int32_t order) { return GetGlobalData()._badBuyOrders.contains(order); });
        }
    };

    void awaitDelayedCredit(int product) {
        std::set<int32_t> orders;
        std::ranges::set_difference(GetGlobalData()._badBuyOrders, pendingCredits().delayedWhenSent(),
                                    std::inserter(orders, orders.end()));
        for (const auto& other : _waits)
            for (const int32_t order : other->orders)
                orders.erase(order);
        Wait& wait = *_waits.emplace_back(std::make_unique<Wait>(Wait{product, currentLord(), std::move(orders)}));
        AddEvent(GameEvent_BadBuyNotify, wait.scope, [this, &wait] { pushed(wait); });
        AddEvent(GameEvent_UILogin_Succeed, wait.scope, [this, &wait] { loggedIn(wait); });
        engine::scheduler().after(DelayNoticeSeconds, wait.scope, [] {
            DispatchEvent(GameEvent_NetNotice, std::string("已充值成功，到账有延迟，请耐心等待！如有问题，联系客服。"));
        });
    }

    void pushed(Wait& wait) {
        if (wait.lord != currentLord()) return end(wait, false);
        if (!loggingIn()) {
            if (!wait.held()) end(wait, true);
        } else if (wait.held()) {
            wait.heldInLogin = true;
        } else if (wait.heldInLogin) {
            end(wait, false);
        }
    }

    void loggedIn(Wait& wait) {
        if (wait.lord != currentLord()) return end(wait, false);
        wait.heldInLogin = false;
        if (!wait.orders.empty() && !wait.held()) end(wait, true);
    }

    /// The wait is gone once this returns.
    void end(Wait& wait, bool granted) {
        if (granted) DispatchEvent(GameEvent_RewardsGranted, shownRewards(wait.product));
        std::erase_if(_waits, [&](const auto& open) { return open.get() == &wait; });
    }

    std::vector<std::unique_ptr<Wait>> _waits;
};

class CSRedBagPacket : public RequestPacket<msg::RedBag> {};

} // namespace

PendingCredits& pendingCredits() {
    return engine::service<PendingCredits>();
}

void PendingCredits::add(const msg::Recharge::Request& request, engine::Lifetime owner, Callback callback) {
    keep({.request = request, .lord = currentLord(), .owner = std::move(owner), .callback = std::move(callback)});
}

void PendingCredits::addMadeUp(const msg::Recharge::Request& request, engine::Lifetime owner, Callback callback) {
    keep({.request = request,
          .lord = currentLord(),
          .owner = std::move(owner),
          .callback = std::move(callback),
          .freshId = true});
}

void PendingCredits::keep(Entry entry) {
    engine::logInfo("credit of order {} kept until answered", entry.request.orderId);
    _entries.push_back(std::move(entry));
    save();
    pump();
}

void PendingCredits::resend() {
    _entries.clear();
    _elsewhere.clear();
    _sending = false;
    const Lord lord = currentLord();
    bool adopted = false;
    const auto kept = nlohmann::json::parse(engine::store().getString(KeptSetting), nullptr, false);
    if (kept.is_array())
        for (const auto& entry : kept) {
            auto request = fromJson(entry);
            if (!request) continue;
            Entry loaded{.request = std::move(*request), .lord = lordIn(entry), .freshId = freshIdIn(entry)};
            // A credit kept by an earlier build does not say whose purchase it is. Nothing better being known, it goes
            // under the first lord who logs in, as it always did; it is his from then on, so that it goes under no
            // other login after this one has sent it, which might credit the order twice.
            if (!loaded.lord && GetNetSystem().gameEntered()) {
                loaded.lord = lord;
                adopted = true;
            }
            if (loaded.lord == lord)
                _entries.push_back(std::move(loaded));
            else
                _elsewhere.push_back(std::move(loaded));
        }
    if (adopted) save();
    pump();
}

std::set<int32_t> PendingCredits::delayedWhenSent() const {
    return _sending && !_entries.empty() ? _entries.front().delayedAtSend : std::set<int32_t>{};
}

std::vector<msg::Recharge::Request> PendingCredits::kept() const {
    std::vector<msg::Recharge::Request> requests;
    for (const auto* entries : {&_entries, &_elsewhere})
        for (const Entry& entry : *entries)
            requests.push_back(entry.request);
    return requests;
}

void PendingCredits::pump() {
    if (_sending || _entries.empty() || !GetNetSystem().gameEntered()) return;
    Entry& next = _entries.front();
    // Another lord's login is under way, or done, and has not sorted the kept credits yet: they wait for it.
    if (next.lord != currentLord()) return;
    next.delayedAtSend = GetGlobalData()._badBuyOrders;
    // Kept as sent before it leaves, for the app may end before the reply: from then on a repeat may be its own.
    next.sentFresh = std::exchange(next.freshId, false);
    if (next.sentFresh) save();
    const uint64_t sending = next.sentAs = ++_sendings;
    _sending = _sendMsg<msg::Recharge>(
        next.request, engine::Lifetime::forever(),
        [this, sending](const msg::Recharge::Reply& reply) { answered(sending, reply); }, IfInFlight::Force);
    if (!_sending && next.sentFresh) {
        next.freshId = true;
        save();
    }
}

bool PendingCredits::madeAgain(Entry& entry, const msg::Recharge::Reply& reply) {
    if (reply.result != PacketState::GX_EDUP || !entry.sentFresh || entry.newIds == MostNewIds) return false;
    const std::string taken = std::exchange(entry.request.orderId, madeUpOrderId(true));
    entry.freshId = true;
    ++entry.newIds;
    engine::logInfo("order {} was another purchase's: the credit goes again as order {}", taken, entry.request.orderId);
    return true;
}

void PendingCredits::answered(uint64_t sending, const msg::Recharge::Reply& reply) {
    // A sending that left before the game login's reply is answered after the login has sent the kept credits again:
    // its reply is not theirs.
    if (!_sending || _entries.empty() || _entries.front().sentAs != sending)
        return engine::logInfo("a credit's reply to a sending made before the login is passed over");
    _sending = false;
    if (madeAgain(_entries.front(), reply)) {
        save();
        return pump();
    }
    Entry entry = std::move(_entries.front());
    _entries.pop_front();
    save();
    if (reply.result == PacketState::GX_EDUP && entry.sentFresh) {
        engine::logInfo("order {} is refused as a repeat under every new id", entry.request.orderId);
        DispatchEvent(GameEvent_NetTip, std::string(FailedTip));
    }
    if (entry.callback && entry.owner.alive()) entry.callback(reply);
    pump();
}

void PendingCredits::save() const {
    nlohmann::json kept = nlohmann::json::array();
    for (const auto* entries : {&_entries, &_elsewhere})
        for (const Entry& entry : *entries)
            kept.push_back(toJson(entry.request, entry.freshId, entry.lord));
    engine::store().setString(KeptSetting, kept.dump());
}

void detail::runRechargeRoad(msg::Recharge::Request request, engine::Lifetime owner,
                             PendingCredits::Callback callback) {
    const bool delayed = !GetGlobalData()._badBuyOrders.empty();
    const std::string channel = AndroidLib::getChannel().value_or("");
    DispatchEvent(GameEvent_NetSdkScreen);
    const auto refusedForDelay = [delayed] {
        if (delayed) DispatchEvent(GameEvent_NetTip, std::string(DelayedOrdersTip));
        return delayed;
    };
    const auto credit = [owner, callback](const msg::Recharge::Request& paid) {
        pendingCredits().add(paid, owner, callback);
    };
    const int product = request.product;

    if (platform::isAndroid() && channel == channel::Publisher) {
        if (refusedForDelay()) return;
        const bool myCard = AndroidLib::getPayType() == paytype::MyCard;
        TovrelSdk::buy(product, [=](const std::string& code, const std::string& orderId, int,
                                    const std::optional<std::string>& info) mutable {
            if (code != "0") return;
            request.orderId = orderId;
            request.payload = info.value_or("");
            request.type = std::string(myCard ? road::MyCard : road::GooglePlay);
            credit(request);
        });
        return;
    }
    if (channel == channel::Aggregator) {
        if (refusedForDelay()) return;
        QSdk::buy(product, engine::Lifetime::forever(), [=](const std::string& orderId) mutable {
            request.orderId = orderId;
            request.payload.clear();
            request.type = road::Aggregator;
            credit(request);
        });
        return;
    }
    if (platform::isIos()) {
        if (refusedForDelay()) return;
        AppStore::buy(product, [=](const platform::StoreTransaction& transaction) mutable {
            request.orderId = transaction.identifier;
            request.payload = transaction.receipt;
            request.type = road::AppStore;
            credit(request);
        });
        return;
    }
    engine::logInfo("recharge on the channel \"{}\"", channel);
    if (channel == channel::Own || channel == channel::Development) {
        if (refusedForDelay()) return;
        request.type = lowerCase(buildSettings().SETUP_PAY_TYPE);
        request.payload.clear();
        if (!request.orderId.empty()) return credit(request);
        request.orderId = madeUpOrderId();
        pendingCredits().addMadeUp(request, owner, callback);
    }
}

void registerRechargePackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSRechargePacket, CSRedBagPacket>();
}

} // namespace velmora
