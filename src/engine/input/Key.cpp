/*
 * Finds a key by its written name with a linear search through a fixed table, and gives nullopt
 * for a name the table lacks.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <cctype>

namespace velmora::engine {

std::optional<Key> keyNamed(std::string_view name) {
    using enum Key;
    // Entries must be in lower case: the lookup lowers the caller's name but not these.
    static constexpr std::pair<std::string_view, Key> Names[] = {
        {"back", Back},   {"escape", Back},   {"menu", Menu},
        {"enter", Enter}, {"tab", Tab},       {"space", Space},
        {"left", Left},   {"right", Right},   {"backspace", Backspace},
        {"up", Up},       {"delete", Delete}, {"down", Down},
        {"home", Home},   {"end", End},       {"f1", F1},
        {"f2", F2},       {"f3", F3},         {"f4", F4},
        {"f5", F5}};
    // The projection takes unsigned char because tolower is undefined for negative values.
    for (const auto& [known, key] : Names)
        if (std::ranges::equal(known, name, {}, {}, [](unsigned char c) { return std::tolower(c); })) return key;
    return std::nullopt;
}

} // namespace velmora::engine
