/*
 * Handles requests that change a lord's units: team figures, the battle line, levels, soldier
 * advance and rebirth, and hero rebirth. A unit is keyed by its table id, so a new form means
 * renaming the unit to the id that the tables give. The upgrades make their require checks first,
 * then take the price, then change the unit, so a failed check costs nothing. installUnits binds
 * the handlers to their messages.
 */
#include "protocol/messages/Units.h"

#include "main/Config/TableDataManager.h"
#include "server/features/Broadcasts.h"
#include "server/features/Tasks.h"
#include "server/lord/Lord.h"

namespace velmora::server {
namespace {

using namespace PacketState;

// Indexed by the request's team number, so the order here is part of the protocol.
constexpr PlayerValueType TeamFigures[] = {G_VALUE_APPEARANCE, G_VALUE_HEAD1, G_VALUE_HEAD2};

/// The second and third team may be left without a figure.
void chooseFigure(Call& call, const msg::Appearnace::Request& request) {
    require(request.team >= 0 && request.team < std::ssize(TeamFigures), GX_EPARAM, "there is no team {}",
            request.team);
    Lord lord(call);
    // Hero 0 clears the figure of team 1 or 2 and skips the checks; team 0 goes through them
    // whatever the id.
    if (request.heroId != 0 || request.team == 0) {
        lord.unit(request.heroId);
        require(installedTables()._CharacterDataManager.at(request.heroId).type == CharacterType_Leader, GX_EPARAM,
                "{} is no hero", request.heroId);
    }
    lord.set(TeamFigures[request.team], request.heroId);
}

void useUnit(Call& call, const msg::HeroUse::Request& request) {
    Lord lord(call);
    // The flag is set before the count, so the count includes this unit and is compared with <=
    // rather than <.
    lord.unit(request.armyId).inBattleLine = request.inLine;
    const auto inLine = std::ranges::count_if(lord.state().units, [&](const auto& unit) {
        return unit.second.inBattleLine && isHeroId(unit.first) == isHeroId(request.armyId);
    });
    // Heroes and soldiers fill separate limits, and only the heroes' limit depends on the lord's
    // level.
    const int limit =
        isHeroId(request.armyId) ? msg::HeroUse::mostHeroesInLine(lord.level()) : msg::HeroUse::MostInLine;
    // Taking a unit out passes even when the line is over its limit.
    require(!request.inLine || inLine <= limit, GX_EMORE, "the battle line is full");
}

/// Takes only the items that the unit needs to reach his lord's level.
void levelUp(Call& call, const msg::ExpUp::Request& request) {
    require(request.count >= 1 && request.count <= msg::ExpUp::MostAtOnce, GX_EPARAM, "{} items", request.count);
    Lord lord(call);
    require(lord.unit(request.armyId).level < lord.level(), GX_EFAIL, "{} is at the lord's level", request.armyId);
    // At least 1, because the next line divides by it.
    const int64_t perItem = std::max(call.world.settings.section("army").integer("levelUpExperience"), 1);
    // Rounds up, so the last item may be used in part: 250 missing at 100 an item gives (250 + 99)
    // / 100 = 3 items.
    const int64_t needed = (lord.experienceToLordLevel(request.armyId) + perItem - 1) / perItem;
    const auto used = int32_t(std::min<int64_t>(request.count, needed));
    lord.charge({msg::ExpUp::Item, used});
    // The product is 64 bits wide and is capped before it narrows to the parameter's type.
    lord.addUnitExperience(request.armyId, int32_t(std::min<int64_t>(used * perItem, INT32_MAX)));
}

// Tells a hero's id (GX_EPARAM) from an id that is in no table (GX_ENOTEXIST). The row belongs to
// the installed tables, not to the lord.
const CharacterRow& soldierRow(int32_t armyId) {
    require(!isHeroId(armyId), GX_EPARAM, "{} is no soldier", armyId);
    const CharacterRow* row = installedTables()._CharacterDataManager.find(armyId);
    require(row != nullptr, GX_ENOTEXIST, "there is no unit {}", armyId);
    return *row;
}

void advanceSoldier(Call& call, const msg::SoldierUp::Request& request) {
    constexpr int HighestQuality = 6;
    const CharacterRow& row = soldierRow(request.armyId);
    Lord lord(call);
    lord.unit(request.armyId);
    const ChangeRow* step = installedTables().nextStep(request.armyId);
    require(step != nullptr && row.quality < HighestQuality, GX_EMORE, "{} is at the end of its line", request.armyId);
    // Research is measured against the quality of the form to come, not of the present one.
    const int next = installedTables()._CharacterDataManager.at(step->newid).quality;
    require(next <= lord.bonuses().soldierStage(), GX_EFAIL, "quality {} needs more research", next);
    lord.charge({step->costtype, step->itemnumber});
    lord.renameUnit(request.armyId, step->newid);
    countSevenDayTarget(call, SevenSoldierAdvance);
    announceUnit(call.world, call.uid, SoldierAdvanced, step->newid);
}

void rebornSoldier(Call& call, const msg::SoldierReborn::Request& request) {
    soldierRow(request.armyId);
    Lord lord(call);
    lord.unit(request.armyId);
    require(lord.level() >= msg::SoldierReborn::LowestLordLevel, GX_EFAIL, "rebirth opens at level {}",
            msg::SoldierReborn::LowestLordLevel);
    const SoldierRebornRow* rebirth = installedTables()._soldierRebornConfig.find(request.armyId);
    // A row whose newid is 0 or the soldier's own id counts as no rebirth.
    require(rebirth != nullptr && rebirth->newid != 0 && rebirth->newid != request.armyId, GX_ENOTEXIST,
            "{} has no rebirth", request.armyId);
    // The names cross here: the gold flag pays yuanbaonum in G_VALUE_MONEY, while the goldnum
    // column is the price in coin. The flag also picks the amount of the item granted below.
    if (request.gold)
        lord.spend(G_VALUE_MONEY, rebirth->yuanbaonum);
    else
        lord.spend(G_VALUE_COIN, rebirth->goldnum);
    lord.renameUnit(request.armyId, rebirth->newid);
    lord.grant({rebirth->itemid, request.gold ? rebirth->itemnum1 : rebirth->itemnum2});
}

/// Whether the lord has the heroes that a rebirth of one of this quality needs.
bool admitsRebirth(const Lord& lord, int quality) {
    // A hero can count in both sums, and the hero to be reborn and his materials are counted too,
    // as they are still in the lord's units.
    int good = 0, same = 0;
    for (const auto& [armyId, unit] : lord.state().units) {
        if (!isHeroId(armyId)) continue;
        const int own = installedTables()._CharacterDataManager.at(armyId).quality;
        good += own >= msg::HeroUp::MaterialQuality;
        same += own == quality;
    }
    return msg::HeroUp::admits(good, same);
}

void rebornHero(Call& call, const msg::HeroUp::Request& request) {
    require(isHeroId(request.heroId), GX_EPARAM, "{} is no hero", request.heroId);
    Lord lord(call);
    lord.unit(request.heroId);
    const ChangeRow* step = installedTables().nextStep(request.heroId);
    require(step != nullptr, GX_ENOTEXIST, "{} has no next form", request.heroId);
    // Units are keyed by table id, so the renamed hero would meet the one already there.
    require(!lord.owns(step->newid), GX_EDUP, "the lord has {} already", step->newid);
    const int quality = installedTables()._CharacterDataManager.at(request.heroId).quality;
    require(admitsRebirth(lord, quality), GX_EFAIL, "too few heroes for a rebirth");
    require(request.materials.size() == msg::HeroUp::Materials, GX_EPARAM, "{} materials", request.materials.size());
    std::set<int32_t> seen;
    for (const int32_t material : request.materials) {
        // insert reports false for an id already seen, so a material listed twice is refused, as
        // is the hero himself.
        require(material != request.heroId && seen.insert(material).second, GX_EPARAM, "{} twice", material);
        require(isHeroId(material), GX_EPARAM, "{} is no hero", material);
        lord.unit(material);
        require(installedTables()._CharacterDataManager.at(material).quality == quality, GX_EPARAM,
                "{} is not of quality {}", material, quality);
    }
    // The loop above has passed every material by now, so a bad one late in the list cannot leave
    // earlier ones removed.
    lord.spend(G_VALUE_COIN, step->moneycost);
    for (const int32_t material : request.materials)
        lord.removeUnit(material);
    lord.renameUnit(request.heroId, step->newid);
    announceUnit(call.world, call.uid, HeroAdvanced, step->newid);
}

} // namespace

void installUnits(World& world) {
    world.handle<msg::HeroUse>(useUnit);
    world.handle<msg::Appearnace>(chooseFigure);
    world.handle<msg::ExpUp>(levelUp);
    world.handle<msg::SoldierUp>(advanceSoldier);
    world.handle<msg::SoldierReborn>(rebornSoldier);
    world.handle<msg::HeroUp>(rebornHero);
}

} // namespace velmora::server
