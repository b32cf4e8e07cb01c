#include "server/features/map/Map.h"

// War and peace by the server's clock, the warnings before each change, and the supply awards.

namespace velmora::server::map {
namespace {

constexpr int Hour = 60 * 60;
constexpr std::array<int, 3> Warnings{900, 300, 60};
/// The award types by the hour that gives them.
constexpr std::array<std::pair<int, int32_t>, 3> AwardHours{{{11, 1}, {15, 2}, {21, 3}}};
/// A clock moved on by days gives no more awards than a lord keeps.
constexpr int64_t LongestCatchUp = 2 * World::SecondsPerDay;

struct Moment {
    int64_t at = 0;
    enum Kind { Warning, PhaseEnd, Award } kind{};
    int32_t award = 0;

    auto operator<=>(const Moment&) const = default;
};

/// What falls after `from`, up to and with `to`, in order.
std::vector<Moment> momentsBetween(int64_t from, int64_t to) {
    std::vector<Moment> moments;
    for (int64_t day = from - from % World::SecondsPerDay; day <= to; day += World::SecondsPerDay) {
        for (const int hour : {9, 11, 13, 15, 19, 24}) {
            const int64_t end = day + hour * Hour;
            moments.push_back({end, Moment::PhaseEnd});
            for (const int seconds : Warnings)
                moments.push_back({end - seconds, Moment::Warning});
        }
        for (const auto& [hour, type] : AwardHours)
            moments.push_back({day + hour * Hour, Moment::Award, type});
    }
    std::erase_if(moments, [&](const Moment& moment) { return moment.at <= from || moment.at > to; });
    std::ranges::sort(moments);
    return moments;
}

void announce(World& world, const msg::MapStateNotify& notice) {
    pushToAll(world, notice);
    mapOf(world).announcedPhase = notice.state;
}

void passMoment(World& world, const Moment& moment, bool landed) {
    const PhaseNow before = phaseAt(moment.at - 1);
    switch (moment.kind) {
    case Moment::Award: grantAwards(world, moment.award, moment.at); break;
    case Moment::Warning:
        if (landed) announce(world, {before.phase, int32_t(before.ends - moment.at)});
        break;
    case Moment::PhaseEnd:
        if (before.phase == MapPhase::War && phaseAt(moment.at).phase == MapPhase::Peace) endWar(world);
        if (landed) {
            announce(world, {before.phase, 0});
            announce(world, phaseNotice(world));
        } else {
            // Passed by a jump of the clock: the phase that it lands in is told at the end.
            mapOf(world).announcedPhase.reset();
        }
        break;
    }
}

void tick(World& world) {
    MapState& map = mapOf(world);
    const int64_t now = world.now();
    if (map.lastTick == 0) map.lastTick = now;
    const int64_t from = std::max(map.lastTick, now - LongestCatchUp);
    map.lastTick = now;
    for (const Moment& moment : momentsBetween(from, now))
        passMoment(world, moment, moment.at == now);
    if (map.announcedPhase != phaseAt(now).phase) announce(world, phaseNotice(world));
}

} // namespace

msg::MapStateNotify phaseNotice(World& world) {
    const int64_t now = world.now();
    const PhaseNow phase = phaseAt(now);
    return {phase.phase, int32_t(phase.ends - now)};
}

void installPhases(World& world) {
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
