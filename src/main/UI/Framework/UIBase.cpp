#include "main/UI/Framework/UIBase.h"

#include "engine/Engine.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/UI/Framework/BroadcastBar.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Navigation/ScreenRoles.h"

namespace velmora {

using namespace engine;

namespace {

/// The edges that each panel keeps to, in a window taller or wider than the layout. `Panel_LeftBottom` keeps the
/// city's task group under the lord's card, so it follows the top edge in spite of its name. A map battle's side panels
/// keep to the window's sides, where they wait out of it until they slide in.
constexpr std::pair<std::string_view, Vec2> EdgePanelSides[] = {
    {"_panelTop", {0, 1}},           {"Panel_LeftTop", {-1, 1}},    {"Panel_RightTop", {1, 1}},
    {"Panel_TopCenter", {0, 1}},     {"Panel_RightCenter", {1, 1}}, {"pageBeam", {0, 1}},
    {"pageCorner", {1, 1}},          {"Panel_LeftBottom", {-1, 1}}, {"_panelBottom", {0, -1}},
    {"Panel_RightBottom", {1, -1}},  {"_leftCenterPanel", {-1, 0}}, {"Panel_LeftMiddlePVP", {-1, 0}},
    {"Panel_RightMiddlePVP", {1, 0}}};

/// Groups inside a top or bottom panel, each of them, that keep to the left or right side of a wider window, as a
/// title or a close button does at the ends of a beam.
constexpr std::pair<std::string_view, Vec2> EdgeGroupSides[] = {{"edgeLeft", {-1, 0}}, {"edgeRight", {1, 0}}};

/// A band as wide as the layout, such as a beam or a tray, that stretches across a wider window.
constexpr std::string_view BandName = "edgeBand";

/// A screen's backdrop fills the window: its own, or that of the whole-screen page that it is built on. A picture
/// smaller than the layout, such as a dialog's frame, is none.
Node* backdropOf(Node& layout) {
    for (const std::string_view name : {"_bgImage", "pageBackdrop", "_bgImage1"}) {
        Node* found = layout.find(name);
        if (!found) continue;
        const Size size = found->size();
        const bool covers = size.width >= Director::DesignWidth && size.height >= Director::LeastHeight;
        if (dynamic_cast<Panel*>(found) || size == Size{} || covers) return found;
    }
    return nullptr;
}

/// A scrolling view that spans a wider window: one as wide as the layout, such as a battle's field, or a row that
/// scrolls sideways across the layout with a margin at each side, such as the campaign's chapters, which keeps its
/// margins at the window's sides.
bool spansWindow(const Node& node) {
    const auto* view = dynamic_cast<const ScrollView*>(&node);
    if (!view) return false;
    if (view->size().width == Director::DesignWidth) return true;
    const Node* parent = view->parent();
    if (view->direction() != ScrollView::Direction::Horizontal || !parent ||
        parent->size().width != Director::DesignWidth)
        return false;
    const engine::Rect bounds = view->bounds();
    return bounds.left() >= 0 && bounds.left() == Director::DesignWidth - bounds.right();
}

/// A shade, see-through, goes on into the bars beside the field, where the screen beneath may draw into them; over
/// black bars it changes nothing. An opaque panel leaves them black.
void shadeBars(Panel& shade) {
    const bool seeThrough = shade.color().a < 255;
    shade.setReachesWindowEdges(seeThrough);
    shade.setCoverBeyond(seeThrough ? windowBars() : Insets{});
}

/// Puts what a shade holds, such as a dialog's frame on it, on a node of the field's size inside it, which keeps it on
/// the field while the shade covers the window.
Node& holdOnField(Panel& shade) {
    std::vector<Node*> held;
    for (const auto& child : shade.children())
        held.push_back(child.get());
    Node& field = shade.add<Node>();
    field.setSize(shade.size());
    for (Node* node : held)
        node->reparent(field);
    return field;
}

} // namespace

UIBase::UIBase(std::string_view file) : View(file), _backdrop(backdropOf(layout())) {
    for (const auto& [name, side] : EdgePanelSides)
        if (Node* panel = layout().find(name))
            _edgePanels.push_back({panel, panel->position(), side, {}, {}, panel->reachesWindowEdges()});
    layout().forEach([this](Node& node) {
        if (spansWindow(node)) _spanningViews.push_back({&node, node.x(), node.size().width});
        for (const auto& [name, side] : EdgeGroupSides)
            if (node.name() == name)
                _edgePanels.push_back({&node, node.position(), side, {}, {}, node.reachesWindowEdges(), false, true});
        if (node.name() == BandName) _bands.push_back({&node, node.x(), node.scale()});
    });
    // A plain panel as large as the layout, such as the shade under a dialog's frame, covers the window; so does a
    // shade that holds the frame, which stays on the field. A clear panel that holds a part of the screen is none.
    for (const auto& child : layout().children()) {
        auto* panel = dynamic_cast<Panel*>(child.get());
        if (!panel || panel == _backdrop.get() || panel->size() != Size{Director::DesignWidth, Director::LeastHeight})
            continue;
        if (panel->children().empty())
            _shades.push_back({panel, nullptr});
        else if (panel->color().a > 0)
            _shades.push_back({panel, &holdOnField(*panel)});
    }
    if (_backdrop) {
        _backdropScale = _backdrop->scale();
        // A screen laid on a backdrop fills the window, as the world map does: the backdrop goes on into the bars
        // beside or above the field of a window of a shape that no layout takes, and the edge panels, the side groups
        // and the bands over it stand at the window's own edges.
        _backdrop->setReachesWindowEdges(true);
        _edgesReach = true;
        for (const EdgePanel& panel : _edgePanels)
            panel.node->setReachesWindowEdges(true);
        for (const Band& band : _bands)
            band.node->setReachesWindowEdges(true);
    }
    followWindow(*this, [this](Size) { fitToWindow(); });
}

Vec2 UIBase::edgeShift(Vec2 side) const {
    Vec2 shift{side.x * OFF_X(), side.y * OFF_Y()};
    if (!_edgesReach) return shift;
    const Insets bars = windowBars();
    shift.x += side.x > 0 ? bars.right : side.x < 0 ? -bars.left : 0;
    shift.y += side.y > 0 ? bars.top : side.y < 0 ? -bars.bottom : 0;
    return shift;
}

Vec2 UIBase::edgePlace(const EdgePanel& panel) const {
    Vec2 place = panel.designed + edgeShift(panel.side) + panel.offset;
    if (panel.overGround && !_edgesReach) {
        const Insets bars = windowBars();
        place.x += panel.side.x > 0 ? bars.right : -bars.left;
    }
    return place;
}

void UIBase::edgesReachWindowEdges(bool reach) {
    _edgesReach = reach;
    // Out in the bars a panel draws and takes touches only where it reaches the window's edges.
    for (const EdgePanel& panel : _edgePanels)
        panel.node->setReachesWindowEdges(reach || panel.reachedBefore || panel.overGround);
    fitToWindow();
}

void UIBase::bandsReachWindowEdges() {
    for (const Band& band : _bands)
        band.node->setReachesWindowEdges(true);
    fitToWindow();
}

void UIBase::groundReachesWindowEdges(ScrollView& ground) {
    coverWindowBars(ground, whileOpen());
    // A panel that keeps to a side alone, such as a map battle's queue, stands at the window's edge over the ground;
    // the groups at the ends of a top or bottom panel keep to the field's edges as their panel does.
    for (EdgePanel& panel : _edgePanels)
        if (!panel.group && panel.side.x != 0 && panel.side.y == 0) {
            panel.overGround = true;
            panel.node->setReachesWindowEdges(true);
        }
    bandsReachWindowEdges();
}

void UIBase::fitToWindow() {
    setPosition(fieldOrigin());
    for (EdgePanel& panel : _edgePanels) {
        panel.slide.stop();
        panel.node->setPosition(edgePlace(panel));
    }
    const Size window = director().visibleSize();
    for (const SpanningView& view : _spanningViews) {
        view.node->setSize({view.designedWidth + 2 * OFF_X(), view.node->size().height});
        view.node->setX(view.designedX + (2 * view.node->anchor().x - 1) * OFF_X());
    }
    for (const Band& band : _bands) {
        // Across the field, and the bars beside it for a band that reaches the window's edges.
        const Insets bars = band.node->reachesWindowEdges() ? windowBars() : Insets{};
        const float width = window.width + bars.left + bars.right;
        band.node->setScale({band.designedScale.x * width / Director::DesignWidth, band.designedScale.y});
        band.node->setX(band.designedX + (2 * band.node->anchor().x - 1) * OFF_X() - bars.left +
                        band.node->anchor().x * (bars.left + bars.right));
    }
    if (_shield) {
        _shield->setSize(window);
        placeCorner(*_shield, -fieldOrigin());
        if (auto* shield = static_cast<Panel*>(_shield.get()); shield->drawsBackground())
            shield->setCoverBeyond(windowBars());
    }
    for (const Shade& shade : _shades) {
        shadeBars(*static_cast<Panel*>(shade.panel)); // only panels are taken for shades
        shade.panel->setSize(window);
        placeCorner(*shade.panel, -fieldOrigin());
        if (shade.held) placeCorner(*shade.held, fieldOrigin());
    }
    if (auto* shade = dynamic_cast<Panel*>(_backdrop.get())) {
        // Opaque or not, it goes on into the bars.
        shade->setCoverBeyond(windowBars());
        shade->setSize(window);
        placeCorner(*shade, -fieldOrigin());
    } else if (_backdrop) {
        // A picture as large as the layout grows with the window, its bars among it; one drawn larger, such as a
        // picture of 4:3, grows only once the window outgrows it, so that no more of it is cut off than the window's
        // shape asks.
        const Size drawn = _backdrop->size();
        const Size reach = drawn.width > 0 && drawn.height > 0
                               ? Size{drawn.width * _backdropScale.x, drawn.height * _backdropScale.y}
                               : Size{Director::DesignWidth, Director::LeastHeight};
        const Size whole = wholeWindow().size;
        _backdrop->setScale(_backdropScale * std::max({1.f, whole.height / reach.height, whole.width / reach.width}));
    }
}

Vec2 UIBase::windowShift(const Node& node) const {
    Vec2 shift = fieldOrigin();
    for (const Node* up = &node; up && up != this; up = up->parent()) {
        for (const EdgePanel& panel : _edgePanels)
            if (panel.node == up) shift += edgeShift(panel.side);
        for (const SpanningView& view : _spanningViews)
            if (view.node == up) shift.x += (2 * view.node->anchor().x - 1) * OFF_X();
    }
    return shift;
}

void UIBase::slideEdgePanel(std::string_view name, std::optional<Vec2> from, Vec2 to, float seconds) {
    const auto panel = std::ranges::find(_edgePanels, name, [](const EdgePanel& edge) { return edge.node->name(); });
    if (panel == _edgePanels.end()) return;
    if (from) {
        panel->offset = *from;
        panel->node->setPosition(edgePlace(*panel));
        panel->node->setVisible(true);
    }
    panel->offset = to;
    panel->slide.stop();
    panel->slide = panel->node->run(act::moveTo(seconds, edgePlace(*panel)));
}

/// A control of the layout that is hidden, disabled or still sliding in leaves a gap in it, and a touch there would
/// reach a screen beneath: the hub under a battle, say, whose buttons would open screens over the fight.
void UIBase::shieldWindow() {
    if (_shield || !hasRole(_Type, role::CoversWindow)) return;
    Panel& shield = addChild(make<Panel>(), std::numeric_limits<int>::min());
    shield.setName("_windowShield");
    shield.setTouchable(true);
    // One that hides the hub while the HUD bar stays beneath it, as the prison, covers the bars beside the field too:
    // the bar's edge panels standing there would show beside it.
    if (hasRole(_Type, role::HidesHub) && !hasRole(_Type, role::HidesMainUI) && !hasRole(_Type, role::BehindHud)) {
        shield.setColor(color::Black);
        shield.setReachesWindowEdges(true);
    }
    _shield = shield;
}

void UIBase::beginShowing() {
    PlaySound1(sound::Click);
    shieldWindow();
    if (!hasRole(_Type, role::KeepsBroadcastBar)) hideBroadcastBar();
    transitions().resetAction();
    fitToWindow();
    _showing = true;
}

void UIBase::endShowing() {
    PlaySound1(sound::Close);
    _openState = false;
    transitions().resetAction();
    endActivity();
    if (std::exchange(_showing, false)) guarded([this] { Close(); });
    DispatchEvent(GameEvent_reOpenUI);
    DispatchEvent(GameEvent_UIRedPoint, true);
}

} // namespace velmora
