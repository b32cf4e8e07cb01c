/*
 * Covers the scene at once with a layer that takes touches, and adds the spinner later.
 */
#include "main/UI/Framework/WaitingIndicator.h"

#include "engine/Director.h"
#include "main/UI/Framework/Layers.h"

namespace velmora {

using namespace engine;

void WaitingIndicator::start(double spinnerDelay) {
    clear();
    Node& blocker = director().scene().addChild(warpTouchPanel(nullptr, 0), layer::Waiting);
    blocker.setName("_networkWaiting");
    // The timer is tied to the blocker, so a quick clear leaves no spinner pending.
    scheduler().after(spinnerDelay, blocker,
                      [&blocker] { blocker.addChild(createSpinner()).setPosition(blocker.size().center()); });
    _blocker = blocker;
}

} // namespace velmora
