#pragma once

// The convoy rules as every convoy screen and menu tells them: carts, routes, rewards and limits.

#include "main/Config/rows/ItemAmount.h"
#include "protocol/messages/War.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct WagonEntry;
struct WagonInfo;

/// The kinds of cart (`WagonType`), as the tables count them.
inline constexpr int G_WAGON_PROVISION = int(WagonType::Provision), G_WAGON_WEAPON = int(WagonType::Weapon),
                     G_WAGON_TREASURE = int(WagonType::Treasure);

inline constexpr int ConvoyEscortsPerDay = msg::ProtectList::EscortsPerDay;

/// "粮草车", "兵器车" or "珍宝车" by the cart's type from 0; empty for another.
std::string cartName(int type);
/// The route of a cart type of the lord's country: start and goal.
int32_t routeStart();
int32_t routeGoal(int type);
/// The roads from the start to the goal, the start first; the start alone when no road leads there.
std::vector<int32_t> convoyPath(int32_t from, int32_t to);
/// A city's name in the edition's words; empty for a city the map does not have.
std::string convoyCityName(int32_t city);

/// The copper and the two items of a run of a type for a lord of a level.
int runCopper(int type, int level);
std::vector<ItemAmount> runItems(int type);
/// " 粮草x 10 ..." of the two items, each with a blank before it.
std::string runItemsText(int type);

/// "我的镖车" for a listed cart of the lord's own, "护送中" for the one he guards; empty for a cart to rob.
std::string keeperMark(const WagonEntry& cart);

/// The seconds left of the lord's cart; none when its time is unknown.
std::optional<int64_t> cartSecondsLeft(const WagonInfo& cart);

/// The items of the weapon and treasure carts; 0 for the provision cart.
int cartItem(int type);
/// How many carts of the type the lord can start on items: 1 for the provision cart, else the bag's count. With
/// `buy`, a missing item opens its buy dialog.
int checkGetItem(int type, bool buy);

} // namespace velmora
