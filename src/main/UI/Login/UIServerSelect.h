/*
 * Bundles what a server choice needs: the list, the current id and a callback.
 */
#pragma once

#include "main/UI/Login/ServerList.h"

#include <functional>

namespace velmora {

struct UIServerSelectArgs {
    ServerList servers = {};
    std::optional<int> currentId = {};
    std::function<void(int id)> chosen = {};
};

} // namespace velmora
