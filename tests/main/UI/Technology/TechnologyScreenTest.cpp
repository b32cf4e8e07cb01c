/*
 * Runs the research screen on technology data that the tests push into the model themselves. The
 * two helpers, running and reached, update the model and then dispatch the open event, which makes
 * the screen draw itself again, so they work before and after a technology is selected. Requests
 * to the server occur only where a test taps the research button. Expected texts and costs come
 * from the tables, not from fixed numbers.
 */
#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Technology/UITechnology.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class TechnologyScreen : public test::ScreenRun {
protected:
    TechnologyScreen() { logIn(); }

    UITechnology& screen() { return open(UIType_Technology); }
    static Technology& model() { return GetServerTechnologyDataManager(); }

    /// As the push reports it: the research ends in so many seconds.
    static void running(int valtype, int64_t secondsLeft) {
        const TechnologyRow* next = model().getNextLevelCfg(valtype);
        model().updateTech(
            {.valtype = valtype, .cur = model().getTechData(valtype).cur, .research = next->id, .time = secondsLeft});
        DispatchEvent(GameEvent_UITechnology_Open);
    }
    // Level 1 is the row at index 0, and level 0 is reported as row id 0, nothing researched yet.
    // A level above the last makes at throw. No research is named, so none is under way
    // afterwards.
    static void reached(int valtype, int level) {
        const int32_t row = level ? tables().technologyLevels(valtype).at(size_t(level - 1))->id : 0;
        model().updateTech({.valtype = valtype, .cur = row});
        DispatchEvent(GameEvent_UITechnology_Open);
    }
    void select(UITechnology& tech, int valtype) {
        tap(tech._items.at(valtype)->_touchPanel);
        settle();
    }
};

TEST_F(TechnologyScreen, EveryTabFitsItsGridAndOpensOnItsFirstTechnology) {
    UITechnology& tech = screen();
    for (const int tab : {1, 2, 3, 4}) {
        // Tab 1 is open from the start and needs no tap.
        if (tab > 1) tap(fmt::format("_checkBox{}", tab));
        settle();
        ASSERT_FALSE(tech._items.empty()) << tab;
        EXPECT_EQ(tech._curTechType, tech._items.begin()->first) << tab;
        const engine::Rect grid = node("_listView").worldBounds();
        // Both the origin and the opposite corner of each item must lie in the grid; twice the
        // centre of the size is that corner's distance from the origin.
        for (const auto& [valtype, item] : tech._items)
            EXPECT_TRUE(grid.contains(item->worldBounds().origin) &&
                        grid.contains(item->worldBounds().origin + item->worldBounds().size.center() * 2))
                << "technology " << valtype << " stands outside the grid of tab " << tab;
    }
    EXPECT_EQ(tech._items.begin()->first, TechValType::FirstSoldierLine) << "the tutorial's first line heads tab 4";

    // The screen is fetched again after closing, and the old reference is not used any more.
    tech.closeUI(Closing::AtOnce);
    settle();
    UITechnology& again = screen();
    EXPECT_EQ(again._items.begin()->first, TechValType::FormationHeroes) << "reopened on tab 1";
}

