/*
 * Keeps an element's attributes as a flat list with a read mark on each entry. Callers set the
 * values first, then read them through take, on which the typed readers rest, and end with
 * checkAllRead. The views handed out point into the entries, so they must not be used after a
 * later set.
 */
#include "engine/layout/Attributes.h"

#include "engine/base/Numbers.h"
#include "engine/layout/Values.h"

namespace velmora::engine {

void Attributes::set(std::string_view name, std::string value, bool fromStyle) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.name == name; });
    // fromStyle becomes the initial read mark; when the element's own value replaces a style's,
    // the entry is unread again.
    _entries.push_back({std::string(name), std::move(value), fromStyle});
}

std::optional<std::string_view> Attributes::take(std::string_view name) {
    const auto entry = std::ranges::find(_entries, name, &Entry::name);
    if (entry == _entries.end()) return std::nullopt;
    // Ticked off before the test for emptiness, so an empty attribute is not reported as unknown.
    entry->read = true;
    // An empty value, as a parameter that was not given leaves it, counts as none.
    return entry->value.empty() ? std::nullopt : std::optional<std::string_view>(entry->value);
}

std::string_view Attributes::require(std::string_view name) {
    if (const auto value = take(name)) return *value;
    throw Error("the attribute '{}' is missing", name);
}

float Attributes::number(std::string_view name, float otherwise) {
    const auto value = take(name);
    return value ? parseNumber<float>(*value) : otherwise;
}

bool Attributes::flag(std::string_view name, bool otherwise) {
    const auto value = take(name);
    return value ? parseFlag(*value) : otherwise;
}

std::optional<Size> Attributes::size(std::string_view name, Size whole) {
    const auto value = take(name);
    if (!value) return std::nullopt;
    const Vec2 point = parsePoint(*value, whole);
    // Zero passes; a negative width or height does not.
    if (point.x < 0 || point.y < 0) throw Error("the {} '{}' is negative", name, *value);
    return Size{point.x, point.y};
}

void Attributes::checkAllRead() const {
    for (const Entry& entry : _entries)
        if (!entry.read) throw Error("unknown attribute '{}'", entry.name);
}

} // namespace velmora::engine
