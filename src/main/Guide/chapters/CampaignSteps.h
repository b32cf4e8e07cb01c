#pragma once

#include "main/Guide/Chapters.h"
#include "main/Guide/GuideLending.h"

#include <optional>
#include <string_view>

// What the chapters of the main city and the campaign share: the way from the main city into a campaign stage, the
// battle inside it and the way home from its result, the city's buildings, the HUD bar, and the look-ups their
// conditions make.

namespace velmora::guide {

/// Where the campaign button rests once the main city has slid in.
constexpr float CampaignButtonRest = 874.5f;
/// Where the stage-select panel's march button rests once the panel has opened.
constexpr float MarchButtonRest = 689;
/// The result screen wires its home button a second after it opens.
constexpr int ResultWait = 60;

constexpr std::string_view MarchButton = "_customSelectUI._marchButton";
constexpr std::string_view HomeButton = "_nameSpace._homeButton";
/// The defeat panel's way back.
constexpr std::string_view ReturnButton = "_nameSpace.Button_3";

/// A control's origin as its layout has it (`layoutOrigin`), while its screen answers for it.
std::optional<engine::Vec2> originOf(UIType screen, std::string_view name);
/// The control exists and is drawn, its parents with it.
bool controlShown(UIType screen, std::string_view name);

/// The main city's instance, while it is loaded.
MainCityGuide* mainCity();
/// The main city is the focus, in front and settled.
bool cityInFront();
/// Scrolls the main city to a building, whose button then swallows touches so that the city does not scroll under the
/// finger.
void showBuilding(float percent, std::string_view building);
/// The chapter of a city building may begin: the city is in front and the stage after `lastStageBefore` is won. The
/// city is then scrolled to the building, whose button swallows touches so that the city does not scroll under the
/// finger. Before that stage, the city's battle finger may lead on.
bool cityShowsBuilding(int lastStageBefore, float percent, std::string_view building);
/// A button of the HUD bar is hidden, or has come to rest at the bottom.
bool barAtRest(std::string_view name);
/// The stage-select panel of the campaign map has finished opening.
bool marchButtonAtRest();

/// The PvE battle's entrance has ended and its slots have come to rest: the rows inside a stage may begin.
bool battleUnderWay();

/// A PvE battle's result: 1 a victory, 0 a defeat, none before its panel is made.
std::optional<int> battleResult();
bool battleLost();
/// The button that leads home from the result, by the result.
engine::Handle<engine::Widget> resultWayHome();
/// On every poll of a chapter's step on its stage's result: the battle that the chapter's rows held is resumed, and
/// once the stage is won (the highest stage reached is then `stageWon`) the next chapter is reported, so that this one
/// does not run again. The result screen is then the focus.
void towardsResult(LentBattle& battle, int chapter, int stageWon);
/// The result screen is open, has been long enough to have wired its buttons, and shows the result.
bool resultWired();

/// A chapter whose battle is fought with a lent hero: the loan follows the chapter's resets and replays.
class LentBattleChapter : public Chapter {
public:
    LentBattleChapter(int number, std::vector<Step> steps, int lentRow)
        : Chapter(number, std::move(steps), guideRows(number)), _battle(lentRow) {}

    void reset() override {
        Chapter::reset();
        _battle.reset();
    }
    bool replaying() const override { return _battle.replaying(); }

protected:
    LentBattle _battle;
};

/// The confirm button of the received-items pop-up, while it stands.
engine::Handle<engine::Widget> receivedItemsButton();

/// Steps 2 and 3 of the chapters that enter a campaign stage from the main city: the campaign button, then the march.
Step campaignButtonStep();
Step marchStep();

} // namespace velmora::guide
