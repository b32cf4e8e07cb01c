/*
 * Moves a content node behind a clipped view. Drags, glides and coasting change its position
 * through `moveContent`, which reports each real move. `drag` gathers the finger's movement
 * between frames; `update` turns it into a speed while the finger drags, and otherwise advances a
 * glide or lets the content coast.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/render/Mix.h"

namespace velmora::engine {
namespace {

/// The share of the speed, and of the distance past an end, that is left after a second.
constexpr float Inertia = 0.02f, Spring = 1e-5f;
constexpr float RestingSpeed = 20;
/// Past an end the content follows the finger only so far.
constexpr float Stiffness = 0.35f;
constexpr float WheelDistance = 70, WheelSeconds = 0.12f;

} // namespace

ScrollView::ScrollView(Size size, Direction direction) : Panel(size), _direction(direction), _viewSize(size) {
    // This must stay the first child, since `content()` returns the front one.
    add<Node>().setSize(size);
    setClipping(Clipping::Rectangle);
    setTouchable(true);
    setUpdating(true);
}

void ScrollView::setContentSize(Size size) {
    // The content's height above the view's top, measured with the old sizes, so it must come
    // before they change. At offset -150, content 300 high in a view of 100 is scrolled by 50;
    // grown to 400 it goes to -300 + 50 = -250, and the same part stays in sight.
    const float scrolledDown = offset().y + content().size().height - _viewSize.height;
    _askedSize = size;
    _viewSize = this->size();
    content().setSize({std::max(size.width, _viewSize.width), std::max(size.height, _viewSize.height)});
    content().setPosition(clamped({offset().x, leastOffset().y + scrolledDown}));
    if (_glide) _glide->to = clamped(_glide->to);
}

void ScrollView::resized() {
    if (children().empty()) return;
    setContentSize(_askedSize);
    contentMoved();
}

Vec2 ScrollView::alongAxes(Vec2 vector) const {
    return {_direction == Direction::Vertical ? 0 : vector.x, _direction == Direction::Horizontal ? 0 : vector.y};
}

void ScrollView::setCoverBeyond(Insets beyond) {
    if (std::exchange(_beyond, beyond) == beyond) return;
    _glide.reset();
    moveContent(clamped(offset()));
}

namespace {

/// The least and greatest offsets along one axis, for content of this length in a view of that, which covers so much
/// more before and after the view where it is long enough.
std::pair<float, float> offsetsAlong(float view, float content, float before, float after) {
    const float least = std::min(0.f, view - content);
    // The test also keeps the least offset from exceeding the greatest, as `std::clamp` requires.
    // A view of 100 on content of 300, with 10 before and 20 after, gets -180 to -10.
    if (before + view + after > content) return {least, 0.f};
    return {least + after, -before};
}

} // namespace

Vec2 ScrollView::leastOffset() const {
    return {offsetsAlong(size().width, content().size().width, _beyond.left, _beyond.right).first,
            offsetsAlong(size().height, content().size().height, _beyond.bottom, _beyond.top).first};
}

Vec2 ScrollView::greatestOffset() const {
    return {offsetsAlong(size().width, content().size().width, _beyond.left, _beyond.right).second,
            offsetsAlong(size().height, content().size().height, _beyond.bottom, _beyond.top).second};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    return {std::clamp(offset.x, leastOffset().x, greatestOffset().x),
            std::clamp(offset.y, leastOffset().y, greatestOffset().y)};
}

void ScrollView::moveContent(Vec2 offset) {
    if (offset == this->offset()) return;
    content().setPosition(offset);
    contentMoved();
    _scrolled();
}

void ScrollView::scrollTo(Vec2 offset, float seconds) {
    _velocity = {};
    _glide.reset();
    if (seconds > 0)
        _glide = Glide{this->offset(), clamped(offset), seconds};
    else
        moveContent(clamped(offset));
}

void ScrollView::scrollToPercent(float percent, float seconds) {
    const Vec2 least = leastOffset(), greatest = greatestOffset();
    // The axes run opposite ways: 0 percent is the greatest x but the least y. For y from -200 to
    // 0, 25 percent is -150.
    const Vec2 target{mix(greatest.x, least.x, percent / 100), mix(greatest.y, least.y, 1 - percent / 100)};
    scrollTo({_direction == Direction::Vertical ? offset().x : target.x,
              _direction == Direction::Horizontal ? offset().y : target.y},
             seconds);
}

Vec2 ScrollView::percent() const {
    const Vec2 least = leastOffset(), range = greatestOffset() - least;
    return {range.x > 0 ? 100 - 100 * (offset().x - least.x) / range.x : 0,
            range.y > 0 ? 100 * (offset().y - least.y) / range.y : 0};
}

void ScrollView::turnWheel(float notches) {
    _wheeled();
    const Vec2 step = _direction == Direction::Horizontal ? Vec2{WheelDistance, 0} : Vec2{0, -WheelDistance};
    // Steps are added to where a running glide is heading, so quick notches add up instead of
    // being lost.
    scrollTo((_glide ? _glide->to : offset()) + step * notches, WheelSeconds);
}

void ScrollView::drag(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        _dragged = false;
        // A press stops coasting at once, but a glide runs on until the touch becomes a drag.
        _velocity = {};
    } else if (touch.released()) {
        if (std::exchange(_dragging, false)) dragEnded();
    } else if (_dragging || Touch::strays(alongAxes(touch.position - touch.start))) {
        // The first step counts from where the touch began, so the distance needed to recognise a
        // drag is not lost.
        const Vec2 from = std::exchange(_dragging, true) ? touch.previous : touch.start;
        _dragged = true;
        _glide.reset();
        const Vec2 step = alongAxes(toLocal(touch.position) - toLocal(from));
        // The part of the step that stays within the ends. At 10 before an end, a step of 30 has
        // 10 free: without bounce it moves 10, with bounce 10 + 20 * 0.35 = 17, and from past the
        // end 30 * 0.35 = 10.5.
        const Vec2 free = clamped(clamped(offset()) + step) - clamped(offset());
        const bool stretched = offset() != clamped(offset());
        _movedThisFrame += step;
        moveContent(offset() + (!_bounces ? free : stretched ? step * Stiffness : mix(free, step, Stiffness)));
    }
}

void ScrollView::update(float seconds) {
    if (_dragging) {
        // A finger that rests before leaving loses the speed quickly: 100 falls to 40, then 16.
        _velocity = mix(_velocity, std::exchange(_movedThisFrame, {}) / seconds, 0.6f);
    } else if (_glide) {
        // Works on a copy, because the glide is cleared before `moveContent` calls the handler,
        // which may start a new one.
        const Glide glide = (_glide->elapsed += seconds, *_glide);
        const float progress = glide.elapsed / glide.seconds + 1e-4f;
        if (progress >= 1) _glide.reset();
        moveContent(mix(glide.from, glide.to, ease::sineOut(progress)));
    } else if (scrolling()) {
        coast(seconds);
    }
}

void ScrollView::coast(float seconds) {
    // Movement left over from the frame of the release must not count towards the next drag's
    // speed.
    _movedThisFrame = {};
    const Vec2 moved = offset() + _velocity * seconds;
    const Vec2 inside = clamped(moved);
    // The share of the overshoot left after this frame; without bounce it is 0, which puts the
    // content at the end and stops it.
    const float spring = _bounces ? std::pow(Spring, seconds) : 0;
    const Vec2 beyond = (moved - inside) * spring;
    const auto slowed = [&](float speed, bool pastEnd) {
        speed *= pastEnd ? spring / 2 : std::pow(Inertia, seconds);
        return std::abs(speed) < RestingSpeed ? 0 : speed;
    };
    _velocity = {slowed(_velocity.x, moved.x != inside.x), slowed(_velocity.y, moved.y != inside.y)};
    // Snapping the last half unit lets `scrolling()` become false.
    moveContent(beyond.length() < 0.5f ? inside : inside + beyond);
}

} // namespace velmora::engine
