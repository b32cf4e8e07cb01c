#pragma once

#include "platform/VoiceSdk.h"

#include <vector>

namespace velmora::platform {

/// A desktop has no voice service: each call is only written down, and the callbacks come when a test fires them
/// through `listener()`.
class DesktopVoice : public VoiceSdk {
public:
    void speechToText(const std::string& path, const std::string& tag, bool upload) override {
        calls.push_back("speechToText " + path + " " + tag + (upload ? " upload" : ""));
    }
    void upload(const std::string& path) override { calls.push_back("upload " + path); }
    void stopPlayback() override { calls.push_back("stopPlayback"); }
    void playFile(const std::string& path, const std::string& url, const std::string& tag) override {
        calls.push_back("playFile " + path + " " + url + " " + tag);
    }
    void playUrl(const std::string& url) override { calls.push_back("playUrl " + url); }

    std::vector<std::string> calls;
};

} // namespace velmora::platform
