#pragma once

#include "app/config/LaunchState.h"
#include "main/Utility/TableLiteral.h"

// The files of the version server. A parser gives nothing for a text that does not read as its file.
namespace velmora {

/// What the version server has for one build.
struct UpdateVersionTable {
    int newestPatch = 0;
    std::string serverListUrl;
    /// In MB, by patch number. Under 0 is the total of the resource parts.
    TableLiteral sizes;

    double sizeOf(int number) const { return sizes[number].number().value_or(0); }
};

std::optional<double> parseBuildNumber(std::string_view text);
std::optional<UpdateVersionTable> parseVersionTable(std::string_view text);
std::optional<std::vector<NoticeEntry>> parseNotices(std::string_view text);

} // namespace velmora
