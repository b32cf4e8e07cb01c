#include "main/UI/War/WarKinds.h"

#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Toolkit/Teams.h"

#include <algorithm>

namespace velmora {

using namespace armykind;

std::string armyTeamTag(ArmyId army) {
    const int team = army.team();
    return team >= 0 && team < TeamCount ? checkUidTeam(army) : std::string();
}

std::string queueRowName(int kind, ArmyId army, const std::string& name) {
    switch (kind) {
    case Lord: return armyTeamTag(army) + name;
    case Shadow: return formatText("(影)%s", name);
    case Garrison: return "守城军";
    case CapitalGuard: return "禁卫军";
    case NamedHero: {
        const CharacterRow* hero = tables()._CharacterDataManager.find(NamedHeroRow);
        return hero ? hero->name : std::string();
    }
    case ImperialGuard: return "皇城禁卫军";
    case Sovereign: return "主公";
    case RoyalGuard: return "御林军";
    default: return {};
    }
}

std::string headerName(int kind, ArmyId army, const std::string& name, bool defender) {
    if (kind == NamedHero && !defender) return {};
    return queueRowName(kind, army, name);
}

std::optional<int> headerHead(int kind, int headId, bool defender) {
    switch (kind) {
    case Garrison:
    case CapitalGuard:
    case ImperialGuard: return GuardHead;
    case NamedHero: return defender ? std::optional<int>(NamedHeroRow) : std::nullopt;
    case Sovereign:
    case RoyalGuard: return headId;
    default: return std::nullopt;
    }
}

int officalPost(int rank) {
    // A rank holds the post numbered by the first bound above it, the bounds counted from 0; none from 101 on.
    constexpr int OFFICAL_MAP[] = {0, 1, 2, 3, 4, 5, 13, 21, 37, 69, 101};
    const auto* bound = std::ranges::upper_bound(OFFICAL_MAP, rank);
    if (bound == std::end(OFFICAL_MAP)) return 0;
    return int(bound - std::begin(OFFICAL_MAP));
}

std::string duelPrefix(int kind, ArmyId army) {
    std::string prefix = kind == Shadow ? "(影)" : "";
    if (kind < 2) prefix += armyTeamTag(army);
    return prefix;
}

} // namespace velmora
