/*
 * Takes words off the front of a view into the caller's text, which must outlive the object, and
 * trims the blanks after each, so that what is unread is empty or starts with a word.
 */
#include "server/core/Arguments.h"

#include "engine/base/Guard.h"

#include <charconv>

namespace velmora::server {
namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

} // namespace

Arguments::Arguments(std::string_view text) : _unread(trimmed(text)) {}

std::string Arguments::word() {
    if (empty()) throw engine::Error("a word is missing");
    const std::string word(_unread.substr(0, _unread.find_first_of(Blanks)));
    _unread = trimmed(_unread.substr(word.size()));
    return word;
}

int32_t Arguments::integer() {
    const std::string text = word();
    const bool hexadecimal = text.starts_with("0x");
    const char* end = text.data() + text.size();
    int32_t number = 0;
    const auto parsed = std::from_chars(text.data() + (hexadecimal ? 2 : 0), end, number, hexadecimal ? 16 : 10);
    // The whole word must be used up: "12a" stops at the "a" and throws, as does "0x80000000",
    // which is past the int32 range.
    if (parsed.ec != std::errc() || parsed.ptr != end) throw engine::Error("\"{}\" is not a number", text);
    return number;
}

std::string Arguments::rest() {
    return std::string(std::exchange(_unread, {}));
}

} // namespace velmora::server
