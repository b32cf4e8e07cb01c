/*
 * Tests which sounds start, which are refused and which settings persist, by asking the audio
 * service what is playing. The fixture provides empty files under the expected names, because a
 * sound only has to be found, not heard. Time moves only when a test updates the scheduler, so
 * calls in a row happen at the same moment.
 */
#include "main/UI/Framework/Sound.h"

#include "engine/Files.h"
#include "engine/base/FileIo.h"
#include "engine/base/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Sound : public test::FreshRun {
protected:
    Sound() {
        std::filesystem::create_directories(home.path() / "audio");
        for (const auto* name :
             {sound::Click, sound::Close, sound::Gold, "voice_warrior", "voice_sage", "bgm_01", "bgm_03"})
            engine::writeFileAtomically(home.path() / fmt::format("audio/{}.mp3", name), "");
        // Replaces the search paths, so only the files made here can be found.
        engine::files().setSearchPaths({home.path()});
    }

    static std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& play : engine::audio().playing())
            names.push_back(std::filesystem::path(play.file).stem());
        return names;
    }

    const test::TempFolder home;
};

TEST_F(Sound, AnEffectBlocksOnlyItselfAndOnlyForAMoment) {
    constexpr auto Silent = engine::PlayId::Invalid;
    EXPECT_NE(PlaySound1(sound::Click), Silent);
    engine::scheduler().update(0.15);
    EXPECT_EQ(PlaySound1(sound::Click), Silent);
    EXPECT_NE(PlaySound1(sound::Close), Silent);
    // The click is free again 0.25 seconds after it played. The refused try at 0.15 did not
    // restart the wait, or it would still be blocked.
    engine::scheduler().update(0.1);
    EXPECT_NE(PlaySound1(sound::Click), Silent);
    // Switches effects off altogether, so even one that has not played yet stays silent.
    StopSound();
    EXPECT_EQ(PlaySound1(sound::Gold), Silent);
}

TEST_F(Sound, AVoiceCutsTheLastOneShortAndDoesNotRepeatAtOnce) {
    for (const auto* voice : {"voice_warrior", "voice_sage", "voice_warrior"})
        PlayDialog(voice);
    // The second voice cut the first, and the third call was refused because that voice had only
    // just played, so the second goes on.
    EXPECT_THAT(playing(), ElementsAre("voice_sage"));
}

TEST_F(Sound, ATrackThatWasStoppedStaysSilentUntilItIsForgotten) {
    PlayMusic1("bgm_01");
    StopMusic1();
    // The stop is remembered for this track, so asking for it again does nothing until
    // forgetMusic.
    PlayMusic1("bgm_01");
    EXPECT_THAT(playing(), IsEmpty());
    forgetMusic();
    PlayMusic1("bgm_01");
    EXPECT_THAT(playing(), ElementsAre("bgm_01"));
    // Unlike StopMusic1, this turns music off as a whole, and a different track stays silent too.
    StopMusic();
    PlayMusic1("bgm_03");
    EXPECT_THAT(playing(), IsEmpty());
}

TEST_F(Sound, SwitchesAndVolumesSurviveARestartEvenAtZero) {
    engine::store().open(home.path() / "settings");
    EXPECT_EQ(GetMusicVolume(), 1);
    SetMusicVolume(0);
    SetSoundVolume(40);
    SetCountryVoice(false);
    StopSound();

    // Stands in for a restart: the services lose their state, and only what the store kept on disk
    // comes back.
    engine::resetServices();
    engine::store().open(home.path() / "settings");
    // Zero is the telling case, since a stored zero taken for a missing value would return the
    // default of 1.
    EXPECT_EQ(GetMusicVolume(), 0);
    // Volumes are set in percent and read as a fraction, so 40 comes back as 0.4.
    EXPECT_FLOAT_EQ(GetSoundVolume(), 0.4f);
    EXPECT_TRUE(GetMusicFlag() && GetPlaySiliaoFlag());
    EXPECT_FALSE(GetSoundFlag() || GetPlayCountryFlag());
}

} // namespace
} // namespace velmora
