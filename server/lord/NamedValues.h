#pragma once

#include "server/lord/Lord.h"

// The lord's values under the names that the settings and the console give them.

namespace velmora::server {

std::vector<std::string_view> valueNames();
/// Whether `valueNames()` has a name for the value.
bool isNamed(PlayerValueType type);

/// `name` may also be the code of any value. Throws `engine::Error` for an unknown name, and for a value that the
/// tables have no row for.
void setNamedValue(Lord& lord, const std::string& name, int32_t value);
int32_t namedValue(const Lord& lord, const std::string& name);

} // namespace velmora::server
