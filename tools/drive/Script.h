#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::drive {

/// One command of a journey.
struct Step {
    std::string place;              ///< "file:line"
    std::vector<std::string> words; ///< the command and its arguments; quotes are kept

    /// The words from `first` on, as one text.
    std::string rest(size_t first) const;
};

/// The steps of a journey, with those of its includes in their places. An include is looked for beside `file`, and
/// then in tests/journeys. Throws naming the file and the line.
std::vector<Step> parseJourney(const std::filesystem::path& file, std::string_view text);

} // namespace velmora::drive
