#include "protocol/messages/Units.h"

#include "main/Config/TableDataManager.h"
#include "server/lord/Lord.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr PlayerValueType TeamFigures[] = {G_VALUE_APPEARANCE, G_VALUE_HEAD1, G_VALUE_HEAD2};

/// The second and third team may be left without a figure.
void chooseFigure(Call& call, const msg::Appearnace::Request& request) {
    require(request.team >= 0 && request.team < std::ssize(TeamFigures), GX_EPARAM, "there is no team {}",
            request.team);
    Lord lord(call);
    if (request.heroId != 0 || request.team == 0) {
        lord.unit(request.heroId);
        require(installedTables()._CharacterDataManager.at(request.heroId).type == CharacterType_Leader, GX_EPARAM,
                "{} is no hero", request.heroId);
    }
    lord.set(TeamFigures[request.team], request.heroId);
}

int mostHeroesInLine(int lordLevel) {
    constexpr int FourthHeroLevel = 8, FifthHeroLevel = 15;
    return lordLevel >= FifthHeroLevel ? 5 : lordLevel >= FourthHeroLevel ? 4 : 3;
}

void useUnit(Call& call, const msg::HeroUse::Request& request) {
    Lord lord(call);
    lord.unit(request.armyId).inBattleLine = request.inLine;
    const auto inLine = std::ranges::count_if(lord.state().units, [&](const auto& unit) {
        return unit.second.inBattleLine && isHeroId(unit.first) == isHeroId(request.armyId);
    });
    const int limit = isHeroId(request.armyId) ? mostHeroesInLine(lord.level()) : msg::HeroUse::MostInLine;
    require(!request.inLine || inLine <= limit, GX_EMORE, "the battle line is full");
}

} // namespace

void installUnits(World& world) {
    world.handle<msg::HeroUse>(useUnit);
    world.handle<msg::Appearnace>(chooseFigure);
}

} // namespace velmora::server
