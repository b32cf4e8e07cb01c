#include "main/UI/War/WarKinds.h"

#include "main/Config/TableDataManager.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/Teams.h"

namespace velmora {

using namespace armykind;

std::string queueRowName(int kind, ArmyId army, const std::string& name) {
    switch (kind) {
    case Lord: return checkUidTeam(army) + name;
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
    // The last rank of each post.
    constexpr int Bands[] = {0, 1, 2, 3, 4, 12, 20, 36, 68, 100};
    if (rank < 0) return 0;
    for (int post = 0; post < int(std::size(Bands)); ++post)
        if (rank <= Bands[post]) return post + 1;
    return 0;
}

std::string duelPrefix(int kind, ArmyId army) {
    std::string prefix = kind == Shadow ? "(影)" : "";
    if (kind < 2) prefix += checkUidTeam(army);
    return prefix;
}

} // namespace velmora
