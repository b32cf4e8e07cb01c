#pragma once

#include "main/Guide/GuideActor.h"
#include "main/Guide/GuideChapter.h"
#include "main/Guide/GuideScreens.h"

#include <map>
#include <memory>
#include <vector>

// How a chapter is written. A chapter is a `Chapter` over its table of steps, step k showing row k of its sheet
// (`guideRows`). It writes its steps by the id of the row that each shows, the sheet's first column, and never by
// place; the sheet has no other key, its `name` being the speaker's. The rows that need nothing more are left out
// (`stepsOfRows`), and a jump goes to a row by its id as well (`goToRow`). A step names the screen and the control it
// points at (`.screen = UIType_UIRecruit, .target = "_recruitBtn1"`), or finds it (`find`); it is shown when its
// condition holds and its target is ready, and the driver then hands its row to the presentation, which calls the
// chapter back when the step ends as its row's type says. A chapter with flags of its own derives from `Chapter` and
// clears them in `reset`.
//
// Each file of chapters/ defines the maker of its chapter. A chapter that is not written yet answers null, and the
// driver then lets the progress pass it.

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor0();
std::unique_ptr<Chapter> makeGuideActor1();
std::unique_ptr<Chapter> makeGuideActor2();
std::unique_ptr<Chapter> makeGuideActor3();
std::unique_ptr<Chapter> makeGuideActor4();
std::unique_ptr<Chapter> makeGuideActor5();
std::unique_ptr<Chapter> makeGuideActor6();
std::unique_ptr<Chapter> makeGuideActor7();
std::unique_ptr<Chapter> makeGuideActor8();
std::unique_ptr<Chapter> makeGuideActor9();
std::unique_ptr<Chapter> makeGuideActor10();
std::unique_ptr<Chapter> makeGuideActor11();
std::unique_ptr<Chapter> makeGuideActor12();
std::unique_ptr<Chapter> makeGuideActor13();
std::unique_ptr<Chapter> makeGuideActor14();
std::unique_ptr<Chapter> makeGuideActor15();
std::unique_ptr<Chapter> makeGuideActor16();
std::unique_ptr<Chapter> makeGuideActor17();
std::unique_ptr<Chapter> makeGuideActor18();
std::unique_ptr<Chapter> makeGuideActor19();
std::unique_ptr<Chapter> makeGuideActor20();
std::unique_ptr<Chapter> makeGuideActor21();
std::unique_ptr<Chapter> makeGuideActor22();

/// Every chapter, 0 to 22; an entry is null while its chapter is not written.
std::vector<std::unique_ptr<Chapter>> GuideActorPool();
/// Puts a chapter in the place of the one of its number, for the rest of this run of the game.
void setGuideChapter(std::unique_ptr<Chapter> chapter);

// What the chapters use besides the screens.

/// The rows of a chapter's sheet, in step order.
std::vector<GuideStepRecord> guideRows(int chapter);
/// A chapter's steps by the id of the row of its sheet that each shows.
using StepsByRow = std::map<int, Step>;
/// A step for each row of a chapter's sheet, in its order; a row that has none in `steps` shows and waits as its type
/// says. A step for an id that the sheet lacks is reported.
std::vector<Step> stepsOfRows(int chapter, StepsByRow steps);
/// The same over the rows given.
std::vector<Step> stepsOfRows(int chapter, const std::vector<GuideStepRecord>& rows, StepsByRow steps);
/// Reports the progress early, at the point after which a chapter must not run again.
void reportGuide(int step);
/// The progress as the server last pushed it.
int guideStep();
/// The highest campaign stage reached: one above the highest won.
int maxLevel();
/// Holds or resumes the running PvE battle and its level.
void setBattlePause(bool paused);
/// No screen transition runs.
bool noScreenAction();
/// A loaded screen that is open.
bool screenOpen(UIType type);
/// A loaded screen that is shown.
bool screenShown(UIType type);
/// The PvE battle has started and its second soldier slot has come to rest: a chapter inside a battle may begin.
bool checkBattleUIFinish();
/// Sets the focus on a screen's instance; false while it is not loaded.
bool focusOn(UIType type);

/// What the chapters open that only the screens know how to; the screens' side fills it in.
struct GuideOpeners {
    /// Requests a campaign stage and, whatever the reply, opens the PvE battle of a level of the level table;
    /// `opened` runs once it is open.
    std::function<void(int stage, int level, engine::Callback opened)> stageBattle = [](int, int, engine::Callback) {};
    /// Opens the PvP battle of a fight level; `started` runs when its fight has begun.
    std::function<void(int level, engine::Callback started)> pvpBattle = [](int, engine::Callback) {};
    /// Closes the map and opens the loading screen for the main city; `shown` runs once the city is shown.
    std::function<void(engine::Callback shown)> mainCity = [](engine::Callback) {};
};
GuideOpeners& guideOpeners();
/// The screens' side names how it fills the openers, once for the program; they are filled on first use.
bool setGuideOpeners(void (*fill)(GuideOpeners&));

} // namespace velmora::guide
