/*
 * Stacks the visible children of the scrolled content one after another. Adding, removing or a new
 * gap goes through `arrange`, which first sizes the content and then places the items in it.
 */
#include "engine/widgets/ListView.h"

#include "engine/widgets/Stack.h"

namespace velmora::engine {

Node& ListView::item(size_t index) const {
    if (index >= itemCount()) throw Error("the list '{}' has no item {}", name(), index);
    return *content().children()[index];
}

void ListView::removeItem(size_t index) {
    item(index).remove();
    arrange();
}

void ListView::clearItems() {
    content().removeChildren();
    arrange();
}

void ListView::setGap(float gap) {
    _gap = gap;
    arrange();
}

void ListView::arrange() {
    const bool vertical = direction() != Direction::Horizontal;
    const auto lengthOf = [&](const Node& item) {
        return vertical ? item.bounds().size.height : item.bounds().size.width;
    };

    float total = -_gap;
    for (const auto& item : content().children())
        if (item->visible()) total += lengthOf(*item) + _gap;
    // The 0 across is raised to the view's own size, and so is a total shorter than the view.
    setContentSize(vertical ? Size{0, total} : Size{total, 0});

    float along = 0;
    for (const auto& item : content().children()) {
        if (!item->visible()) continue;
        const Vec2 centred = size().center() - item->bounds().size.center();
        // y grows upwards, so a vertical list counts down from the top: in content 300 high, a
        // first item 50 high has its corner at 250.
        placeCorner(*item, vertical ? Vec2{centred.x, content().size().height - along - lengthOf(*item)}
                                    : Vec2{along, centred.y});
        along += lengthOf(*item) + _gap;
    }
}

} // namespace velmora::engine
