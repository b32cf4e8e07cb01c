#pragma once

#include "main/ServerData/Session.h"

#include <string>
#include <vector>

namespace velmora {

/// One system announcement: a template of the broadcast table and what fills its markers.
struct BroadcastRecord {
    int32_t guid = 0; ///< the template
    int32_t uid = 0;
    std::string name;
    int vip = 0;
    int32_t id = 0; ///< the lord's head
    int country = 0;
    int msgType = -1;
    int channel = gSystemChannel;
    std::string text;
    int64_t stamp = 0;
    std::vector<int32_t> ids; ///< the numbers of the push; a template's `id1` is the first

    bool operator==(const BroadcastRecord&) const = default;
};

} // namespace velmora
