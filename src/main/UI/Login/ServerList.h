#pragma once

#include "protocol/ServerState.h"
#include "protocol/messages/Login.h"

#include <optional>
#include <vector>

namespace velmora {

struct ServerListEntry {
    int id = 0;
    std::string name;
    msg::Address login;
    ServerState state = ServerState::Hidden;
    bool recommended = false;
};

using ServerList = std::vector<ServerListEntry>;

/// None when the answer is not a list of servers.
std::optional<ServerList> parseServerList(std::string_view answer);

} // namespace velmora
