#include "server/core/World.h"
#include "server/features/Sessions.h"

// The commands that move the clock and make the server misbehave on purpose.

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

std::optional<int32_t> optionalId(Arguments& arguments) {
    if (arguments.empty()) return std::nullopt;
    return arguments.integer();
}

} // namespace

void installMischief(World& world) {
    world.command("clock", "[SPAN] - moves the clock on by 90s, 15m, 2h or 1d", [&world](Arguments& arguments) {
        if (!arguments.empty()) world.advanceClock(secondsOf(arguments.word()));
        return fmt::format("the time is {}, on day {}", world.now(), world.today());
    });
    world.command("stall", "[ID] - ignores the next request",
                  [&world](Arguments& arguments) { world.router.stage({.id = optionalId(arguments)}); });
    world.command("refuse", "[CODE [ID]] - refuses the next request", [&world](Arguments& arguments) {
        const int32_t code = arguments.integerOr(PacketState::GX_EFAIL);
        world.router.stage({.id = optionalId(arguments), .refusal = code});
    });
    world.command("drop", "- closes every connection", [&world](Arguments&) { world.peers.closeAll(); });
    world.command("kick", "LORD - as if the account had logged in elsewhere",
                  [&world](Arguments& arguments) { kick(world, world.lordOf(arguments).uid); });
}

} // namespace velmora::server
