/*
 * Turns maps into lines of the form `path = value`, which `parseModule` can read back. `save`
 * walks a value depth first and writes a map's own line before its children, because the parser
 * needs the map to exist by then. The functions that write files build the whole text in memory
 * first and hand it over in one call.
 */
#include "main/Config/modules/ModuleWriter.h"

#include "engine/base/FileIo.h"

#include <cmath>

#include <fmt/format.h>

namespace velmora {
namespace {

/// Each map written so far, with the path of its first occurrence.
using SavedMaps = std::unordered_map<const DataMap*, std::string>;

std::string childPath(const std::string& name, const DataKey& key) {
    return name + '[' + std::visit([](const auto& held) { return basicSerialize(held); }, key) + ']';
}

void writeLine(std::string& file, const std::string& name, std::string_view value) {
    file.append(name).append(" = ").append(value).append("\r\n");
}

void save(std::string& file, const std::string& name, const DataValue& value, SavedMaps& saved) {
    if (const auto* number = std::get_if<double>(&value)) return writeLine(file, name, basicSerialize(*number));
    if (const auto* text = std::get_if<std::string>(&value)) return writeLine(file, name, basicSerialize(*text));

    const DataMap& map = *std::get<DataMap*>(value);
    // The map is recorded before its children are visited, so a map that contains itself ends in a
    // reference instead of endless recursion.
    const auto [first, isNew] = saved.emplace(&map, name);
    if (!isNew) return writeLine(file, name, first->second);
    writeLine(file, name, "{}");

    // The list part runs from 1 to the first gap: with keys 1, 2 and 4 the length is 2, and 4 is
    // left to the second loop. The whole-number test there keeps a key such as 1.5 from being
    // taken for a list position and lost.
    double listLength = 0;
    while (const DataValue* child = map.find(listLength + 1))
        save(file, childPath(name, ++listLength), *child, saved);
    for (const auto& [key, child] : map) {
        const auto* number = std::get_if<double>(&key);
        const bool inList = number && *number >= 1 && *number <= listLength && *number == std::trunc(*number);
        if (!inList) save(file, childPath(name, key), child, saved);
    }
}

} // namespace

std::string basicSerialize(double number) {
    return fmt::format("{:.14g}", number);
}

std::string basicSerialize(std::string_view text) {
    std::string quoted = "\"";
    for (const char letter : text) {
        // Where `char` is signed, bytes from 0x80 up would be negative and pass for control
        // characters. As unsigned values they are copied unchanged, which keeps UTF-8 text intact.
        const auto byte = uint8_t(letter);
        if (letter == '"' || letter == '\\' || letter == '\n')
            quoted += {'\\', letter};
        else if (letter == '\r')
            quoted += "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            quoted += fmt::format("\\{:03}", byte); // three digits, so that a digit may follow
        else
            quoted += letter;
    }
    return quoted + '"';
}

void SaveTable(std::string& file, const std::string& name, const DataValue& value) {
    // References are tracked within one call, so a map shared between two calls is written out in
    // full in both.
    SavedMaps saved;
    save(file, name, value, saved);
}

void SaveTableToFile(const std::filesystem::path& fileName, const std::string& name, DataMap& data) {
    std::string file;
    SaveTable(file, name, &data);
    // The bare "\n" makes the blank line by which the parser knows that the result line follows.
    // Nothing may come after the name.
    engine::writeFileAtomically(fileName, file.append("\nreturn ").append(name));
}

void SaveTableTW(std::string& file, const std::string& name, const DataMap& row) {
    for (const auto& [column, value] : row)
        if (column != DataKey("id")) SaveTable(file, name, value);
}

void SaveTableToFile1(const std::filesystem::path& fileName, const std::string& name, const DataMap& data,
                      std::string_view des) {
    std::string file = fmt::format("--{}\r\n", des);
    // Parts with another description write no line for the map itself, so the head must be parsed
    // before them.
    if (des == TextMapHead) writeLine(file, name, "{}");
    for (const auto& [key, row] : data)
        if (key != DataKey(0.0) && key != DataKey(""))
            SaveTableTW(file, childPath(name, key), *std::get<DataMap*>(row));
    engine::writeFileAtomically(fileName, file);
}

} // namespace velmora
