#include "protocol/messages/Social.h"
#include "server/core/World.h"

namespace velmora::server {

void installEscorts(World& world) {
    // No convoys run on this server, so every invitation has expired.
    world.handle<msg::ResponseProtect>([](Call&, const msg::ResponseProtect::Request& request) {
        require(false, PacketState::GX_ENOTEXIST, "lord {} has no convoy", request.requesterId);
    });
}

} // namespace velmora::server
