#pragma once

#include "main/Config/modules/DataTree.h"

#include <filesystem>

namespace velmora {

/// A number with at most 14 significant digits and no needless zeros.
std::string basicSerialize(double number);
/// A text in double quotes, escaped.
std::string basicSerialize(std::string_view text);

/// Appends the lines that build `value` under the path `name`: list positions first, then the other keys in the order
/// they were set. A map met a second time becomes a reference to the first.
void SaveTable(std::string& file, const std::string& name, const DataValue& value);

/// Writes a table module: the table's lines and the result line. Throws `engine::Error` when it cannot.
void SaveTableToFile(const std::filesystem::path& fileName, const std::string& name, DataMap& data);

/// Appends one line under the path `name` for each column of a translation row but "id".
void SaveTableTW(std::string& file, const std::string& name, const DataMap& row);

/// The description of the text map's head part, which creates the map.
inline constexpr std::string_view TextMapHead = "my";

/// Writes a part of the text map from translation rows keyed by their source text.
void SaveTableToFile1(const std::filesystem::path& fileName, const std::string& name, const DataMap& data,
                      std::string_view des);

} // namespace velmora
