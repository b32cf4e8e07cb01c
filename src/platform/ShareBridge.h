#pragma once

#include <string>

namespace velmora::platform {

/// The social network's share and invite dialogs. Their answers are not used.
class ShareBridge {
public:
    virtual ~ShareBridge() = default;

    virtual void shareLink(const std::string& url, const std::string& title) = 0;
    virtual void invite(const std::string& url, const std::string& image) = 0;
};

} // namespace velmora::platform
