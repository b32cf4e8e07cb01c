/*
 * Turns a settings section into a lord's starting state. `newcomerSeed` and `accountSeed` prepare
 * a section, and `seedLord` applies one in an order that later steps lean on: level and other
 * values, items and technologies, units and formations, worn pieces, and last cooldowns and
 * drills. A formation, technology or strengthening beyond the lord's level throws `engine::Error`.
 */
#include "server/lord/Seed.h"

#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Formation.h"
#include "server/lord/NamedValues.h"

#include <sstream>

namespace velmora::server {

// Commas part the groups. The first `least` numbers of a group are required and the rest default
// to 0: with `Size` 3 and `least` 2, the numbers 11 and 22 give {11, 22, 0}, while a fourth number
// throws.
template <size_t Size>
std::vector<std::array<int32_t, Size>> seedGroups(const SettingsSection& seed, const std::string& key, size_t least) {
    std::vector<std::array<int32_t, Size>> groups;
    if (!seed.has(key)) return groups;
    std::istringstream list(seed.text(key));
    for (std::string text; std::getline(list, text, ',');) {
        Arguments numbers(text);
        auto& group = groups.emplace_back();
        for (size_t at = 0; at < Size; ++at)
            group[at] = at < least || !numbers.empty() ? numbers.integer() : 0;
        if (!numbers.empty())
            throw engine::Error("{} under [{} {}] needs {} numbers to a group", key, seed.kind, seed.name, Size);
    }
    return groups;
}

// The template's body stands in this source file, so the size that other files may link against is
// instantiated here.
template std::vector<std::array<int32_t, 2>> seedGroups(const SettingsSection&, const std::string&, size_t);

namespace {

// Relies on the lord's level being set: a unit listed at 30 under a lord of 20 starts at 20, and
// `std::clamp` needs that upper bound to be at least 1. Units are added before the formations,
// which refuse a hero or soldier he lacks.
void seedArmy(Lord& lord, const SettingsSection& seed) {
    for (const auto& [key, inBattleLine] : {std::pair{"heroes", true}, {"soldiers", true}, {"reserves", false}})
        for (const auto& [armyId, level] : seedGroups<2>(seed, key))
            lord.addUnit(armyId) = {.level = std::clamp(level, 1, lord.level()), .inBattleLine = inBattleLine};

    for (size_t team = 0; team < TeamCount; ++team) {
        const auto slots = seedGroups<4>(seed, fmt::format("formation{}", team + 1));
        // A formation the lord cannot open yet would show in battle pickers and nowhere to edit it.
        if (!slots.empty() && lord.level() < levelFormation[team])
            throw engine::Error("{} is level {}, and formation{} opens at {}", seed.name, lord.level(), team + 1,
                                levelFormation[team]);
        for (const auto& [hero, soldier, row, column] : slots) {
            if (!lord.owns(hero) || !lord.owns(soldier))
                throw engine::Error("{} lacks {} or {}", seed.name, hero, soldier);
            lord.state().formations[team].slots.push_back({hero, soldier, row, column});
        }
    }
}

} // namespace

SettingsSection newcomerSeed(const Settings& settings) {
    SettingsSection seed = settings.section("newcomer");
    const bool followed = seed.integerOr("followed", 0) != 0;
    if (!followed && guide::tutorialOver(seed.integerOr("guide", 0))) return seed;
    // Cleared first because the loop below replaces just the keys that its section has; a
    // formation left over could name a hero no longer in the lists, and `seedArmy` would throw.
    for (const std::string key : {"heroes", "soldiers", "reserves", "formation1", "formation2", "formation3"})
        seed.values.erase(key);
    for (const auto& [key, value] : settings.section(followed ? "followed" : "tutorial").values)
        seed.values.insert_or_assign(key, value);
    return seed;
}

SettingsSection accountSeed(SettingsSection seed) {
    // `try_emplace` keeps a step that the seed already names.
    seed.values.try_emplace("guide", std::to_string(guide::FinishedStep));
    return seed;
}

void researchTo(Lord& lord, int valtype, int level) {
    const auto levels = installedTables().technologyLevels(valtype);
    if (level == 0) {
        lord.state().technologyRows.erase(valtype);
        return;
    }
    // As research would have brought it: no level past the last, nor one that opens above his.
    if (level < 0 || size_t(level) > levels.size() || levels[size_t(level - 1)]->lockedAt(lord.level()))
        throw engine::Error("a lord of level {} cannot have researched technology {} to level {}", lord.level(),
                            valtype, level);
    // Levels count from 1 and the list from 0, so level 3 is entry 2.
    lord.state().technologyRows[valtype] = levels[size_t(level - 1)]->id;
}

void dress(Lord& lord, int32_t hero, int32_t itemId, int level) {
    if (!installedTables()._PropDataManager.at(itemId).isEquipment() || !isHeroId(hero) || !lord.owns(hero))
        throw engine::Error("{} cannot be put on {}", itemId, hero);
    // Strengthening stops at the lord's level, and at the last level that the piece has.
    if (level < 0 || level > lord.level() || (level > 1 && !installedTables().equipStats(itemId, level)))
        throw engine::Error("a lord of level {} cannot have strengthened {} to level {}", lord.level(), itemId, level);
    // `grant` gives the new piece the next id, so `lastItemId` names it as long as nothing else is
    // granted in between. A level of 0, as a `worn` group without its third number has, becomes 1.
    lord.grant({itemId, 1});
    lord.state().items.at(lord.state().lastItemId).level = std::max(level, 1);
    lord.putOn(hero, lord.state().lastItemId);
}

void seedLord(const Call& call, Lord& lord, const SettingsSection& seed) {
    // A starting level for seeds without one; the values that follow may overwrite it.
    lord.set(G_VALUE_LEVEL, 1);
    for (const std::string_view name : valueNames())
        if (seed.has(name)) setNamedValue(lord, std::string(name), seed.integer(name));
    // The values that have no name go by their codes, as the console's `set` takes them.
    for (const auto& [key, value] : seed.values)
        if (std::isdigit(static_cast<unsigned char>(key[0]))) setNamedValue(lord, key, seed.integer(key));
    // Comes after the values, since the row depends on the VIP level just set.
    if (!seed.has("energy")) lord.set(G_VALUE_MORDERS, lord.vip().tilimax);

    for (const auto& [itemId, count] : seedGroups<2>(seed, "items"))
        lord.grant({itemId, count});
    for (const auto& [valtype, level] : seedGroups<2>(seed, "technologies"))
        researchTo(lord, valtype, level);
    seedArmy(lord, seed);
    for (const auto& [hero, itemId, level] : seedGroups<3>(seed, "worn", 2))
        dress(lord, hero, itemId, level);

    for (const auto& [id, seconds] : seedGroups<2>(seed, "cooldowns"))
        call.record<Cooldowns>().restart(int16_t(id), call.world.now() + seconds);
    for (const auto& [armyId, kind, seconds] : seedGroups<3>(seed, "drills")) {
        if (!lord.owns(armyId)) throw engine::Error("{} lacks {} to drill", seed.name, armyId);
        lord.drills().ofUnit[armyId] = {.kind = uint8_t(kind), .endsAt = double(call.world.now() + seconds)};
    }
}

} // namespace velmora::server
