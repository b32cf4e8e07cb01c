#pragma once

#include "engine/scene/Node.h"
#include "main/ServerData/Session.h"
#include "main/UI/Navigation/UIType.h"
#include "protocol/messages/Arena.h"

// The ways from the city, the HUD bar and the assistant to the features, each behind its gate.

namespace velmora {

/// The pages of the activity screen that something leads to.
enum class ActivityPage { SignIn = 4, WealthDraw, MonthCard, RedPacket };

inline constexpr int ArenaStage = msg::ArenaList::OpeningStage, PalaceStage = 25;

bool isFeatureOpen(GuideFeature feature);

/// These open a screen, or say in a tip what it takes.
void openAfterStage(int stage, UIType type);
void openAtLevel(int level, UIType type);
void openDrillGround();
void openArena();
void openPalace();
void openActivity(ActivityPage page);
/// Asks first whether today's gift waits.
void openVip();
/// Leaves the city for the world map.
void openWorldMap();

/// The tint of a button or a building that is not open yet, or none.
void setLit(engine::Node& node, bool lit);

} // namespace velmora
