/*
 * Fills a lord's teams with soldiers and takes payment for it, in free refills while any are left
 * and in recruit orders after that. The refill request and the hourly return of free refills share
 * the lord's MapLordRecord, which holds each team's soldiers, the strength it was last filled to
 * and the last hour counted. The console command sets a team's soldiers directly and tells the
 * lord's client.
 */
#include "main/Config/DataConstDefine.h"
#include "protocol/messages/Formation.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <algorithm>

// Soldiers: a refill fills a team for a free refill, of which two come back every full hour, or for a recruit order.

namespace velmora::server::map {
namespace {

constexpr int RefillsPerHour = 2;
constexpr int64_t Hour = 60 * 60;

msg::Supplement::Reply refill(Call& call, const msg::Supplement::Request&) {
    Lord lord(call);
    const int32_t full = fullStrength(call.world, call.uid, call.team);
    require(full > 0, GX_ENOTEXIST, "team {} has no formation", call.team + 1);
    const ArmyId army = ArmyId::of(call.uid, call.team);
    require(!imprisoned(call.world, army), GX_EFAIL, "army {} is in prison", army.value);
    auto& record = call.record<MapLordRecord>();
    int32_t& soldiers = record.soldiers.at(size_t(call.team));
    int32_t& filledTo = record.filledTo.at(size_t(call.team));
    // A team that has lost nobody takes a new formation's strength for nothing.
    const bool unharmed = soldiers > 0 && soldiers >= filledTo;
    // With full at 1000, a team of 800 last filled to 800 grows for nothing, while one of 700 last
    // filled to 800 pays. A team at 0 is never unharmed, so its first fill pays too.
    if (soldiers < full && !unharmed) {
        if (lord.value(G_VALUE_SUPPLEMENT) > 0)
            lord.add(G_VALUE_SUPPLEMENT, -1);
        else
            lord.charge({RecruitOrder, 1});
    }
    // filledTo is the mark that later losses are measured against, so it must move together with
    // soldiers.
    soldiers = filledTo = full;
    return {.soldiers = full};
}

void returnRefills(Call& call) {
    const auto hour = int32_t(call.world.now() / Hour);
    int32_t& last = call.record<MapLordRecord>().refillHour;
    // A lord's first call only notes the hour. If the clock went back, the later hour stays, so
    // that no hour is paid twice.
    if (last == 0 || hour <= last) {
        last = std::max(last, hour);
        return;
    }
    Lord lord(call);
    const int32_t most = call.world.settings.section("lords").integer("dailyRefills");
    const int64_t returned = std::min<int64_t>(RefillsPerHour * (hour - last), most);
    // From hour 100 to 103, six refills come back, up to the limit. A lord already above the limit
    // keeps his surplus, which the min would otherwise cut.
    if (lord.value(G_VALUE_SUPPLEMENT) < most)
        lord.set(G_VALUE_SUPPLEMENT, int32_t(std::min<int64_t>(lord.value(G_VALUE_SUPPLEMENT) + returned, most)));
    // Noted even when nothing was added, so hours spent at the limit are not saved up.
    last = hour;
}

} // namespace

void installSoldiers(World& world) {
    world.handle<msg::Supplement>(refill);
    world.hooks.catchUp.add(returnRefills);
    world.command("soldiers",
                  "LORD TEAM COUNT - a lord's team keeps so many soldiers where it stands, as a fight there "
                  "would leave it",
                  [&world](Arguments& arguments) {
                      Call lord = world.lordOf(arguments);
                      const int team = arguments.integer();
                      if (team < 0 || team >= TeamCount) throw engine::Error("teams run from 0 to {}", TeamCount - 1);
                      const int32_t full = fullStrength(world, lord.uid, team);
                      int32_t& soldiers = lord.record<MapLordRecord>().soldiers.at(size_t(team));
                      // filledTo stays as it was, so a count below it makes the next refill cost
                      // something.
                      soldiers = std::clamp(arguments.integer(), 0, full);
                      pushToTeam(world, lord.uid, team, msg::PeopleNotify{soldiers, full});
                      return fmt::format("team {} of lord {} keeps {} of {} soldiers", team, lord.uid, soldiers, full);
                  });
}

} // namespace velmora::server::map
