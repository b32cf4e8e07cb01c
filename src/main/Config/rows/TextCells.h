#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Cuts at every `delim`, keeping empty stretches. A positive `maxNb` drops whatever follows that many elements.
std::vector<std::string> Split(std::string_view str, char delim, int maxNb = 0);

/// The tuples of "(a,b)(c,d)" or of a bare "a,b". A stretch without a comma is dropped.
std::vector<std::vector<std::string>> SplitSet(std::string_view str);

/// The first item of each tuple to its second; a later tuple replaces an earlier one.
std::map<std::string, std::string> SplitSet1(std::string_view str);

/// The bracketed stretches, unsplit and without their brackets.
std::vector<std::string> SplitSet2(std::string_view str);

/// Removes every `flag`, wherever it stands.
std::string TrimString(std::string_view text, char flag);

/// Reads a finite decimal or "0x" number that may have white space around it.
std::optional<double> toNumber(std::string_view text);

/// The same for a whole number that fits an int.
std::optional<int> toInt(std::string_view text);

/// Whether a text cell holds anything: sheets write "nothing" as an empty cell or as 0.
inline bool isFilled(std::string_view cell) {
    return !cell.empty() && cell != "0";
}

} // namespace velmora
