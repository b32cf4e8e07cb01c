/*
 * Granting appends an unclaimed award to each account's record and pushes that one row, and
 * claiming pays copper for a row picked by its index. The city count is fixed at granting, while
 * level and technology count as they stand at claiming.
 */
#include "main/Config/TableDataManager.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// Supply awards: at 11, 15 and 21 o'clock each lord is paid for the cities that his country holds.

namespace velmora::server::map {
namespace {

/// As many as the client's list keeps, so that both trim alike.
constexpr size_t AwardsKept = 6;
constexpr int SupplyTechnology = 27;

int multipleOf(int32_t type) {
    return type == 1 || type == 2 ? type : 3;
}

// A lord without a row for this technology gets 1, which leaves the product in the claim
// unchanged.
double supplyFactor(const Lord& lord) {
    const auto& rows = lord.state().technologyRows;
    const auto found = rows.find(SupplyTechnology);
    if (found == rows.end()) return 1;
    return installedTables()._TechnologyDataManager.at(found->second).val;
}

void claim(Call& call, const msg::MapAward::Request& request) {
    auto& awards = call.record<MapLordRecord>().awards;
    require(request.index >= 0 && request.index < std::ssize(awards), GX_EPARAM, "no award {}", request.index);
    msg::AwardRow& award = awards[size_t(request.index)];
    require(award.state == 0, GX_EDUP, "award {} is claimed already", request.index);
    Lord lord(call);
    // For example, 4 cities at level 30 with type 2 and factor 1 give 4 * 2 * 80 * 2 = 1280.
    const double copper = award.count * 2.0 * (lord.level() + 50) * multipleOf(award.type) * supplyFactor(lord);
    // Capped while still a double, because converting a larger value to int32_t is undefined.
    lord.grant({CurrencyItemId::Copper, int32_t(std::min<double>(copper, INT32_MAX))});
    award.state = 1;
}

} // namespace

void grantAwards(World& world, int32_t type, int64_t moment) {
    const Land& land = landOf(world);
    std::array<int32_t, 3> held{};
    // A holder numbered 3 or higher has no slot here, so its cities count for nobody.
    for (const auto& [city, info] : land.cities)
        if (int(info.holder) < int(held.size())) ++held[size_t(info.holder)];
    for (const Account& account : world.accounts.all()) {
        const msg::AwardRow award{type, held.at(account.country), 0, int32_t(moment)};
        auto& awards = world.record<MapLordRecord>(account.uid).awards;
        awards.push_back(award);
        // The oldest row goes even if unclaimed, and the remaining indexes shift down by one.
        if (awards.size() > AwardsKept) awards.erase(awards.begin());
        pushToLord(world, account.uid, msg::MapAwardNotify{{award}});
    }
}

void installAwards(World& world) {
    world.handle<msg::MapAward>(claim);
}

} // namespace velmora::server::map
