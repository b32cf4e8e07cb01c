#pragma once

#include "engine/base/Guard.h"

#include <array>

namespace velmora {

/// A fixed row of values under the numbers that the game itself uses: teams 1 to 3, equipment slots 1 to 8, rune
/// slots 0 to 5. A number outside the row throws.
template <class T, int First, int Last>
class Numbered {
public:
    using value_type = T;
    using const_iterator = const T*;

    static constexpr bool has(int64_t number) { return number >= First && number <= Last; }

    T& operator[](int number) { return _values[position(number)]; }
    const T& operator[](int number) const { return _values[position(number)]; }

    static constexpr size_t size() { return Last - First + 1; }
    auto begin() { return _values.begin(); }
    auto end() { return _values.end(); }
    auto begin() const { return _values.begin(); }
    auto end() const { return _values.end(); }

    bool operator==(const Numbered&) const = default;

private:
    static size_t position(int number) {
        if (!has(number)) throw engine::Error("no entry {} among {} to {}", number, First, Last);
        return size_t(number - First);
    }

    std::array<T, Last - First + 1> _values{};
};

} // namespace velmora
