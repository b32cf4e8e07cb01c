#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Scheduler.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {

class AudioDevice;

/// Names one play of one file. An id is never used twice, and one whose play is over is ignored everywhere.
enum class PlayId { Invalid };

struct PlayOptions {
    bool loop = false;
    float volume = 1; ///< 0 to 1
};

/// Music and sound effects, from files on the search paths.
///
/// Without a device everything behaves the same, in silence: a missing file is still reported to the guard, and a
/// play that does not loop finishes on the next frame.
class Audio {
public:
    struct Play {
        std::string file;
        PlayOptions options;
        bool paused = false;
    };

    Audio();
    ~Audio();

    /// Plays through `device` from now on. A null device is silence.
    void setDevice(std::unique_ptr<AudioDevice> device);

    /// Plays an effect, which stays decoded for the next time. `PlayId::Invalid` when the file cannot be played.
    PlayId play(std::string_view file, PlayOptions options = {});
    /// Streams a long file. There is one music track: this stops the previous one.
    PlayId playMusic(std::string_view file, PlayOptions options = {});
    /// Decodes an effect ahead of its first play.
    void preload(std::string_view file);

    void setVolume(PlayId id, float volume);
    /// `callback` runs when the play reaches its end, and not when it is stopped.
    void setFinishCallback(PlayId id, Lifetime owner, Callback callback);
    void stop(PlayId id);
    void stopAll();
    /// Pauses what is playing now; later plays are heard.
    void pauseAll() { setAllPaused(true); }
    void resumeAll() { setAllPaused(false); }

    bool isPlaying(PlayId id) const { return _plays.contains(id); }
    /// What has started and not ended, oldest first.
    std::vector<Play> playing() const;

private:
    struct ActivePlay : Play {
        Callback onFinish;
    };

    using DevicePlay = void (AudioDevice::*)(PlayId, const std::filesystem::path&, PlayOptions);

    PlayId start(std::string_view file, PlayOptions options, DevicePlay devicePlay);
    void setAllPaused(bool paused);
    void collectFinished();

    std::unique_ptr<AudioDevice> _device;
    std::map<PlayId, ActivePlay> _plays;
    PlayId _music = PlayId::Invalid;
    int _lastId = 0;
    Scope _scope;
};

inline Audio& audio() {
    return service<Audio>();
}

} // namespace velmora::engine
