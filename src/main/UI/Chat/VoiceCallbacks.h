#pragma once

#include "platform/VoiceSdk.h"

namespace velmora {

/// What the voice SDK reports, handled whether or not the chat window exists.
class VoiceCallbacks : public platform::VoiceListener {
public:
    void recordingFinished(int milliseconds, const std::string& path, const std::string& tag) override;
    void speechRecognised(const std::string& tag, const std::string& url, const std::string& result) override;
    void playbackFinished(int result, const std::string& description, const std::string& tag) override;
    void uploadFinished(int result, const std::string& message, const std::string& fileId, const std::string& url,
                        int percent) override;
    void downloadFinished(int result, const std::string& message, const std::string& fileName,
                          const std::string& fileId, int percent) override;
    void networkState(int state) override;
    void recordingVolume(const std::string& tag, int volume) override;
};

/// Makes the callbacks the SDK's listener, for the whole run.
void installVoiceCallbacks();

} // namespace velmora
