#include "main/Config/TableDataManager.h"
#include "protocol/messages/Player.h"
#include "server/lord/Lord.h"

// Military orders come back with time, and can be bought.

namespace velmora::server {
namespace {

using namespace PacketState;

struct Regeneration {
    static constexpr std::string_view key = "energy";

    double lastPoint = 0; ///< when the last point was due, whether or not there was room for it

    void fields(auto& io) { io(lastPoint); }
};

void regenerate(Call& call) {
    const int64_t interval = std::max(call.world.settings.section("lords").integer("energySeconds"), 1);
    double& lastPoint = call.record<Regeneration>().lastPoint;
    const int64_t points = (call.world.now() - int64_t(lastPoint)) / interval;
    if (points <= 0) return;
    lastPoint += double(points * interval);

    Lord lord(call);
    const int64_t room = int64_t{lord.vip().tilimax} - lord.value(G_VALUE_MORDERS);
    if (room > 0) lord.add(G_VALUE_MORDERS, std::min(points, room));
}

/// Bought energy may go beyond the cap.
void buyEnergy(Call& call, const msg::BuyEnergy::Request& request) {
    Lord lord(call);
    const int done = lord.value(G_VALUE_TIGER_USE_TIMES);
    require(request.purchases > 0, GX_EPARAM, "no purchase");
    require(done <= lord.vip().energytimes - request.purchases, GX_EMORE, "{} purchases after {} today",
            request.purchases, done);

    lord.spend(G_VALUE_MONEY, installedTables().energyPrice(done, request.purchases));
    lord.add(G_VALUE_TIGER_USE_TIMES, request.purchases);
    lord.add(G_VALUE_MORDERS, request.purchases * lord.vip().energynum);
}

} // namespace

void installEnergy(World& world) {
    world.hooks.lordCreated.add(
        [](Call& call, const Origin&) { call.record<Regeneration>().lastPoint = double(call.world.now()); });
    world.hooks.catchUp.add(regenerate);
    world.handle<msg::BuyEnergy>(buyEnergy);
}

} // namespace velmora::server
