#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

/// The two sets of modules, each with a folder and a load list of its own.
enum class ModuleSet { Default, Tw };

/// The head of the text map. Its further parts have names that begin with this one.
inline constexpr std::string_view TextMapModule = "tw/TWDataManager";

/// The file of a module ("LevelDataManager", "tw/TWDataManager"), relative to a search root.
std::filesystem::path moduleFile(std::string_view module);

/// The file that a developer editor saves under this name, relative to a search root.
std::filesystem::path editorFile(std::string_view name);

std::filesystem::path loadListFile(ModuleSet set);

/// Writes the load list that names the modules now in the set's folder: the default set in the order of their names
/// whatever the case, the edition's by character codes with the secretary's sheets after the world map's.
void requireFiles(const std::filesystem::path& root, ModuleSet set);

/// The modules that a load list names. Throws `engine::Error` with `name` at a line of another form.
std::vector<std::string> parseLoadList(std::string_view name, std::string_view text);

} // namespace velmora
