/*
 * Reshapes tables that the registry of a DataTree already holds, in place of reading anything
 * itself. Most helpers take a list of row pointers with rowsOf, then put a new map under the field
 * or add to the old one, so the same row maps are linked again and not copied. It works once per
 * registry: a second pass would meet level groups where it expects rows and throw over the missing
 * column.
 */
#include "main/DataPool/DerivedTables.h"

#include "engine/base/Guard.h"
#include "main/Config/rows/ArmyRows.h"
#include "main/Config/rows/TextCells.h"

namespace velmora {
namespace {

// Returns a snapshot, so a caller may replace or extend the table while it walks the rows. The
// field must hold a map, and every entry of it must be a map too.
std::vector<DataMap*> rowsOf(DataTree& tree, const char* field) {
    std::vector<DataMap*> rows;
    for (const auto& entry : *tree.registry().findMap(field))
        rows.push_back(std::get<DataMap*>(entry.value));
    return rows;
}

// Call rowsOf first where the old rows are still needed: afterwards the field leads to the empty
// table.
DataMap& replaceTable(DataTree& tree, const char* field) {
    DataMap& table = tree.newMap();
    tree.registry().set(field, &table);
    return table;
}

std::optional<double> numberCell(const DataMap& row, const char* column) {
    // A missing column gives null here, which std::get_if accepts, so it ends as nullopt like a
    // text that is no number.
    const DataValue* cell = row.find(column);
    if (const auto* number = std::get_if<double>(cell)) return *number;
    if (const auto* text = std::get_if<std::string>(cell)) return toNumber(*text);
    return std::nullopt;
}

double requiredNumber(const DataMap& row, const char* column, const char* sheet) {
    if (const auto number = numberCell(row, column)) return *number;
    throw engine::Error("{}:{}: {} must be a number", sheet, row.line(), column);
}

void nestByLevel(DataTree& tree, const char* field, const char* outerColumn, const char* sheet) {
    const auto rows = rowsOf(tree, field);
    DataMap& table = replaceTable(tree, field);
    for (DataMap* row : rows) {
        const double outer = requiredNumber(*row, outerColumn, sheet);
        // The group takes the line of its first row. Rows with id 7 and lv 1 and 2 end as
        // table[7][1] and table[7][2].
        if (!table.find(outer)) table.set(outer, &tree.newMap(row->line()));
        table.findMap(outer)->set(requiredNumber(*row, "lv", sheet), row);
    }
}

void keyStepsByUnit(DataTree& tree) {
    // The table is extended and not replaced, so a step stays under its old key as well unless an
    // id claims that key.
    DataMap& table = *tree.registry().findMap("_ChangeDataManager");
    for (DataMap* step : rowsOf(tree, "_ChangeDataManager"))
        table.set(requiredNumber(*step, "id", "change.txt"), step);
}

void keyTipsByName(DataTree& tree) {
    const auto rows = rowsOf(tree, "_TipDataManager");
    DataMap& tips = replaceTable(tree, "_TipDataManager");
    for (const DataMap* row : rows) {
        const auto* key = std::get_if<std::string>(row->find("val"));
        const DataValue* text = row->find("tardesk");
        // Only val has to be text; tardesk merely has to exist, since its value is stored as it
        // is.
        if (!key || !text) throw engine::Error("tip.txt:{}: a tip needs the texts val and tardesk", row->line());
        tips.set(*key, *text);
    }
}

void listUnits(DataTree& tree) {
    DataMap& heroes = replaceTable(tree, "_WarriorData");
    DataMap& soldiers = replaceTable(tree, "_SoliderData");
    for (const DataMap* unit : rowsOf(tree, "_CharacterDataManager")) {
        const double id = requiredNumber(*unit, "id", "army.txt");
        const auto type = numberCell(*unit, "type");
        // An empty optional equals no number, so a unit without a type joins neither list, though
        // it still needs an id.
        if (type == double(CharacterType_Leader)) heroes.append(id);
        if (type == double(CharacterType_Soldier) && numberCell(*unit, "open") == 1) soldiers.append(id);
    }
}

void addDefaultProjectiles(DataTree& tree) {
    DataMap& projectiles = *tree.registry().findMap("_SkillAttackEffectDataManager");
    for (const DataMap* unit : rowsOf(tree, "_CharacterDataManager")) {
        const auto attack = numberCell(*unit, "skill1");
        // The lookup also sees rows added by earlier turns, so units that share a skill1 share one
        // default row, and a row that was loaded is left alone.
        if (!attack || projectiles.find(*attack)) continue;
        DataMap& row = tree.newMap();
        row.set("_MoveSpeed", 500.0);
        row.set("_Path", 1.0);
        row.set("_OffsetX", 5.0);
        row.set("_OffsetY", 5.0);
        row.set("_MiddleFactor", 1.5);
        row.set("_HurtHitTime", 1.2);
        row.set("_EndAnimCSBName", "0");
        projectiles.set(*attack, &row);
    }
}

/// The war rules run over several lines, and a cell cannot hold a line feed.
void breakRuleLines(DataTree& tree) {
    for (DataMap* rule : rowsOf(tree, "_rulesofWanConfig")) {
        const auto* cell = std::get_if<std::string>(rule->find("desc"));
        if (!cell) continue;
        std::string text = *cell;
        for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;)
            text.erase(at, 1)[at] = '\n';
        rule->set("desc", text);
    }
}

} // namespace

void deriveTables(DataTree& tree) {
    nestByLevel(tree, "_EquipDataManager", "id", "equip.txt");
    nestByLevel(tree, "_EquipCostDataManager", "type", "equipcost.txt");
    keyStepsByUnit(tree);
    keyTipsByName(tree);
    listUnits(tree);
    addDefaultProjectiles(tree);
    breakRuleLines(tree);
}

} // namespace velmora
