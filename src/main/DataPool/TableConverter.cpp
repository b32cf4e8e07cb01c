/*
 * Loads all sheets into one DataTree when constructed, and writes them out as modules when convert
 * is called. Loading runs in a fixed order: catalogued sheets, translation sheets, tables saved by
 * an editor, derived tables, and a trial load that checks the rows. Tables reach the writers
 * through the tree's registry, except the text map, whose parts are kept in _twData. A fault in a
 * sheet therefore throws before any module is touched.
 */
#include "main/DataPool/TableConverter.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"
#include "main/Config/TableCatalog.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"
#include "main/Config/modules/ModuleWriter.h"
#include "main/DataPool/DerivedTables.h"
#include "main/DataPool/SheetRenames.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view EditionFolder = "tw/";
constexpr std::string_view TranslationColumn = "text";

std::string fullName(const TableInfo& info) {
    return std::string(RegistryPrefix) + info.field;
}

DataSheet sheetAt(const fs::path& file, std::string name) {
    // Every file read here may end in a line feed without that counting as an extra row.
    return {.name = std::move(name), .text = engine::readFile(file), .closedLastLine = true};
}

/// A cell cannot hold a line feed, so the map's sheets write it "\n", as the layouts do.
std::string withLineBreaks(std::string text) {
    for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;)
        text.erase(at, 1)[at] = '\n';
    return text;
}

} // namespace

TableConverter::TableConverter(ConverterOptions options, SheetParser::Notice console)
    : _options(std::move(options)), _console(std::move(console)), _parser(_tree, _console) {
    Init();
}

void TableConverter::Init() {
    for (const auto& info : tableCatalog())
        _tree.registry().set(info.field, &parseSheet(info));
    loadTW();
    // Editor files come after the sheets, whose tables they replace, and before deriveTables,
    // which adds default projectiles to whichever table is then in place.
    loadEditorFile("SkillAttackEffect", "_SkillAttackEffectDataManager");
    loadEditorFile("PVPLevelConfig", "_PVPLevelConfigDataManager");
    deriveTables(_tree);
    checkRows();
}

void TableConverter::loadTW() {
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(_options.translationFolder, error))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // A folder that cannot be opened sets the error and yields no entries, so the loop above
    // simply does not run.
    if (error) throw engine::Error("cannot list {}", _options.translationFolder.string());
    // Directory order is unspecified; sorting keeps the order of the parts the same from run to
    // run.
    std::ranges::sort(files);
    for (const auto& file : files) {
        const auto name = file.filename().string();
        const DataMap& parsed = _parser.ExcelParseVer2(sheetAt(file, name));
        // Keys change on the way, so the rows go into a second map while the parsed one is walked.
        DataMap& rows = _tree.newMap(parsed.line());
        for (const auto& [key, row] : parsed) {
            const auto* text = std::get_if<std::string>(&key);
            const auto* cells = std::get_if<DataMap*>(&row);
            if (cells)
                if (const auto* value = std::get_if<std::string>((*cells)->find(std::string(TranslationColumn))))
                    (*cells)->set(std::string(TranslationColumn), withLineBreaks(*value));
            rows.set(text ? DataKey(withLineBreaks(*text)) : key, row);
        }
        // The label is the file name without .txt, and the map belongs to _tree, which lives as
        // long as this list.
        _twData.push_back({file.stem().string(), &rows});
    }
}

/// What an editor has saved is newer than the sheet.
void TableConverter::loadEditorFile(std::string_view name, const std::string& field) {
    const auto file = _options.outputRoot / editorFile(name);
    if (!fs::exists(file)) return;
    const DataMap* before = _tree.registry().findMap(field);
    parseModule(name, engine::readFile(file), _tree);
    const DataMap* saved = _tree.registry().findMap(field);
    // An unchanged pointer means the file was parsed but never assigned the field, so the sheet's
    // table would have passed for the saved one.
    if (!saved || saved == before) throw engine::Error("{}: the file does not define {}", name, field);
}

