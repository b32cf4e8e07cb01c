#pragma once

#include "engine/base/Guard.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

/// A message body lists its fields once, in `void fields(auto& io) { io(first, second); }`, and that one list both
/// reads and writes it. A field is a wire number, an enumeration over one, a `std::string`, a `std::array`, another
/// struct with `fields`, or one of the forms in Fields.h. Conditional fields are a plain `if` on an earlier field.
namespace velmora::protocol {

inline constexpr std::endian ENDIAN = std::endian::little;
static_assert(std::endian::native == ENDIAN, "numbers are copied to and from the wire as they lie in memory");

/// Bytes that do not form the expected body, or a value that has no form on the wire.
class WireError : public engine::Error {
public:
    using Error::Error;
};

template <class T>
concept WireNumber = std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, int16_t> ||
    std::same_as<T, uint16_t> || std::same_as<T, uint8_t> || std::same_as<T, double>;

template <class T>
concept WireEnum = std::is_enum_v<T> && WireNumber<std::underlying_type_t<T>>;

/// Walks a field list for the reader and the writer, which differ only in how they move numbers and texts.
template <class Stream>
class FieldWalker {
public:
    void operator()(auto&&... fields) { (visit(fields), ...); }

private:
    Stream& stream() { return static_cast<Stream&>(*this); }

    template <class T>
    void visit(T& field) {
        if constexpr (WireNumber<T> || WireEnum<T>) {
            stream().copy(&field, sizeof field);
        } else {
            static_assert(std::is_class_v<T>, "no such type on the wire: use a wire number, or as<Wire>(field)");
            field.fields(stream());
        }
    }
    void visit(std::string& text) { stream().text(text); }
    template <class T, size_t N>
    void visit(std::array<T, N>& elements) {
        for (T& element : elements)
            visit(element);
    }
};

/// Reads fields from bytes that it does not own. This is the one place where a peer's bytes are distrusted: whatever
/// does not fit in what is left throws `WireError`.
class ByteReader : public FieldWalker<ByteReader> {
public:
    static constexpr bool reading = true;

    explicit ByteReader(std::string_view bytes) : _unread(bytes) {}

    size_t available() const { return _unread.size(); }

    /// Every element takes at least a byte, so a count beyond the bytes left is a lie, caught before any allocation.
    size_t checkedCount(int64_t count) const;

    void copy(void* target, size_t size);
    void text(std::string& text);

private:
    std::string_view _unread;
};

class ByteWriter : public FieldWalker<ByteWriter> {
public:
    static constexpr bool reading = false;

    const std::string& bytes() const { return _bytes; }

    void copy(const void* source, size_t size);
    void text(const std::string& text);

private:
    std::string _bytes;
};

template <class Body>
std::string encode(const Body& body) {
    ByteWriter writer;
    // The field list is not const because it also reads; the writer only looks.
    writer(const_cast<Body&>(body));
    return writer.bytes();
}

/// Gives the whole body or throws `WireError`. Bytes behind the last field are ignored.
template <class Body>
Body decode(std::string_view bytes) {
    Body body{};
    ByteReader reader(bytes);
    reader(body);
    return body;
}

} // namespace velmora::protocol
