#pragma once

#include "protocol/messages/Social.h"

namespace velmora::server {

class World;

/// Shows a template of the broadcast table on the bar and in the chat of every lord who is online.
void broadcast(World& world, const msg::SystemMessageNotify& message);
/// A broadcast about a lord: his name, VIP level, head and country fill the template.
void broadcastAbout(World& world, int32_t uid, uint8_t templateId, std::vector<int32_t> values);

} // namespace velmora::server
