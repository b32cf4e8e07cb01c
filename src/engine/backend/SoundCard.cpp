/*
 * Plays effects on the mixer's channels and one music track beside them through SDL_mixer. Effect
 * files are loaded once and kept, while a channel table and the track's id lead from a play id
 * back to what sounds under it. An id found in neither place is ignored by the controls and counts
 * as not playing.
 */
#include "engine/backend/SoundCard.h"

#include "engine/base/Guard.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>

namespace velmora::engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int Stereo = 2;
constexpr int BufferSamples = 1024;
constexpr int EffectChannels = 32;
constexpr int Forever = -1;

// Scales to the mixer's range of 0 to 128 and cuts off the fraction: 0.5 gives 64.
int mixerVolume(float volume) {
    return int(volume * MIX_MAX_VOLUME);
}

class MixerDevice final : public AudioDevice {
public:
    MixerDevice() { Mix_AllocateChannels(EffectChannels); }

    ~MixerDevice() override {
        // The track and the effects are freed while the mixer is still open. Left to the members'
        // own destructors, they would be freed after it had closed.
        _track.reset();
        _effects.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::filesystem::path& file) override { effect(file); }

    void playEffect(PlayId id, const std::filesystem::path& file, PlayOptions options) override {
        auto* chunk = effect(file);
        // With every channel busy one more effect would not be missed: it is dropped and counts as finished.
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) return;
        // This overwrites the id of the channel's earlier play, which is then no longer found and
        // so counts as finished.
        _channels.at(channel) = id;
        Mix_Volume(channel, mixerVolume(options.volume));
        // The mixer counts repeats after the first pass here, so 0 plays once. For music it counts
        // the passes, so there 1 plays once.
        Mix_PlayChannel(channel, chunk, options.loop ? Forever : 0);
    }

    void playMusic(PlayId id, const std::filesystem::path& file, PlayOptions options) override {
        // The new track loads before the old one is freed, and freeing stops the old one. A failed
        // load therefore ends the old music too.
        _track.reset(Mix_LoadMUS(file.c_str()));
        if (!_track) throw Error("cannot play {}: {}", file.string(), Mix_GetError());
        _trackId = id;
        Mix_VolumeMusic(mixerVolume(options.volume));
        Mix_PlayMusic(_track.get(), options.loop ? Forever : 1);
        Mix_ResumeMusic(); // the previous track may have been paused
    }

    void setVolume(PlayId id, float volume) override {
        if (id == _trackId) Mix_VolumeMusic(mixerVolume(volume));
        if (const auto channel = channelOf(id)) Mix_Volume(*channel, mixerVolume(volume));
    }

    void setPaused(PlayId id, bool paused) override {
        if (id == _trackId) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        if (const auto channel = channelOf(id)) paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    }

    void stop(PlayId id) override {
        if (id == _trackId) Mix_HaltMusic();
        if (const auto channel = channelOf(id)) Mix_HaltChannel(*channel);
    }

    bool isPlaying(PlayId id) const override {
        // Paused music still counts as playing, and so does a paused channel below.
        if (id == _trackId) return Mix_PlayingMusic();
        const auto channel = channelOf(id);
        return channel && Mix_Playing(*channel);
    }

private:
    using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

    // Loads a file on its first use and keeps it until the device goes, so a channel's chunk stays
    // valid. A failed load stores nothing, and the next call tries again.
    Mix_Chunk* effect(const std::filesystem::path& file) {
        if (const auto found = _effects.find(file); found != _effects.end()) return found->second.get();
        Chunk chunk(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
        if (!chunk) throw Error("cannot play {}: {}", file.string(), Mix_GetError());
        return _effects.emplace(file, std::move(chunk)).first->second.get();
    }

    std::optional<int> channelOf(PlayId id) const {
        const auto found = std::ranges::find(_channels, id);
        if (found == _channels.end()) return std::nullopt;
        return int(found - _channels.begin());
    }

    std::map<std::filesystem::path, Chunk> _effects;
    /// The play that each channel had last.
    std::array<PlayId, EffectChannels> _channels{};
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> _track{nullptr, Mix_FreeMusic};
    PlayId _trackId = PlayId::Invalid;
};

} // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (hasDriver && Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Stereo, BufferSamples) == 0)
        return std::make_unique<MixerDevice>();

    logInfo("playing without sound: {}", SDL_GetError());
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

} // namespace velmora::engine
