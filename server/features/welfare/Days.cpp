#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// The welfare day: a lord's first catch-up of each server day starts the day's merit at nought and tells the pages
// that start afresh.

namespace velmora::server::welfare {
namespace {

void turnWelfareDay(Call& call) {
    Welfare& welfare = call.record<Welfare>();
    const int32_t today = call.world.today();
    if (welfare.day >= today) return;
    welfare.day = today;
    Lord lord(call);
    for (const PlayerValueType merit :
         {G_VALUE_MEXP, G_VALUE_MEXP_KILL, G_VALUE_MEXP_DEFE, G_VALUE_MEXP_ATTA, G_VALUE_MEXP_LAST, G_VALUE_MEXP_BUY})
        lord.set(merit, 0);
    call.world.state<WelfareDay>().turned(call);
}

} // namespace

void installDays(World& world) {
    world.hooks.catchUp.add(turnWelfareDay);
}

} // namespace velmora::server::welfare
