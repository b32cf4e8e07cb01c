#pragma once

// Music, effects and voice lines by the names of their files in "audio/", and the player's switches and volumes.

#include "engine/services/Audio.h"

namespace velmora {

namespace sound {
inline constexpr auto Click = "ui_click_01";
inline constexpr auto Close = "ui_close_01";
inline constexpr auto Open = "ui_open_01";
inline constexpr auto Success = "ui_chenggong_01";
inline constexpr auto Reward = "ui_reward_01";
inline constexpr auto LevelUp = "ui_levelup_01";
inline constexpr auto Gold = "ui_gold_01";
inline constexpr auto Recruit = "ui_zhaomu_01";
inline constexpr auto Refresh = "ui_refresh_01";
inline constexpr auto Item = "ui_daoju_01";
inline constexpr auto Formation = "ui_array_01";
} // namespace sound

/// The track that was asked for last goes on playing, so it carries over from screen to screen.
void PlayMusic1(std::string_view name, bool loop = true);
/// Makes the next `PlayMusic1` start its track, whichever it is.
void forgetMusic();
/// Stops music, effects and voices. Only another track starts after it.
void StopMusic1();
void PreloadMusic(std::string_view name);

/// Plays an effect, unless the same one has blocked it. `PlayId::Invalid` when nothing plays.
engine::PlayId PlaySound1(std::string_view name, bool loop = false, double blockSeconds = 0.2);
/// The same with a block of half a second.
void PlaySound(std::string_view name, bool loop = false);
/// Plays a voice line at full volume in place of the one before. A line does not start again within three seconds.
void PlayDialog(std::string_view voice, bool loop = false);

// Each of these is saved. Switching on starts nothing; switching sound off also stops the music.
void OpenMusic();
void StopMusic();
void OpenSound();
void StopSound();
void SetMusicVolume(int percent);
/// Effects that are playing keep their volume.
void SetSoundVolume(int percent);
/// Whether the voice messages of the country channel, and private ones, play by themselves.
void SetCountryVoice(bool on);
void SetSiliaoVoice(bool on);

bool GetMusicFlag();
bool GetSoundFlag();
bool GetPlayCountryFlag();
bool GetPlaySiliaoFlag();
/// From 0 to 1.
float GetMusicVolume();
float GetSoundVolume();

} // namespace velmora
