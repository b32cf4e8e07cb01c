#pragma once

#include "engine/widgets/Sprite.h"

namespace velmora::engine {

/// A box with a mark that each tap turns on or off.
class CheckBox : public Sprite {
public:
    CheckBox(std::string_view box, std::string_view mark);

    std::string_view kind() const override { return "CheckBox"; }

    bool checked() const { return _checked; }
    /// Does not call the handler.
    void setChecked(bool checked) { _checked = checked; }
    void onChanged(std::function<void(bool checked)> handler) { _changed = std::move(handler); }

protected:
    Node* copy() const override { return new CheckBox(*this); }
    void draw(const Pen& pen) override;
    void touched(const Touch& touch) override;

private:
    const SpriteFrame* _markFrame;
    Handler<bool> _changed;
    bool _checked = false;
};

} // namespace velmora::engine
