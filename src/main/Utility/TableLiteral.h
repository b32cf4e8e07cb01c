#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// A value in the notation of the version table, the notices and the server list, such as `{id=1, "a", [0]=2.5}`.
///
/// Looking into a value never fails: what is not there is an absent value, which is neither number, text nor table.
class TableLiteral {
public:
    static constexpr int MaxDepth = 32;

    /// None unless the whole text is exactly one value.
    static std::optional<TableLiteral> parse(std::string_view text);

    bool isTable() const { return _kind == Kind::Table; }
    /// Also of a text that spells one.
    std::optional<double> number() const;
    /// None for a fraction, and for a number out of range.
    std::optional<int> integer() const;
    std::optional<std::string> text() const;

    /// Of two fields with one key, the later counts.
    const TableLiteral& operator[](int index) const;
    const TableLiteral& operator[](std::string_view name) const;
    /// The fields 1, 2, ... up to the first gap.
    std::vector<const TableLiteral*> list() const;

private:
    class Parser;
    struct Field;
    enum class Kind { Absent, Flag, Number, Text, Table };

    const TableLiteral& field(double index, std::optional<std::string_view> name) const;

    Kind _kind = Kind::Absent;
    double _number = 0;
    std::string _text;
    /// Sorted by key.
    std::vector<Field> _fields;
};

struct TableLiteral::Field {
    double index = 0;
    std::optional<std::string> name;
    TableLiteral value;
};

} // namespace velmora
