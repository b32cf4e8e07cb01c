#pragma once

#include "engine/base/Lifetime.h"
#include "platform/AggregatorAdapter.h"
#include "platform/AppStoreService.h"
#include "platform/NativeBridge.h"

#include <map>

// The desktop's stand-ins for the stores and the publisher's payment screen: the script says how a payment ends, and
// a payment that is made is paid at the development server's store, which hands back the road's proof.

namespace velmora::platform {

/// Opens an aggregator's order at the development server's store and pays it; `paid` hears the order id that the
/// credit names, or nothing when the store refused.
void payAggregatorOrder(const std::string& lord, const std::string& product,
                        std::function<void(const std::string& orderId)> paid);

/// The publisher's payment and the Android store's billing, as the main activity and `IAPGoogle` offer them.
class DesktopBilling {
public:
    /// Whether it serves the method; then the listener hears the answer, if any, on a later frame.
    bool call(std::string_view method, const NativeBridge::Arguments& arguments, NativeBridge::Listener listener);

private:
    void payTvl(const NativeBridge::Arguments& arguments, NativeBridge::Listener listener);
    void purchaseItem(const NativeBridge::Arguments& arguments, NativeBridge::Listener listener);
    void answerLater(NativeBridge::Listener listener, std::string answer);

    /// What the publisher's screen charged, by order id.
    std::map<std::string, int64_t> _charged;
    /// Purchases made and not yet consumed: the record and its signature, by product id.
    std::map<std::string, std::string> _owned;
    engine::Scope _scope;
};

class DesktopAppStore final : public AppStoreService {
public:
    void init(Handler handler) override;
    void setReceiptVerifyMode(int mode, bool sandbox) override;
    bool canMakePurchases() const override;
    void loadProducts(const std::vector<std::string>& productIds, std::function<void()> loaded) override;
    void purchase(const std::string& productId, const std::string& account) override;
    void finishTransaction(const StoreTransaction& transaction) override;

private:
    void report(StoreTransaction transaction);

    Handler _handler;
    engine::Scope _scope;
};

/// The second aggregator's adapter: a payment first names its order, then ends as the script says.
class DesktopAggregatorAdapter final : public AggregatorAdapter {
public:
    void setInitListener(JsonCallback listener) override;
    void setLoginListener(JsonCallback listener) override;
    void login(const std::string& word) override;
    void setRole(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                 const std::string& zoneId, const std::string& zoneName) override;
    void setData(const std::string& key, const std::string& json) override;
    void exit(JsonCallback callback) override;
    void pay(int amount, const std::string& name, int count, const std::string& orderTag,
             const std::string& callbackUrl, JsonCallback callback) override;

private:
    JsonCallback _login;
    int _orders = 0;
    engine::Scope _scope;
};

/// Parts of the order payload "address|player|product|order", or nothing for another text.
struct OrderPayload {
    std::string player;
    std::string product;
    std::string orderId;
};
std::optional<OrderPayload> readOrderPayload(std::string_view text);

} // namespace velmora::platform
