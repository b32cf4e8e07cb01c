#pragma once

#include "platform/Analytics.h"
#include "platform/desktop/Script.h"

namespace velmora::platform {

/// Records its calls and sends nothing.
class DesktopAnalytics final : public Analytics {
public:
    void reportError(std::string_view category, std::string_view text) override {
        script().record("analytics.reportError", {std::string(category), std::string(text)});
    }
};

} // namespace velmora::platform
