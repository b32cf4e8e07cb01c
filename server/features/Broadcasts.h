#pragma once

#include "protocol/messages/Social.h"

namespace velmora::server {

class World;

/// Shows a template of the broadcast table on the bar and in the chat of every lord who is online.
void broadcast(World& world, const msg::SystemMessageNotify& message);
/// A broadcast about a lord: his name, VIP level, head and country fill the template.
void broadcastAbout(World& world, int32_t uid, uint8_t templateId, std::vector<int32_t> values);

/// The templates of a lord's new hero or soldier.
inline constexpr uint8_t HeroRecruited = 1, HeroAdvanced = 3, SoldierAdvanced = 4;
/// The unit `armyId` that a lord has just gained, under one of those templates, when it is of quality 4 or more.
void announceUnit(World& world, int32_t uid, uint8_t templateId, int32_t armyId);

} // namespace velmora::server
