#pragma once

#include <cstdint>

namespace velmora::server {

class World;

/// A fresh key that admits the lord to the game and map servers, in place of any earlier one.
double issueSessionKey(World& world, int32_t uid);

/// Refuses a key that the login server did not hand to that lord.
void checkSessionKey(World& world, int32_t uid, double key);

/// Tells the lord's client that the account is in use elsewhere, and serves it no longer.
void kick(World& world, int32_t uid);

} // namespace velmora::server
