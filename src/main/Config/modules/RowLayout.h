#pragma once

#include "main/Config/modules/DataTree.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

/// Where a row struct keeps each column, worked out from its `VELMORA_COLUMNS`. Rows are handled as bytes from there
/// on, so that seventy row types share one reader.
class RowLayout {
public:
    template <class Row>
    static const RowLayout& of() {
        static const RowLayout layout = [] {
            Row row;
            RowLayout made(Row::columnNames);
            auto visit = [&](auto&... members) {
                size_t index = 0;
                (made.add(made._memberNames[index++], &row, members), ...);
            };
            row.columns(visit);
            return made;
        }();
        return layout;
    }

    /// Fills a row from a record, passing over columns that the struct does not have. A number and a numeric text
    /// stand in for each other. Throws `BadRow` for a cell that does not fit its member.
    void read(const DataMap& record, void* row) const;

    void write(const void* row, DataMap& record) const;

private:
    using Type = std::variant<int*, int64_t*, double*, std::string*, std::optional<int>*, std::optional<double>*>;

    struct Column {
        std::string name;
        ptrdiff_t offset;
        Type type; ///< a null pointer of the member's type
    };

    explicit RowLayout(std::string_view memberNames);

    void addColumn(const std::string& name, const void* row, const void* member, Type type);

    template <class Member>
    void add(const std::string& name, const void* row, const Member& member) {
        addColumn(name, row, &member, static_cast<Member*>(nullptr));
    }

    template <class Member, size_t Count>
    void add(const std::string& name, const void* row, const std::array<Member, Count>& members) {
        for (size_t index = 0; index < Count; ++index)
            add(name + std::to_string(index + 1), row, members[index]);
    }

    std::vector<std::string> _memberNames;
    std::vector<Column> _columns;
    std::unordered_map<std::string, size_t> _columnsByName;
};

/// A record that cannot become a typed row. Whoever knows the file's name catches this and reports it.
struct BadRow {
    int line;
    std::string reason;
};

/// A value as a member of each type. Throws `BadRow` with `line` and `what` when it does not fit.
void readCell(const DataValue& value, int& member, int line, std::string_view what);
void readCell(const DataValue& value, std::string& member, int line, std::string_view what);

} // namespace velmora
