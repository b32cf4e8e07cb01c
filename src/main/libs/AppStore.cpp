/*
 * Buys one product through the App Store while the game is blocked. `buy` stores the listener,
 * blocks, loads the product and then purchases it; the store answers through `onTransaction`,
 * which unblocks, tells the listener or alerts, and finishes the transaction.
 */
#include "main/libs/AppStore.h"

#include "app/config/Configuration.h"
#include "engine/base/Service.h"
#include "main/Config/TableDataManager.h"
#include "main/libs/QSdk.h"
#include "platform/Host.h"
#include "platform/NativeBridge.h"

namespace velmora::AppStore {
namespace {

constexpr auto AlertTitle = "购买";
constexpr auto AlertButton = "确认";

struct State {
    std::function<void(const platform::StoreTransaction&)> listener;
    bool blocked = false;
};

State& state() {
    return engine::service<State>();
}

void unblock() {
    platform::host().native->hideActivityIndicator();
    // The exchange lifts the block once, so a further transaction does not touch one set
    // elsewhere.
    if (std::exchange(state().blocked, false)) QSdk::gameClient().setBlocked(false);
}

void alert(const std::string& message) {
    platform::host().native->showAlert(AlertTitle, message, {AlertButton});
}

void onTransaction(const platform::StoreTransaction& transaction) {
    unblock();
    if (transaction.state == platform::StoreTransaction::State::Purchased) {
        if (state().listener) state().listener(transaction);
    } else {
        alert(transaction.error.empty() ? "购买失败，请重试" : transaction.error);
    }
    // Failed transactions are finished too, not just purchased ones.
    platform::host().appStore->finishTransaction(transaction);
}

} // namespace

void buy(int id, std::function<void(const platform::StoreTransaction&)> listener) {
    if (!platform::isIos() || !tables().editionRecharge().find(id)) return;
    auto& store = *platform::host().appStore;
    // There is one slot: another `buy` replaces the listener of the one before.
    state().listener = std::move(listener);
    state().blocked = true;
    QSdk::gameClient().setBlocked(true);
    platform::host().native->showActivityIndicator();
    store.init(onTransaction);
    store.setReceiptVerifyMode(0, false);
    if (!store.canMakePurchases()) {
        unblock();
        alert("现在无法购买，请稍后再试");
        return;
    }
    // Id 6 becomes the prefix followed by ".velmo_6".
    const std::string productId = config().APP_STORE_PREFIX + ".velmo_" + std::to_string(id);
    const auto account = QSdk::gameClient().role().id;
    // The purchase waits until the product is loaded, and carries the role's id, or 0 without one.
    store.loadProducts({productId}, [productId, account] {
        platform::host().appStore->purchase(productId, std::to_string(account.value_or(0)));
    });
}

} // namespace velmora::AppStore