TEST_F(TechnologyScreen, ThePanelShowsLevelZeroTheTopLevelAndALockedLevel) {
    UITechnology& tech = screen();
    const int valtype = TechValType::ShieldHeroHp;
    const auto& levels = tables().technologyLevels(valtype);
    reached(valtype, 0);
    select(tech, valtype);
    EXPECT_EQ(textOf("_curDesText"), "未研究");
    EXPECT_EQ(textOf("_nextDesText"), levels.front()->desc);
    EXPECT_THAT(textOf("_nameText"), testing::EndsWith("lv.0"));
    EXPECT_EQ(textOf("_costText"), std::to_string(levels.front()->silver));
    EXPECT_TRUE(tech._researchBtn.enabled());

    // The number of levels is also the number of the top one, so no next row is left: the panel
    // says so, and there is neither a time nor a button to research.
    reached(valtype, int(levels.size()));
    EXPECT_EQ(textOf("_nextDesText"), "已完成");
    EXPECT_FALSE(shown("_needTime"));
    EXPECT_FALSE(tech._researchBtn.enabled());
    EXPECT_TRUE(tech._items.at(valtype)->_completeImage.visible());

    // A level held whose next one opens above the lord's: the item keeps the level in its name, greyed, and the label
    // tells when the next level opens, not the held one.
    const int locked = TechValType::FormationHeroes;
    reached(locked, 1);
    select(tech, locked);
    const TechnologyRow* held = model().getCurLevelCfg(locked);
    const TechnologyRow* next = model().getNextLevelCfg(locked);
    // Makes sure that the tables and the demo lord still give the case wanted, a held level open
    // to him and a next one that is not. The pointers are tested before they are used.
    ASSERT_TRUE(held && !held->lockedAt(GetPlayer()._Level) && next && next->lockedAt(GetPlayer()._Level));
    EXPECT_THAT(tech._items.at(locked)->_nameText.string(), testing::EndsWith("1"));
    EXPECT_EQ(tech._items.at(locked)->_limitText.string(), fmt::format("{}级解锁", next->unval1));
    EXPECT_FALSE(tech._researchBtn.enabled());
}

TEST_F(TechnologyScreen, ARefusedResearchGivesTheButtonBack) {
    UITechnology& tech = screen();
    select(tech, TechValType::ShieldHeroHp);
    // The server turns down one request after this command. The button is withdrawn or disabled
    // only for as long as the answer is awaited.
    server().command("refuse");
    tap(tech._researchBtn);
    settle();
    EXPECT_EQ(model().getTechData(TechValType::ShieldHeroHp).time, 0) << "refused";
    EXPECT_TRUE(tech._researchBtn.enabled());
    EXPECT_TRUE(tech._researchBtn.visible());

    // One silver less than the price is the nearest case that must fail, and it ends in a tip with
    // no research begun.
    GetPlayer()._Silver = model().getNextLevelCfg(TechValType::ShieldHeroHp)->silver - 1;
    tap(tech._researchBtn);
    run(0.3);
    EXPECT_TRUE(shows("金币不足"));
    EXPECT_EQ(model().getTechData(TechValType::ShieldHeroHp).time, 0);
}

TEST_F(TechnologyScreen, ASpeedUpAsksAGoldForEachTenMinutesBegun) {
    UITechnology& tech = screen();
    const int valtype = TechValType::ShieldHeroHp;
    select(tech, valtype);
    // The price is the time left divided by 600 seconds and rounded up: 601 gives 2, 600 gives
    // exactly 1, and a single second still costs 1.
    for (const auto& [left, gold] : std::vector<std::pair<int64_t, int>>{{601, 2}, {600, 1}, {1, 1}}) {
        running(valtype, left);
        ASSERT_TRUE(tech._speedupBtn.visible());
        EXPECT_FALSE(tech._researchBtn.visible());
        tap(tech._speedupBtn);
        run(0.3);
        EXPECT_TRUE(shows(fmt::format("是否花费{}元宝立即完成研究。每10分钟1元宝", gold))) << left << " s left";
        // The question has to be gone before the next round, or it would lie over the button
        // tapped then.
        tap("_cancellButton");
        settle();
    }
}

TEST_F(TechnologyScreen, TheBarFillsWithTheTimeGone) {
    UITechnology& tech = screen();
    const int valtype = TechValType::ShieldHeroHp;
    const int duration = model().getNextLevelCfg(valtype)->time;
    running(valtype, duration);
    select(tech, valtype);
    EXPECT_FLOAT_EQ(node<engine::ProgressBar>("_timeBar").percent(), 0);
    // Half of the time left means half gone, so 50 percent. The tolerance of 1 leaves room for the
    // seconds that run on and for an odd duration halved as an integer.
    running(valtype, duration / 2);
    run(1.1);
    EXPECT_NEAR(node<engine::ProgressBar>("_timeBar").percent(), 50, 1);
}

} // namespace
} // namespace velmora
