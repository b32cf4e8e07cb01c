/*
 * Builds the paths of table modules, writes the list of modules to load from the files in a
 * folder, and reads such a list back. Writer and parser share the constants for a line's start and
 * end, so the format can only change for both together. The order of the lines matters, because a
 * later sheet can win over an earlier one.
 */
#include "main/Config/modules/ModuleFiles.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace velmora {
namespace {

constexpr std::string_view Extension = ".table";
constexpr std::string_view LoadLineStart = "load \"main.Config.";
// The parser looks for exactly this ending, so a list saved with bare line feeds is rejected.
constexpr std::string_view LoadLineEnd = "\"\r\n";

bool lessIgnoringCase(const std::string& left, const std::string& right) {
    // The parameter is unsigned because `std::tolower` is undefined for negative values, which a
    // plain `char` can hold.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::lexicographical_compare(left, right, {}, lower, lower);
}

/// The edition's modules go by character codes, but the secretary's two sheets of the text map come after the world
/// map's last one, so that they win over every other sheet.
void orderEditionModules(std::vector<std::string>& names) {
    std::ranges::sort(names);
    const auto isSecretary = [](const std::string& name) {
        return name.starts_with(fmt::format("{}secretary", std::string_view(TextMapModule).substr(3)));
    };
    std::vector<std::string> secretary;
    std::ranges::copy_if(names, std::back_inserter(secretary), isSecretary);
    std::erase_if(names, isSecretary);
    // Searching backwards finds the last world map, and `base()` of that reverse iterator points
    // just behind it, where the insertion belongs. Without a world map the secretary's sheets go
    // to the end. The search must follow the erasing, which invalidates iterators.
    const auto lastWorldMap = std::ranges::find_if(names.rbegin(), names.rend(), [](const std::string& name) {
        return name.starts_with(fmt::format("{}worldmap", std::string_view(TextMapModule).substr(3)));
    });
    names.insert(lastWorldMap == names.rend() ? names.end() : lastWorldMap.base(), secretary.begin(), secretary.end());
}

/// Nothing else may reach the file system: a load list can come from a download.
bool isModuleName(std::string_view name) {
    // Leaves no room for dots or slashes, so a name cannot climb out of its folder.
    return !name.empty() &&
           std::ranges::all_of(name, [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
}

// The list lies in the folder that it describes and has the same extension, so it would otherwise
// list itself.
bool isLoadList(std::string_view name) {
    return name == loadListFile(ModuleSet::Default).stem().string() ||
           name == loadListFile(ModuleSet::Tw).stem().string();
}

} // namespace

std::filesystem::path moduleFile(std::string_view module) {
    return fmt::format("src/main/Config/{}{}", module, Extension);
}

std::filesystem::path editorFile(std::string_view name) {
    return fmt::format("src/main/DataPool/{}{}", name, Extension);
}

std::filesystem::path loadListFile(ModuleSet set) {
    return moduleFile(set == ModuleSet::Tw ? "tw/ConfigManagerTw" : "ConfigManager");
}

void requireFiles(const std::filesystem::path& root, ModuleSet set) {
    const auto listFile = root / loadListFile(set);
    std::vector<std::string> names;
    std::error_code noFolderYet;
    // With the error code, a folder that does not exist yields no entries instead of an exception,
    // and the list comes out empty.
    for (const auto& entry : std::filesystem::directory_iterator(listFile.parent_path(), noFolderYet)) {
        auto name = entry.path().stem().string();
        if (entry.path().extension() == Extension && !isLoadList(name)) names.push_back(std::move(name));
    }
    if (set == ModuleSet::Tw)
        orderEditionModules(names);
    else
        std::ranges::sort(names, lessIgnoringCase);

    std::string list;
    for (const auto& name : names)
        list += fmt::format("{}{}{}{}", LoadLineStart, set == ModuleSet::Tw ? "tw." : "", name, LoadLineEnd);
    engine::writeFileAtomically(listFile, list);
}

std::vector<std::string> parseLoadList(std::string_view name, std::string_view text) {
    std::vector<std::string> modules;
    while (!text.empty()) {
        // Starting behind the prefix guarantees that an ending found here leaves room for the
        // `substr` below.
        const size_t end = text.find(LoadLineEnd, LoadLineStart.size());
        std::string_view module;
        if (text.starts_with(LoadLineStart) && end != text.npos)
            module = text.substr(0, end).substr(LoadLineStart.size());
        const bool tw = module.starts_with("tw.");
        if (tw) module.remove_prefix(3);
        // A wrong start, a missing ending and a bad name all end up here, since `module` stays
        // empty in the first two cases. Each line gives one module, so the count so far plus 1 is
        // the line number.
        if (!isModuleName(module)) throw engine::Error("{}:{}: expected a load line", name, modules.size() + 1);
        modules.push_back(fmt::format("{}{}", tw ? "tw/" : "", module));
        text.remove_prefix(end + LoadLineEnd.size());
    }
    return modules;
}

} // namespace velmora
