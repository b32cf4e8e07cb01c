#pragma once

#include "main/Guide/Chapters.h"

// The steps that the country-war chapters share: team 1 replenished on the world map, and the novice map's cities
// marched on and taken.

namespace velmora::guide {

WorldMapGuide* worldMap();
/// The novice map that lies over the world map, or null.
NoviceMapGuide* gMapView();

/// The replenish button of team 1, once the world map is loaded.
Step replenishButton();
/// The tip's confirmation, which fills team 1 up.
Step replenishConfirm();
/// A city of the novice map, from 1: its tap opens the city's panel.
Step noviceCity(int city);
/// The panel's march, which walks the lord to the city.
Step noviceMarch();
/// The panel's attack, which opens the city's battle.
Step noviceAttack();

} // namespace velmora::guide
