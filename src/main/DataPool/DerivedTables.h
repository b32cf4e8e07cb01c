#pragma once

#include "main/Config/modules/DataTree.h"

namespace velmora {

/// Gives the tables of the tree's registry whose modules differ from their sheets their final shape, and adds those
/// that have no sheet. Throws `engine::Error` with the sheet and the line for a row that lacks a cell this needs.
void deriveTables(DataTree& tree);

} // namespace velmora
