/*
 * Copies cells between records and row structs without knowing the struct. `RowLayout::of`
 * measures a sample row once and stores each column's name, byte offset and member type. `read`
 * and `write` add the offset to the row's address and use the stored type to pick the matching
 * `readMember` or `writeMember`. A cell that does not fit throws `BadRow` with the record's line,
 * leaving the members read before it already changed.
 */
#include "main/Config/modules/RowLayout.h"

#include "main/Config/modules/ModuleWriter.h"
#include "main/Config/rows/TextCells.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace velmora {
namespace {

/// Absent for an empty text, which is how a text column leaves a number out.
std::optional<double> numberIn(const DataValue& value, int line, std::string_view what) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (text->empty()) return std::nullopt;
        if (const auto number = toNumber(*text)) return number;
    }
    throw BadRow{line, fmt::format("{} must be a number", what)};
}

template <class Number>
Number fitted(double number, int line, std::string_view what) {
    if constexpr (std::is_integral_v<Number>) {
        // The negated minimum is a power of two, which a double holds exactly, unlike the maximum
        // of `int64_t`. For a 32-bit `int`, 2147483647 passes, while 2147483648 and -2147483648
        // are both refused. The checks come before the cast because converting a number out of
        // range is undefined.
        const auto limit = -double(std::numeric_limits<Number>::min());
        if (number != std::trunc(number)) throw BadRow{line, fmt::format("{} must be a whole number", what)};
        if (std::abs(number) >= limit) throw BadRow{line, fmt::format("{} is too large", what)};
    }
    return Number(number);
}

template <class Number>
void readMember(const DataValue& value, Number& member, int line, std::string_view what) {
    // An empty text leaves the member at the value it had.
    if (const auto number = numberIn(value, line, what)) member = fitted<Number>(*number, line, what);
}

template <class Number>
void readMember(const DataValue& value, std::optional<Number>& member, int line, std::string_view what) {
    if (const auto number = numberIn(value, line, what)) member = fitted<Number>(*number, line, what);
}

void readMember(const DataValue& value, std::string& member, int line, std::string_view what) {
    if (const auto* text = std::get_if<std::string>(&value))
        member = *text;
    else if (const auto* number = std::get_if<double>(&value))
        member = basicSerialize(*number);
    else
        throw BadRow{line, fmt::format("{} must be a text", what)};
}

void writeMember(DataMap& record, const std::string& name, const std::string& member) {
    record.set(name, member);
}

// Integers, doubles and optionals of either all convert to this parameter. An absent optional
// writes no cell, so reading the record back leaves it absent.
void writeMember(DataMap& record, const std::string& name, std::optional<double> member) {
    if (member) record.set(name, *member);
}

} // namespace

void readCell(const DataValue& value, int& member, int line, std::string_view what) {
    readMember(value, member, line, what);
}

void readCell(const DataValue& value, std::string& member, int line, std::string_view what) {
    readMember(value, member, line, what);
}

// The macro's list reads like "id, name, type"; a space left in a name would keep it from matching
// a record's key.
RowLayout::RowLayout(std::string_view memberNames) : _memberNames(Split(TrimString(memberNames, ' '), ',')) {}

void RowLayout::addColumn(const std::string& name, const void* row, const void* member, Type type) {
    // The index is taken before the column is appended, so it is the new column's own.
    _columnsByName.emplace(name, _columns.size());
    _columns.push_back({name, static_cast<const char*>(member) - static_cast<const char*>(row), type});
}

void RowLayout::read(const DataMap& record, void* row) const {
    // Going through the record's cells rather than the columns leaves members without a cell at
    // their defaults.
    for (const auto& entry : record) {
        const auto* name = std::get_if<std::string>(&entry.key);
        const auto found = name ? _columnsByName.find(*name) : _columnsByName.end();
        if (found == _columnsByName.end()) continue;
        const Column& column = _columns[found->second];
        void* const member = static_cast<char*>(row) + column.offset;
        // The stored pointer is null and serves just to select the type; it is not dereferenced.
        // The row must be of the struct that the layout was made from, as nothing here checks it.
        std::visit([&]<class Member>(
                       Member*) { readMember(entry.value, *static_cast<Member*>(member), record.line(), *name); },
                   column.type);
    }
}

void RowLayout::write(const void* row, DataMap& record) const {
    // Cells are set in the order of the struct's column list, which a saved table then follows for
    // new records.
    for (const Column& column : _columns) {
        const void* const member = static_cast<const char*>(row) + column.offset;
        std::visit(
            [&]<class Member>(Member*) { writeMember(record, column.name, *static_cast<const Member*>(member)); },
            column.type);
    }
}

} // namespace velmora
