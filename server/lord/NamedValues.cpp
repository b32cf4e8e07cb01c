/*
 * Reads and sets a lord's values under text names or numeric codes. `typeNamed` turns the text
 * into a type, and `setNamedValue` looks levels, heads and stages up in their tables before
 * writing. Stages go their own way, as a count cleared instead of the stored id.
 */
#include "server/lord/NamedValues.h"

#include "main/Config/TableDataManager.h"

namespace velmora::server {
namespace {

constexpr std::string_view StagesName = "stages";

constexpr std::pair<std::string_view, PlayerValueType> Names[] = {
    {"level", G_VALUE_LEVEL},           {"exp", G_VALUE_EXP},         {"vip", G_VALUE_VIP},
    {"vipexp", G_VALUE_RECHARGE_MONEY}, {"gold", G_VALUE_MONEY},      {"copper", G_VALUE_COIN},
    {"honour", G_VALUE_HONOR},          {"recruit", G_VALUE_RECRUIT}, {"energy", G_VALUE_MORDERS},
    {StagesName, G_VALUE_STAGE},        {"guide", G_VALUE_GUIDE},     {"head", G_VALUE_APPEARANCE},
    {"challenges", G_VALUE_CHALLENGE},
};

PlayerValueType typeNamed(const std::string& name) {
    for (const auto& [known, type] : Names)
        if (known == name) return type;
    // A leading digit marks a code; other unknown text, an empty name included, ends in the error.
    if (!std::isdigit(static_cast<unsigned char>(name[0])))
        throw engine::Error("no value is named {}; there are {}", name, fmt::join(valueNames(), ", "));

    const int32_t code = Arguments(name).integer();
    if (code > G_VALUE_REDBAG_DAY) throw engine::Error("no value has the code {}", code);
    return PlayerValueType(code);
}

} // namespace

std::vector<std::string_view> valueNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, type] : Names)
        names.push_back(name);
    return names;
}

bool isNamed(PlayerValueType type) {
    return std::ranges::any_of(Names, [type](const auto& name) { return name.second == type; });
}

void setNamedValue(Lord& lord, const std::string& name, int32_t value) {
    if (name == StagesName) {
        if (value != 0) installedTables()._LevelDataManager.at(value);
        return lord.setStagesCleared(value);
    }
    const PlayerValueType type = typeNamed(name);
    // This lookup and the next are made for their failure alone: a value without a row throws
    // before the lord changes.
    if (type == G_VALUE_LEVEL) installedTables()._SoldierExpDataManager.at(value);
    if (type == G_VALUE_APPEARANCE) installedTables()._CharacterDataManager.at(value);
    // The recharge total follows the VIP level, so that the two agree.
    if (type == G_VALUE_VIP) lord.set(G_VALUE_RECHARGE_MONEY, installedTables()._VipDataManager.at(value).vipexp);
    lord.set(type, value);
}

int32_t namedValue(const Lord& lord, const std::string& name) {
    return name == StagesName ? lord.stagesCleared() : lord.value(typeNamed(name));
}

} // namespace velmora::server
