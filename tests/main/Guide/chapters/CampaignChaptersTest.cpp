// The chapters from the first recruit to the second lent hero, played on stand-in screens: what each waits for, where
// it points after a win and after a defeat, and where it ends early.

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "tests/main/Guide/ChapterStandIns.h"

namespace velmora::guide {
namespace {

using engine::Widget;

/// The screens of these chapters that are not stood in for are the real ones.
class CampaignChapters : public ChapterRun {
protected:
    // The player and the leader list are shared by all tests. Stage 5 is enough for each chapter
    // started here, and with an empty list a hero counts as lent only if a chapter lent him.
    CampaignChapters() {
        GetPlayer()._MaxLevel = 5;
        GetCharacterServerDataManager()._OwnLeaderList.clear();
    }
};

// The rows mark the limits. Chapter 4 takes the button at 0 and at its rest but not one unit
// outside either end, while chapter 6 starts even 100 past the rest. Chapter 7 needs stage 4,
// chapters 10 and 11 need stage 5.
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
        // The limit of 40 polls ends the wait in the rows where nothing may ever show.
        pollUntilShown(*chapter, 40);
        EXPECT_EQ(chapter->onScreen(), starts);
        // Still the first step in either case: a chapter that may not start waits there and does
        // not skip ahead.
        EXPECT_EQ(chapter->step(), 1);
    }
}

TEST_F(CampaignChapters, AfterTheBattleTheChaptersPointHomeOrAtTheDefeatPanelsWayBack) {
    // chapter, its last step, whether a defeat runs it again from the city
    for (const auto& [number, last, replays] : {std::tuple{4, 19, true}, {6, 10, true}, {9, 3, false}}) {
        for (const int outcome : {1, 0}) {
            SCOPED_TRACE(fmt::format("chapter {}, result {}", number, outcome));
            Result& result = show<Result>(UIType_BattleResUI);
            // Both buttons are made available for both outcomes, so that the one pointed at is the
            // chapter's choice and not the only one it could find.
            const Widget& home = result.answer("_nameSpace._homeButton");
            const Widget& back = result.answer("_nameSpace.Button_3");
            result.outcome = outcome;
            auto chapter = chapterOf(number);
            chapter->goTo(last);
            pollUntilShown(*chapter);
            ASSERT_TRUE(chapter->onScreen()) << "the result screen is waited for, a little over two seconds";
            EXPECT_EQ(pointedAt(*chapter).get(), outcome ? &home : &back);
            chapter->nextGuide();
            // With a win, chapter 4 goes from 19 to 20; with a defeat it returns to 1. Chapter 9
            // does not replay, so it goes from 3 to 4 either way.
            EXPECT_EQ(chapter->step(), outcome || !replays ? last + 1 : 1);
        }
    }
}

TEST_F(CampaignChapters, TheFirstBattleIsRequestedAtOnceAndAfterADefeatOnlyOnceTheCityIsInFront) {
    int requests = 0;
    // The openers are shared, so the real ones are kept here and put back at the end.
    const GuideOpeners saved = guideOpeners();
    // Only counts: no battle opens and the callback is never called, so the screens change just
    // when the test changes them.
    guideOpeners().stageBattle = [&requests](int, int, engine::Callback) { ++requests; };

    // Straight after loading, with no city, the battle is asked for on the first poll, and once.
    auto chapter = chapterOf(1);
    // Two polls and one request: the second must not ask again while the first is unanswered.
    poll(*chapter);
    poll(*chapter);
    EXPECT_EQ(requests, 1);

    Result& result = show<Result>(UIType_BattleResUI);
    result.answer("_nameSpace._homeButton");
    const Widget& back = result.answer("_nameSpace.Button_3");
    result.outcome = 0;
    chapter->goTo(17);
    pollUntilShown(*chapter);
    ASSERT_TRUE(chapter->onScreen());
    EXPECT_EQ(pointedAt(*chapter).get(), &back);
    chapter->nextGuide();
    ASSERT_EQ(chapter->step(), 1);

    // The defeat panel's way back closes the battle and opens the city a moment later: no battle meanwhile.
    leaveResult();
    // Neither the result nor the city is in front during these 30 polls, so a chapter that asked
    // as it did after loading would raise the count to 2.
    for (int count = 0; count < 30; ++count)
        poll(*chapter);
    EXPECT_EQ(requests, 1);
    putCityInFront();
    // Again two polls for a single request, taking the count from 1 to 2.
    poll(*chapter);
    poll(*chapter);
    EXPECT_EQ(requests, 2);

    guideOpeners() = saved;
}

