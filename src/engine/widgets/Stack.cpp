/*
 * Arranges visible children in rows and columns and takes the size they need. `settle` repeats
 * this only when the fingerprint differs from the one stored by the last `arrange`.
 */
#include "engine/widgets/Stack.h"

namespace velmora::engine {

void placeCorner(Node& node, Vec2 corner) {
    // At position zero the bounds' origin is the distance from position to corner: if it is -20, a
    // corner at 100 needs position 120.
    node.setPosition({});
    node.setPosition(corner - node.bounds().origin);
}

Stack::Stack(Shape shape) : _shape(shape) {
    setAnchor(anchor::Center);
    setUpdating(true);
}

size_t Stack::fingerprint() const {
    // Multiplying at each step makes the order count. Sizes are taken in eighths of a unit, so a
    // smaller change can go unnoticed, as does a changed position.
    size_t print = 1;
    for (const auto& child : children())
        if (child->visible())
            for (const size_t part :
                 {size_t(child.get()), size_t(child->size().width * 8), size_t(child->size().height * 8)})
                print = print * 1000003 + part;
    return print;
}

void Stack::settle() {
    if (fingerprint() != _arranged) arrange();
}

void Stack::arrange() {
    std::vector<Node*> items;
    for (const auto& child : children())
        if (child->visible()) items.push_back(child.get());
    const bool grid = _shape.cell != Size{};
    // Without a column count everything shares one row; at least 1 keeps the divisions below
    // valid.
    const size_t columns = _shape.columns > 0 ? size_t(_shape.columns) : std::max<size_t>(items.size(), 1);

    std::vector<float> widths(columns, _shape.cell.width);
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
    std::vector<float> heights((items.size() + columns - 1) / columns, _shape.cell.height);
    for (size_t i = 0; i < items.size() && !grid; ++i) {
        widths[i % columns] = std::max(widths[i % columns], items[i]->bounds().size.width);
        heights[i / columns] = std::max(heights[i / columns], items[i]->bounds().size.height);
    }
    const auto span = [](const std::vector<float>& lengths, size_t count, float gap) {
        float sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += lengths[i] + gap;
        return sum;
    };
    // `span` adds a gap after each length, so the last is taken off. The size must be set before
    // placing, which measures down from the height.
    setSize({std::max(0.f, span(widths, widths.size(), _shape.gap.x) - _shape.gap.x),
             std::max(0.f, span(heights, heights.size(), _shape.gap.y) - _shape.gap.y)});

    const float share = float(_shape.align) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t column = i % columns, row = i / columns;
        const Size own = items[i]->bounds().size;
        placeCorner(*items[i], {span(widths, column, _shape.gap.x) + (widths[column] - own.width) * share,
                                size().height - span(heights, row, _shape.gap.y) - (heights[row] - own.height) * share -
                                    own.height});
    }
    _arranged = fingerprint();
}

} // namespace velmora::engine
