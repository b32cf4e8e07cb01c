/*
 * Turns an army's kind, and for some kinds its id, name or head, into the text and picture that
 * stand for it in the war's queues and duels. headerName builds on queueRowName, and armyTeamTag
 * supplies the tag to both queueRowName and duelPrefix. A kind with no case of its own gives an
 * empty result, not an error.
 */
#include "main/UI/War/WarKinds.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GuardNames.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Toolkit/Teams.h"
#include "protocol/messages/Map.h"

#include <algorithm>

namespace velmora {

using namespace armykind;

std::string armyTeamTag(ArmyId army) {
    const int team = army.team();
    // The range check comes first, so checkUidTeam runs only for a team from 0 to TeamCount - 1.
    return team >= 0 && team < TeamCount ? checkUidTeam(army) : std::string();
}

std::string queueRowName(int kind, ArmyId army, const std::string& name) {
    switch (kind) {
    case Lord: return armyTeamTag(army) + name;
    case Shadow: return formatText("(影)%s", name);
    case Garrison:
    case CapitalGuard:
    case Sovereign:
    case RoyalGuard: return std::string(guardName(kind));
    case NamedHero: {
        const CharacterRow* hero = tables()._CharacterDataManager.find(NamedHeroCharacter);
        return hero ? hero->name : std::string();
    }
    case ImperialGuard: return "皇城禁卫军";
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
    // An attacking named hero gets no head, just as headerName gives it no name.
    case NamedHero: return defender ? std::optional<int>(NamedHeroCharacter) : std::nullopt;
    case Sovereign:
    case RoyalGuard: return headId;
    default: return std::nullopt;
    }
}

std::string duelPrefix(int kind, ArmyId army) {
    std::string prefix = kind == Shadow ? "(影)" : "";
    if (kind < 2) prefix += armyTeamTag(army);
    return prefix;
}

} // namespace velmora
