#pragma once

#include <string>

namespace velmora::platform {

/// What the voice-message SDK reports, in the order of its arguments.
class VoiceListener {
public:
    virtual ~VoiceListener() = default;

    virtual void recordingFinished(int milliseconds, const std::string& path, const std::string& tag) = 0;
    virtual void speechRecognised(const std::string& tag, const std::string& url, const std::string& result) = 0;
    virtual void playbackFinished(int result, const std::string& description, const std::string& tag) = 0;
    virtual void uploadFinished(int result, const std::string& message, const std::string& fileId,
                                const std::string& url, int percent) = 0;
    virtual void downloadFinished(int result, const std::string& message, const std::string& fileName,
                                  const std::string& fileId, int percent) = 0;
    virtual void networkState(int state) = 0;
    virtual void recordingVolume(const std::string& tag, int volume) = 0;
};

/// The voice-message SDK: it records, recognises, uploads and plays, and tells its listener how that went.
class VoiceSdk {
public:
    virtual ~VoiceSdk() = default;

    virtual void speechToText(const std::string& path, const std::string& tag, bool upload) = 0;
    virtual void upload(const std::string& path) = 0;
    virtual void stopPlayback() = 0;
    virtual void playFile(const std::string& path, const std::string& url, const std::string& tag) = 0;
    virtual void playUrl(const std::string& url) = 0;

    /// The one listener; null for none.
    void setListener(VoiceListener* listener) { _listener = listener; }
    VoiceListener* listener() const { return _listener; }

private:
    VoiceListener* _listener = nullptr;
};

} // namespace velmora::platform
