#pragma once

#include "engine/services/Audio.h"

#include <filesystem>

namespace velmora::engine {

/// What `Audio` needs of a sound card. A file that cannot be decoded throws `Error`; an unknown id is ignored.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void preload(const std::filesystem::path& file) = 0;
    virtual void playEffect(PlayId id, const std::filesystem::path& file, PlayOptions options) = 0;
    virtual void playMusic(PlayId id, const std::filesystem::path& file, PlayOptions options) = 0;
    virtual void setVolume(PlayId id, float volume) = 0;
    virtual void setPaused(PlayId id, bool paused) = 0;
    virtual void stop(PlayId id) = 0;
    /// A paused play counts as playing.
    virtual bool isPlaying(PlayId id) const = 0;
};

} // namespace velmora::engine
