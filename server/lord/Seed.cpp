#include "server/lord/Seed.h"

#include "main/Config/TableDataManager.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/Formation.h"
#include "server/lord/NamedValues.h"

#include <sstream>

namespace velmora::server {
namespace {

/// The groups of `Size` numbers under a key, which commas set apart.
template <size_t Size>
std::vector<std::array<int32_t, Size>> groups(const SettingsSection& seed, const std::string& key) {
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

void seedArmy(Lord& lord, const SettingsSection& seed) {
    for (const auto& [key, inBattleLine] : {std::pair{"heroes", true}, {"soldiers", true}, {"reserves", false}})
        for (const auto& [armyId, level] : groups<2>(seed, key))
            lord.addUnit(armyId) = {.level = std::clamp(level, 1, lord.level()), .inBattleLine = inBattleLine};

    for (size_t team = 0; team < TeamCount; ++team) {
        const auto slots = groups<4>(seed, fmt::format("formation{}", team + 1));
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
    if (seed.integerOr("guide", 0) >= guide::FinishedStep) return seed;
    for (const std::string key : {"heroes", "soldiers", "reserves", "formation1", "formation2", "formation3"})
        seed.values.erase(key);
    for (const auto& [key, value] : settings.section("tutorial").values)
        seed.values.insert_or_assign(key, value);
    return seed;
}

SettingsSection accountSeed(SettingsSection seed) {
    seed.values.try_emplace("guide", std::to_string(guide::FinishedStep));
    return seed;
}

void seedLord(Lord& lord, const SettingsSection& seed) {
    lord.set(G_VALUE_LEVEL, 1);
    for (const std::string_view name : valueNames())
        if (seed.has(name)) setNamedValue(lord, std::string(name), seed.integer(name));
    if (!seed.has("energy")) lord.set(G_VALUE_MORDERS, lord.vip().tilimax);

    for (const auto& [itemId, count] : groups<2>(seed, "items"))
        lord.grant({itemId, count});
    for (const auto& [valtype, level] : groups<2>(seed, "technologies"))
        lord.state().technologyRows[valtype] = installedTables().technologyLevels(valtype).at(size_t(level - 1))->id;
    seedArmy(lord, seed);
}

} // namespace velmora::server
