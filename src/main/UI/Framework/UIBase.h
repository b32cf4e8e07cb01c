#pragma once

#include "main/UI/Framework/View.h"
#include "main/UI/Navigation/Navigation.h"

namespace velmora {

namespace engine {
class ScrollView;
}

/// A screen: a view that the screen manager makes on its first open and keeps while it is closed.
///
/// A screen class binds nodes in its field initialisers and wires taps in its constructor. Each showing begins with its
/// public `Open()` or `Open(const Args&)`, which fills the nodes and starts listeners, timers and requests; these end
/// when it closes. An optional `init` of the same form runs at the moment of `OpenUI`, ahead of any delay.
///
/// The layout is 960 x 540 and lies in the middle of a taller window. By their names,
/// - `_panelTop`, `Panel_LeftTop`, `Panel_RightTop`, `Panel_TopCenter`, `Panel_RightCenter` and `Panel_LeftBottom` (the
///   city's task group, under the lord's card) follow the top edge, as does the beam of a `Page`;
/// - `_panelBottom` and `Panel_RightBottom` follow the bottom edge;
/// - in a window wider than the layout, the `Panel_Left...` and `_leftCenterPanel` keep to the left edge, the
///   `Panel_Right...` and a page's close corner to the right one, and so does each group named `edgeLeft` or
///   `edgeRight` within a panel; an `edgeBand`, a beam or tray as wide as the layout, stretches across the window;
/// - `_bgImage` grows to fill the window, as a centred picture or as a `Panel`, and so does a plain panel as large as
///   the layout, such as a dialog's shade; a shade that holds the dialog's frame keeps the frame on the field;
/// - in a window of a shape that no layout takes, a screen laid on such a backdrop (or a page's) goes on into the bars
///   beside or above the field, and its edge panels, side groups and bands stand at the window's own edges.
class UIBase : public View {
public:
    explicit UIBase(std::string_view file);

    UIType type() const { return _Type; }
    /// The front-most type at the moment this screen was opened.
    std::optional<UIType> parentType() const { return _ParentType; }
    /// From `OpenUI` to `CloseUI`, without the delay of an animated open or the transition of a close.
    bool isOpen() const { return _openState; }

    /// A screen that hid itself for another one calls this on `GameEvent_reOpenUI`.
    void reOpenUI() { setVisible(true); }

    void closeUI(Closing closing = Closing::WithTransition) { CloseUI(_Type, closing); }
    void unloadUI() { UnloadUI(_Type); }

    /// The bands across the layout, such as a tray, go on into the bars beside the field of a wide window, as over a
    /// battle's ground that reaches the window's edges.
    void bandsReachWindowEdges();
    /// A battle's ground goes on into the bars beside or above the field of a wide or tall window, and so do the bands
    /// over it, such as the shade across its top, while the screen is open.
    void groundReachesWindowEdges(engine::ScrollView& ground);
    /// The edge panels and the groups that keep to a side stand at the window's own edges, past the bars beside or
    /// above the field, as over a map that goes on into them; false puts them back at the field's edges.
    void edgesReachWindowEdges(bool reach = true);
    bool edgesReachWindowEdges() const { return _edgesReach; }

    /// Moves an edge panel, if the layout has it, from one offset from its place to another.
    void slideEdgePanel(std::string_view name, std::optional<engine::Vec2> from, engine::Vec2 to, float seconds);
    /// How far the window's shape has moved a node of this screen from its place in a window of the layout's own
    /// shape: the margins beside and above the layout, and those of the edge panel or spanning view that holds it.
    engine::Vec2 windowShift(const engine::Node& node) const;

    void Open() {}

    /// What the Back key closes of the screen before the screen itself: a panel of its own over the rest that has no
    /// close control, such as the world map's city panel. Answers whether there was one.
    virtual bool closeOwnPanel() { return false; }

protected:
    /// Runs after the constructor, and again when `LoadUI` is asked to reload the screen.
    virtual void Load() {}
    /// Ends a showing: runs once for each `Open`, when the screen has left the display.
    virtual void Close() {}

private:
    friend class UISystem;

    struct EdgePanel {
        engine::Node* node;
        engine::Vec2 designed;
        engine::Vec2 side; ///< the edges that it keeps to: x 1 right, -1 left; y 1 top, -1 bottom
        engine::Vec2 offset = {};
        engine::ActionHandle slide = {};
        bool reachedBefore = false; ///< whether it reached the window's edges by itself
        bool overGround = false;    ///< it keeps to a side over a ground that reaches the window's edges
        bool group = false;         ///< a group inside a top or bottom panel
    };
    /// How far the window's shape moves a panel that keeps to these sides from its place in the layout.
    engine::Vec2 edgeShift(engine::Vec2 side) const;
    engine::Vec2 edgePlace(const EdgePanel& panel) const;

    /// A scrolling view across the layout, such as a battle's field, which spans a wider window.
    struct SpanningView {
        engine::Node* node;
        float designedX;
        float designedWidth;
    };

    struct Band {
        engine::Node* node;
        float designedX;
        engine::Vec2 designedScale;
    };

    void fitToWindow();
    void shieldWindow();
    void beginShowing();
    void endShowing();

    UIType _Type{};
    std::optional<UIType> _ParentType;
    bool _openState = false;
    bool _showing = false;
    bool _edgesReach = false;
    std::vector<EdgePanel> _edgePanels;
    std::vector<SpanningView> _spanningViews;
    engine::Handle<> _backdrop;
    std::vector<Band> _bands;
    /// A plain panel as large as the layout, such as a dialog's shade, and the node of the field's size that holds
    /// what it held, such as the dialog's frame, where the layout placed it.
    struct Shade {
        engine::Node* panel;
        engine::Node* held; ///< none for a shade that held nothing
    };
    std::vector<Shade> _shades;
    engine::Vec2 _backdropScale;
    /// Behind the layout of a screen that covers the window, it takes the touches that the layout leaves.
    engine::Handle<> _shield;
};

} // namespace velmora
