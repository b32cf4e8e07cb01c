#pragma once

namespace velmora {

/// The kinds of map event whose army a team fights in its city.
inline constexpr int UprisingEvent = 6, DemonStarEvent = 13;

/// The fight of an uprising or a demon star, whose record the server has pushed before its answer.
struct UIBattleBossYellowBandArgs {
    int kind = UprisingEvent;
    int win = 0; ///< 1 won
};

/// The award that a won fight of that kind shows: the event row's first item.
struct EventAward {
    int itemId = 0;
    int count = 0;
};
EventAward eventFightAward(int kind);

/// Starts the fight against the event of that kind in a city, unless one runs there already.
void beginEventFight(int kind, int city);

} // namespace velmora
