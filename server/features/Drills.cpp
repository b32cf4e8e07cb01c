/*
 * Handles training of units: a request is checked in full, paid for, and then credited unit by
 * unit, with each drill stored in the lord's Drills record. Speeding up and the catch-up hook both
 * remove entries from that record. Whatever starts or ends a drill also puts the unit's id into
 * the changed set, so the two containers have to be updated together.
 */
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Units.h"
#include "server/lord/Lord.h"
#include "server/lord/Mirror.h"

// Drills: experience at once for copper or a token, and a slot held for hours; gold frees it early.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int OpenSlotsAtVipZero = msg::Train::OpenSlotsAtVipZero;
/// Of each class.
constexpr size_t SlotsShown = 15;

int openSlots(const Lord& lord) {
    // VIP 0 takes the protocol constant instead of the trainnum of its VIP row.
    return lord.value(G_VALUE_VIP) == 0 ? OpenSlotsAtVipZero : lord.vip().trainnum;
}

int inDrill(const Lord& lord, bool heroes) {
    return int(std::ranges::count_if(lord.drills().ofUnit, [&](const auto& drill) {
        // Heroes and soldiers fill separate slots, and a drill whose unit the lord no longer owns
        // takes none.
        return isHeroId(drill.first) == heroes && lord.owns(drill.first);
    }));
}

msg::Train::Reply train(Call& call, const msg::Train::Request& request) {
    const auto& units = request.units;
    require(!units.empty() && units.size() <= 2 * SlotsShown, GX_EPARAM, "{} units", units.size());
    const uint8_t kind = units.front().kind;
    // Kinds count from 1 and the table is indexed with kind - 1, so 0 must be refused here.
    require(kind >= 1 && kind <= std::size(msg::Train::Kinds), GX_EPARAM, "no drill of kind {}", kind);

    Lord lord(call);
    require(kind != msg::Train::TokenKind || lord.value(G_VALUE_VIP) >= msg::Train::TokenKindVip, GX_EFAIL,
            "the token drill is for VIP {}", msg::Train::TokenKindVip);
    std::set<int32_t> seen;
    int heroes = 0, soldiers = 0;
    int64_t copper = 0;
    for (const auto& [armyId, unitKind] : units) {
        require(unitKind == kind, GX_EPARAM, "kinds {} and {} at once", kind, unitKind);
        // A repeated id would be paid for and credited twice, since the drill check below sees
        // only drills stored earlier.
        require(seen.insert(armyId).second, GX_EPARAM, "{} twice", armyId);
        const Unit& unit = lord.unit(armyId);
        require(!lord.drills().ofUnit.contains(armyId), GX_EDUP, "{} is in drill", armyId);
        require(unit.level < lord.level(), GX_EFAIL, "{} is at the lord's level", armyId);
        (isHeroId(armyId) ? heroes : soldiers) += 1;
        const ExpRow& costs = installedTables()._SoldierExpDataManager.at(unit.level);
        // Only kinds 1 and 2 add copper; the token kind is charged below, one token for each unit.
        copper += kind == 1 ? costs.lowCost : kind == 2 ? costs.middleCost : 0;
    }
    // With 5 open slots and 3 heroes in drill, 2 more heroes pass and 3 are refused.
    require(heroes <= openSlots(lord) - inDrill(lord, true), GX_EMORE, "{} heroes for the free slots", heroes);
    require(soldiers <= openSlots(lord) - inDrill(lord, false), GX_EMORE, "{} lines for the free slots", soldiers);
    if (kind == msg::Train::TokenKind)
        lord.charge({msg::Train::Token, int32_t(units.size())});
    else
        lord.spend(G_VALUE_COIN, copper);

    const msg::Train::Kind& drill = msg::Train::Kinds[kind - 1];
    const ArmyBonuses bonuses = lord.bonuses();
    msg::Train::Reply reply;
    for (const auto& [armyId, unitKind] : units) {
        const int32_t technology = isHeroId(armyId) ? TechValType::HeroDrill : TechValType::SoldierDrill;
        // The cast drops the fraction: 577.5 points are credited as 577.
        lord.addUnitExperience(armyId, int32_t(drill.experience * bonuses.technologyValue(technology)));
        // The end is in Unix seconds: an 8-hour drill ends 28800 seconds from now.
        lord.drills().ofUnit[armyId] = {kind, double(call.world.now() + int64_t{drill.hours} * 3600)};
        lord.drills().changed.insert(armyId);
        reply.armyIds.push_back(armyId);
    }
    lord.add(G_VALUE_VIT_TRAIN_SOLDIER, int32_t(units.size()));
    return reply;
}

void speedUp(Call& call, const msg::TrainCancel::Request& request) {
    Lord lord(call);
    lord.unit(request.armyId);
    const auto* drill = engine::findIn(lord.drills().ofUnit, request.armyId);
    require(drill != nullptr, GX_ENOTEXIST, "{} is not in drill", request.armyId);
    // The division rounds down, so a remainder shorter than SecondsPerGold adds no gold, and a
    // drill already past its end costs 0. The price is read through the drill pointer, so it has
    // to come before the erase.
    lord.spend(G_VALUE_MONEY,
               std::max<int64_t>(int64_t(drill->endsAt) - call.world.now(), 0) / msg::TrainCancel::SecondsPerGold);
    lord.drills().ofUnit.erase(request.armyId);
    lord.drills().changed.insert(request.armyId);
}

void endDrills(Call& call) {
    Drills& drills = call.record<Drills>();
    for (auto drill = drills.ofUnit.begin(); drill != drills.ofUnit.end();) {
        // A drill that ends exactly now is over.
        if (drill->second.endsAt > double(call.world.now())) {
            ++drill;
            continue;
        }
        // The id is noted before the erase, which invalidates this iterator and returns the next
        // one.
        drills.changed.insert(drill->first);
        drill = drills.ofUnit.erase(drill);
    }
    // Watched, so that the ends are pushed.
    if (!drills.changed.empty()) watchLord(call);
}

} // namespace

void installDrills(World& world) {
    world.handle<msg::Train>(train);
    world.handle<msg::TrainCancel>(speedUp);
    world.hooks.catchUp.add(endDrills);
}

} // namespace velmora::server
