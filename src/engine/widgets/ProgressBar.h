#pragma once

#include "engine/widgets/Sprite.h"

namespace velmora::engine {

/// A picture of which only a share is drawn.
class ProgressBar : public Sprite {
public:
    /// Where the filled part grows to; `Radial` sweeps clockwise from the top.
    enum class Direction { Right, Left, Up, Down, Radial };

    explicit ProgressBar(std::string_view image, float percent = 100);

    std::string_view kind() const override { return "ProgressBar"; }

    float percent() const { return _percent; }
    /// Kept between 0 and 100; what is not a number counts as 0.
    void setPercent(float percent);
    void setDirection(Direction direction) { _direction = direction; }

protected:
    Node* copy() const override { return new ProgressBar(*this); }
    void draw(const Pen& pen) override;

private:
    float _percent = 0;
    Direction _direction = Direction::Right;
};

} // namespace velmora::engine
