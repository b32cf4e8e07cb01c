/*
 * Reads a module's text in one forward pass: each step cuts what it has matched off the front of
 * the unread rest, and each assignment changes the tree as soon as its line is complete. Paths are
 * resolved from the registry or from the map remembered from the line before, so a map's own line
 * must come before the lines that fill it. A malformed line throws, and the assignments before it
 * stay in the tree.
 */
#include "main/Config/modules/ModuleParser.h"

#include "engine/base/Guard.h"

#include <charconv>

namespace velmora {
namespace {

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool isNameLetter(char letter) {
    return isDigit(letter) || letter == '_' || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

// Holds views and a reference, so the name, the text and the tree must outlive it.
class Parser {
public:
    Parser(std::string_view name, std::string_view text, DataTree& tree) : _name(name), _rest(text), _tree(tree) {}

    // A bare "\n" at the start of a line ends the assignments and must be followed by the result
    // line. Text that runs out before one gives null.
    DataMap* parse() {
        for (; !_rest.empty(); ++_line) {
            if (accept("\n")) return result();
            accept("--") ? comment() : assignment();
        }
        return nullptr;
    }

private:
    /// A map and the text of the path that leads to it.
    struct Place {
        std::string_view path;
        DataMap* map = nullptr;
    };

    /// What a whole path names: one key of a map.
    struct Slot {
        Place parent;
        DataKey key;
    };

    [[noreturn]] void fail(std::string_view reason) const { throw engine::Error("{}:{}: {}", _name, _line, reason); }

    bool accept(std::string_view token) {
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token, std::string_view what) {
        if (!accept(token)) fail(fmt::format("expected {}", what));
    }

    // A count past the end takes what is left, so `npos` from a failed search takes everything.
    std::string_view take(size_t count) {
        const auto taken = _rest.substr(0, count);
        _rest.remove_prefix(taken.size());
        return taken;
    }

    size_t countWhile(auto matches) const { return size_t(std::ranges::find_if_not(_rest, matches) - _rest.begin()); }

    void comment() {
        take(_rest.find('\n'));
        expect("\n", "the end of the line");
    }

    DataMap* result() {
        // Returning from the loop in `parse` skips its increment, so the blank line is counted
        // here.
        ++_line;
        expect("return ", "the result line");
        DataMap* table = &mapAt(path());
        if (!_rest.empty()) fail("text after the result line");
        return table;
    }

    void assignment() {
        // The path is kept as a view of the input between this pointer and the point where reading
        // stopped, which costs no copy.
        const char* const start = _rest.data();
        Slot slot = path();
        const std::string_view pathText(start, _rest.data());
        expect(" = ", "\" = \"");

        // After a plain value the parent stays remembered, for its next key. After "{}" it is the
        // new map: `TableDataManager.army[1] = {}` lets `TableDataManager.army[1]["hp"] = 5` find
        // its map by one comparison.
        Place next = slot.parent;
        DataValue value;
        if (accept("{}")) {
            next = {pathText, &_tree.newMap(_line)};
            value = next.map;
        } else if (_rest.starts_with(RegistryPrefix)) {
            // A path on the right shares the map it names instead of copying it, so that map must
            // already exist.
            value = &mapAt(path());
        } else if (accept("\"")) {
            value = text();
        } else {
            value = number();
        }
        expect("\r\n", "the end of the line");

        // Replacing a value may change where the remembered path leads.
        const bool added = slot.parent.map->set(std::move(slot.key), std::move(value));
        _recent = added ? next : Place{};
    }

    /// Nearly every line goes on with the map of the line before, so that path is compared instead of walked again.
    Slot path() {
        const char* const start = _rest.data();
        Slot slot;
        // The bracket check keeps a remembered `TableDataManager.army` from matching
        // `TableDataManager.armyUp[1]`. An empty remembered path means that there is nothing to go
        // on from.
        if (const size_t known = _recent.path.size();
            known > 0 && _rest.starts_with(_recent.path) && _rest.substr(known).starts_with('[')) {
            take(known + 1);
            slot = {_recent, key()};
        } else {
            expect(RegistryPrefix, "a table's name");
            const auto field = take(countWhile(isNameLetter));
            if (field.empty()) fail("expected a table's name");
            slot = {{{}, &_tree.registry()}, std::string(field)};
        }
        // Each further bracket makes the slot read so far the parent. For
        // `TableDataManager.army[7]["hp"]` the parent ends as the map at
        // `TableDataManager.army[7]` and the key as "hp".
        while (_rest.starts_with('[')) {
            slot.parent = {{start, _rest.data()}, &mapAt(slot)};
            take(1);
            slot.key = key();
        }
        return slot;
    }

    DataMap& mapAt(const Slot& slot) const {
        DataMap* map = slot.parent.map->findMap(slot.key);
        if (!map) fail("the path leads through a map that does not exist");
        return *map;
    }

    /// Reads from after the opening bracket.
    DataKey key() {
        DataKey key = accept("\"") ? DataKey(text()) : DataKey(number());
        expect("]", "\"]\"");
        return key;
    }

    double number() {
        const size_t sign = _rest.starts_with('-');
        // `from_chars` would also accept words such as "inf" and "nan", so a digit is required
        // first, after at most one minus.
        if (_rest.size() <= sign || !isDigit(_rest[sign])) fail("expected a number or a text");
        double number = 0;
        const auto [stop, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), number);
        if (error != std::errc()) fail("a number out of range");
        take(size_t(stop - _rest.data()));
        return number;
    }

    /// Reads from after the opening quote.
    std::string text() {
        // An unescaped newline stops the run, and the check for the closing quote then fails.
        const auto isPlain = [](char letter) { return letter != '"' && letter != '\\' && letter != '\n'; };
        std::string text(take(countWhile(isPlain)));
        while (accept("\\")) {
            text += escape();
            text += take(countWhile(isPlain));
        }
        expect("\"", "the end of the text");
        return text;
    }

    char escape() {
        if (accept("\"")) return '"';
        if (accept("\\")) return '\\';
        if (accept("n")) return '\n';
        if (accept("r")) return '\r';
        // A backslash before a real line break stands for a newline. The text goes on in the next
        // line of the file, so the count must follow for later errors.
        if (accept("\n")) {
            ++_line;
            return '\n';
        }
        int byte = 0;
        int digits = 0;
        // At most three decimal digits belong to the escape: `\0075` is byte 7 followed by the
        // character 5, while `\300` is rejected as above 255.
        for (; digits < 3 && !_rest.empty() && isDigit(_rest[0]); ++digits)
            byte = byte * 10 + (take(1)[0] - '0');
        if (digits == 0 || byte > 255) fail("an unknown escape");
        return char(byte);
    }

    std::string_view _name;
    std::string_view _rest;
    DataTree& _tree;
    Place _recent;
    int _line = 1;
};

} // namespace

DataMap* parseModule(std::string_view name, std::string_view text, DataTree& tree) {
    return Parser(name, text, tree).parse();
}

} // namespace velmora
