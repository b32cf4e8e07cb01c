/*
 * Gives a test a uniquely named scratch directory under the system's temporary path.
 */
#pragma once

#include "engine/base/Guard.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::test {

/// An empty folder that is deleted with this object.
class TempFolder {
public:
    TempFolder() {
        auto name = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        // mkdtemp replaces the X's in place, so name is the real path only afterwards.
        if (!mkdtemp(name.data())) throw engine::Error("cannot create {}", name);
        _path = name;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // This overload reports a failure in the code instead of throwing from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace velmora::test
