/*
 * Checks and stores where heroes and their soldiers stand, and which formation serves which fight.
 * A save passes every block through check and looks for repeated heroes before it touches the
 * lord's state. The stored formations are then cleared of the heroes in the request and
 * overwritten block by block, which keeps a hero in at most one of them.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Formation.h"
#include "server/lord/Lord.h"

// A lord arranges three formations, and chooses one of them for each kind of fight.

namespace velmora::server {
namespace {

using namespace PacketState;
using msg::FormationSlot;

// A slot names the first row and column of its block, counted from 1, and the whole block must
// fit. On a grid of 6 rows, a block 2 rows deep could start at rows 1 to 5.
bool liesOnGrid(const FormationSlot& slot) {
    return slot.row >= 1 && slot.row <= TILE_ROW_COUNT - TILE_UNIT_ROW_COUNT + 1 && slot.column >= 1 &&
           slot.column <= TILE_COL_COUNT - TILE_UNIT_COL_COUNT + 1;
}

bool overlap(const FormationSlot& one, const FormationSlot& other) {
    // Blocks collide only when they are too close in both directions; blocks in the same row are
    // fine once their columns are a full block width apart.
    return std::abs(one.row - other.row) < TILE_UNIT_ROW_COUNT &&
           std::abs(one.column - other.column) < TILE_UNIT_COL_COUNT;
}

void check(const Lord& lord, const msg::FormationBlock& block) {
    // Bonuses can raise the number of heroes only up to MaxWuJiangCount.
    const int limit = std::min(lord.bonuses().heroLimit(), MaxWuJiangCount);
    require(lord.level() >= levelFormation[block.teamIndex], GX_EFAIL, "formation {} is locked", block.teamIndex + 1);
    require(!block.slots.empty(), GX_EPARAM, "an empty formation");
    require(std::ssize(block.slots) <= limit, GX_EMORE, "{} heroes where {} may stand", block.slots.size(), limit);

    for (auto slot = block.slots.begin(); slot != block.slots.end(); ++slot) {
        require(isHeroId(slot->heroId) && lord.owns(slot->heroId), GX_ENOTEXIST, "no hero {}", slot->heroId);
        require(!isHeroId(slot->soldierId) && lord.owns(slot->soldierId), GX_ENOTEXIST, "no soldier {}",
                slot->soldierId);
        require(liesOnGrid(*slot), GX_EPARAM, "hero {} stands off the grid", slot->heroId);
        // Each slot is compared with those before it, so every pair is tested once and no slot
        // against itself.
        require(std::none_of(block.slots.begin(), slot, [&](const auto& other) { return overlap(*slot, other); }),
                GX_EPARAM, "hero {} stands on another block", slot->heroId);
    }
}

void saveFormations(Call& call, const msg::FormationSave::Request& request) {
    Lord lord(call);
    // The set spans all blocks, so it also catches a hero who stands in two formations of the same
    // request.
    std::set<int32_t> heroes;
    for (const auto& block : request.blocks) {
        check(lord, block);
        for (const auto& slot : block.slots)
            require(heroes.insert(slot.heroId).second, GX_EDUP, "hero {} stands twice", slot.heroId);
    }

    // A client never sends a formation that it has emptied, so a hero's old place is given up here.
    auto& formations = lord.state().formations;
    // A hero saved into the second formation leaves the first, even if the request does not
    // mention the first; its other heroes stay.
    for (auto& formation : formations)
        std::erase_if(formation.slots, [&](const FormationSlot& slot) { return heroes.contains(slot.heroId); });
    for (const auto& block : request.blocks)
        formations[block.teamIndex].slots = block.slots;
}

PlayerValueType choiceFor(FormationUseKind kind) {
    using enum FormationUseKind;
    // Convoy and Escort share one stored choice, so setting either changes both.
    if (kind == MapTeam) return G_VALUE_FORMATION_PVP;
    if (kind == Arena) return G_VALUE_FORMATION_ARENA;
    require(kind == Convoy || kind == Escort, GX_EPARAM, "no kind of fight {}", int(kind));
    return G_VALUE_FORMATION_WAGON;
}

void useFormation(Call& call, const msg::FormationUse::Request& request) {
    Lord lord(call);
    require(!lord.state().formations[request.teamIndex].slots.empty(), GX_ENOTEXIST, "formation {} is empty",
            request.teamIndex + 1);
    // The stored index counts from 0, while the error text above counts from 1.
    lord.set(choiceFor(request.kind), request.teamIndex);
}

} // namespace

void installFormations(World& world) {
    world.handle<msg::FormationSave>(saveFormations);
    world.handle<msg::FormationUse>(useFormation);
}

} // namespace velmora::server
