/*
 * Throws the errors of `Table::at`, so that the header's template needs no engine include.
 */
#include "main/Config/Table.h"

#include "engine/base/Guard.h"

namespace velmora::detail {

void throwMissingRow(std::string_view table, int key) {
    throw engine::Error("{} has no row {}", table, key);
}

void throwMissingRow(std::string_view table, std::string_view key) {
    throw engine::Error("{} has no row \"{}\"", table, key);
}

} // namespace velmora::detail
