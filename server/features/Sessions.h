#pragma once

#include <cstdint>

namespace velmora::server {

class World;

/// A fresh key that admits the lord to the game and map servers, in place of any earlier one.
double issueSessionKey(World& world, int32_t uid);

/// Refuses a key that the login server did not hand to that lord.
void checkSessionKey(World& world, int32_t uid, double key);

/// As a login elsewhere: tells the lord's client that the account is in use elsewhere, ends his connections once that
/// has gone out, and his key admits nobody any more.
void kick(World& world, int32_t uid);

} // namespace velmora::server
