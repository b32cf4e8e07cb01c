/*
 * Lays pages out in a row and moves between them by scrolling a whole number of view widths. Drags
 * and wheel turns end in `turnToPage`, which reports a change as the turn begins; `arrange`
 * settles on the current page at once and without a report.
 */
#include "engine/widgets/PageView.h"

#include "engine/widgets/Stack.h"

namespace velmora::engine {
namespace {

constexpr float TurnSeconds = 0.3f;
/// A drag turns the page when it, with this much of its speed, covers this share of the page.
constexpr float FlingSeconds = 0.15f, TurningShare = 0.2f;

} // namespace

Node& PageView::page(size_t index) const {
    if (index >= pageCount()) throw Error("the page view '{}' has no page {}", name(), index);
    return *content().children()[index];
}

void PageView::arrange() {
    setContentSize({size().width * float(pageCount()), 0});
    for (size_t i = 0; i < pageCount(); ++i)
        placeCorner(page(i), Vec2{size().width * float(i), 0} + size().center() - page(i).bounds().size.center());
    showPage(_current, 0);
}

void PageView::resized() {
    ScrollView::resized();
    arrange();
}

void PageView::showPage(size_t index, float seconds) {
    // With no pages this gives 0 rather than wrapping around below it.
    _current = std::min(index, std::max<size_t>(pageCount(), 1) - 1);
    scrollTo({-size().width * float(_current), 0}, seconds);
}

void PageView::turnToPage(size_t index) {
    const size_t before = _current;
    showPage(index, TurnSeconds);
    if (_current != before) _pageChanged(_current);
}

void PageView::dragEnded() {
    // At page 1, 400 wide, an offset of -460 and a speed of -200 give 490 / 400 - 1 = 0.225,
    // enough to turn.
    const float pages = -(offset().x + velocity().x * FlingSeconds) / size().width - float(_current);
    turnToPage(_current + (pages > TurningShare) - (pages < -TurningShare && _current > 0));
}

void PageView::turnWheel(float notches) {
    if (!scrolling()) turnToPage(_current + (notches < 0) - (notches > 0 && _current > 0));
}

} // namespace velmora::engine
