// The chapters from the first recruit to the second lent hero, played on stand-in screens: what each waits for, where
// it points after a win and after a defeat, and where it ends early.

#include "engine/Files.h"
#include "engine/base/FileIo.h"
#include "engine/widgets/Panel.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Navigation/Navigation.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

#include <map>

namespace velmora::guide {
namespace {

using engine::Handle;
using engine::Widget;

struct NoArgs {};

/// A screen that answers the tutorial for the controls a test gives it.
template <class Answers>
class StandIn : public UIBase, public Answers {
public:
    StandIn() : UIBase("StandIn.csb") {}
    void Open(const NoArgs&) {}

    // A name that no test has answered gives an empty handle, which poll() turns into a target
    // that is not ready.
    Handle<Widget> guideTarget(std::string_view name) override {
        const auto found = _controls.find(std::string(name));
        return found == _controls.end() ? Handle<Widget>{} : found->second;
    }
    // Each call adds a new panel, and the name then leads to the newest one; an earlier panel of
    // the same name is not removed.
    Widget& answer(const std::string& name, engine::Vec2 at = {100, 100}) {
        auto& control = this->template add<engine::Panel>(engine::Size{60, 60});
        control.setPosition(at);
        _controls[name] = control;
        return control;
    }

private:
    std::map<std::string, Handle<Widget>> _controls;
};

class City : public StandIn<MainCityGuide> {
public:
    // Counts the request and closes nothing, so a test can check that the chapter asks exactly
    // once.
    void closeWeekAward() override { ++awardsClosed; }
    int awardsClosed = 0;
};
class Campaign : public StandIn<CustomMapGuide> {
public:
    std::optional<Box> firstBox() const override { return box; }
    // Empty until a test sets it, which tells the chapter that there is no box.
    std::optional<Box> box;
};
class Result : public StandIn<BattleResultGuide> {
public:
    std::optional<int> result() const override { return outcome; }
    // The tests set 1 for a win and 0 for a defeat; left empty, the screen is open but has no
    // result to report.
    std::optional<int> outcome;
};
class Technology : public StandIn<TechnologyGuide> {
public:
    std::optional<int> curTechType() const override { return 4; }
};
using Bar = StandIn<BottomListGuide>;

class CampaignChapters : public test::ScreenRun {
protected:
    CampaignChapters() {
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui/StandIn.csb", R"(<Layout size="960,540"/>)");
        engine::files().prependSearchPath(_layouts.path());
        uiSystem().supply(UIType_MaincityUI, factoryOf<City, NoArgs>());
        uiSystem().supply(UIType_BottomList, factoryOf<Bar, NoArgs>());
        uiSystem().supply(UIType_CustomMap, factoryOf<Campaign, NoArgs>());
        uiSystem().supply(UIType_BattleResUI, factoryOf<Result, NoArgs>());
        uiSystem().supply(UIType_Technology, factoryOf<Technology, NoArgs>());
        // Chapters 10 and 11 do not start at stage 4 but do at 5, so a test that leaves this value
        // alone can start chapter 11 from the city.
        GetPlayer()._MaxLevel = 5;
        // lent() looks in this list, so a hero already owned here would pass for one that the
        // chapter has lent.
        GetCharacterServerDataManager()._OwnLeaderList.clear();
    }

    // The cast is unchecked: Screen has to be the class that the constructor supplied for this
    // type.
    template <class Screen>
    Screen& show(UIType type) {
        OpenUI(type);
        settle();
        return static_cast<Screen&>(*uiSystem().find(type));
    }

    /// The main city in front and settled, its campaign button at rest.
    City& putCityInFront(float campaignButtonX = CampaignButtonRest) {
        City& city = show<City>(UIType_MaincityUI);
        city.answer("_enterBattleButton", {campaignButtonX, 20});
        city.answer("_smeltButton");
        city.answer("_teachButton");
        show<Bar>(UIType_BottomList);
        screenState().gIsMainActionEnd = true;
        return city;
    }

    /// As the result screen's own way back does.
    void leaveResult() {
        CloseUI(UIType_BattleResUI);
        settle();
    }

