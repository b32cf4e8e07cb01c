#pragma once

#include <string>

namespace velmora {

/// Presents a failure that reached the guard: in the log and, with `UPLOAD_ERROR`, to the error log and analytics.
void handleFailure(const std::string& message);

/// Sends one report to the error log. Nobody learns whether it arrived.
void post_error(const std::string& text);

/// From now on a fatal signal leaves its report in the log folder of the writable root and in the log, headed as a
/// failure is. The version and the screens on display are told as they are now and as they change.
void reportCrashes();

/// With `UPLOAD_ERROR`, uploads as a failure is each report of a crash that an earlier run left, once: a dying process
/// sends nothing, for it cannot wait for a server.
void uploadCrashReports();

} // namespace velmora
