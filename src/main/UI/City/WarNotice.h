#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct MapEvent;

enum class WarNoticeKind { WorldBoss = 1, Treasure, CountryWar };

/// Absent for an event that nobody is invited to.
std::optional<WarNoticeKind> warNoticeFor(const MapEvent& event);

/// Invites the lord to an activity that is running on the world map.
class WarNotice : public Popup {
public:
    explicit WarNotice(WarNoticeKind kind);
};

} // namespace velmora
