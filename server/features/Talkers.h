#pragma once

#include "server/lord/BotIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::server {

class World;

/// A lord or a talker as chat and the friend lists show him.
struct LordCard {
    int32_t id = 0;
    std::string name;
    int vip = 0;
    int level = 0;
    int country = 0;
    int32_t headId = 0;
    bool online = false;
};

/// Absent for an id that is neither.
std::optional<LordCard> cardOf(World& world, int32_t id);
/// A lord's or a talker's id by his exact name.
std::optional<int32_t> idNamed(World& world, const std::string& name);
std::vector<LordCard> talkers(World& world);
void setTalkerOnline(World& world, int32_t id, bool online);

} // namespace velmora::server
