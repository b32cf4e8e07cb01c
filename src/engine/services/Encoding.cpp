/*
 * Turns raw bytes into text: libsodium does the base64, and a loop escapes byte by byte.
 */
#include "engine/services/Encoding.h"

#include <fmt/format.h>
#include <sodium.h>

namespace velmora::engine {
namespace {

const unsigned char* rawBytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

} // namespace

std::string base64(std::string_view bytes) {
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
    // The length counts a terminating zero: one byte becomes 4 characters, so 5 are reserved and
    // the last is dropped.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), rawBytes(bytes), bytes.size(), variant);
    text.pop_back(); // the terminator
    return text;
}

std::string percentEncode(std::string_view text) {
    std::string encoded;
    // The cast keeps bytes above 0x7F from turning negative where `char` is signed: 0xE9 becomes
    // "%E9".
    for (const char c : text)
        encoded += isUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", uint8_t(c));
    return encoded;
}

} // namespace velmora::engine
