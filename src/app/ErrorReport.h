#pragma once

#include <string>

namespace velmora {

/// Presents a failure that reached the guard: in the log and, with `UPLOAD_ERROR`, to the error log and analytics.
void handleFailure(const std::string& message);

/// Sends one report to the error log. Nobody learns whether it arrived.
void post_error(const std::string& text);

} // namespace velmora
