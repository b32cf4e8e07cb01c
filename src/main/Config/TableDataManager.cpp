/*
 * Finds module files in the search roots, parses them into the registry's tables and keeps the
 * tables of the current run. `loadSet` follows a load list and hands each module's tree to the
 * `fill` of its catalog entry. One installed set lives as long as the process; a run starts from a
 * copy of it in `RunTables` until `loadTables` puts its own there.
 */
#include "main/Config/TableDataManager.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"
#include "engine/base/Install.h"
#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "main/Config/TableCatalog.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Earlier roots win. The error code makes a root that cannot be examined count as one without the
// file, instead of throwing.
std::optional<fs::path> search(const SearchRoots& roots, const fs::path& file) {
    std::error_code unreadable;
    for (const auto& root : roots)
        if (fs::is_regular_file(root / file, unreadable)) return root / file;
    return std::nullopt;
}

std::string readRequired(const SearchRoots& roots, const fs::path& file) {
    const auto found = search(roots, file);
    if (!found) throw engine::Error("cannot find the module {}", file.string());
    return engine::readFile(*found);
}

/// What the formation editor has saved replaces the shipped placements.
fs::path fileToLoad(const SearchRoots& roots, const std::string& module) {
    // The editor's file is sought in all roots first, so it wins even over a shipped module in an
    // earlier root.
    return module == "PVPLevelConfig" && search(roots, editorFile(module)) ? editorFile(module) : moduleFile(module);
}

void parseInto(DataTree& tree, const SearchRoots& roots, const std::string& module) {
    parseModule(module, readRequired(roots, fileToLoad(roots, module)), tree);
}

void fill(TableDataManager& tables, const TableInfo& info, DataTree& tree) {
    const DataMap* data = tree.registry().findMap(info.field);
    if (!data) throw engine::Error("{}: the module does not define {}", info.module, info.field);
    info.fill(tables, *data, info.module);
}

void loadSet(TableDataManager& tables, const SearchRoots& roots, ModuleSet set) {
    const auto& catalog = tableCatalog();
    const auto listFile = loadListFile(set);
    // The parts of the text map gather in one tree and are filled once after the loop, because
    // each `fill` replaces the whole table. Other modules get a tree of their own.
    DataTree textMap;
    for (const auto& module : parseLoadList(listFile.stem().string(), readRequired(roots, listFile))) {
        if (module.starts_with(TextMapModule)) {
            parseInto(textMap, roots, module);
        } else if (const auto info = std::ranges::find(catalog, module, &TableInfo::module); info != catalog.end()) {
            DataTree tree;
            parseInto(tree, roots, module);
            fill(tables, *info, tree);
        } else {
            // An update may list a table that only a newer client reads.
            engine::logInfo("the module {} holds no table of this client", module);
        }
    }
    if (set == ModuleSet::Tw) fill(tables, textMapInfo(), textMap);
}

/// Whether the roots would find the installed modules and no others.
bool findOnlyInstalled(const SearchRoots& roots) {
    std::error_code missing;
    const auto isInstall = [&](const fs::path& root) { return fs::equivalent(root, engine::installRoot(), missing); };
    const auto isBare = [&](const fs::path& root) { return !fs::exists(root / "src/main", missing); };
    // The first root with a `src/main` decides. An empty download folder before the install root
    // gives true; once that folder holds modules, the answer is false.
    const auto first = std::ranges::find_if_not(roots, isBare);
    return first != roots.end() && isInstall(*first);
}

// `tables` may be set while `loaded` is still false: `editableTables` puts the installed copy
// there on first use.
struct RunTables {
    std::optional<TableDataManager> tables;
    bool loaded = false;
};

} // namespace

void TableDataManager::load(const SearchRoots& roots) {
    loadSet(*this, roots, ModuleSet::Default);
    // A missing first skill is only logged; loading still succeeds.
    for (const auto& unit : _CharacterDataManager)
        if (!_SkillDataManager.contains(unit.skill1)) engine::logError("SkillDataManager {} nil", unit.skill1);
}

void TableDataManager::loadTw(const SearchRoots& roots) {
    loadSet(*this, roots, ModuleSet::Tw);
    // Set last, so that a failed load leaves the accessors on the default edition.
    _tw = true;
}

void TableDataManager::loadTextMap(const SearchRoots& roots) {
    DataTree tree;
    parseInto(tree, roots, textMapInfo().module);
    fill(*this, textMapInfo(), tree);
}

const TableDataManager& installedTables() {
    static const auto installed = [] {
        TableDataManager tables;
        tables.load({engine::installRoot()});
        return tables;
    }();
    return installed;
}

const TableDataManager& tables() {
    return editableTables();
}

TableDataManager& editableTables() {
    auto& run = engine::service<RunTables>();
    if (!run.tables) run.tables = installedTables();
    return *run.tables;
}

void loadTables(const SearchRoots& roots, bool withTw) {
    auto& run = engine::service<RunTables>();
    if (run.loaded) return;
    // Everything is loaded into a local first. If a module fails, the run keeps its old tables and
    // `loaded` stays false, so the call can be repeated.
    TableDataManager fresh;
    if (findOnlyInstalled(roots))
        fresh = installedTables();
    else
        fresh.load(roots);
    if (withTw) fresh.loadTw(roots);
    run.tables = fresh;
    run.loaded = true;
}

} // namespace velmora
