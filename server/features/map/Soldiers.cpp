#include "protocol/messages/Formation.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// Soldiers: a refill fills a team for a free refill, of which two come back every full hour, or for a recruit order.

namespace velmora::server::map {
namespace {

constexpr int32_t RecruitOrder = 30021;
constexpr int RefillsPerHour = 2;
constexpr int64_t Hour = 60 * 60;

msg::Supplement::Reply refill(Call& call, const msg::Supplement::Request&) {
    Lord lord(call);
    const int32_t full = fullStrength(call.world, call.uid, call.team);
    require(full > 0, GX_ENOTEXIST, "team {} has no formation", call.team + 1);
    int32_t& soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team));
    if (soldiers < full) {
        if (lord.value(G_VALUE_SUPPLEMENT) > 0)
            lord.add(G_VALUE_SUPPLEMENT, -1);
        else
            lord.charge({RecruitOrder, 1});
    }
    soldiers = full;
    return {.soldiers = full};
}

void returnRefills(Call& call) {
    const auto hour = int32_t(call.world.now() / Hour);
    int32_t& last = call.record<MapLordRecord>().refillHour;
    if (last == 0 || hour <= last) {
        last = std::max(last, hour);
        return;
    }
    Lord lord(call);
    const int32_t most = call.world.settings.section("lords").integer("dailyRefills");
    const int64_t returned = std::min<int64_t>(RefillsPerHour * (hour - last), most);
    if (lord.value(G_VALUE_SUPPLEMENT) < most)
        lord.set(G_VALUE_SUPPLEMENT, int32_t(std::min<int64_t>(lord.value(G_VALUE_SUPPLEMENT) + returned, most)));
    last = hour;
}

} // namespace

void installSoldiers(World& world) {
    world.handle<msg::Supplement>(refill);
    world.hooks.catchUp.add(returnRefills);
}

} // namespace velmora::server::map
