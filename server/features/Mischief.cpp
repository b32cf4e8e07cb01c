#include "server/core/World.h"
#include "server/features/Sessions.h"

// The commands that move the clock, pin the server's draws and make the server misbehave on purpose.

namespace velmora::server {
namespace {

/// "90", "+90s", "15m", "2h" or "1d".
int32_t secondsOf(std::string text) {
    static const std::map<char, int32_t> units{{'s', 1}, {'m', 60}, {'h', 60 * 60}, {'d', World::SecondsPerDay}};
    int64_t unit = 1;
    if (const auto found = units.find(text.back()); found != units.end()) {
        unit = found->second;
        text.pop_back();
    }
    const int64_t seconds = unit * Arguments(text.starts_with('+') ? text.substr(1) : text).integer();
    if (seconds < 0 || seconds > std::numeric_limits<int32_t>::max()) throw engine::Error("the span is out of range");
    return int32_t(seconds);
}

/// The seconds from `now` to the next "HH:MM" of the day, 0 when it is that time now.
int32_t secondsUntil(int64_t now, const std::string& time) {
    const size_t colon = time.find(':');
    const int32_t hour = Arguments(time.substr(0, colon)).integer();
    const int32_t minute = Arguments(time.substr(colon + 1)).integer();
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) throw engine::Error("there is no time of day {}", time);
    const int64_t wanted = hour * 3600 + minute * 60;
    return int32_t(((wanted - now % World::SecondsPerDay) % World::SecondsPerDay + World::SecondsPerDay) %
                   World::SecondsPerDay);
}

std::optional<int32_t> optionalId(Arguments& arguments) {
    if (arguments.empty()) return std::nullopt;
    return arguments.integer();
}

} // namespace

void installMischief(World& world) {
    world.command("clock", "[SPAN|HH:MM] - moves the clock on by 90s, 15m, 2h or 1d, or to the next time of day",
                  [&world](Arguments& arguments) {
                      if (!arguments.empty()) {
                          const std::string span = arguments.word();
                          world.advanceClock(span.find(':') != span.npos ? secondsUntil(world.now(), span)
                                                                         : secondsOf(span));
                      }
                      return fmt::format("the time is {}, on day {}", world.now(), world.today());
                  });
    // Every draw after it follows from the seed alone, whatever the bots and talkers drew before: a fight asked for
    // next has the same outcome however long the game ran until then.
    world.command("seed", "N - the server's draws start again from a seed, as at its start",
                  [&world](Arguments& arguments) { world.rng.seed(uint64_t(arguments.integer())); });
    world.command("stall", "[ID] - ignores the next request",
                  [&world](Arguments& arguments) { world.router.stage({.id = optionalId(arguments)}); });
    world.command("refuse", "[CODE [ID]] - refuses the next request", [&world](Arguments& arguments) {
        const int32_t code = arguments.integerOr(PacketState::GX_EFAIL);
        world.router.stage({.id = optionalId(arguments), .refusal = code});
    });
    world.command("lift", "- lifts the stalls and refusals that no request has met yet",
                  [&world](Arguments&) { return fmt::format("{} lifted", world.router.lift()); });
    world.command("drop", "- closes every connection", [&world](Arguments&) { world.peers.closeAll(); });
    world.command("kick", "LORD - as if the account had logged in elsewhere",
                  [&world](Arguments& arguments) { kick(world, world.lordOf(arguments).uid); });
}

} // namespace velmora::server
