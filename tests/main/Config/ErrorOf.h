#pragma once

#include "engine/base/Guard.h"

namespace velmora::test {

/// The message of the `Error` that `attempt` throws.
std::string errorOf(auto attempt) {
    try {
        attempt();
    } catch (const engine::Error& error) {
        return error.what();
    }
    return "nothing was thrown";
}

} // namespace velmora::test
