#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::engine::utf8 {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view letters);

/// The number of characters.
size_t length(std::string_view text);

struct Letter {
    char32_t code;
    /// In bytes.
    size_t size;
};

/// The character that the text begins with, or nothing when its first bytes are not UTF-8.
std::optional<Letter> leadingLetter(std::string_view text);

/// Whether a character is plain text that shows as it is: not a control, nor a separator of lines or paragraphs, nor
/// a format character that is not drawn but can reorder or hide the text around it, nor a letter that is never drawn
/// (a filler, a variation selector), by which one text could pass for another.
bool isPrintable(char32_t letter);

} // namespace velmora::engine::utf8
