/*
 * Unpacks an archive in stages, so that a refusal comes before any file in the folder is replaced.
 * The listing is checked first, against the limits and against what already stands in the folder.
 * Then the entries are written to a staging folder inside the target, the caller's check sees the
 * result, and the files are renamed into place. The destructor of `Staging` clears up after
 * success and after an exception alike.
 */
#include "engine/services/Zip.h"

#include "engine/base/Guard.h"

#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t ChunkBytes = 64 << 10;
constexpr auto StagingName = ".unpacking";

struct Entry {
    zip_uint64_t index = 0;
    fs::path name;
    uint64_t size = 0;

    // Folder entries end in a slash: "a/b/" has no file name, "a/b" has one.
    bool isFolder() const { return !name.has_filename(); }
};

/// Where files wait until the whole archive has proved readable.
class Staging {
public:
    explicit Staging(const fs::path& folder) : _folder(folder / StagingName) {
        // An interrupted run may have left files here, which would look like duplicates or reach
        // the check.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging() {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    const fs::path& path() const { return _folder; }

private:
    fs::path _folder;
};

bool isLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(zip, index, 0, &system, &attributes);
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal
    // 120777, which is a link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool staysInside(const fs::path& folder, const fs::path& name) {
    if (name.empty() || name.is_absolute() || name.native().find('\\') != std::string::npos) return false;
    auto place = folder;
    for (const auto& part : name) {
        place /= part;
        // Each step of the path is tested on disk, as a link already in the folder would lead the
        // write elsewhere. Any ".." is refused, even in "a/../b", which would end up inside.
        if (part == ".." || part == StagingName || fs::is_symlink(place)) return false;
    }
    return true;
}

/// Whether a file stands where the entry needs a folder, or a folder where it is a file.
bool isObstructed(const fs::path& folder, const fs::path& name) {
    auto place = folder;
    for (const auto& part : name) {
        // Tested before the next part is added, so for "a/b.txt" this covers the folder and "a"
        // but not the file itself, which may be replaced.
        if (fs::is_regular_file(place)) return true;
        place /= part;
    }
    return name.has_filename() && fs::is_directory(place);
}

std::vector<Entry> checkedEntries(zip_t* zip, const fs::path& folder, ZipLimits limits) {
    const auto count = zip_uint64_t(zip_get_num_entries(zip, 0));
    if (count > limits.entries) throw Error("it has too many entries");

    std::vector<Entry> entries;
    for (zip_uint64_t index = 0; index < count; ++index) {
        zip_stat_t info;
        if (zip_stat_index(zip, index, 0, &info) != 0) throw Error("{}", zip_strerror(zip));
        if (isLink(zip, index)) throw Error("{} is a link", info.name);
        if (!staysInside(folder, info.name)) throw Error("{} would leave the folder", info.name);
        if (isObstructed(folder, info.name)) throw Error("something is in the way of {}", info.name);
        if (info.size > limits.unpackedBytes) throw Error("it is too large");
        // The limit is a local copy that counts down, so no sum can overflow: with 10 bytes
        // allowed, a file of 6 leaves 4, and one of 5 is then refused.
        limits.unpackedBytes -= info.size;
        entries.push_back({index, info.name, info.size});
    }
    return entries;
}

void extract(zip_t* zip, const Entry& entry, const fs::path& target) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(zip, entry.index, 0), zip_fclose);
    if (!source) throw Error("{}: {}", entry.name.string(), zip_strerror(zip));

    std::ofstream file(target, std::ios::binary);
    std::vector<char> chunk(ChunkBytes);
    uint64_t written = 0;
    while (const auto count = zip_fread(source.get(), chunk.data(), chunk.size())) {
        // The limits were checked against the size that the archive claims, so hold it to that.
        if (count < 0 || (written += count) > entry.size) throw Error("{} is damaged", entry.name.string());
        file.write(chunk.data(), count);
    }
    // Closing flushes the rest, and a stream keeps its error state, so one test covers opening,
    // writing and closing.
    file.close();
    if (!file) throw Error("cannot write {}", entry.name.string());
}

void unpack(const fs::path& archive, const fs::path& folder, ZipLimits limits, const ZipCheck& check) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(archive.c_str(), ZIP_RDONLY, nullptr),
                                                             zip_discard);
    if (!zip) throw Error("it is not a readable archive");

    const auto entries = checkedEntries(zip.get(), folder, limits);
    const Staging staging(folder);
    for (const auto& entry : entries) {
        const auto staged = staging.path() / entry.name;
        // The parent of "a/b/" is "a/b", so this creates the folder entries themselves as well.
        fs::create_directories(staged.parent_path());
        if (entry.isFolder()) continue;
        if (fs::exists(staged)) throw Error("{} is there twice", entry.name.string());
        extract(zip.get(), entry, staged);
    }
    if (check) check(staging.path());

    for (const auto& entry : entries) {
        const auto target = folder / entry.name;
        fs::create_directories(target.parent_path());
        if (!entry.isFolder()) fs::rename(staging.path() / entry.name, target);
    }
}

} // namespace

void unpackZip(const fs::path& archive, const fs::path& folder, ZipLimits limits, const ZipCheck& check) {
    // File system errors derive from `std::runtime_error`, so they too leave as `Error` with the
    // archive's name.
    try {
        unpack(archive, folder, limits, check);
    } catch (const std::runtime_error& error) {
        throw Error("cannot unpack {}: {}", archive.string(), error.what());
    }
}

} // namespace velmora::engine
