#include "main/UI/Framework/UIBase.h"

#include "engine/Engine.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "main/UI/Toolkit/BroadcastBar.h"
#include "main/UI/Toolkit/Layers.h"
#include "main/UI/Toolkit/Sound.h"

namespace velmora {

using namespace engine;

namespace {

/// `Panel_LeftBottom` keeps the city's task group under the lord's card, so it follows the top edge in spite of its
/// name.
constexpr std::pair<std::string_view, float> EdgePanelSides[] = {
    {"_panelTop", 1}, {"Panel_LeftTop", 1}, {"Panel_RightTop", 1},   {"Panel_TopCenter", 1}, {"Panel_RightCenter", 1},
    {"pageBeam", 1},  {"pageCorner", 1},    {"Panel_LeftBottom", 1}, {"_panelBottom", -1},   {"Panel_RightBottom", -1}};

} // namespace

UIBase::UIBase(std::string_view file) : View(file), _backdrop(layout().find("_bgImage")) {
    for (const auto& [name, side] : EdgePanelSides)
        if (Node* panel = layout().find(name)) _edgePanels.push_back({panel, panel->position(), side});
    if (_backdrop) _backdropScale = _backdrop->scale();
    followWindow(*this, [this](Size) { fitToWindow(); });
}

Vec2 UIBase::EdgePanel::place() const {
    return designed + Vec2{0, side * OFF_Y()} + offset;
}

void UIBase::fitToWindow() {
    setY(OFF_Y());
    for (EdgePanel& panel : _edgePanels) {
        panel.slide.stop();
        panel.node->setPosition(panel.place());
    }
    const Size window = director().visibleSize();
    if (_shield) {
        _shield->setSize(window);
        placeCorner(*_shield, {0, -OFF_Y()});
    }
    if (auto* shade = dynamic_cast<Panel*>(_backdrop.get())) {
        shade->setSize(window);
        placeCorner(*shade, {0, -OFF_Y()});
    } else if (_backdrop) {
        _backdrop->setScale(_backdropScale * (window.height / Director::LeastHeight));
    }
}

void UIBase::slideEdgePanel(std::string_view name, std::optional<Vec2> from, Vec2 to, float seconds) {
    const auto panel = std::ranges::find(_edgePanels, name, [](const EdgePanel& edge) { return edge.node->name(); });
    if (panel == _edgePanels.end()) return;
    if (from) {
        panel->offset = *from;
        panel->node->setPosition(panel->place());
        panel->node->setVisible(true);
    }
    panel->offset = to;
    panel->slide.stop();
    panel->slide = panel->node->run(act::moveTo(seconds, panel->place()));
}

/// A control of the layout that is hidden, disabled or still sliding in leaves a gap in it, and a touch there would
/// reach a screen beneath: the hub under a battle, say, whose buttons would open screens over the fight.
void UIBase::shieldWindow() {
    if (_shield || !hasRole(_Type, role::CoversWindow)) return;
    Panel& shield = addChild(make<Panel>(), std::numeric_limits<int>::min());
    shield.setName("_windowShield");
    shield.setTouchable(true);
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
