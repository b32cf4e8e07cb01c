/*
 * Pauses and resumes the audio round an absence, and sends the player to log in again after one of
 * 180 up to, but not including, 100,000 seconds. The calls share one `Absence`; `setSdkState` must
 * come before `PauseMusic` for the closed screens to stay loaded.
 */
#include "main/UI/Toolkit/Background.h"

#include "engine/base/Clock.h"
#include "engine/services/Audio.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/NetworkDialogs.h"

namespace velmora {

namespace {

constexpr int64_t ShortestAbsence = 180;
/// A longer one is taken for a change of the clock.
constexpr int64_t LongestAbsence = 100'000;

struct Absence {
    std::optional<int64_t> since;
    bool inSdkScreen = false;
};

} // namespace

void setSdkState() {
    engine::service<Absence>().inSdkScreen = true;
}

void PauseMusic() {
    auto& absence = engine::service<Absence>();
    engine::audio().pauseAll();
    absence.since = engine::wallClock().now();
    if (!absence.inSdkScreen) uiSystem().UnloadUnOpenUI();
}

void ResumeMusic() {
    engine::audio().resumeAll();
    // Taking the record also resets it, so the SDK flag excuses one return, and a second resume
    // without a pause stops at the next line.
    const Absence absence = std::exchange(engine::service<Absence>(), {});
    if (absence.inSdkScreen || !absence.since) return;
    const int64_t seconds = engine::wallClock().now() - *absence.since;
    if (seconds >= ShortestAbsence && seconds < LongestAbsence) reLoginGame();
}

} // namespace velmora
