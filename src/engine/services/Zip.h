#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace velmora::engine {

struct ZipLimits {
    uint64_t entries = 100'000;
    uint64_t unpackedBytes = uint64_t(2) << 30;
};

/// Looks at the whole content of an archive, unpacked aside, and throws `Error` to refuse it.
using ZipCheck = std::function<void(const std::filesystem::path& content)>;

/// Unpacks an archive into `folder`, keeping its paths and replacing files that are there.
///
/// Throws `Error` naming the archive when it is damaged, exceeds the limits, holds a link, has an entry that would
/// land outside the folder or cannot take its place there, or is refused by `check`. Such an archive changes no file.
void unpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder, ZipLimits limits = {},
               const ZipCheck& check = {});

} // namespace velmora::engine
