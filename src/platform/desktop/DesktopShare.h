#pragma once

#include "platform/ShareBridge.h"

#include <vector>

namespace velmora::platform {

/// A desktop has no social network: each call is only written down.
class DesktopShare : public ShareBridge {
public:
    void shareLink(const std::string& url, const std::string& title) override {
        calls.push_back("shareLink " + url + " " + title);
    }
    void invite(const std::string& url, const std::string& image) override {
        calls.push_back("invite " + url + " " + image);
    }

    std::vector<std::string> calls;
};

} // namespace velmora::platform
