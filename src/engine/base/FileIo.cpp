/*
 * Reads and writes whole files as bytes, turning failures into an `Error`; writing goes through a
 * draft beside the target.
 */
#include "engine/base/FileIo.h"

#include "engine/base/Guard.h"

#include <fstream>

namespace velmora::engine {

std::string readFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // On error the size is the largest uintmax_t, which must not reach the allocation.
    std::string content(error ? 0 : size, '\0');
    if (error || !std::ifstream(path, std::ios::binary).read(content.data(), std::streamsize(size)))
        throw Error("cannot read {}", path.string());
    return content;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);

    // In the same folder, so that the rename stays within one file system.
    const auto draft = path.string() + ".new";
    std::ofstream file(draft, std::ios::binary);
    file.write(content.data(), std::streamsize(content.size()));
    file.close();
    // Checked after closing, because buffered bytes may fail to be written only then.
    if (file) std::filesystem::rename(draft, path, error);
    if (!file || error) {
        std::filesystem::remove(draft, error);
        throw Error("cannot write {}", path.string());
    }
}

} // namespace velmora::engine
