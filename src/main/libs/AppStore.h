#pragma once

#include "platform/AppStoreService.h"

#include <functional>

/// One App Store purchase per call, behind a blocker; failures are told in a native alert.
namespace velmora::AppStore {

/// iOS only, and only for a product of the edition's recharge table. The listener hears a purchased transaction, and
/// before it returns the transaction is not finished.
void buy(int id, std::function<void(const platform::StoreTransaction&)> listener);

} // namespace velmora::AppStore
