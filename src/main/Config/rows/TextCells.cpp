/*
 * Cuts packed text cells into strings and numbers. The tuple functions build on one another:
 * `SplitSet1` reads the tuples of `SplitSet`, which cuts the stretches of `SplitSet2` with
 * `Split`. `toInt` narrows what `toNumber` reads, and text that is no number gives an empty
 * optional, not an exception.
 */
#include "main/Config/rows/TextCells.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {

std::vector<std::string> Split(std::string_view str, char delim, int maxNb) {
    std::vector<std::string> parts;
    // An empty text still gives one empty part, and "a," gives "a" and "".
    while (maxNb <= 0 || std::ssize(parts) < maxNb) {
        const size_t end = str.find(delim);
        parts.emplace_back(str.substr(0, end));
        if (end == str.npos) break;
        str.remove_prefix(end + 1);
    }
    return parts;
}

std::vector<std::string> SplitSet2(std::string_view str) {
    std::vector<std::string> stretches;
    for (const auto& stretch : Split(str, '('))
        if (!stretch.empty()) stretches.push_back(TrimString(stretch, ')'));
    return stretches;
}

std::vector<std::vector<std::string>> SplitSet(std::string_view str) {
    std::vector<std::vector<std::string>> tuples;
    // A kept stretch has at least two items, so callers may read the first two unchecked.
    for (const auto& stretch : SplitSet2(str))
        if (stretch.find(',') != stretch.npos) tuples.push_back(Split(stretch, ','));
    return tuples;
}

std::map<std::string, std::string> SplitSet1(std::string_view str) {
    std::map<std::string, std::string> pairs;
    for (const auto& tuple : SplitSet(str))
        pairs[tuple[0]] = tuple[1];
    return pairs;
}

std::string TrimString(std::string_view text, char flag) {
    std::string trimmed(text);
    std::erase(trimmed, flag);
    return trimmed;
}

std::optional<double> toNumber(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    if (first == text.npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(space) + 1 - first);
    const char* const end = text.data() + text.size();

    if (text.starts_with("0x") || text.starts_with("0X")) {
        uint64_t whole = 0;
        const auto [stop, error] = std::from_chars(text.data() + 2, end, whole, 16);
        if (error != std::errc() || stop != end) return std::nullopt;
        return double(whole);
    }

    // `from_chars` accepts no leading plus. "+-5" keeps its plus and so fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // `from_chars` also reads "inf" and "nan", hence the finite check.
    if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<int> toInt(std::string_view text) {
    const auto number = toNumber(text);
    // The range test must precede the cast, which is undefined for a double that does not fit.
    // "1e3" gives 1000, "2.5" nothing.
    if (!number || std::abs(*number) > std::numeric_limits<int>::max() || *number != std::trunc(*number))
        return std::nullopt;
    return int(*number);
}

} // namespace velmora
