#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <vector>

namespace velmora {

/// What the war's screens ask of the world map, which installs itself from its opening to its closing.
class WarMap {
public:
    /// Offers the active team one of the free refills that are left; `refilled` runs after an accepted one.
    virtual void showTeam(engine::Callback refilled) = 0;
    /// The next arrival of the team (its index) is the jump of its flight, placed at once.
    virtual void expectJump(int team) = 0;
    /// The flight's jump will not come; a jump that another waits for, such as a call to arms', still does.
    virtual void cancelJump() = 0;
    /// Marks the cities that the active team may dash to, or retreat to.
    virtual void showDartMapPoint(const std::vector<int32_t>& cities) = 0;
    virtual void showRetreatMapPoint(const std::vector<int32_t>& cities) = 0;

protected:
    ~WarMap() = default;
};

void setWarMap(WarMap& map, engine::Lifetime lifetime);
/// None while the world map is not open.
WarMap* warMap();

} // namespace velmora
