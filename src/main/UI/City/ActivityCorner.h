#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The buttons in the main city's top right corner, which come and go with the server's activities.
class ActivityCorner {
public:
    explicit ActivityCorner(const View& city);
    ActivityCorner(const ActivityCorner&) = delete;

    /// The countdowns and the buttons that depend on the time; cheap enough for every second.
    void refreshTime();
    /// Everything.
    void checkUpdate();

private:
    void fold();
    void updatePanel() const;

    const View& _city;
    Handle<> _redBagAni;
    bool _folded = false;
};

} // namespace velmora
