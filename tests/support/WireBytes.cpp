/*
 * Turns hex notation into raw bytes and raw bytes back into hex, so that tests can compare
 * encodings as readable text.
 */
#include "tests/support/WireBytes.h"

#include <charconv>

namespace velmora::test {

std::string bytesOf(std::string_view notation) {
    std::string bytes;
    bool quoted = false;
    for (size_t at = 0; at < notation.size(); ++at) {
        const char letter = notation[at];
        if (letter == '\'') {
            quoted = !quoted;
        } else if (quoted) {
            bytes += letter;
        } else if (letter != ' ' && letter != '\n') {
            // The increment steps past the second digit; a lone last digit gives a pair of one
            // character, which fails below.
            const auto pair = notation.substr(at++, 2);
            uint8_t byte = 0;
            // Both characters must parse: "4g" stops after one and throws.
            if (std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16).ptr - pair.data() != 2) {
                throw engine::Error("\"{}\" is not a byte, in {}", pair, notation);
            }
            bytes += char(byte);
        }
    }
    return bytes;
}

std::string hexOf(std::string_view bytes) {
    std::string hex;
    for (const char byte : bytes)
        hex += fmt::format("{:02x} ", uint8_t(byte));
    return hex;
}

} // namespace velmora::test
