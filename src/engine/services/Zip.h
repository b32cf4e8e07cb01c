#pragma once

#include <cstdint>
#include <filesystem>

namespace velmora::engine {

struct ZipLimits {
    uint64_t entries = 100'000;
    uint64_t unpackedBytes = uint64_t(2) << 30;
};

/// Unpacks an archive into `folder`, keeping its paths and replacing files that are there.
///
/// Throws `Error` naming the archive when it is damaged, exceeds the limits, holds a link or has an entry that would
/// land outside the folder. Such an archive changes no file.
void unpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder, ZipLimits limits = {});

} // namespace velmora::engine
