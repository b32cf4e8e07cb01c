#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora::platform {

/// One event of an App Store transaction.
struct StoreTransaction {
    enum class State { Purchasing, Purchased, Failed, Restored };

    State state = State::Purchasing;
    std::string identifier;
    /// The proof of payment, for the game server to check.
    std::string receipt;
    /// The store's explanation of a failure, if it gives one.
    std::string error;
};

/// The App Store's in-app purchases. Every answer arrives on the main thread.
class AppStoreService {
public:
    using Handler = std::function<void(const StoreTransaction&)>;

    virtual ~AppStoreService() = default;

    /// Sets up the store provider with its transaction listener, once: later calls keep the first handler.
    virtual void init(Handler handler) = 0;
    virtual void setReceiptVerifyMode(int mode, bool sandbox) = 0;
    virtual bool canMakePurchases() const = 0;
    virtual void loadProducts(const std::vector<std::string>& productIds, std::function<void()> loaded) = 0;
    /// `account` tells the store whose purchase this is.
    virtual void purchase(const std::string& productId, const std::string& account) = 0;
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
};

} // namespace velmora::platform
