/*
 * Lets a lord strengthen or call for help in a city battle, and lets his countrymen answer.
 * Borrowing and convening both start from the selected team's embattled city. A convene goes into
 * the map's shared list and is pushed to lords of the same side; an answer finds it there by id
 * and places the answering team in its city. The tick, run each second, prunes that list.
 */
#include "main/Config/TableDataManager.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// Help in a city battle: a borrowed shadow army, and a convene that calls the countrymen to it.

namespace velmora::server::map {
namespace {

/// Shadow entries take ids below the garrisons'.
constexpr int32_t ShadowGuidBase = 2000;

int32_t parameter(const char* name) {
    return int32_t(installedTables()._ParameterDataManager.at(name).value);
}

/// The selected team's city, which must be at war.
int32_t battleOf(const Call& call, const Army& army) {
    require(!army.marching() && cityAtWar(call.world, army.city), GX_EFAIL, "team {} is in no city battle",
            call.team + 1);
    return army.city;
}

void borrow(Call& call, const msg::Empty&) {
    Army& army = selectedArmy(call);
    const int32_t city = battleOf(call, army);
    Lord lord(call);
    const int32_t used = lord.value(G_VALUE_SHADOW), free = parameter("freeshadow");
    // The price rests on the count before this loan, and the division drops the remainder. With 3
    // free and a step of 2, loans at counts 3 and 4 cost the default, those at 5 and 6 one growth
    // more.
    if (used >= free)
        lord.spend(G_VALUE_MONEY, parameter("shadowdefaultcost") +
                                      parameter("shadowgrowcost") * ((used - free) / parameter("shadowgrowtimes")));
    lord.add(G_VALUE_SHADOW);
    MapState& map = mapOf(call.world);
    msg::UnitRow shadow = unitOf(army);
    shadow.type = armykind::Shadow;
    // Negated ids keep falling as the counter grows: counter 5 gives -2005, the next -2006.
    map.borrowed[city][army.side].push_back({-(ShadowGuidBase + map.nextShadowGuid++), std::move(shadow)});
    tellQueueChanges(call.world, city);
}

void issue(World& world, const Army& army, int32_t city) {
    if (countryWarRuns(world)) return;
    MapState& map = mapOf(world);
    const Convene call{map.nextConveneId++, army.id.uid(), army.side, city, army.name, world.now()};
    map.convenes.push_back(call);
    for (const int32_t uid : lordsOnMap(world))
        if (uid != call.issuer && MapSide(world.accounts.at(uid).country) == call.side)
            pushToLord(world, uid, msg::MapConveneNotify{call.id, call.issuer, call.city, call.name});
}

void convene(Call& call, const msg::Empty&) {
    const Army& army = selectedArmy(call);
    const int32_t city = battleOf(call, army);
    // This must come before the spending and before issue(), which returns without adding anything
    // during such a war; back() below would then not be this lord's convene.
    require(!countryWarRuns(call.world), GX_EFAIL, "nobody convenes in the war on a country");
    Lord lord(call);
    if (const int price = msg::MapConvene::price(lord.value(G_VALUE_CONVENT_TIMES), army.gz); price > 0)
        lord.spend(G_VALUE_MONEY, price);
    lord.add(G_VALUE_CONVENT_TIMES);
    issue(call.world, army, city);
    answerWithBots(call.world, mapOf(call.world).convenes.back());
}

msg::MapResponseConvent::Reply answer(Call& call, const msg::MapResponseConvent::Request& request) {
    World& world = call.world;
    MapState& map = mapOf(world);
    const auto found = std::ranges::find(map.convenes, request.conveneId, &Convene::id);
    require(found != map.convenes.end(), GX_ENOTEXIST, "no convene {}", request.conveneId);
    require(found->side == MapSide(world.accounts.at(call.uid).country) && found->issuer != call.uid, GX_EFAIL,
            "convene {} is not for this lord", found->id);
    Army& army = selectedArmy(call);
    require(army.place() != found->city, GX_EFAIL, "team {} is there already", call.team + 1);
    // A call is no way out of a prison, nor of a battle, which only a dash or a retreat leaves.
    require(!imprisoned(world, army.id), GX_EFAIL, "army {} is in prison", army.id.value);
    // Only a standing army is held by its city's battle; one on the march passes.
    require(army.marching() || !cityAtWar(world, army.city), GX_EFAIL, "army {} is in the battle of {}", army.id.value,
            army.city);
    // The convene stays listed after an answer, so other lords and teams can still use it.
    placeArmy(world, army, found->city);
    return {.soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team))};
}

void tick(World& world) {
    // The war on a country calls every convene off.
    const bool off = countryWarRuns(world);
    // answer() checks no age itself, so a convene can be answered until this erases it.
    std::erase_if(mapOf(world).convenes, [&](const Convene& call) {
        return off || world.now() >= call.start + msg::MapConveneNotify::LifetimeSeconds;
    });
}

} // namespace

// Skips the battle check, the price, the count and the bots' answers that convene() adds.
void callConvene(World& world, const Army& army) {
    issue(world, army, army.city);
}

void installConvenes(World& world) {
    world.handle<msg::Shadow>(borrow);
    world.handle<msg::MapConvene>(convene);
    world.handle<msg::MapResponseConvent>(answer);
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
