/*
 * Receives the voice SDK's events and passes them to the chat window or the log. A finished
 * recording is checked, then given to speech recognition and upload; the upload's address is
 * stored in the chat state, and the end of a play resumes the music and restores the row. The
 * remaining events are just logged.
 */
#include "main/UI/Chat/VoiceCallbacks.h"

#include "engine/base/Log.h"
#include "main/UI/Chat/UITalk.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Background.h"
#include "platform/Host.h"

#include <charconv>
#include <filesystem>

namespace velmora {

void VoiceCallbacks::recordingFinished(int milliseconds, const std::string& path, const std::string& tag) {
    constexpr int Shortest = 500;
    // Passing an error_code picks the filesystem overloads that report failure through it instead
    // of throwing, so a file that cannot be removed does no harm here.
    std::error_code ignored;
    // 499 ms is too short and its file is deleted; 500 ms goes on.
    if (milliseconds < Shortest) {
        CreateTipAction("录音时间太短");
        std::filesystem::remove(path, ignored);
        return;
    }
    const std::string full = std::filesystem::absolute(path, ignored).string();
    // Without a file there is nothing to recognise or upload, so it ends without a tip.
    if (!std::filesystem::exists(full, ignored)) return;
    if (UITalk::getVoiceIsCancel()) {
        std::filesystem::remove(full, ignored);
        CreateTipAction("语音取消发送");
        return;
    }
    auto& voice = *platform::host().voice;
    voice.speechToText(full, tag, true);
    voice.upload(full);
    UITalk::sendVoiceMessage({milliseconds, full, tag});
}

void VoiceCallbacks::speechRecognised(const std::string& tag, const std::string& url, const std::string& result) {
    engine::logInfo("voice {} at {} reads: {}", tag, url, result);
}

void VoiceCallbacks::playbackFinished(int result, const std::string& description, const std::string& tag) {
    engine::logInfo("voice {} played: {} {}", tag, result, description);
    // Done whatever the result and whether or not the window exists, since starting a play paused
    // the music.
    ResumeMusic();
    // from_chars leaves the value alone when the tag does not begin with a number, so -1 remains
    // and setVoicePlayFinish touches no row. The tag "12" gives row 12.
    int row = -1;
    std::from_chars(tag.data(), tag.data() + tag.size(), row);
    if (const auto window = GetUIInstance(UIType_TalkUI)) window->setVoicePlayFinish(row);
}

void VoiceCallbacks::uploadFinished(int result, const std::string& message, const std::string& fileId,
                                    const std::string& url, int percent) {
    engine::logInfo("voice {} uploaded: {} {} {}%", fileId, result, message, percent);
    // An empty address becomes no value, so it does not overwrite the last good one.
    UITalk::setVoiceURL(url.empty() ? std::nullopt : std::optional(url));
}

void VoiceCallbacks::downloadFinished(int result, const std::string& message, const std::string& fileName,
                                      const std::string& fileId, int percent) {
    engine::logInfo("voice {} ({}) downloaded: {} {} {}%", fileId, fileName, result, message, percent);
}

void VoiceCallbacks::networkState(int state) {
    engine::logInfo("voice network: {}", state);
}

void VoiceCallbacks::recordingVolume(const std::string& tag, int volume) {
    engine::logInfo("voice {} volume {}", tag, volume);
}

void installVoiceCallbacks() {
    platform::host().voice->setListener(&engine::service<VoiceCallbacks>());
}

} // namespace velmora
