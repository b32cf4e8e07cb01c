#pragma once

#include <string_view>

namespace velmora::platform {

/// The analytics SDK that collects failures from the field.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void reportError(std::string_view category, std::string_view text) = 0;
};

} // namespace velmora::platform
