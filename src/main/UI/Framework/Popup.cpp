/*
 * Centres a layout over a touch-catching shade and takes it through a single closing, with or
 * without motions.
 */
#include "main/UI/Framework/Popup.h"

#include "engine/Engine.h"
#include "main/GameEvent/ScreenEvents.h"

namespace velmora {

using namespace engine;

Popup::Popup(std::string_view file, PopupOptions options)
    : View(file), _shade(addChild(warpTouchPanel(nullptr, options.shade), -1)) {
    if (options.closesOnTapOutside) closeOnTapOutside();
    // These events remove the pop-up at once, without its motions and without running the
    // `onClosed` handler.
    for (const auto event : {GameEvent_LeavingScreens, GameEvent_ConnectionGivenUp})
        addEvent(event, [this] { remove(); });
    layout().setAnchor(anchor::Center);
    followWindow(*this, [this](Size window) {
        setSize(window);
        layout().setPosition(window.center());
    });
}

void Popup::closeOnTapOutside() {
    _shade.setTouchHandler([this](const Touch& touch) {
        // A layout as wide as the pop-up leaves nothing beside it, so any tap that reaches the
        // shade counts. Otherwise the start of the touch decides: a drag from the layout to the
        // outside does not close.
        const bool fillsWindow = layout().size().width >= size().width;
        const bool beside = fillsWindow || !layout().worldBounds().contains(touch.start);
        if (touch.phase == TouchPhase::Ended && beside) close();
    });
}

void Popup::close(float atLeast) {
    if (std::exchange(_closing, true)) return;
    if (transitions().empty() && atLeast <= 0) return finishClose();
    addChild(warpTouchPanel(nullptr, 0), 1); // a leaving pop-up takes no more taps
    transitions().playBack([this] { finishClose(); }, atLeast);
}

void Popup::finishClose() {
    remove();
    notify(_closed);
}

} // namespace velmora
