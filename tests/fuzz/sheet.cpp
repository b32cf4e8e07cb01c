// Whatever its bytes, a sheet is either refused with an `Error` or gives a module that the game can parse.

#include "engine/base/Guard.h"
#include "main/Config/modules/ModuleParser.h"
#include "main/Config/modules/ModuleWriter.h"
#include "main/DataPool/SheetParser.h"

namespace {

using namespace velmora;

void convert(auto parse) {
    DataTree tree;
    SheetParser parser(tree, [](const std::string&) {});
    std::string module;
    try {
        SaveTable(module, "TableDataManager._a", &parse(parser));
    } catch (const engine::Error&) {
        return;
    }
    parseModule("fuzz", module, tree);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DataSheet sheet{"fuzz", std::string(data, data + size), size % 2 == 0};
    convert([&](SheetParser& parser) -> DataMap& { return parser.ExcelParse(sheet); });
    convert([&](SheetParser& parser) -> DataMap& { return parser.ExcelParseNew(sheet); });
    convert([&](SheetParser& parser) -> DataMap& { return parser.ExcelParseVer2(sheet); });
    convert([&](SheetParser& parser) -> DataMap& { return parser.ExcelParseVer3(sheet); });
    return 0;
}
