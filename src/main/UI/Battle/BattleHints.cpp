/*
 * Loops a pointing finger over the middle of a slot while the player's _MaxLevel lies in a
 * teaching range, and returns its handle so that the caller can take it down.
 */
#include "main/UI/Battle/BattleHints.h"

#include "main/ServerData/PlayerSelfData.h"
#include "main/Utility/Animation.h"

namespace velmora {
namespace {

engine::Handle<> pointDuring(int firstStage, int lastStage, engine::Node& slot) {
    const int frontier = GetPlayer()._MaxLevel;
    // Both ends count, so at 7, 8 and 9 both hints can show.
    if (frontier < firstStage || frontier > lastStage) return {};
    return Animation::playAt(slot, "csb/texiao/ui/T_u_xs_xinshoudianji.csb", "animation0",
                             {.position = slot.localBounds().center(), .loop = true, .zOrder = 100});
}

} // namespace

engine::Handle<> checkBattleWarrior(engine::Node& slot) {
    return pointDuring(7, 11, slot);
}

engine::Handle<> checkBattleSkill(engine::Node& slot) {
    return pointDuring(2, 9, slot);
}

} // namespace velmora
