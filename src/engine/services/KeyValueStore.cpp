/*
 * Keeps settings as text tagged with a kind, in a map that mirrors an XML file. Loading turns each
 * child of the root into an entry, with the element's name as its kind, and gives up on the first
 * bad value. Setters format a value and pass it to `set`, which rewrites the whole file when
 * something changed. Getters go through `find` and work from the stored text on each read.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"

#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace velmora::engine {
namespace {

constexpr auto RootElement = "settings";
constexpr auto BoolKind = "bool", IntKind = "int", FloatKind = "float", DoubleKind = "double", TextKind = "text";

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12px" stops at the p and gives
    // nothing. Empty text gives nothing too, which is how the number getters come to 0 for a
    // missing key.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isValid(std::string_view kind, std::string_view text) {
    if (kind == BoolKind) return text == "true" || text == "false";
    if (kind == IntKind) return parseNumber<int>(text).has_value();
    if (kind == FloatKind || kind == DoubleKind) return parseNumber<double>(text).has_value();
    // Text may be anything, but an unknown kind makes the entry invalid and with it the whole
    // file.
    return kind == TextKind;
}

} // namespace

void KeyValueStore::open(std::filesystem::path file) {
    _file = std::move(file);
    _entries.clear();
    std::error_code ignored;
    if (!std::filesystem::exists(_file, ignored)) return;
    try {
        load();
    } catch (const Error& error) {
        // Loading may have stopped halfway, so the entries read before the error go too. The file
        // is moved away here because the next change would write over it.
        _entries.clear();
        std::filesystem::rename(_file, _file.string() + ".damaged", ignored);
        reportFailure(fmt::format("the settings file {} was set aside: {}", _file.string(), error.what()));
    }
}

void KeyValueStore::load() {
    const auto content = readFile(_file);
    pugi::xml_document document;
    const auto parsed = document.load_buffer(content.data(), content.size());
    if (!parsed) throw Error("{}", parsed.description());
    if (!document.child(RootElement)) throw Error("it holds no settings");

    for (const auto element : document.child(RootElement).children()) {
        const std::string key = element.attribute("key").value();
        Entry entry{element.name(), element.attribute("value").value()};
        if (!isValid(entry.kind, entry.text)) throw Error("the value of \"{}\" is unreadable", key);
        // Of two elements with the same key, the later one wins.
        _entries[key] = std::move(entry);
    }
}

void KeyValueStore::save() const {
    pugi::xml_document document;
    auto root = document.append_child(RootElement);
    for (const auto& [key, entry] : _entries) {
        auto element = root.append_child(entry.kind.c_str());
        element.append_attribute("key") = key.c_str();
        element.append_attribute("value") = entry.text.c_str();
    }
    std::ostringstream text;
    document.save(text);
    writeFileAtomically(_file, text.str());
}

// The view points into the stored entry and holds only until that entry changes, so the getters
// compare, parse or copy it at once.
std::string_view KeyValueStore::find(std::string_view key, std::string_view kind) const {
    const auto found = _entries.find(key);
    if (found == _entries.end() || found->second.kind != kind) return {};
    return found->second.text;
}

void KeyValueStore::set(std::string_view key, Entry entry) {
    auto& stored = _entries[std::string(key)];
    // A new key starts with an empty kind, which no setter uses, so even an empty string counts as
    // a change and is saved the first time.
    if (stored == entry) return;
    stored = std::move(entry);
    if (!_file.empty()) guarded([this] { save(); });
}

bool KeyValueStore::getBool(std::string_view key) const {
    return find(key, BoolKind) == "true";
}

int KeyValueStore::getInt(std::string_view key) const {
    return parseNumber<int>(find(key, IntKind)).value_or(0);
}

float KeyValueStore::getFloat(std::string_view key) const {
    return parseNumber<float>(find(key, FloatKind)).value_or(0);
}

double KeyValueStore::getDouble(std::string_view key) const {
    return parseNumber<double>(find(key, DoubleKind)).value_or(0);
}

std::string KeyValueStore::getString(std::string_view key) const {
    return std::string(find(key, TextKind));
}

void KeyValueStore::setBool(std::string_view key, bool value) {
    set(key, {BoolKind, fmt::to_string(value)});
}

void KeyValueStore::setInt(std::string_view key, int value) {
    set(key, {IntKind, fmt::to_string(value)});
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    set(key, {FloatKind, fmt::to_string(value)});
}

void KeyValueStore::setDouble(std::string_view key, double value) {
    set(key, {DoubleKind, fmt::to_string(value)});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, {TextKind, std::string(value)});
}

} // namespace velmora::engine