/// A cell that the game could not load is reported here, where its line in the sheet is still known.
void TableConverter::checkRows() {
    // Filled only for the errors that filling raises, then thrown away.
    TableDataManager scratch;
    for (const auto& info : tableCatalog())
        info.fill(scratch, *_tree.registry().findMap(info.field), info.sheet);
}

std::optional<fs::path> TableConverter::findSheet(const std::string& name) const {
    std::optional<fs::path> found;
    // The search goes on after a hit, because a second folder with the same sheet is an error and
    // not a matter of precedence.
    for (const auto& folder : _options.sheetFolders) {
        if (!fs::exists(folder / name)) continue;
        if (found) throw engine::Error("{}: the sheet is in {} as well", found->string(), folder.string());
        found = folder / name;
    }
    return found;
}

/// An edition without a sheet of its own takes the default edition's.
DataSheet TableConverter::readSheet(const std::string& name) const {
    if (const auto file = findSheet(name)) return sheetAt(*file, name);
    // tw/level.txt falls back to level.txt. Each turn shortens the name, so the recursion ends.
    if (name.starts_with(EditionFolder)) return readSheet(name.substr(EditionFolder.size()));
    throw engine::Error("{}: there is no such sheet", name);
}

DataMap& TableConverter::parseSheet(const TableInfo& info) {
    // An empty map still gives the field an entry, which checkRows and writeTable dereference.
    if (info.form == SheetForm::Derived) return _tree.newMap();
    const DataSheet sheet = readSheet(info.sheet);
    if (info.form == SheetForm::Grouped) return _parser.ExcelParseVer3(sheet);
    if (info.form == SheetForm::NamesFirst) return _parser.ExcelParseNew(sheet);
    return _parser.ExcelParseVer2(sheet, renamesOf(info.sheet), info.form == SheetForm::Keyed);
}

void TableConverter::convert() {
    if (_options.allOutputs)
        for (const auto& info : tableCatalog())
            writeTable(info);
    removeStaleTextMapParts();
    for (const auto& [label, rows] : _twData)
        writeTextMapPart(label, *rows);
    // The load lists come last, when stale parts are gone and the new ones are written.
    requireFiles(_options.outputRoot, ModuleSet::Tw);
    requireFiles(_options.outputRoot, ModuleSet::Default);
    _console("convert end...");
}

void TableConverter::writeTable(const TableInfo& info) {
    const auto file = _options.outputRoot / moduleFile(info.module);
    SaveTableToFile(file, fullName(info), *_tree.registry().findMap(info.field));
    _console(file.string());
}

/// A sheet that is gone leaves no module behind, which the edition would still load.
void TableConverter::removeStaleTextMapParts() {
    const auto head = _options.outputRoot / moduleFile(textMapInfo().module);
    std::error_code noFolderYet;
    for (const auto& entry : fs::directory_iterator(head.parent_path(), noFolderYet)) {
        const auto name = entry.path().filename().string();
        // Any module here whose name begins with the head's name counts as a part, so no unrelated
        // one may begin that way.
        if (!name.starts_with(head.stem().string()) || entry.path().extension() != head.extension()) continue;
        // If the head's stem is Map, then MapShop has the label Shop, and Map itself an empty one
        // that stands for the main sheet. It must stay the reverse of the suffix in
        // writeTextMapPart.
        const auto label = entry.path().stem().string().substr(head.stem().string().size());
        if (std::ranges::find(_twData, label.empty() ? std::string(TextMapHead) : label, &Translation::label) ==
            _twData.end())
            fs::remove(entry.path());
    }
}

/// The main sheet makes the module that starts the map; every other sheet a module named after it.
void TableConverter::writeTextMapPart(const std::string& label, const DataMap& rows) {
    const auto suffix = label == TextMapHead ? "" : label;
    const auto file = _options.outputRoot / moduleFile(textMapInfo().module + suffix);
    SaveTableToFile1(file, fullName(textMapInfo()), rows, label);
    _console(file.string());
}

} // namespace velmora
