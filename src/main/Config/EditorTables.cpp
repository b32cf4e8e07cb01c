/*
 * Rebuilds a typed table as a tree of maps, prints it as module text under its registry name and
 * replaces the target file in one step.
 */
#include "main/Config/EditorTables.h"

#include "engine/base/FileIo.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"
#include "main/Config/modules/ModuleWriter.h"
#include "main/Config/modules/RowLayout.h"

namespace velmora {
namespace {

template <class Row>
DataMap* toData(DataTree& tree, const Row& row) {
    DataMap& record = tree.newMap();
    RowLayout::of<Row>().write(&row, record);
    return &record;
}

// Chosen over the version above when a row is itself a list; its elements are appended in order,
// which gives them the keys that reading expects.
template <class Row>
DataMap* toData(DataTree& tree, const std::vector<Row>& rows) {
    DataMap& list = tree.newMap();
    for (const Row& row : rows)
        list.append(toData(tree, row));
    return &list;
}

template <class Row>
void save(const Table<Row>& table, const std::filesystem::path& file) {
    DataTree tree;
    DataMap& data = tree.newMap();
    // An alias is not among `keys()`, so a row with two keys is written once, under its first.
    for (const int key : table.keys())
        data.set(double(key), toData(tree, table.at(key)));
    std::string text;
    SaveTable(text, std::string(RegistryPrefix) + table.name(), &data);
    engine::writeFileAtomically(file, text);
}

} // namespace

void saveProjectileTable(const TableDataManager& tables, const std::filesystem::path& root) {
    save(tables._SkillAttackEffectDataManager, root / moduleFile("SkillAttackEffectDataManager"));
}

// Goes to the editor's own file, which loading prefers to the shipped module.
void savePlacementTable(const TableDataManager& tables, const std::filesystem::path& root) {
    save(tables._PVPLevelConfigDataManager, root / editorFile("PVPLevelConfig"));
}

} // namespace velmora
