#pragma once

#include "engine/widgets/Sprite.h"

namespace velmora::engine {

/// A track with a thumb that is dragged to a whole percent.
class Slider : public Sprite {
public:
    Slider(std::string_view track, std::string_view fill, std::string_view thumb);

    std::string_view kind() const override { return "Slider"; }

    int percent() const { return _percent; }
    Size thumbSize() const { return _thumb->size; }
    /// Does not call the handler.
    void setPercent(int percent) { _percent = std::clamp(percent, 0, 100); }
    void onChanged(std::function<void(int percent)> handler) { _changed = std::move(handler); }

    /// The track, and the thumb wherever it may stand: the thumb's middle travels from end to end.
    Rect touchArea() const override;

protected:
    Node* copy() const override { return new Slider(*this); }
    void draw(const Pen& pen) override;
    void touched(const Touch& touch) override;

private:
    const SpriteFrame* _fill;
    const SpriteFrame* _thumb;
    Handler<int> _changed;
    int _percent = 0;
};

} // namespace velmora::engine
