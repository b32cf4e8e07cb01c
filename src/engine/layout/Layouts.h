#pragma once

#include "engine/layout/Layout.h"

namespace velmora::engine {

/// Builds node trees from layout files (docs/LAYOUTS.md). Each file is read once; later trees are copies.
class Layouts {
public:
    Layouts();
    ~Layouts();

    /// `file` is a name under the search paths, such as "csb/ui/UILogin.csb". Throws naming the file and the line.
    Owned<Layout> load(std::string_view file);
    /// Reads a file ahead of its first use.
    void preload(std::string_view file);
    /// Builds from text, which `file` only names in errors.
    Owned<Layout> build(std::string_view file, std::string_view xml);

    /// Drops all that was read, to free memory or after the files have changed.
    void forget();

private:
    struct Cache;
    std::unique_ptr<Cache> _cache;
};

inline Layouts& layouts() {
    return service<Layouts>();
}

} // namespace velmora::engine
