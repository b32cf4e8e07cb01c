/*
 * Copies fields to and from the wire's bytes, where a text is a 32-bit length followed by its
 * bytes: "ab" takes six.
 */
#include "protocol/ByteStream.h"

namespace velmora::protocol {

size_t ByteReader::checkedCount(int64_t count) const {
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (count < 0 || size_t(count) > available())
        throw WireError("a count of {} with {} bytes left", count, available());
    return size_t(count);
}

void ByteReader::copy(void* target, size_t size) {
    if (size > available()) throw WireError("a field of {} bytes with {} bytes left", size, available());
    std::memcpy(target, _unread.data(), size);
    _unread.remove_prefix(size);
}

void ByteReader::text(std::string& text) {
    uint32_t size = 0;
    copy(&size, sizeof size);
    // A length of 5 with 3 bytes left throws before `text` changes.
    text = _unread.substr(0, checkedCount(size));
    _unread.remove_prefix(size);
}

void ByteWriter::copy(const void* source, size_t size) {
    _bytes.append(static_cast<const char*>(source), size);
}

void ByteWriter::text(const std::string& text) {
    const auto size = uint32_t(text.size());
    copy(&size, sizeof size);
    _bytes += text;
}

} // namespace velmora::protocol
