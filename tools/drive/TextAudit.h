#pragma once

#include <string>
#include <vector>

namespace velmora::drive {

/// A line for each visible text that overflows its box or its button, or overlaps another text of the same panel.
std::vector<std::string> auditTexts();

} // namespace velmora::drive
