#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The buildings of the main city: where each leads, its light, its lock mark and its red dot.
class CityBuildings {
public:
    explicit CityBuildings(const View& city);

    /// A lock mark only says what is missing; the building's gate decides about a tap.
    void updateLock();
    void refreshDots() const;

private:
    const View& _city;
    std::map<std::string_view, Handle<>> _lockObj;
};

} // namespace velmora
