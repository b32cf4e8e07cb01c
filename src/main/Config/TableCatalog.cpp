/*
 * Turns the untyped maps of parsed modules into the typed tables of `TableDataManager`, and tells
 * for each table which module and field hold it. A `fill` made by `describe` goes through
 * `replace` to `readTable`, which sorts the entries, makes repeated records aliases and lets the
 * row's type decide how `readRow` reads an entry. A `BadRow` from these steps carries only a line
 * and a reason; `replace` adds the source and throws it on as `engine::Error`. The text map has a
 * `fill` of its own, because its entries are split between two tables.
 */
#include "main/Config/TableCatalog.h"

#include "engine/base/Guard.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/RowLayout.h"

#include <map>

namespace velmora {
namespace {

const DataMap& asMap(const DataValue& value, int line) {
    if (const auto* map = std::get_if<DataMap*>(&value)) return **map;
    throw BadRow{line, "an entry must be a row"};
}

/// A map's entries in ascending key order. The row that a sheet's empty last line leaves under "" is no entry.
template <class Key>
std::map<Key, const DataValue*> sortedEntries(const DataMap& map) {
    // The pointers lead into `map`, which must outlive the result.
    std::map<Key, const DataValue*> entries;
    for (const auto& [key, value] : map) {
        if (key == DataKey("")) continue;
        const auto* row = std::get_if<DataMap*>(&value);
        Key typedKey{};
        // The key is read like any other cell, with its record's line for the message. A value
        // that is no record has no line of its own, so the enclosing map's stands in.
        readCell(std::visit([](const auto& held) { return DataValue(held); }, key), typedKey,
                 row ? (*row)->line() : map.line(), "the key");
        entries[typedKey] = &value;
    }
    return entries;
}

/// Calls `add` for each entry, and `alias` instead for an entry that is the same record as one of a lower key.
template <class Key>
void walkEntries(const DataMap& map, const std::function<void(const Key&, const DataValue&)>& add,
                 const std::function<void(const Key&, const Key&)>& alias) {
    // Records are compared by address, not by content: two equal rows written out separately stay
    // two rows. If keys 3 and 7 hold the same record, this calls `add` for 3 and then `alias(7,
    // 3)`; the ascending order makes 3 the first key.
    std::unordered_map<const DataMap*, Key> firstKeys;
    for (const auto& [key, value] : sortedEntries<Key>(map)) {
        if (const auto* record = std::get_if<DataMap*>(value)) {
            if (const auto [first, isNew] = firstKeys.emplace(*record, key); !isNew) {
                alias(key, first->second);
                continue;
            }
        }
        add(key, *value);
    }
}

// Declared ahead because it and the `readRow` for nested tables call each other.
template <class Row, class Key>
Table<Row, Key> readTable(const DataMap& map, const std::string& name);

template <class Row>
void readEntry(const DataValue& value, int line, Row& row) {
    // A struct with named columns is read through its layout; any other row type is a single cell.
    if constexpr (requires { Row::columnNames; })
        RowLayout::of<Row>().read(asMap(value, line), &row);
    else
        readCell(value, row, line, "an entry");
}

template <class Row>
void readEntry(const DataValue& value, int line, std::vector<Row>& rows) {
    const DataMap& list = asMap(value, line);
    rows.resize(list.size());
    // List keys count from 1 and must run without a gap. With three entries under 1, 2 and 4,
    // index 2 looks for key 3, finds nothing and throws.
    for (size_t index = 0; index < rows.size(); ++index) {
        const DataValue* entry = list.find(double(index + 1));
        if (!entry) throw BadRow{list.line(), "a list has a gap"};
        readEntry(*entry, list.line(), rows[index]);
    }
}

// The last argument is a null pointer that serves only its type: a `Table` row picks the more
// specialised overload below, every other row this one.
template <class Row>
Row readRow(const DataValue& value, int line, const std::string&, const auto&, Row*) {
    Row row{};
    readEntry(value, line, row);
    return row;
}

// The inner table's name carries the outer key, so that a failed lookup tells where it happened:
// level 5 missing under key 12 of `_X` reads "_X[12] has no row 5".
template <class Row>
Table<Row> readRow(const DataValue& value, int line, const std::string& table, int key, Table<Row>*) {
    return readTable<Row, int>(asMap(value, line), fmt::format("{}[{}]", table, key));
}

template <class Row, class Key>
Table<Row, Key> readTable(const DataMap& map, const std::string& name) {
    Table<Row, Key> table(name);
    // Keys arrive in ascending order, so `set` appends without shifting earlier rows, and the row
    // that an alias names is already there when `addAlias` looks it up.
    walkEntries<Key>(
        map,
        [&](const Key& key, const DataValue& value) {
            table.set(key, readRow(value, map.line(), name, key, static_cast<Row*>(nullptr)));
        },
        [&](const Key& alias, const Key& key) { table.addAlias(alias, key); });
    return table;
}

template <class Row, class Key>
void replace(Table<Row, Key>& table, const std::string& name, const DataMap& data, std::string_view source) {
    try {
        // The assignment happens only once the whole sheet has been read, so a bad row leaves the
        // old table as it was.
        table = readTable<Row, Key>(data, name);
    } catch (const BadRow& bad) {
        throw engine::Error("{}:{}: {}", source, bad.line, bad.reason);
    }
}

template <class Type>
TableInfo describe(Type TableDataManager::*member, const char* field, const char* module, const char* sheet,
                   SheetForm form) {
    // The lambda keeps `field` as a bare pointer, so the name must be a string literal or live as
    // long as the catalog. The member pointer lets it fill whichever registry it is given.
    return {field, module, sheet, form, [=](TableDataManager& tables, const DataMap& data, std::string_view source) {
                replace(tables.*member, field, data, source);
            }};
}

// The chapters share one array instead of having a field each, so their names are made here:
// chapter 5 has the module `GuideDataManager5`, the field `_GuideDataManager5` and the sheet
// `guide5.txt`.
TableInfo describeGuideChapter(int chapter) {
    const auto module = fmt::format("GuideDataManager{}", chapter);
    return {"_" + module, module, fmt::format("guide{}.txt", chapter), SheetForm::Keyed,
            [=](TableDataManager& tables, const DataMap& data, std::string_view source) {
                replace(tables._GuideDataManager[chapter], "_" + module, data, source);
            }};
}

} // namespace

const std::vector<TableInfo>& tableCatalog() {
    // Built at the first call and unchanged afterwards, so references to its entries stay valid.
    static const auto catalog = [] {
        std::vector<TableInfo> all;
#define VELMORA_DESCRIBE(Type, field, module, sheet, form)                                                             \
    all.push_back(describe(&TableDataManager::field, #field, module, sheet, SheetForm::form));
        // The field's spelling is also the name under which the module must define its table,
        // since loading looks it up by `TableInfo::field`.
        VELMORA_TABLES(VELMORA_DESCRIBE)
#undef VELMORA_DESCRIBE
        for (int chapter = 0; chapter < TableDataManager::GuideChapterCount; ++chapter)
            all.push_back(describeGuideChapter(chapter));
        return all;
    }();
    return catalog;
}

/// A number and a text of the same digits are different keys, so numbers go to a table of their own.
const TableInfo& textMapInfo() {
    static const TableInfo info{"_TWDataManager", std::string(TextMapModule), "", SheetForm::Keyed,
                                [](TableDataManager& tables, const DataMap& data, std::string_view source) {
                                    // Gathered in sorted maps first, because `Table::set` has to
                                    // move every later row when a key lands in the middle.
                                    std::map<std::string, std::string> texts;
                                    std::map<double, std::string> numbers;
                                    for (const auto& [key, value] : data) {
                                        if (key == DataKey("")) continue;
                                        const auto* text = std::get_if<std::string>(&value);
                                        if (!text)
                                            throw engine::Error("{}:{}: a translation must be a text", source,
                                                                data.line());
                                        if (const auto* number = std::get_if<double>(&key))
                                            numbers[*number] = *text;
                                        else
                                            texts[std::get<std::string>(key)] = *text;
                                    }
                                    NamedTable<std::string> textTable("_TWDataManager");
                                    Table<std::string, double> numberTable("_TWDataManager");
                                    for (auto& [key, text] : texts)
                                        textTable.set(key, std::move(text));
                                    for (auto& [key, text] : numbers)
                                        numberTable.set(key, std::move(text));
                                    tables._TWDataManager = std::move(textTable);
                                    tables._TWNumbers = std::move(numberTable);
                                }};
    return info;
}

} // namespace velmora
