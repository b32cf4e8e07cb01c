#pragma once

#include "protocol/ByteStream.h"

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace velmora::protocol {

/// Throws `WireError` unless `value` is from `low` to `high`.
void checkRange(int64_t value, int64_t low, int64_t high);

template <class Wire, class T>
struct Converted {
    T& value;

    void fields(ByteReader& io) {
        Wire wire{};
        io(wire);
        value = T(wire);
    }
    void fields(ByteWriter& io) {
        // Every whole number that the fields hold is within a double's range.
        if constexpr (std::is_integral_v<Wire>) {
            checkRange(int64_t(value), std::numeric_limits<Wire>::min(), std::numeric_limits<Wire>::max());
        }
        io(Wire(value));
    }
};

template <class T>
struct Bounded {
    T& value;
    int64_t low;
    int64_t high;

    void fields(auto& io) {
        io(value);
        checkRange(int64_t(value), low, high);
    }
};

template <class T>
struct Repeated {
    int64_t count;
    std::vector<T>& elements;

    void fields(ByteReader& io) {
        elements.clear();
        for (size_t left = io.checkedCount(count); left > 0; --left)
            io(elements.emplace_back());
    }
    void fields(ByteWriter& io) {
        checkRange(std::ssize(elements), count, count);
        for (T& element : elements)
            io(element);
    }
};

template <class Count, class T>
struct Counted {
    std::vector<T>& elements;

    void fields(auto& io) {
        int64_t count = std::ssize(elements);
        io(Converted<Count, int64_t>{count});
        io(Repeated<T>{count, elements});
    }
};

template <class T>
struct Conditional {
    bool present;
    std::optional<T>& value;

    void fields(ByteReader& io) {
        if (present) io(value.emplace());
    }
    void fields(ByteWriter& io) {
        if (present) io(value.value_or(T{}));
    }
};

} // namespace velmora::protocol

/// The forms that a field list may use besides plain fields.
namespace velmora::msg {

/// A count of type `Count`, then the elements.
template <protocol::WireNumber Count, class T>
auto counted(std::vector<T>& elements) {
    return protocol::Counted<Count, T>{elements};
}

/// Elements whose count is fixed, or was read by an earlier call of `io`.
template <class T>
auto repeated(int64_t count, std::vector<T>& elements) {
    return protocol::Repeated<T>{count, elements};
}

/// An `int`, a `bool` or an enumeration that travels as `Wire`. A value that does not fit cannot be written.
template <protocol::WireNumber Wire, class T>
auto as(T& value) {
    return protocol::Converted<Wire, T>{value};
}

/// A number that will index something: outside `low` to `high` it fails the whole body.
template <class T>
auto within(T& value, int64_t low, int64_t high) {
    return protocol::Bounded<T>{value, low, high};
}

/// A field that is there only when `present`, which depends on what an earlier call of `io` read.
template <class T>
auto when(bool present, std::optional<T>& value) {
    return protocol::Conditional<T>{present, value};
}

} // namespace velmora::msg
