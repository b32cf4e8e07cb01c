#pragma once

#include "engine/scene/Node.h"
#include "libfight/Unit.h"

namespace velmora {

class ActorEntity;
class GameLevel;

/// The figures of a level's fight, under the guids of their units.
class ActorEntityManager {
public:
    explicit ActorEntityManager(GameLevel& level) : _level(level) {}

    /// A figure that cannot be built is reported, and its unit fights unseen.
    void CreateEntity(fight::Unit& unit);
    /// Null for a base, and for a unit whose figure has faded away.
    ActorEntity* find(int guid) const;
    /// Where a living enemy stands in the window, for automatic skills to aim at.
    std::optional<engine::Vec2> getOneUnit() const;
    /// Where the two sides meet, as an x in the window: midway between the foremost living figure of either side, or
    /// at the foremost of the one side that has any. Absent while the field is empty.
    std::optional<float> front() const;

    /// Has the survivors stand, now that no more steps come.
    void rest();
    /// Removes every figure.
    void initAllEntity();

private:
    void forEach(const std::function<void(ActorEntity&)>& visit) const;

    GameLevel& _level;
    std::vector<engine::Handle<ActorEntity>> _actors;
};

} // namespace velmora
