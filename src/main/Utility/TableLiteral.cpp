/*
 * Reads a literal in the style of a Lua table into a tree of values and answers lookups on it.
 * Parser descends recursively over a shrinking view of the text and throws Unreadable at the first
 * thing it cannot accept, which parse turns into an empty result. Each table's fields are sorted
 * by key once they are read, and field() relies on that order for its binary search.
 */
#include "main/Utility/TableLiteral.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

using Key = std::pair<double, std::optional<std::string_view>>;

struct Unreadable {};

// Orders by number first and then by name, with no name before any name. The key only views the
// field's name, so it must not outlive the field.
constexpr auto keyOf = [](const auto& field) { return Key(field.index, field.name); };

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool startsName(char letter) {
    return letter == '_' || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

/// Takes a decimal number off the front of `text`.
std::optional<double> takeNumber(std::string_view& text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also accepts spellings of infinity and not-a-number, which are refused here.
    if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
    text.remove_prefix(size_t(end - text.data()));
    return number;
}

} // namespace

class TableLiteral::Parser {
public:
    explicit Parser(std::string_view text) : _rest(text) {}

    TableLiteral whole() {
        TableLiteral result = value(0);
        skipSpace();
        // Anything but space after the value makes the whole text unreadable.
        if (!_rest.empty()) throw Unreadable();
        return result;
    }

private:
    TableLiteral value(int depth) {
        if (take('{')) return table(depth + 1);
        TableLiteral scalar;
        if (peek() == '"' || peek() == '\'') {
            scalar._kind = Kind::Text;
            scalar._text = quoted();
        } else if (startsName(peek())) {
            if (const auto word = name(); word != "true" && word != "false") throw Unreadable();
            // Only the kind is recorded here, not which of the two words it was.
            scalar._kind = Kind::Flag;
        } else {
            const auto number = takeNumber(_rest);
            if (!number) throw Unreadable();
            scalar._kind = Kind::Number;
            scalar._number = *number;
        }
        return scalar;
    }

    TableLiteral table(int depth) {
        // Limits the recursion, so deeply nested text is refused before it can exhaust the stack.
        // The outermost table has depth 1.
        if (depth > MaxDepth) throw Unreadable();
        TableLiteral table;
        table._kind = Kind::Table;
        int positions = 0;
        while (!take('}')) {
            Field field = key(depth, positions);
            field.value = value(depth);
            table._fields.push_back(std::move(field));
            // A separator may be left out only before the closing brace, so "{1, 2,}" is readable
            // and "{1 2}" is not. At the end of the text peek gives a zero character, which fails
            // here too.
            if (!take(',') && !take(';') && peek() != '}') throw Unreadable();
        }
        // The sort must be stable: fields with equal keys keep their written order, which lets
        // field() pick the last. In "{1, 2, [2] = 9}" entry 2 is 9.
        std::ranges::stable_sort(table._fields, {}, keyOf);
        return table;
    }

    /// A field with the key that comes next, or else with the next position.
    Field key(int depth, int& positions) {
        Field field;
        if (take('[')) {
            const TableLiteral key = value(depth);
            if ((key._kind != Kind::Number && key._kind != Kind::Text) || !take(']') || !take('=')) throw Unreadable();
            field.index = key._number;
            field.name = key.text();
            return field;
        }
        if (startsName(peek())) {
            const std::string_view start = _rest;
            field.name = name();
            if (take('=')) return field;
            field.name.reset();
            // A word without "=" after it is a value such as true, so the text is wound back for
            // value() to read it again.
            _rest = start;
        }
        field.index = ++positions;
        return field;
    }

    std::string name() {
        std::string word;
        while (!_rest.empty() && (startsName(_rest.front()) || isDigit(_rest.front())))
            word += next();
        return word;
    }

    std::string quoted() {
        const char quote = next();
        std::string text;
        // Reads raw letters, so spaces count and the other kind of quote needs no backslash. A
        // text that never closes ends in the throw of next().
        for (char letter = next(); letter != quote; letter = next())
            text += letter == '\\' ? unescaped(next()) : letter;
        return text;
    }

    static char unescaped(char letter) {
        switch (letter) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case '"':
        case '\'':
        case '\\': return letter;
        default: throw Unreadable();
        }
    }

    char next() {
        if (_rest.empty()) throw Unreadable();
        const char letter = _rest.front();
        _rest.remove_prefix(1);
        return letter;
    }

    void skipSpace() { _rest.remove_prefix(std::min(_rest.find_first_not_of(" \t\r\n"), _rest.size())); }

    /// The first letter of the next token.
    char peek() {
        skipSpace();
        return _rest.empty() ? '\0' : _rest.front();
    }

    // Skips space even when the token does not match, and consumes the token only when it does.
    bool take(char token) { return peek() == token && next(); }

    std::string_view _rest;
};

std::optional<TableLiteral> TableLiteral::parse(std::string_view text) {
    try {
        return Parser(text).whole();
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

// A quoted number counts too, but only if it fills the whole text: "12" gives 12, while "12 " and
// "12a" give nothing.
std::optional<double> TableLiteral::number() const {
    if (_kind == Kind::Number) return _number;
    std::string_view rest = _text;
    const auto spelled = takeNumber(rest);
    return rest.empty() ? spelled : std::nullopt;
}

std::optional<int> TableLiteral::integer() const {
    const auto value = number();
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    // 3.0 gives 3, 2.5 gives nothing, and the lowest int is refused because its magnitude exceeds
    // the highest.
    if (!value || *value != std::trunc(*value) || std::abs(*value) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<std::string> TableLiteral::text() const {
    return _kind == Kind::Text ? std::optional(_text) : std::nullopt;
}

const TableLiteral& TableLiteral::operator[](int index) const {
    return field(index, std::nullopt);
}

const TableLiteral& TableLiteral::operator[](std::string_view name) const {
    return field(0, name);
}

// A missing key gives a shared absent value instead of failing, so lookups can be chained through
// tables that are not there.
const TableLiteral& TableLiteral::field(double index, std::optional<std::string_view> name) const {
    static const TableLiteral absent;
    // Of several fields with one key, the last one holds.
    const Key key(index, name);
    const auto after = std::ranges::upper_bound(_fields, key, {}, keyOf);
    return after != _fields.begin() && keyOf(after[-1]) == key ? after[-1].value : absent;
}

// Stops at the first gap: "{4, 5, [4] = 6}" lists two items. The pointers lead into this table and
// are valid only as long as its fields are.
std::vector<const TableLiteral*> TableLiteral::list() const {
    std::vector<const TableLiteral*> items;
    for (int index = 1; (*this)[index]._kind != Kind::Absent; ++index)
        items.push_back(&(*this)[index]);
    return items;
}

} // namespace velmora
