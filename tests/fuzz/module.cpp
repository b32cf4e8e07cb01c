// Whatever its bytes, a module either loads as any kind of table or is refused with an `Error`.

#include "engine/base/Guard.h"
#include "main/Config/TableCatalog.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"

namespace {

using namespace velmora;

void allowingRefusal(auto attempt) {
    try {
        attempt();
    } catch (const engine::Error&) {
    }
}

/// Reads the data as one table of each shape.
void fillTables(const DataMap& data) {
    static TableDataManager tables;
    for (const char* field : {"_CharacterDataManager", "_EquipDataManager", "_dialogDataManager", "_TipDataManager",
                              "_WarriorData", "_RechargeDataManager"}) {
        const auto info = std::ranges::find(tableCatalog(), field, &TableInfo::field);
        allowingRefusal([&] { info->fill(tables, data, "fuzz"); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    allowingRefusal([&] { parseLoadList("fuzz", text); });
    DataTree tree;
    allowingRefusal([&] { parseModule("fuzz", text, tree); });
    if (const DataMap* table = tree.registry().findMap("_a")) fillTables(*table);
    return 0;
}
