#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/War.h"
#include "server/features/Broadcasts.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// The prisons: a team beaten in a city battle may be taken to the winners' prison, where it may not move until its
// term ends. The captors' lords hit prisoners with three items, which lengthens the term and pays copper; the owner
// may buy his team out with gold, a gold for every ten seconds left when he was asked.

namespace velmora::server::map {
namespace {

constexpr std::array<int32_t, 3> HitItems = PrisonItems;
constexpr int32_t Copper = CurrencyItemId::Copper;
constexpr int SecondsPerGold = msg::JyOut::SecondsPerGold;

std::map<int32_t, Prisoner>& prisonersOf(World& world) {
    return world.record<PrisonsRecord>().prisoners;
}

int32_t secondsLeft(World& world, const Prisoner& prisoner) {
    return int32_t(std::max<int64_t>(0, prisoner.releaseAt - world.now()));
}

void tellTeam(World& world, ArmyId army, const Prisoner& prisoner) {
    pushToTeam(world, army.uid(), army.team(), msg::PrisonNotify{secondsLeft(world, prisoner), prisoner.captor});
}

/// The release: pushed with no seconds left, and the team is at home.
void release(World& world, ArmyId id) {
    auto& prisoners = prisonersOf(world);
    const auto found = prisoners.find(id.value);
    if (found == prisoners.end()) return;
    Prisoner freed = found->second;
    prisoners.erase(found);
    freed.releaseAt = 0;
    if (Army* army = armyOf(world, id)) {
        if (!army->bot) tellTeam(world, id, freed);
        placeArmy(world, *army, retreatOf(world, *army));
    }
    world.log("army {} is free", id.value);
}

void tick(World& world) {
    std::vector<int32_t> due;
    for (const auto& [id, prisoner] : prisonersOf(world))
        if (world.now() >= prisoner.releaseAt) due.push_back(id);
    for (const int32_t id : due)
        release(world, ArmyId{id});
}

msg::PrisonerList::Reply list(Call& call, const msg::PrisonerList::Request& request) {
    World& world = call.world;
    msg::PrisonerList::Reply reply;
    for (const auto& [id, prisoner] : prisonersOf(world)) {
        const Army* army = armyOf(world, ArmyId{id});
        if (!army || prisoner.captor != request.side) continue;
        reply.prisoners.push_back({id, army->name, army->level, army->vip, uint8_t(army->side), army->headId, army->gz,
                                   secondsLeft(world, prisoner)});
    }
    return reply;
}

msg::JyHit::Reply hit(Call& call, const msg::JyHit::Request& request) {
    World& world = call.world;
    const auto found = prisonersOf(world).find(request.army);
    require(found != prisonersOf(world).end(), GX_ENOTEXIST, "army {} is in no prison", request.army);
    Prisoner& prisoner = found->second;
    require(MapSide(world.accounts.at(call.uid).country) == prisoner.captor, GX_EFAIL,
            "lord {} is not of the prison's country", call.uid);
    Lord lord(call);
    const auto stack = lord.state().items.find(uint32_t(request.itemServerId));
    require(stack != lord.state().items.end() && stack->second.count > 0 &&
                std::ranges::count(HitItems, stack->second.tableId) > 0,
            GX_EPARAM, "lord {} has no hitting item {}", call.uid, request.itemServerId);
    const int32_t item = stack->second.tableId;
    lord.charge({item, 1});
    const int added = world.settings.section("war").integerOr("hitSeconds", 300);
    prisoner.releaseAt += added;
    lord.grant({Copper, int32_t(installedTables()._PropDataManager.at(item).val2)});
    tellTeam(world, ArmyId{request.army}, prisoner);
    // The flail's blows are told to everyone, about the lord who suffers them.
    constexpr int32_t Flail = PrisonItems[2];
    constexpr uint8_t Flogged = 17;
    if (const int32_t prisonerLord = ArmyId{request.army}.uid(); item == Flail && world.accounts.exists(prisonerLord))
        broadcastAbout(world, prisonerLord, Flogged, {});
    return {.seconds = secondsLeft(world, prisoner)};
}

/// The owner pays what he was asked, which the term may have outrun since his screen worked it out, and no less than a
/// gold for every ten seconds left. Refusals carry the seconds left too, and charge nothing.
msg::JyOut::Reply breakOut(Call& call, const msg::JyOut::Request& request) {
    World& world = call.world;
    const Army& army = selectedArmy(call);
    const auto found = prisonersOf(world).find(army.id.value);
    if (found == prisonersOf(world).end()) return {.result = GX_ENOTEXIST, .seconds = 0};
    const int32_t seconds = secondsLeft(world, found->second);
    const int32_t price = (seconds + SecondsPerGold - 1) / SecondsPerGold;
    Lord lord(call);
    if (request.money < price || lord.value(G_VALUE_MONEY) < request.money) {
        world.log("lord {} offers {} gold for a jailbreak of {}", call.uid, request.money, price);
        return {.result = GX_EFAIL, .seconds = seconds};
    }
    lord.spend(G_VALUE_MONEY, request.money);
    release(world, army.id);
    return {.seconds = 0};
}

} // namespace

void imprison(World& world, Army& army, MapSide captor) {
    const int seconds = world.settings.section("war").integerOr("prisonSeconds", 1800);
    Prisoner& prisoner = prisonersOf(world)[army.id.value];
    prisoner = {captor, world.now() + seconds};
    placeArmy(world, army, retreatOf(world, army));
    if (!army.bot) tellTeam(world, army.id, prisoner);
    world.log("army {} is taken to the prison of side {}", army.id.value, int(captor));
}

bool imprisoned(World& world, ArmyId army) {
    return prisonersOf(world).contains(army.value);
}

void tellPrisonTerm(World& world, ArmyId army) {
    const auto found = prisonersOf(world).find(army.value);
    if (found != prisonersOf(world).end()) tellTeam(world, army, found->second);
}

void installPrison(World& world) {
    world.handle<msg::PrisonerList>(list);
    world.handle<msg::JyHit>(hit);
    world.handle<msg::JyOut>(breakOut);
    world.hooks.secondPassed.add(tick);
    world.command("capture", "LORD [TEAM] - beats a lord's team and takes it to a prison of another country",
                  [&world](Arguments& arguments) {
                      const Call lord = world.lordOf(arguments);
                      const int team = arguments.integerOr(0);
                      Army* army = armyOf(world, ArmyId::of(lord.uid, team));
                      if (!army) throw engine::Error("team {} of lord {} is not on the map", team, lord.uid);
                      // As a battle takes it: beaten to its last soldier first.
                      if (!army->bot) emptyTeam(world, army->id);
                      imprison(world, *army, MapSide((int(army->side) + 1) % 3));
                  });
    world.command("jail", "COUNTRY [COUNT] - takes bots of the other countries to a country's prison",
                  [&world](Arguments& arguments) {
                      const int32_t country = arguments.integer();
                      if (country < 0 || country > 2) throw engine::Error("countries run from 0 to 2");
                      int count = arguments.integerOr(3);
                      for (auto& [id, army] : mapOf(world).armies)
                          if (count > 0 && army.bot && int(army.side) != country && !imprisoned(world, army.id)) {
                              imprison(world, army, MapSide(country));
                              --count;
                          }
                  });
}

} // namespace velmora::server::map
