/*
 * Ties the life of a lord to the world's hooks and gives the console commands to inspect and
 * change him. A new lord is filled from the seed in his origin, a login pushes his whole state,
 * and changes are pushed before each commit, so the commands here edit him through `Lord` and push
 * nothing themselves. The listing reads the same state, along with records kept per lord, and
 * returns it as text.
 */
#include "server/lord/Mirror.h"
#include "server/lord/NamedValues.h"
#include "server/lord/Seed.h"

// Creating lords, mirroring them to their clients, and the console's hold on them.

namespace velmora::server {
namespace {

void createLord(Call& call, const Origin& origin) {
    Lord lord(call);
    seedLord(call, lord, origin.seed);
    // Set when the registration asked for any country and the server drew one. The gold comes
    // after the seed, so it adds to whatever money the seed left.
    if (origin.countryByChance)
        lord.add(G_VALUE_MONEY, call.world.settings.section("lords").integer("chanceCountryGold"));
}

/// The hours, rounded up, until a time: the same for two lords who set out a little apart.
int64_t hoursUntil(const Call& call, double at) {
    // Adding 3599 before the division rounds up: 1 second left gives 1 hour, 3601 give 2, and 0
    // gives 0. A time long past would come out negative, hence the floor of 0.
    return std::max<int64_t>(0, (int64_t(std::ceil(at)) - call.world.now() + 3599) / 3600);
}

std::string describe(Call& call) {
    const Lord lord(call);
    std::string text;
    for (const std::string_view name : valueNames())
        text += fmt::format("{} {}\n", name, namedValue(lord, std::string(name)));
    // The values without a name, by their codes, as `set` and a seed take them.
    for (int32_t code = 0; code <= G_VALUE_REDBAG_DAY; ++code)
        if (const int32_t value = lord.value(PlayerValueType(code)); value != 0 && !isNamed(PlayerValueType(code)))
            text += fmt::format("value {} {}\n", code, value);
    for (const auto& [armyId, unit] : lord.state().units) {
        text += fmt::format("unit {} level {}{}", armyId, unit.level, unit.inBattleLine ? ", in the battle line" : "");
        for (const uint32_t piece : unit.equipment) {
            if (piece == 0) continue;
            // A worn piece is a key into the lord's items, with 0 for an empty place; `at` throws
            // if the key has no item.
            const Item& item = lord.state().items.at(piece);
            text += fmt::format(", wearing {}", item.tableId);
            if (item.level > 1) text += fmt::format(" at level {}", item.level);
        }
        text += '\n';
    }
    for (const auto& [serverId, item] : lord.state().items)
        if (!item.used) text += fmt::format("item {} x{}\n", item.tableId, item.count);
    // Teams are indexed from 0 but listed from 1.
    for (size_t team = 0; team < TeamCount; ++team)
        for (const auto& [hero, soldier, row, column] : lord.state().formations[team].slots)
            text += fmt::format("formation {}: {} with {} at {} {}\n", team + 1, hero, soldier, row, column);
    for (const auto& [valtype, row] : lord.state().technologyRows)
        text += fmt::format("technology {} at row {}\n", valtype, row);
    // A cooldown that has run out yields 0 hours and is left out, as is a finished drill below.
    for (const auto& [id, at] : call.record<Cooldowns>().readyAt)
        if (const int64_t hours = hoursUntil(call, at)) text += fmt::format("cooldown {} ready in {} h\n", id, hours);
    for (const auto& [armyId, drill] : call.record<Drills>().ofUnit)
        if (const int64_t hours = hoursUntil(call, drill.endsAt))
            text += fmt::format("drill of {} of kind {} ends in {} h\n", armyId, drill.kind, hours);
    // Other features can add their lines to the text here, ahead of the power, which stays last.
    call.world.hooks.described(call, text);
    return text + fmt::format("power {}", lord.power());
}

void addCommands(World& world) {
    world.command("set", "LORD NAME|CODE VALUE - sets a value: level, gold, energy, stages, ...",
                  [&world](Arguments& arguments) {
                      Lord lord(world.lordOf(arguments));
                      const std::string name = arguments.word();
                      setNamedValue(lord, name, arguments.integer());
                  });
    world.command("item", "LORD ID [COUNT] - grants an item or a currency; a negative count takes it",
                  [&world](Arguments& arguments) {
                      Lord lord(world.lordOf(arguments));
                      const int32_t itemId = arguments.integer();
                      // The lowest 32-bit integer has no positive counterpart, so the count stops
                      // one above it and `-count` cannot overflow.
                      const int32_t count = std::max(arguments.integerOr(1), -INT32_MAX);
                      if (count < 0)
                          lord.charge({itemId, -count});
                      else
                          lord.grant({itemId, count});
                  });
    world.command("unit", "LORD ID [LEVEL] - grants a hero or a soldier line, or sets its level",
                  [&world](Arguments& arguments) {
                      Lord lord(world.lordOf(arguments));
                      const int32_t armyId = arguments.integer();
                      // A reference, so the level is written to the lord's own unit; without LEVEL
                      // it keeps the one it has.
                      Unit& unit = lord.owns(armyId) ? lord.unit(armyId) : lord.addUnit(armyId);
                      unit.level = arguments.integerOr(unit.level);
                      if (unit.level < 1 || unit.level > lord.level())
                          throw engine::Error("the level must be from 1 to the lord's");
                  });
    world.command("show", "LORD - lists what a lord owns", [&world](Arguments& arguments) {
        Call call = world.lordOf(arguments);
        return describe(call);
    });
}

} // namespace

void installLords(World& world) {
    world.hooks.lordCreated.add(createLord);
    world.hooks.login.add(pushWholeState);
    world.hooks.beforeCommit.add(pushChanges);
    addCommands(world);
}

} // namespace velmora::server
