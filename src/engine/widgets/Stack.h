#pragma once

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace velmora::engine {

/// Lines up its visible children and takes the size of the line: the `Row`, `Column` and `Grid` of layouts. It does
/// so again by itself at the end of a frame in which a child came, went, or changed its size or visibility.
class Stack : public Node {
public:
    struct Shape {
        int columns = 0;             ///< 0 for a single row
        Size cell;                   ///< empty where each child takes its own size
        Vec2 gap;                    ///< between columns and between rows
        Align align = Align::Center; ///< across a single row or column
    };

    explicit Stack(Shape shape);

    static Shape row(float gap, Align align = Align::Center) { return {0, {}, {gap, 0}, align}; }
    static Shape column(float gap, Align align = Align::Center) { return {1, {}, {0, gap}, align}; }
    static Shape grid(int columns, Size cell, Vec2 gap = {}) { return {columns, cell, gap}; }

    std::string_view kind() const override { return "Stack"; }

    /// For a caller that needs the places at once.
    void arrange();

protected:
    Node* copy() const override { return new Stack(*this); }
    void copied() override { _arranged = fingerprint(); }
    void settle() override;

private:
    size_t fingerprint() const;

    Shape _shape;
    size_t _arranged = 0;
};

/// Moves a node so that the lower-left corner of its bounds lies at a point of its parent, whatever its anchor.
void placeCorner(Node& node, Vec2 corner);

} // namespace velmora::engine