TEST_F(CampaignChapters, TheSecondLentHeroIsLentForEachRunAndGoesAtEachResult) {
    constexpr int LentHero = 5707;
    auto chapter = chapterOf(6);
    // The same chapter object plays both runs, so the second lending has to come from its own
    // return to step 1, not from a fresh start.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // In the second run this also shows that the hero taken back after the first defeat stayed
        // away until the city was in front again.
        EXPECT_FALSE(lent(LentHero));
        putCityInFront();
        pollUntilShown(*chapter);
        ASSERT_EQ(chapter->step(), 1);
        EXPECT_TRUE(lent(LentHero)) << "lent as the chapter starts";
        chapter->nextGuide();

        Result& result = show<Result>(UIType_BattleResUI);
        result.answer("_nameSpace._homeButton");
        result.answer("_nameSpace.Button_3");
        result.outcome = 0;
        chapter->goTo(10);
        pollUntilShown(*chapter);
        ASSERT_TRUE(chapter->onScreen());
        // Checked before nextGuide, so it is the sight of the result that takes him back, not the
        // tap that leaves it.
        EXPECT_FALSE(lent(LentHero)) << "taken back at the result";
        chapter->nextGuide();
        ASSERT_EQ(chapter->step(), 1) << "a defeat: again from the city";
        // The result must be gone before the next round puts the city in front.
        leaveResult();
    }
}

TEST_F(CampaignChapters, AfterADefeatTheChapterWaitsQuietlyForTheCityAndLendsItsHeroAgain) {
    // chapter, its step on the result, its lent hero
    for (const auto& [number, last, hero] : {std::tuple{6, 10, 5707}, {11, 7, 5761}}) {
        SCOPED_TRACE(fmt::format("chapter {}", number));
        auto chapter = chapterOf(number);
        Result& result = show<Result>(UIType_BattleResUI);
        // The result screen is in front, so the city is missing. A first run answers that with
        // Trigger, whereas the replay below must answer Nothing.
        EXPECT_EQ(poll(*chapter).kind, Progress::Trigger) << "a first run waits for the city behind the blocker";

        chapter->goTo(last);
        result.answer("_nameSpace._homeButton");
        result.answer("_nameSpace.Button_3");
        result.outcome = 0;
        pollUntilShown(*chapter, ResultWait + 2);
        chapter->nextGuide();
        ASSERT_EQ(chapter->step(), 1);
        for (int count = 0; count < 10; ++count)
            ASSERT_EQ(poll(*chapter).kind, Progress::Nothing) << "no blocker over the way back from the defeat";

        leaveResult();
        putCityInFront();
        pollUntilShown(*chapter);
        EXPECT_TRUE(chapter->onScreen());
        EXPECT_TRUE(lent(hero));
        // Back to the start after the lending. With a result in front once more the wait gives
        // Trigger again, so the quiet wait belongs only to the way back from a defeat.
        chapter->reset();
        show<Result>(UIType_BattleResUI);
        EXPECT_EQ(poll(*chapter).kind, Progress::Trigger) << "the replay ended once the hero was lent again";
        leaveResult();
    }
}

// Each pair of rows stands on either side of a price: 11999 copper ends the chapter at step 5 and
// 12000 does not; 1 gold ends it at step 9 and 2 do not. The other currency is enough in each
// pair, so only one decides.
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
            EXPECT_EQ(progress, (Progress{Progress::Finished, 11})) << "ends as if the next chapter were done";
        } else {
            EXPECT_TRUE(chapter->onScreen());
            EXPECT_EQ(chapter->step(), step);
        }
    }
}

// The fixture sets the highest stage to 5. An unclaimed box of stage 4 keeps step 4; a claimed one
// leads on to 6, and so does a box of stage 5, since a stage that is merely reached is not yet
// won.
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
    chapter->nextGuide();
    chapter->goTo(7);
    Result& result = show<Result>(UIType_BattleResUI);
    // Only the home button answers here, so after a defeat the chapter has nothing it may point at
    // and must return to step 1 by itself, without nextGuide.
    result.answer("_nameSpace._homeButton");
    result.outcome = 0;
    // One poll is enough to take the hero back; the return to step 1 may take up to ResultWait + 1
    // more.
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

TEST_F(CampaignChapters, TheSevenDayButtonLeadsStraightToTheFirstDaysClaimAndTheChapterClosesThePanel) {
    City& city = putCityInFront();
    city.answer("_serverDayButton");
    city.answer("_weekAwardView._items[1].nameSpace._receiveBtn");
    city.answer("_weekAwardView.Text_1");
    auto chapter = chapterOf(8);
    chapter->goTo(11);
    pollUntilShown(*chapter);
    chapter->nextGuide();
    // Step 12 is passed over: the button's tap leads from 11 directly to 13.
    EXPECT_EQ(chapter->step(), 13);
    // The chapter is set to each of these steps directly, so each must find its own widget among
    // the three answered above.
    for (const int step : {13, 16, 17}) {
        chapter->goTo(step);
        pollUntilShown(*chapter);
        ASSERT_TRUE(chapter->onScreen()) << step;
        chapter->nextGuide();
    }
    // Closed exactly once over all the steps, and by the chapter: the test itself never closes it.
    EXPECT_EQ(city.awardsClosed, 1);
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 8}));
}

} // namespace
} // namespace velmora::guide
