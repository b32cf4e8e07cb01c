#pragma once

namespace velmora {

/// An effect on the field that runs on the level's time. Its nodes belong to the scene.
class Skill {
public:
    virtual ~Skill() = default;

    virtual void Update(float seconds) = 0;
    virtual bool IsFinished() const = 0;
    /// Takes it off the field.
    virtual void Destroy() = 0;
};

} // namespace velmora
