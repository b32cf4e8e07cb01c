#pragma once

#include "main/Config/TableDataManager.h"

// The two tables that the developer editors save. `root` must be a search root for the next start to find them.

namespace velmora {

void saveProjectileTable(const TableDataManager& tables, const std::filesystem::path& root);
void savePlacementTable(const TableDataManager& tables, const std::filesystem::path& root);

} // namespace velmora