    /// One poll, with every control that exists ready for a finger.
    Progress poll(Chapter& chapter) {
        // Whether the control exists is the only thing that decides here: an existing one gets all
        // three flags, a missing one none. _spent belongs to the fixture, so it carries over from
        // poll to poll and from chapter to chapter within a test.
        return chapter.update(
            [](const Step& step) {
                // A step's own find function goes before its screen and target name; a step with
                // neither has no control.
                const Handle<Widget> control = step.find     ? step.find()
                                               : step.screen ? targetOf(*step.screen, step.target)
                                                             : Handle<Widget>{};
                return control ? TargetState{true, true, true} : TargetState{};
            },
            _spent);
    }
    /// Polls until a step is on screen or the chapter ends, for at most `polls`.
    Progress pollUntilShown(Chapter& chapter, int polls = 200) {
        // Whether a step is on screen is checked before each poll, so a chapter already showing
        // one is not polled at all and the default Progress comes back. The loop runs no frames
        // itself: its limit counts polls, not seconds.
        Progress progress;
        for (int count = 0; count < polls && !chapter.onScreen(); ++count)
            if ((progress = poll(chapter)).kind == Progress::Finished) break;
        return progress;
    }
    /// The control that the step on screen points at.
    static Handle<Widget> pointedAt(const Chapter& chapter) {
        // Call this only while a step with a find function or a screen is on display; neither the
        // step nor its screen is checked before use.
        const Step* step = chapter.current();
        return step->find ? step->find() : targetOf(*step->screen, step->target);
    }

    static std::unique_ptr<Chapter> chapterOf(int number) {
        // The pool is built anew for each call, so two chapters of the same number share no step
        // or replay state through it. The number is used directly as the index and has to lie
        // within the pool.
        auto pool = GuideActorPool();
        return std::move(pool[size_t(number)]);
    }

