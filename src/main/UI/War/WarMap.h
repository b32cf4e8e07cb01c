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
    /// The next arrival of a team is a jump, placed at once.
    virtual void expectJump() = 0;
    /// The jump awaited will not come: the next arrival goes its own way.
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
