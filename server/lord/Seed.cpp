#include "server/lord/Seed.h"

#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Formation.h"
#include "server/lord/NamedValues.h"

#include <sstream>

namespace velmora::server {

template <size_t Size>
std::vector<std::array<int32_t, Size>> seedGroups(const SettingsSection& seed, const std::string& key) {
    std::vector<std::array<int32_t, Size>> groups;
    if (!seed.has(key)) return groups;
    std::istringstream list(seed.text(key));
    for (std::string text; std::getline(list, text, ',');) {
        Arguments numbers(text);
        for (int32_t& number : groups.emplace_back())
            number = numbers.integer();
        if (!numbers.empty())
            throw engine::Error("{} under [{} {}] needs {} numbers to a group", key, seed.kind, seed.name, Size);
    }
    return groups;
}

template std::vector<std::array<int32_t, 2>> seedGroups(const SettingsSection&, const std::string&);

namespace {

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
    for (const std::string key : {"heroes", "soldiers", "reserves", "formation1", "formation2", "formation3"})
        seed.values.erase(key);
    for (const auto& [key, value] : settings.section(followed ? "followed" : "tutorial").values)
        seed.values.insert_or_assign(key, value);
    return seed;
}

SettingsSection accountSeed(SettingsSection seed) {
    seed.values.try_emplace("guide", std::to_string(guide::FinishedStep));
    return seed;
}

void seedLord(const Call& call, Lord& lord, const SettingsSection& seed) {
    lord.set(G_VALUE_LEVEL, 1);
    for (const std::string_view name : valueNames())
        if (seed.has(name)) setNamedValue(lord, std::string(name), seed.integer(name));
    // The values that have no name go by their codes, as the console's `set` takes them.
    for (const auto& [key, value] : seed.values)
        if (std::isdigit(static_cast<unsigned char>(key[0]))) setNamedValue(lord, key, seed.integer(key));
    if (!seed.has("energy")) lord.set(G_VALUE_MORDERS, lord.vip().tilimax);

    for (const auto& [itemId, count] : seedGroups<2>(seed, "items"))
        lord.grant({itemId, count});
    for (const auto& [valtype, level] : seedGroups<2>(seed, "technologies"))
        lord.state().technologyRows[valtype] = installedTables().technologyLevels(valtype).at(size_t(level - 1))->id;
    seedArmy(lord, seed);
    for (const auto& [hero, itemId] : seedGroups<2>(seed, "worn")) {
        if (!installedTables()._PropDataManager.at(itemId).isEquipment() || !isHeroId(hero) || !lord.owns(hero))
            throw engine::Error("{} cannot put {} on {}", seed.name, itemId, hero);
        lord.grant({itemId, 1});
        lord.putOn(hero, lord.state().lastItemId);
    }

    for (const auto& [id, seconds] : seedGroups<2>(seed, "cooldowns"))
        call.record<Cooldowns>().restart(int16_t(id), call.world.now() + seconds);
    for (const auto& [armyId, kind, seconds] : seedGroups<3>(seed, "drills")) {
        if (!lord.owns(armyId)) throw engine::Error("{} lacks {} to drill", seed.name, armyId);
        lord.drills().ofUnit[armyId] = {.kind = uint8_t(kind), .endsAt = double(call.world.now() + seconds)};
    }
}

} // namespace velmora::server
