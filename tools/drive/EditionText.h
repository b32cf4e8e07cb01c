#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::drive {

/// A text of a journey as the running edition shows it: in "tw" through the text map's own conversion (OpenCC's
/// Taiwan phrases, then the market's hand words), so that one journey runs in both editions.
std::string inEdition(std::string_view simplified);

/// In "tw", a line for each shown text, other than one set verbatim, that holds a character of simplified script only,
/// and for each picture or frame with drawn words that was looked up without its twin since the last call.
std::vector<std::string> simplifiedTexts();

} // namespace velmora::drive
