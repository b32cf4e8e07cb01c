/*
 * Flattens an XML file into a map from setting names to texts, which the typed readers then look
 * up and convert. Only two levels below the root are kept, the inner one under a "group/name" key.
 * A missing setting leaves the caller's value alone, so defaults survive, while a malformed number
 * or flag throws with the file's name.
 */
#include "app/config/SettingsFile.h"

#include "engine/base/Guard.h"
#include "engine/files/Files.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace velmora {

SettingsFile::SettingsFile(const std::string& name) : SettingsFile(name, engine::files().read(name)) {}

SettingsFile::SettingsFile(std::string name, std::string_view text) : _name(std::move(name)) {
    pugi::xml_document document;
    // Trimming lets a value stand on a line of its own, since the readers below accept no
    // surrounding spaces.
    const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata);
    if (!parsed) {
        const auto line = std::ranges::count(text.substr(0, size_t(parsed.offset)), '\n') + 1;
        throw engine::Error("{}:{}: {}", _name, line, parsed.description());
    }
    for (const auto outer : document.document_element().children()) {
        // A repeated name overwrites the earlier value, so the last one in the file counts.
        _values[outer.name()] = outer.child_value();
        for (const auto inner : outer.children())
            _values[fmt::format("{}/{}", outer.name(), inner.name())] = inner.child_value();
    }
}

const std::string* SettingsFile::find(std::string_view setting) const {
    const auto found = _values.find(setting);
    return found == _values.end() ? nullptr : &found->second;
}

void SettingsFile::read(std::string_view setting, std::string& value) const {
    if (const auto* text = find(setting)) value = *text;
}

void SettingsFile::read(std::string_view setting, int& value) const {
    const auto* text = find(setting);
    if (!text) return;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be digits with an optional minus: "12x" stops at the "x" and throws, as
    // do an empty text and a number too large for int. Reading the end is valid because a
    // std::string closes with a null character.
    if (error != std::errc() || *end != '\0') throw engine::Error("{}: {} is not a whole number", _name, setting);
}

void SettingsFile::read(std::string_view setting, bool& value) const {
    const auto* text = find(setting);
    if (!text) return;
    // Matched exactly, so "True" or "1" throws instead of passing for false.
    if (*text != "true" && *text != "false") throw engine::Error("{}: {} is neither true nor false", _name, setting);
    value = *text == "true";
}

} // namespace velmora
