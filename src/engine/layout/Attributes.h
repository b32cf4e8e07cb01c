#pragma once

#include "engine/base/Geometry.h"
#include "engine/files/XmlElement.h"

namespace velmora::engine {

/// The attributes of one element together with those of its styles. Reading one ticks it off, so that what nobody read
/// can be reported as a mistake.
class Attributes {
public:
    /// A later value replaces an earlier one. An attribute that comes from a style need not be read.
    void set(std::string_view name, std::string value, bool fromStyle);

    std::optional<std::string_view> take(std::string_view name);
    std::string_view text(std::string_view name, std::string_view otherwise = {}) {
        return take(name).value_or(otherwise);
    }
    std::string_view require(std::string_view name);
    float number(std::string_view name, float otherwise);
    bool flag(std::string_view name, bool otherwise);
    /// Shares are of `whole`.
    std::optional<Size> size(std::string_view name, Size whole);

    /// Throws naming the first attribute that was not read.
    void checkAllRead() const;

private:
    struct Entry {
        std::string name;
        std::string value;
        bool read;
    };
    std::vector<Entry> _entries;
};

} // namespace velmora::engine
