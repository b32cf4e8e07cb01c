#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Widget.h"

namespace velmora::engine {

/// A rectangle, anchored at its lower left, with an optional colour or picture behind its children. Made touchable, it
/// shields what lies beneath.
class Panel : public Widget {
public:
    explicit Panel(Size size = {}, Color color = color::Clear);

    std::string_view kind() const override { return "Panel"; }

    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    /// An empty name removes the picture.
    void setImage(std::string_view image);
    /// Whether it draws anything of its own.
    bool drawsBackground() const { return _frame || _color.a > 0; }
    /// How far its colour reaches beyond its rectangle on each side, as a shade's into the bars beside the field. What
    /// lies beyond is drawn only where it reaches the window's edges (`setReachesWindowEdges`).
    void setCoverBeyond(Insets beyond) { _beyond = beyond; }

protected:
    Node* copy() const override { return new Panel(*this); }
    void draw(const Pen& pen) override;

private:
    Color _color;
    const SpriteFrame* _frame = nullptr;
    Insets _beyond;
};

} // namespace velmora::engine
