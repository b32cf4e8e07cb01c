#pragma once

namespace velmora::server {

class World;

/// Lets every feature add its handlers, hooks and commands.
void installFeatures(World& world);

} // namespace velmora::server
