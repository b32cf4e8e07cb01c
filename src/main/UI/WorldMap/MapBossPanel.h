#pragma once

#include "engine/widgets/Panel.h"
#include "main/Config/DataConstDefine.h"
#include "main/UI/Framework/Countdown.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"
#include "main/Utility/Animation.h"

#include <functional>

// The boss at the map's edge: the count to its coming, then its health while it lives, or the word that it has come
// while the lord's fog hides its city, then a reward button.

namespace velmora {

/// The flames that rise behind the boss's button, over the map, with no plate behind them.
inline constexpr std::string_view BossFlamesName = "_bossFlames";

class MapBossPanel {
public:
    /// The city where the boss stands.
    static constexpr int32_t BossCity = ImperialCity;

    struct Callbacks {
        /// The boss's city is under the fog: tells which fogs lie before it, as a tap on the city does.
        std::function<void(const CityView& city)> refuseFog;
    };

    /// `promised` is kept by the screen, from one opening of the map to the next: the count to the boss's coming has
    /// shown, and the boss has not shown since. When it comes where the fog hides it, the lord is told so rather than
    /// left with a count that led nowhere, whether he stayed on the map or has come back to it.
    MapBossPanel(MapContext& map, View& screen, bool& promised, Callbacks callbacks);
    ~MapBossPanel() { _flames.remove(); }
    MapBossPanel(const MapBossPanel&) = delete;
    MapBossPanel& operator=(const MapBossPanel&) = delete;

    void updateBossState();
    /// The plate under the boss's name and health, once it is laid.
    const engine::Node* plate() const { return _plate.get(); }
    /// Where the boss's button draws over the map, in world coordinates; empty while it does not show.
    engine::Rect buttonArea() const;
    /// Where the flames behind his button reach over the map in any frame of their loop, in world coordinates; empty
    /// while they do not show.
    engine::Rect flamesArea() const;

private:
    void updateParts();
    /// The plate as tall as what shows on it, with its margin above and below: a fallen boss's count stands on a plate
    /// of its own height, not at the foot of the one his name and health filled. Across it keeps the width it was laid
    /// with, so that the calls to arms beside it keep their room.
    void fitPlate();

    MapContext& _map;
    View& _screen;
    Countdown _coming;
    engine::Handle<Animation> _flames; ///< behind the panel while the screen is open
    /// What of the flames draws in any frame of their loop, in the panel's coordinates; weighed once they first show.
    mutable engine::Rect _flamesSpan;
    /// The plate under the boss's name and health, so that the map passes under them as under the other controls.
    engine::Handle<engine::Panel> _plate;
    /// The tray under his button, for the same.
    engine::Handle<engine::Panel> _tray;
    Callbacks _callbacks;
    bool& _promised;
};

} // namespace velmora
