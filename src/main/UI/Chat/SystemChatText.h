#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// A server's line on the system channel: `{"a text with <stretches> in it", 1, 2}`.
struct SystemChatText {
    std::string text;
    std::vector<engine::Color> colors; ///< of the stretches, in order

    /// Absent for anything of another form.
    static std::optional<SystemChatText> parse(std::string_view source);
};

} // namespace velmora
