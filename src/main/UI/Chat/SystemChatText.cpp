/*
 * Reads a server line of quoted text and colour numbers by eating a string_view from the front.
 * Each helper skips leading blanks and shortens the view as it matches, so the order of calls in
 * parse is the grammar itself.
 */
#include "main/UI/Chat/SystemChatText.h"

#include <charconv>

namespace velmora {
namespace {

void skipBlanks(std::string_view& source) {
    // With nothing but blanks left the search gives npos, which min cuts to the size, so the view
    // becomes empty.
    source.remove_prefix(std::min(source.find_first_not_of(" \t\r\n"), source.size()));
}

bool take(std::string_view& source, char sign) {
    skipBlanks(source);
    if (!source.starts_with(sign)) return false;
    source.remove_prefix(1);
    return true;
}

std::optional<std::string> takeQuoted(std::string_view& source) {
    const char quote = take(source, '"') ? '"' : take(source, '\'') ? '\'' : '\0';
    std::string text;
    for (size_t i = 0; quote && i < source.size(); ++i) {
        if (source[i] == quote) {
            source.remove_prefix(i + 1);
            return text;
        }
        // A backslash takes the next character literally, so an escaped quote does not end the
        // text; an escaped n becomes a line break.
        const bool escaped = source[i] == '\\' && i + 1 < source.size();
        i += escaped;
        text += escaped && source[i] == 'n' ? '\n' : source[i];
    }
    return std::nullopt;
}

engine::Color colorNumbered(int number) {
    return number == 1 ? engine::Color{21, 201, 212} : number == 2 ? engine::Color{255, 255, 0} : engine::color::Green;
}

} // namespace

std::optional<SystemChatText> SystemChatText::parse(std::string_view source) {
    const auto text = take(source, '{') ? takeQuoted(source) : std::nullopt;
    if (!text) return std::nullopt;
    SystemChatText result{*text};
    while (take(source, ',')) {
        skipBlanks(source);
        int number = 0;
        const auto [end, error] = std::from_chars(source.data(), source.data() + source.size(), number);
        // A comma must be followed by a number: {"a", 1} gives one colour, {"a",} is refused.
        if (error != std::errc()) return std::nullopt;
        source.remove_prefix(size_t(end - source.data()));
        result.colors.push_back(colorNumbered(number));
    }
    if (!take(source, '}')) return std::nullopt;
    skipBlanks(source);
    return source.empty() ? std::optional(result) : std::nullopt;
}

} // namespace velmora
