#pragma once

#include "engine/base/Service.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

/// Finds the game's files by their relative names, such as "csb/ui/UILogin.csb".
class Files {
public:
    /// Starts with the baked and the hand-written `res/`.
    Files();

    const std::vector<std::filesystem::path>& searchPaths() const { return _searchPaths; }
    /// The first folder that holds a name wins.
    void setSearchPaths(std::vector<std::filesystem::path> folders) { _searchPaths = std::move(folders); }
    void prependSearchPath(std::filesystem::path folder);

    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    /// These two throw when no search path holds the name.
    std::filesystem::path locate(std::string_view name) const;
    std::string read(std::string_view name) const;

private:
    std::vector<std::filesystem::path> _searchPaths;
};

inline Files& files() {
    return service<Files>();
}

} // namespace velmora::engine
