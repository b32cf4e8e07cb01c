#pragma once

namespace velmora {

/// A server's state in the server list, by the number that its line gives as `state`.
enum class ServerState { Hidden, New, Free, Full, Maintenance };

} // namespace velmora
