#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// The untyped form that a table has on its way from a sheet to a module and from a module to typed rows. The game
// itself never sees it.

namespace velmora {

class DataMap;

using DataKey = std::variant<double, std::string>;
using DataValue = std::variant<double, std::string, DataMap*>;

/// A map that remembers the order in which its keys were first set.
class DataMap {
public:
    struct Entry {
        DataKey key;
        DataValue value;
    };

    explicit DataMap(int line) : _line(line) {}

    /// The line of the sheet or module that made this map, for error messages.
    int line() const { return _line; }

    const DataValue* find(const DataKey& key) const;
    /// Null unless the key holds a map.
    DataMap* findMap(const DataKey& key) const;

    /// Returns whether the key is new.
    bool set(DataKey key, DataValue value);
    /// Stores a value under the next list position, counted from 1.
    void append(DataValue value) { set(double(_entries.size() + 1), std::move(value)); }
    void reserve(size_t count) { _entries.reserve(count); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }

private:
    /// The position of a key's entry, or `size()`.
    size_t positionOf(const DataKey& key) const;

    /// Whether the keys so far are the list positions 1, 2, 3 in order, so that a key finds its entry by itself.
    bool isList() const { return _listed == _entries.size(); }

    std::vector<Entry> _entries;
    std::unordered_map<DataKey, size_t> _index; ///< empty while a scan is quicker, and while the map is a list
    size_t _listed = 0;                         ///< how many entries from the first have their list position as key
    int _line;
};

/// Owns maps, so that they may share and even contain each other.
class DataTree {
public:
    DataTree() { newMap(); }
    DataTree(const DataTree&) = delete;
    DataTree& operator=(const DataTree&) = delete;

    /// The tables by registry field.
    DataMap& registry() { return _maps.front(); }
    DataMap& newMap(int line = 0) { return _maps.emplace_back(line); }

private:
    std::deque<DataMap> _maps;
};

} // namespace velmora
