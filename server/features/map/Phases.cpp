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
    int left = 0; ///< of a warning, the seconds before its end

    auto operator<=>(const Moment&) const = default;
};

/// What falls after `from`, up to and with `to`, in order: the ends of the schedule's bands, of a phase that the
/// console set, and the warnings before them.
std::vector<Moment> momentsBetween(World& world, int64_t from, int64_t to) {
    const WarHours hours = warHoursOf(world);
    std::vector<int64_t> ends;
    for (int64_t day = from - (from + hours.offset) % World::SecondsPerDay - World::SecondsPerDay; day <= to;
         day += World::SecondsPerDay)
        for (const auto& [start, end] : hours.bands) {
            ends.push_back(day + start * Hour);
            ends.push_back(day + end * Hour);
        }
    if (const auto& forced = mapOf(world).forcedPhase) ends.push_back(forced->ends);
    std::vector<Moment> moments;
    for (const int64_t end : ends) {
        moments.push_back({end, Moment::PhaseEnd});
        for (const int seconds : Warnings)
            moments.push_back({end - seconds, Moment::Warning, 0, seconds});
    }
    for (int64_t day = from - from % World::SecondsPerDay; day <= to; day += World::SecondsPerDay)
        for (const auto& [hour, type] : AwardHours)
            moments.push_back({day + hour * Hour, Moment::Award, type});
    std::erase_if(moments, [&](const Moment& moment) { return moment.at <= from || moment.at > to; });
    std::ranges::sort(moments);
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    return moments;
}

void announce(World& world, const msg::MapStateNotify& notice) {
    pushToAll(world, notice);
    mapOf(world).announcedPhase = notice.state;
}

void passMoment(World& world, const Moment& moment, bool landed) {
    const PhaseNow before = phaseAt(world, moment.at - 1);
    // A bound of the schedule inside a phase that the console set is none, nor are its warnings.
    if (moment.kind == Moment::PhaseEnd && before.ends != moment.at) return;
    if (moment.kind == Moment::Warning && before.ends != moment.at + moment.left) return;
    switch (moment.kind) {
    case Moment::Award: grantAwards(world, moment.award, moment.at); break;
    case Moment::Warning:
        if (landed) announce(world, {before.phase, int32_t(before.ends - moment.at)});
        break;
    case Moment::PhaseEnd:
        if (before.phase == MapPhase::War && phaseAt(world, moment.at).phase == MapPhase::Peace) endWar(world);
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
    for (const Moment& moment : momentsBetween(world, from, now))
        passMoment(world, moment, moment.at == now);
    if (map.forcedPhase && map.forcedPhase->ends <= now) map.forcedPhase.reset();
    if (map.announcedPhase != phaseAt(world, now).phase) announce(world, phaseNotice(world));
}

} // namespace

msg::MapStateNotify phaseNotice(World& world) {
    const int64_t now = world.now();
    const PhaseNow phase = phaseAt(world, now);
    return {phase.phase, int32_t(phase.ends - now)};
}

/// Starts a war of so many minutes at once, or makes peace until the schedule's next war.
std::string setWar(World& world, bool war, int minutes) {
    MapState& map = mapOf(world);
    const int64_t now = world.now();
    const PhaseNow before = phaseAt(world, now);
    const PhaseNow scheduled = scheduledPhaseAt(warHoursOf(world), now);
    if (war) {
        map.forcedPhase = PhaseNow{MapPhase::War, now + int64_t(minutes) * 60};
    } else if (scheduled.phase == MapPhase::War) {
        map.forcedPhase = PhaseNow{MapPhase::Peace, scheduled.ends};
    } else {
        map.forcedPhase.reset();
    }
    if (before.phase == MapPhase::War && !war) {
        announce(world, {MapPhase::War, 0});
        endWar(world);
    }
    announce(world, phaseNotice(world));
    const msg::MapStateNotify notice = phaseNotice(world);
    return fmt::format("{} for {} s", notice.state == MapPhase::War ? "war" : "peace", notice.seconds);
}

void installPhases(World& world) {
    world.hooks.secondPassed.add(tick);
    world.command("war", "on [MINUTES]|off - starts a war now, for an hour by default, or makes peace",
                  [&world](Arguments& arguments) {
                      const std::string word = arguments.word();
                      require(word == "on" || word == "off", GX_EPARAM, "war on [MINUTES] or war off");
                      const int minutes = word == "on" ? arguments.integerOr(60) : 0;
                      require(minutes > 0 || word == "off", GX_EPARAM, "a war lasts a minute at least");
                      return setWar(world, word == "on", minutes);
                  });
}

} // namespace velmora::server::map
