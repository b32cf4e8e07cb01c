#pragma once

#include "protocol/StateCodes.h"
#include "server/core/World.h"

#include <optional>

// The activity windows: spans of server time in which the welfare pages, the festival, the wheels and the mystery
// shop's free refresh run. The settings set them when the server first starts; the console's `window` moves them.

namespace velmora::server {

/// From its first second to its last, both inside, in Unix seconds.
struct WindowSpan {
    int64_t begin = 0;
    int64_t ended = 0;

    void fields(protocol::ByteReader& io) {
        double first = 0, last = 0;
        io(first, last);
        begin = int64_t(first);
        ended = int64_t(last);
    }
    void fields(protocol::ByteWriter& io) { io(double(begin), double(ended)); }
};

/// Absent for a window that has never been set.
std::optional<WindowSpan> windowSpan(World& world, ActivityWindowId window);

/// Whether a server-timed window runs now.
bool isWindowOpen(World& world, ActivityWindowId window);

/// Told for each lord online when the console has moved a window, once his client has its new span.
struct WindowMoves {
    Hook<const Call&, ActivityWindowId> moved;
};

} // namespace velmora::server
