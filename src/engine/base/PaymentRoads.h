#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The roads by which a recharge product is paid, and the paths of the store front at which the desktop's stand-ins
// for the stores' payment screens open and pay their orders. The client's stores, its credit request and the server
// all name them, so they lie below them all.

/// The roads, as the credit request and the store front name them. The channels send no other.
namespace velmora::road {
inline constexpr std::string_view GooglePlay = "googleplay";
inline constexpr std::string_view MyCard = "mycard";
inline constexpr std::string_view AppStore = "ios";
inline constexpr std::string_view Aggregator = "dolmsdk";

inline constexpr std::array All{GooglePlay, MyCard, AppStore, Aggregator};

constexpr bool isKnown(std::string_view road) {
    return std::ranges::find(All, road) != All.end();
}
} // namespace velmora::road

/// "ORDER?lord=UID&product=ID&road=ROAD[&order=ID][&sku=SKU]" opens an order, "PAY?order=NUMBER&amount=HUNDREDTHS"
/// pays it; both lie under the root.
namespace velmora::storefront {
inline constexpr std::string_view Root = "/store/";
inline constexpr std::string_view Order = "/store/order";
inline constexpr std::string_view Pay = "/store/pay";
static_assert(Order.starts_with(Root) && Pay.starts_with(Root));
} // namespace velmora::storefront