    static bool lent(int hero) { return GetCharacterServerDataManager()._OwnLeaderList.contains(hero); }

private:
    test::TempFolder _layouts;
    SpentDelays _spent;
};

// Chapter 4 takes the campaign button at 0 and at its rest, and refuses it one unit beyond either
// end. Chapter 6 starts even with the button 100 past its rest. Chapters 7, 10 and 11 are tried
// one stage too low and then at the stage they need. Only the first row names its tuple type; the
// others take theirs from it.
TEST_F(CampaignChapters, TheCityChaptersStartOnlyOnceTheCityHasSettledAndTheirStageIsWon) {
    // chapter, highest stage reached, where the campaign button stands, whether its first row shows
    for (const auto& [number, stage, x, starts] : {std::tuple{4, 3, CampaignButtonRest, true},
                                                   {4, 3, 0.f, true},
                                                   {4, 3, CampaignButtonRest + 1, false},
                                                   {4, 3, -1.f, false},
                                                   {6, 4, CampaignButtonRest + 100, true},
                                                   {7, 3, CampaignButtonRest, false},
                                                   {7, 4, CampaignButtonRest, true},
                                                   {10, 4, CampaignButtonRest, false},
                                                   {10, 5, CampaignButtonRest, true},
                                                   {11, 4, CampaignButtonRest, false},
                                                   {11, 5, CampaignButtonRest, true}}) {
        SCOPED_TRACE(fmt::format("chapter {}, stage {}, x {}", number, stage, x));
        GetPlayer()._MaxLevel = stage;
        putCityInFront(x);
        auto chapter = chapterOf(number);
        // A row that must not start uses up the polls, so the limit ends its loop; it also has to
        // be longer than the start of the rows that do show a step.
        pollUntilShown(*chapter, 40);
        EXPECT_EQ(chapter->onScreen(), starts);
        EXPECT_EQ(chapter->step(), 1);
    }
}

TEST_F(CampaignChapters, AfterTheBattleTheChaptersPointHomeOrAtTheDefeatPanelsWayBack) {
    // chapter, its last step, whether a defeat runs it again from the city
    for (const auto& [number, last, replays] : {std::tuple{4, 19, true}, {6, 10, true}, {9, 3, false}}) {
        for (const int outcome : {1, 0}) {
            SCOPED_TRACE(fmt::format("chapter {}, result {}", number, outcome));
            Result& result = show<Result>(UIType_BattleResUI);
            // Both ways back exist in each case, so the chapter's choice has to come from the
            // result and not from which control it can find.
            const Widget& home = result.answer("_nameSpace._homeButton");
            const Widget& back = result.answer("_nameSpace.Button_3");
            result.outcome = outcome;
            auto chapter = chapterOf(number);
            chapter->goTo(last);
            pollUntilShown(*chapter);
            ASSERT_TRUE(chapter->onScreen()) << "the result screen is waited for, a little over two seconds";
            EXPECT_EQ(pointedAt(*chapter).get(), outcome ? &home : &back);
            chapter->take();
            // Chapter 4 at step 19 goes on to 20 after a win and back to 1 after a defeat. Chapter
            // 9 has no replay, so it goes from 3 to 4 either way.
            EXPECT_EQ(chapter->step(), outcome || !replays ? last + 1 : 1);
        }
    }
}

TEST_F(CampaignChapters, TheSecondLentHeroIsLentForEachRunAndGoesAtEachResult) {
    constexpr int LentHero = 5707;
    // One chapter object serves both runs, so the second starts from the state that the first
    // run's defeat left in it.
    auto chapter = chapterOf(6);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_FALSE(lent(LentHero));
        putCityInFront();
        pollUntilShown(*chapter);
        ASSERT_EQ(chapter->step(), 1);
        EXPECT_TRUE(lent(LentHero)) << "lent as the chapter starts";
        chapter->take();

        Result& result = show<Result>(UIType_BattleResUI);
        result.answer("_nameSpace._homeButton");
        result.answer("_nameSpace.Button_3");
        result.outcome = 0;
        // Jumps over the battle's steps to the one that waits on the result screen.
        chapter->goTo(10);
        pollUntilShown(*chapter);
        ASSERT_TRUE(chapter->onScreen());
        EXPECT_FALSE(lent(LentHero)) << "taken back at the result";
        chapter->take();
        ASSERT_EQ(chapter->step(), 1) << "a defeat: again from the city";
        // Otherwise the next run would begin with the result still open beside the city.
        leaveResult();
    }
}

TEST_F(CampaignChapters, AfterADefeatTheChapterWaitsQuietlyForTheCityAndLendsItsHeroAgain) {
    // chapter, its step on the result, its lent hero
    for (const auto& [number, last, hero] : {std::tuple{6, 10, 5707}, {11, 7, 5761}}) {
        SCOPED_TRACE(fmt::format("chapter {}", number));
        auto chapter = chapterOf(number);
        Result& result = show<Result>(UIType_BattleResUI);
        // The city is not open yet, only the result, so the start condition cannot be met.
        EXPECT_EQ(poll(*chapter).kind, Progress::Trigger) << "a first run waits for the city behind the blocker";

        chapter->goTo(last);
        result.answer("_nameSpace._homeButton");
        result.answer("_nameSpace.Button_3");
        result.outcome = 0;
        // The limit is the wait for the result and two polls over, the same total as the single
        // poll and ResultWait + 1 in the test of chapter 11 alone.
        pollUntilShown(*chapter, ResultWait + 2);
        chapter->take();
        ASSERT_EQ(chapter->step(), 1);
        // Each poll is checked by itself, since a single Trigger among them would already put the
        // blocker up.
        for (int count = 0; count < 10; ++count)
            ASSERT_EQ(poll(*chapter).kind, Progress::Nothing) << "no blocker over the way back from the defeat";

        leaveResult();
        putCityInFront();
        pollUntilShown(*chapter);
        EXPECT_TRUE(chapter->onScreen());
        EXPECT_TRUE(lent(hero));
        chapter->reset();
        // The same situation as at the first poll of this test: the chapter at its start and the
        // result in front. Trigger instead of Nothing shows that the quiet wait belonged to the
        // replay alone.
        show<Result>(UIType_BattleResUI);
        EXPECT_EQ(poll(*chapter).kind, Progress::Trigger) << "the replay ended once the hero was lent again";
        leaveResult();
    }
}

// The rows stand on both sides of each price: at step 5, 11999 copper ends the chapter and 12000
// does not; at step 9, 1 gold ends it and 2 do not. The other currency stays high enough, so only
// one price decides.
TEST_F(CampaignChapters, TheTechnologyChapterLeadsNoResearchOrSpeedUpTheLordCannotPay) {
    // copper, gold, the step it stands at, whether it ends there
    for (const auto& [copper, gold, step, ends] :
         {std::tuple{11999, 10, 5, true}, {12000, 10, 5, false}, {12000, 1, 9, true}, {12000, 2, 9, false}}) {
        SCOPED_TRACE(fmt::format("copper {}, gold {}, step {}", copper, gold, step));
        GetPlayer()._Silver = copper;
        GetPlayer()._Gold = gold;
        Technology& technology = show<Technology>(UIType_Technology);
        technology.answer("_researchBtn");
        technology.answer("_items[_curTechType]._ns._touchPanel");
        OpenUI(UIType_TipUI);
        settle();
        auto chapter = chapterOf(10);
        chapter->goTo(step);
        const Progress progress = pollUntilShown(*chapter);
        if (ends) {
            // Chapter 8, played to its end, reports its own number, 8. Chapter 10 reports 11 here,
            // which puts the chapter after it behind the player as well.
            EXPECT_EQ(progress, (Progress{Progress::Finished, 11})) << "ends as if the next chapter were done";
        } else {
            EXPECT_TRUE(chapter->onScreen());
            EXPECT_EQ(chapter->step(), step);
        }
    }
}

// The chapter is set to step 4 each time. A box with state 0 on stage 4 keeps it there; state 1,
// or stage 5, moves it on to step 6 without a tap. The fixture's _MaxLevel is 5, so stage 4 lies
// below it and stage 5 does not.
TEST_F(CampaignChapters, TheStageClearBoxIsClaimedOnlyWhenItIsOpenAndItsStageWon) {
    // claimed, its stage, the step that follows the march's dialog
    for (const auto& [state, stage, next] : {std::tuple{0, 4, 4}, {1, 4, 6}, {0, 5, 6}}) {
        SCOPED_TRACE(fmt::format("state {}, stage {}", state, stage));
        Campaign& campaign = show<Campaign>(UIType_CustomMap);
        campaign.answer("_customSelectUI._marchButton");
        campaign.answer("_customSelectUI._boxBtn2");
        campaign.box = CustomMapGuide::Box{.state = state, .lIndex = stage};
        auto chapter = chapterOf(11);
        chapter->goTo(4);
        pollUntilShown(*chapter);
        EXPECT_EQ(chapter->step(), next);
        EXPECT_TRUE(chapter->onScreen());
    }
}

TEST_F(CampaignChapters, ChapterElevenAfterADefeatTakesItsHeroBackAndLendsHimAgainFromTheCity) {
    constexpr int LentHero = 5761;
    auto chapter = chapterOf(11);
    putCityInFront();
    pollUntilShown(*chapter);
    EXPECT_TRUE(lent(LentHero));
    chapter->take();
    chapter->goTo(7);
    Result& result = show<Result>(UIType_BattleResUI);
    // Only the home button is answered, not Button_3, so the defeat's own way back is missing and
    // the chapter has to return to step 1 without a tap.
    result.answer("_nameSpace._homeButton");
    result.outcome = 0;
    // A single poll, so that the hero's return is checked before the wait for a control can run
    // out.
    poll(*chapter);
    EXPECT_FALSE(lent(LentHero)) << "at the first sight of the result";
    pollUntilShown(*chapter, ResultWait + 1);
    EXPECT_EQ(chapter->step(), 1) << "no finger on the home button that a defeat leaves dead";

    leaveResult();
    putCityInFront();
    pollUntilShown(*chapter);
    EXPECT_TRUE(chapter->onScreen());
    EXPECT_TRUE(lent(LentHero));
}

// Taking step 11 leads to 13, so step 12 is passed over when the button opens the panel. The later
// steps are then reached by number, and those between them are not played.
TEST_F(CampaignChapters, TheSevenDayButtonLeadsStraightToTheFirstDaysClaimAndTheChapterClosesThePanel) {
    City& city = putCityInFront();
    city.answer("_serverDayButton");
    city.answer("_weekAwardView._items[1].nameSpace._receiveBtn");
    city.answer("_weekAwardView.Text_1");
    auto chapter = chapterOf(8);
    chapter->goTo(11);
    pollUntilShown(*chapter);
    chapter->take();
    EXPECT_EQ(chapter->step(), 13);
    for (const int step : {13, 16, 17}) {
        chapter->goTo(step);
        pollUntilShown(*chapter);
        ASSERT_TRUE(chapter->onScreen()) << step;
        chapter->take();
    }
    EXPECT_EQ(city.awardsClosed, 1);
    // With step 17 taken nothing is left, so the next poll reports the end under the chapter's own
    // number.
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 8}));
}

} // namespace
} // namespace velmora::guide
