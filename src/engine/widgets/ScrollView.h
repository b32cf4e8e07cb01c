#pragma once

#include "engine/widgets/Panel.h"

namespace velmora::engine {

/// A window onto larger content, moved by dragging, inertia and the wheel. It starts at the content's top left.
class ScrollView : public Panel, public Scrollable {
public:
    enum class Direction { Vertical, Horizontal, Both };

    explicit ScrollView(Size size = {}, Direction direction = Direction::Vertical);

    std::string_view kind() const override { return "ScrollView"; }

    /// Add what scrolls to this node.
    Node& content() const { return *children().front(); }
    /// Never less than the view. The distance scrolled from the top left is kept as far as it can be.
    void setContentSize(Size size);
    Direction direction() const { return _direction; }
    /// Whether the content may be pulled past its ends, to spring back.
    void setBounce(bool bounce) { _bounces = bounce; }

    /// How far past each of its edges the content must still cover, as into the bars of a window that a view reaching
    /// the window's edges draws into; along an axis where the content is too small for that, only the view is covered.
    void setCoverBeyond(Insets beyond);
    /// The position of the content's lower-left corner: from the view's size less the content's, up to 0, and within
    /// what covers the edges beyond.
    Vec2 offset() const { return content().position(); }
    /// The nearest offset at which the content stops at its ends.
    Vec2 clamped(Vec2 offset) const;
    /// The least and the greatest offset at which the content stops.
    Vec2 leastOffset() const;
    Vec2 greatestOffset() const;
    /// Stops at the content's ends. With `seconds` above 0 it glides there.
    void scrollTo(Vec2 offset, float seconds = 0);
    /// From 0 at the left or the top to 100, along each axis that scrolls.
    void scrollToPercent(float percent, float seconds = 0);
    Vec2 percent() const;

    /// Whether it is being dragged or still moves.
    bool scrolling() const { return _dragging || _glide || _velocity != Vec2{} || offset() != clamped(offset()); }
    void onScrolled(Callback handler) { _scrolled = std::move(handler); }
    /// The wheel has been turned over the view, which then scrolls.
    void onWheel(Callback handler) { _wheeled = std::move(handler); }

protected:
    Node* copy() const override { return new ScrollView(*this); }
    void resized() override;
    void update(float seconds) override;
    void touched(const Touch& touch) override { drag(touch); }

    virtual void contentMoved() {}
    /// The finger has left after a drag.
    virtual void dragEnded() {}
    void turnWheel(float notches) override;
    /// Whether the present touch has moved the content.
    bool dragged() const { return _dragged; }
    Vec2 velocity() const { return _velocity; }

private:
    struct Glide {
        Vec2 from, to;
        float seconds;
        float elapsed = 0;
    };

    void dragAlong(const Touch& touch) override { drag(touch); }
    void drag(const Touch& touch);
    void coast(float seconds);
    void moveContent(Vec2 offset);
    Vec2 alongAxes(Vec2 vector) const;

    Direction _direction;
    Size _askedSize;
    Size _viewSize;
    Insets _beyond;
    Vec2 _velocity;
    Vec2 _movedThisFrame;
    std::optional<Glide> _glide;
    Handler<> _scrolled;
    Handler<> _wheeled;
    bool _bounces = true;
    bool _dragging = false;
    bool _dragged = false;
};

} // namespace velmora::engine
