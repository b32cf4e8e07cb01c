#pragma once

#include "main/UI/War/EventFights.h"

namespace velmora {

/// The fight of an uprising or a demon star. Its record comes as a push, before the answer to its start (then it is
/// given here) or after it.
struct UIBattleBossYellowBandArgs {
    int kind = UprisingEvent;
    int win = 0; ///< 1 won
    FightInfo record = {};
};

/// The award that a won fight of that kind shows: the event row's first item.
struct EventAward {
    int itemId = 0;
    int count = 0;
};
EventAward eventFightAward(int kind);

} // namespace velmora
