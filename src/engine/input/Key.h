#pragma once

#include <optional>
#include <string_view>

namespace velmora::engine {

/// The keys that mean something besides text. `Back` is Escape on a keyboard.
enum class Key {
    Back,
    Menu,
    Enter,
    Tab,
    Space,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5
};

/// By the name of its enumerator, in any case; "Escape" is `Back`.
std::optional<Key> keyNamed(std::string_view name);

} // namespace velmora::engine
