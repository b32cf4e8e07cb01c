#pragma once

#include "engine/Director.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/View.h"

namespace velmora {

struct PopupOptions {
    uint8_t shade = DefaultShade;
    /// Whether a tap beside the layout closes the pop-up.
    bool closesOnTapOutside = false;
};

/// A modal view that is no screen: its layout in the middle of the window, over a shade that takes every touch. Show
/// one with `View::showPopup`, or with `openPopup` when no view owns it.
class Popup : public View {
public:
    explicit Popup(std::string_view file, PopupOptions options = {});

    /// Plays the motions of `addUIAction` backwards, if there were any, and removes the pop-up when they have ended and
    /// `atLeast` seconds have passed.
    void close(float atLeast = 0);
    /// Runs when `close` has removed the pop-up.
    void onClosed(engine::Callback handler) { _closed = std::move(handler); }

protected:
    /// From now on, for a pop-up that did not start with that option.
    void closeOnTapOutside();

private:
    void finishClose();

    engine::Panel& _shade;
    engine::Callback _closed;
    bool _closing = false;
};

template <class T, class... Args>
T& openPopup(Args&&... args) {
    return engine::director().scene().add<T>(std::forward<Args>(args)...);
}

} // namespace velmora
