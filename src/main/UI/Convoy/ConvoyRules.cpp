/*
 * Answers what the convoy screens ask about names, routes, rewards, items and time left. Answers
 * are worked out afresh from the config tables, the world map, the session or the bag, so nothing
 * is kept between calls. Route and gift rows are found by the session's country and the cart type,
 * counted from 0.
 */
#include "main/UI/Convoy/ConvoyRules.h"

#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/MapRecords.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/Utility/Utility.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/messages/Social.h"

namespace velmora {

namespace {
constexpr size_t ItemRewards = 2;
constexpr int WeaponItem = 30023, TreasureItem = 30024;
} // namespace

std::string cartName(int type) {
    constexpr auto& Names = msg::ChatLine::CartNames;
    return type >= 0 && type < int(Names.size()) ? _T(Names[size_t(type)]) : std::string();
}

// The start is read from the row of type 0, whichever cart is sent.
int32_t routeStart() {
    return tables().convoyRoute(session().g_CountryID, 0).cityid1;
}

int32_t routeGoal(int type) {
    return tables().convoyRoute(session().g_CountryID, type).cityid2;
}

std::vector<int32_t> convoyPath(int32_t from, int32_t to) {
    std::vector<int32_t> path{from};
    if (const auto route = worldMap().getPath(from, to))
        for (const MapCity* city : route->cities)
            path.push_back(city->id);
    return path;
}

std::string convoyCityName(int32_t city) {
    const MapCity* found = worldMap().city(city);
    return found ? _T(found->name) : std::string();
}

// The level is first brought into the range from 1 to the table's size: with 60 rows, level 75
// looks up 60. A missing row or a type outside it yields 0.
int runCopper(int type, int level) {
    const auto& gold = tables()._convoyGoldDataManager;
    const auto* row = gold.find(std::clamp(level, 1, int(gold.size())));
    return row && type >= 0 && type < int(row->typenum.size()) ? row->typenum.at(size_t(type)) : 0;
}

std::vector<ItemAmount> runItems(int type) {
    auto items = tables().rewardItems(tables().convoyRoute(session().g_CountryID, type).giftid);
    if (items.size() > ItemRewards) items.resize(ItemRewards);
    return items;
}

std::string runItemsText(int type) {
    std::string text;
    for (const ItemAmount item : runItems(type))
        text += fmt::format(" {}x {}", _T(GetPropName(item.id)), item.count);
    return text;
}

std::string keeperMark(const WagonEntry& cart) {
    const int32_t self = session().gUid;
    return cart.ownerId == self ? _T("我的镖车") : cart.protectid == self ? _T("护送中") : std::string();
}

// With totalTime 600, startTime 1000 and the clock at 1450, 150 seconds are left. The result turns
// negative once the time is up.
std::optional<int64_t> cartSecondsLeft(const WagonInfo& cart) {
    if (!cart.timed) return std::nullopt;
    return cart.totalTime - (engine::wallClock().now() - cart.startTime);
}

int cartItem(int type) {
    return type == G_WAGON_WEAPON ? WeaponItem : type == G_WAGON_TREASURE ? TreasureItem : 0;
}

// The count is taken before the dialog opens, so a missing item returns 0 even with `buy`, and the
// caller has to ask again after a purchase.
int checkGetItem(int type, bool buy) {
    const int item = cartItem(type);
    if (item == 0) return 1;
    const int count = GetItemDataManager().GetItemCount(item);
    if (count == 0 && buy) OpenUI(UIType_BuyItem, {.goods = {.id = item, .count = 1}});
    return count;
}

} // namespace velmora
