/*
 * Plays music, effects and voice lines as far as the saved switches and repeat blocks allow. The
 * switches and volumes live in the local settings and are read again on each call, while the
 * current track, the last voice and the blocks are kept in one shared service. A request passes
 * its switch first, then its block or the comparison with the current track, and only then reaches
 * the audio service.
 */
#include "main/UI/Framework/Sound.h"

#include "engine/base/Scheduler.h"
#include "main/UI/Framework/Settings.h"

#include <algorithm>

#include <fmt/format.h>

namespace velmora {

using namespace engine;

namespace {

/// A switch that is on until `saved` says that `value` counts.
struct Switch {
    Setting<bool> saved;
    Setting<int> value;
    // The number stored for off, which differs between switches; on is stored as 1.
    int off;

    // A stored `value` is ignored until `saved` is true: with `off` at 2, a stored 2 still reads
    // as on before the first `set`.
    bool isOn() const { return !GetDate(saved) || GetDate(value) != off; }
    void set(bool on) const {
        SaveDate(value, on ? 1 : off);
        SaveDate(saved, true);
    }
};

constexpr Switch Music{{"isSaveMusic"}, {"g_Music"}, 2};
constexpr Switch Effects{{"isSaveSound"}, {"g_Sound"}, 2};
constexpr Switch CountryVoice{{"isSaveAutoCV"}, {"g_autoCountryVoice"}, 0};
constexpr Switch PrivateVoice{{"isSaveAutoSV"}, {"g_autoSiliaoVoice"}, 0};
constexpr Setting<float> MusicVolume{"g_MusicVolume"}, SoundVolume{"g_SoundVolume"};

/// Keeps a name from sounding again for a while.
class RepeatBlock {
public:
    bool admits(std::string_view name, double blockSeconds) {
        // A new name starts at 0 and so is free. Admitted at 10 with a block of 0.5, it is refused
        // at 10.4, and that refusal does not push 10.5 further back.
        double& freeAt = _freeAt[std::string(name)];
        if (scheduler().time() < freeAt) return false;
        freeAt = scheduler().time() + blockSeconds;
        return true;
    }

private:
    std::map<std::string, double> _freeAt;
};

struct Playing {
    std::string g_MusicName;
    PlayId music = PlayId::Invalid;
    PlayId voice = PlayId::Invalid;
    RepeatBlock effects;
    RepeatBlock voices;
};

Playing& playing() {
    return service<Playing>();
}

std::string fileOf(std::string_view name) {
    return fmt::format("audio/{}.mp3", name);
}

float shareOf(int percent) {
    // Clamping keeps the share within 0 and 1: 150 gives 1, -5 gives 0 and 50 gives 0.5.
    return float(std::clamp(percent, 0, 100)) / 100;
}

} // namespace

void PlayMusic1(std::string_view name, bool loop) {
    // While music is off the name is not recorded, so the same request succeeds once it is on
    // again.
    if (!GetMusicFlag() || name == playing().g_MusicName) return;
    playing().music = audio().playMusic(fileOf(name), {loop, GetMusicVolume()});
    playing().g_MusicName = name;
}

void forgetMusic() {
    playing().g_MusicName.clear();
}

void StopMusic1() {
    // The track's name stays recorded, which is why asking for it again does nothing until
    // `forgetMusic`.
    audio().stopAll();
}

void PreloadMusic(std::string_view name) {
    audio().preload(fileOf(name));
}

PlayId PlaySound1(std::string_view name, bool loop, double blockSeconds) {
    // The switch is tested first, so a muted call does not start a block.
    if (!GetSoundFlag() || !playing().effects.admits(name, blockSeconds)) return PlayId::Invalid;
    return audio().play(fileOf(name), {loop, GetSoundVolume()});
}

void PlaySound(std::string_view name, bool loop) {
    constexpr double BlockSeconds = 0.5;
    PlaySound1(name, loop, BlockSeconds);
}

void PlayDialog(std::string_view voice, bool loop) {
    constexpr double BlockSeconds = 3;
    // Voices obey the effects switch but have their own blocks. A refused line returns before the
    // stop below, so the current voice goes on.
    if (!GetSoundFlag() || !playing().voices.admits(voice, BlockSeconds)) return;
    audio().stop(playing().voice);
    playing().voice = audio().play(fileOf(voice), {.loop = loop});
}

void OpenMusic() {
    Music.set(true);
}

void StopMusic() {
    audio().stop(playing().music);
    // Without this, the same track could not be started after music is switched on again.
    forgetMusic();
    Music.set(false);
}

void OpenSound() {
    Effects.set(true);
}

void StopSound() {
    audio().stopAll();
    Effects.set(false);
}

void SetMusicVolume(int percent) {
    SaveDate(MusicVolume, shareOf(percent));
    audio().setVolume(playing().music, shareOf(percent));
}

void SetSoundVolume(int percent) {
    SaveDate(SoundVolume, shareOf(percent));
}

void SetCountryVoice(bool on) {
    CountryVoice.set(on);
}

void SetSiliaoVoice(bool on) {
    PrivateVoice.set(on);
}

bool GetMusicFlag() {
    return Music.isOn();
}

bool GetSoundFlag() {
    return Effects.isOn();
}

bool GetPlayCountryFlag() {
    return CountryVoice.isOn();
}

bool GetPlaySiliaoFlag() {
    return PrivateVoice.isOn();
}

float GetMusicVolume() {
    return GetDate(MusicVolume, 1);
}

float GetSoundVolume() {
    return GetDate(SoundVolume, 1);
}

} // namespace velmora
