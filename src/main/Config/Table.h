#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace detail {
[[noreturn]] void throwMissingRow(std::string_view table, int key);
[[noreturn]] void throwMissingRow(std::string_view table, std::string_view key);
} // namespace detail

/// The rows of one static table by key. Copies share their rows until one of them is changed.
template <class Row, class Key = int>
class Table {
public:
    Table() = default;
    explicit Table(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    /// Null when the table has no such row.
    const Row* find(const Key& key) const {
        const auto found = _content->positions.find(key);
        return found == _content->positions.end() ? nullptr : &_content->rows[found->second];
    }

    /// Throws `engine::Error` naming the table and the key when there is no such row.
    const Row& at(const Key& key) const {
        if (const Row* row = find(key)) return *row;
        detail::throwMissingRow(_name, key);
    }

    bool contains(const Key& key) const { return find(key) != nullptr; }

    /// The rows in ascending key order. A row with two keys counts once, under its first.
    auto begin() const { return _content->rows.cbegin(); }
    auto end() const { return _content->rows.cend(); }
    const std::vector<Key>& keys() const { return _content->keys; }
    int size() const { return int(_content->rows.size()); }
    bool empty() const { return _content->rows.empty(); }

    /// Adds or replaces a row. Pointers to this table's rows do not survive it.
    void set(const Key& key, Row row) {
        Content& content = ownContent();
        if (const auto found = content.positions.find(key); found != content.positions.end()) {
            content.rows[found->second] = std::move(row);
            return;
        }
        const auto position = size_t(std::ranges::upper_bound(content.keys, key) - content.keys.begin());
        if (position < content.keys.size())
            for (auto& [other, later] : content.positions)
                later += later >= position;
        content.keys.insert(content.keys.begin() + position, key);
        content.rows.insert(content.rows.begin() + position, std::move(row));
        content.positions.emplace(key, position);
    }

    /// Lets the row under `key` answer to `alias` as well.
    void addAlias(const Key& alias, const Key& key) {
        const auto position = size_t(&at(key) - _content->rows.data());
        ownContent().positions.emplace(alias, position);
    }

private:
    struct Content {
        std::vector<Key> keys;
        std::vector<Row> rows;
        std::unordered_map<Key, size_t> positions;
    };

    Content& ownContent() {
        if (_content.use_count() > 1) _content = std::make_shared<Content>(*_content);
        return *_content;
    }

    std::string _name;
    std::shared_ptr<Content> _content = std::make_shared<Content>();
};

/// A table whose entries are lists of rows, such as the lines of a dialog.
template <class Row>
using GroupTable = Table<std::vector<Row>>;

/// A table whose entries are tables by level.
template <class Row>
using LevelledTable = Table<Table<Row>>;

/// A table whose keys are texts.
template <class Row>
using NamedTable = Table<Row, std::string>;

} // namespace velmora
