/*
 * Plays a short generated sound and checks which plays report that they finished, once without a
 * sound device and once through the mixer. Tests register a play with counted, let time pass with
 * playOut and compare the order of the ids collected in finished.
 */
#include "engine/services/Audio.h"

#include "engine/backend/SoundCard.h"
#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

#include <thread>

namespace velmora::engine {
namespace {

using namespace std::string_literals;

/// The same rules hold in silence and on the mixer, which plays into its dummy driver here.
struct AudioTest : test::FreshRun, testing::WithParamInterface<bool> {
    AudioTest() {
        // A tenth of a second of 8-bit mono at 8000 Hz.
        const auto header = "RIFF\x44\3\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x20\3\0\0"s;
        writeFileAtomically(folder.path() / "beep.wav", header + std::string(800, '\x80'));
        files().prependSearchPath(folder.path());
        if (!GetParam()) return;
        // Must come before the card is opened, since SDL chooses its driver then.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto device = openSoundCard();
        EXPECT_TRUE(device);
        audio().setDevice(std::move(device));
    }

    PlayId counted(PlayId id) {
        audio().setFinishCallback(id, Lifetime::forever(), [this, id] { finished.push_back(id); });
        return id;
    }

    static void playOut(PlayId id) {
        for (int frame = 0; audio().isPlaying(id); ++frame) {
            ASSERT_LT(frame, 5000);
            // Moves scheduler time and real time together, as the mixer plays in real time even
            // with the dummy driver. A failed limit leaves only this helper, not the test.
            scheduler().update(0.03);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    test::TempFolder folder;
    std::vector<PlayId> finished;
};

TEST_P(AudioTest, OnlyAPlayThatReachesItsEndFinishes) {
    const auto loop = counted(audio().play("beep.wav", {.loop = true}));
    const auto stopped = counted(audio().play("beep.wav"));
    audio().stop(stopped);
    const auto once = counted(audio().play("beep.wav"));
    audio().stop(stopped); // its channel has gone to `once`
    playOut(once);
    EXPECT_THAT(finished, testing::ElementsAre(once));
    EXPECT_TRUE(audio().isPlaying(loop));
}

TEST_P(AudioTest, APauseHoldsWhatWasPlayingButNotLaterMusic) {
    const auto held = counted(audio().play("beep.wav"));
    const auto first = counted(audio().playMusic("beep.wav", {.loop = true}));
    audio().pauseAll();
    // New music replaces the looping one even while that is paused, and it plays at once. The
    // replaced loop never counts as finished.
    const auto second = counted(audio().playMusic("beep.wav"));
    EXPECT_FALSE(audio().isPlaying(first));
    playOut(second);
    audio().resumeAll();
    playOut(held);
    EXPECT_THAT(finished, testing::ElementsAre(second, held));
}

TEST_P(AudioTest, AMissingFileIsReported) {
    EXPECT_EQ(audio().play("audio/none.mp3"), PlayId::Invalid);
    EXPECT_THAT(takeFailures(), testing::ElementsAre(testing::HasSubstr("audio/none.mp3")));
    EXPECT_THAT(audio().playing(), testing::IsEmpty());
}

// The parameter false comes first and leaves the constructor before any device is opened.
INSTANTIATE_TEST_SUITE_P(, AudioTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Mixer" : "Silent"; });

} // namespace
} // namespace velmora::engine
