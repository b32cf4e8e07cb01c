#pragma once

#include "engine/base/PaymentRoads.h"
#include "server/net/HttpServer.h"
#include "server/store/OrderBook.h"

#include <memory>

namespace velmora::server {

class World;

/// The order book of a world, which the HTTP side shares. It exists once the features are installed.
std::shared_ptr<OrderBook> orderBookOf(World& world);

/// The store front's order path opens an order (its number and its price in hundredths) and its pay path pays it
/// (`storefront`); both answer JSON, with "error" when refused. Nothing for any other path.
std::optional<std::string> answerStore(OrderBook& book, const HttpRequest& request);

/// A product's price on a road in hundredths, rounded; none where the road does not sell it.
std::optional<int64_t> priceOn(std::string_view road, int32_t product);

} // namespace velmora::server
