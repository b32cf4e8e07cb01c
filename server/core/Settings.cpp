/*
 * Parses ini text into a list of sections and answers lookups by kind, name and key. Values stay
 * text until one is asked for as numbers, so a malformed number is noticed at its first use and
 * not at loading. Merging a second text reuses a section of the same title, which is how a later
 * file overrides single keys of an earlier one.
 */
#include "server/core/Settings.h"

#include "engine/base/Guard.h"
#include "server/core/Arguments.h"

#include <sstream>

namespace velmora::server {

const std::string& SettingsSection::text(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) throw engine::Error("the settings have no {} under [{} {}]", key, kind, name);
    return found->second;
}

int32_t SettingsSection::integer(std::string_view key) const {
    // A missing key gives an empty list here, and text(key) in the message below then throws its
    // own error, so the caller hears of a missing key and not of a bad number. "5 6" gives two
    // numbers and is refused.
    const auto numbers = integers(key);
    if (numbers.size() != 1) throw engine::Error("{} under [{} {}] is not one number: {}", key, kind, name, text(key));
    return numbers.front();
}

std::vector<int32_t> SettingsSection::integers(std::string_view key) const {
    std::vector<int32_t> numbers;
    if (!has(key)) return numbers;
    try {
        for (Arguments words(text(key)); !words.empty();)
            numbers.push_back(words.integer());
    } catch (const engine::Error& error) {
        // The parser knows just the word it failed on; the key and section are added so that the
        // line can be found.
        throw engine::Error("{} under [{} {}]: {}", key, kind, name, error.what());
    }
    return numbers;
}

void Settings::merge(std::string_view text) {
    std::istringstream lines{std::string(text)};
    // Points into _sections, which may move when a section is added; each heading sets it anew, so
    // it is not used after such a move. Null until the first heading, which makes a value before
    // any heading an error.
    SettingsSection* current = nullptr;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = Arguments(line).rest();
        if (line.empty() || line.starts_with('#')) continue;

        // A value line is cut at its first '=', so "a = b=c" stores "b=c" under "a".
        if (line.starts_with('[') && line.ends_with(']'))
            current = &sectionTitled(line.substr(1, line.size() - 2));
        else if (const size_t sign = line.find('='); current && sign != line.npos)
            current->values[Arguments(line.substr(0, sign)).rest()] = Arguments(line.substr(sign + 1)).rest();
        else
            throw engine::Error("line {} of the settings is neither a [section] nor one of its values", number);
    }
}

SettingsSection& Settings::sectionTitled(std::string_view title) {
    Arguments words(title);
    const std::string kind = words.word();
    const std::string name = words.rest();
    for (auto& section : _sections)
        if (section.kind == kind && section.name == name) return section;
    // The reference holds until the next section is added.
    return _sections.emplace_back(SettingsSection{kind, name});
}

const SettingsSection& Settings::section(std::string_view kind, std::string_view name) const {
    for (const auto& section : _sections)
        if (section.kind == kind && section.name == name) return section;
    throw engine::Error("the settings have no section [{} {}]", kind, name);
}

std::vector<SettingsSection> Settings::sections(std::string_view kind) const {
    std::vector<SettingsSection> found;
    for (const auto& section : _sections)
        if (section.kind == kind) found.push_back(section);
    return found;
}

void Settings::translate(const std::function<std::string(const std::string&)>& translate) {
    for (auto& section : _sections) {
        // Kinds and keys stay as written, so lookups by them go on working; a lookup by name has
        // to use the translated name.
        section.name = translate(section.name);
        for (auto& [key, value] : section.values)
            value = translate(value);
    }
}

} // namespace velmora::server
