#include "server/features/map/Map.h"

// The fog: each lord's cleared zones. A lord's seed may clear his country's first ones, and the console more.

namespace velmora::server::map {
namespace {

void clearZones(World& world, int32_t uid, const std::vector<int>& zones) {
    msg::FogNotify& fog = world.record<MapLordRecord>(uid).fog;
    std::vector<int> cleared = zones;
    for (int zone = 1; zone <= FogZoneCount; ++zone)
        if (fog.cleared(zone)) cleared.push_back(zone);
    fog = msg::FogNotify::of(cleared);
    pushToLord(world, uid, fog);
}

void seedFog(Call& call, const Origin& origin) {
    const auto& order = landOf(call.world).zoneOrder.at(call.world.accounts.at(call.uid).country);
    const size_t count = size_t(std::clamp<int64_t>(origin.seed.integerOr("fogs", 0), 0, int64_t(order.size())));
    clearZones(call.world, call.uid, {order.begin(), order.begin() + int64_t(count)});
}

} // namespace

void installFog(World& world) {
    world.hooks.lordCreated.add(seedFog);
    world.command("fog", "LORD ZONE... - clears fog zones, 1 to 15", [&world](Arguments& arguments) {
        const Call lord = world.lordOf(arguments);
        std::vector<int> zones;
        while (!arguments.empty()) {
            const int32_t zone = arguments.integer();
            if (zone < 1 || zone > MapZoneCount) throw engine::Error("there is no zone {}", zone);
            zones.push_back(zone);
        }
        if (zones.empty()) throw engine::Error("name a zone");
        clearZones(world, lord.uid, zones);
    });
}

} // namespace velmora::server::map
