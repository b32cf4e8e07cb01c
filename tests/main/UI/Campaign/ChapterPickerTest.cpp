/*
 * Checks the row of chapters on the campaign map: where it opens, which spines it makes and when,
 * and what a locked chapter answers. The row is a list view that holds one spine for each chapter
 * plus the panel of the unrolled chapter, so a list index is not simply a chapter number, and the
 * helpers translate between the two. Tests set _MaxLevel before they open the map, because the
 * current chapter and the locks follow from it.
 */
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Campaign/Chapters.h"
#include "main/UI/Campaign/UICustomMap.h"
#include "tests/support/ScreenRun.h"

#include <numeric>

namespace velmora {
namespace {

using engine::Rect;

class ChapterPicker : public test::ScreenRun {
protected:
    ChapterPicker() { logIn(); }

    UICustomMap& openMap() {
        auto& map = open(UIType_CustomMap);
        run(1);
        return map;
    }
    /// The unrolled chapter, from the left of its spine to the right of its panel, on the screen.
    static Rect unrolled(UICustomMap& map) {
        const auto& list = node<engine::ListView>("_chapterList");
        const int chapter = map._customSelectUI->chapter();
        // The panel stands right after its own spine, so spines up to that one sit at chapter - 1
        // and later ones a place further. With chapter 5 unrolled, spine 5 is item 4, the panel
        // item 5 and spine 6 item 6.
        const Rect spine = list.item(size_t(chapter - 1)).worldBounds(), panel = map._customSelectUI->worldBounds();
        return Rect::between({spine.left(), panel.bottom()}, {panel.right(), panel.top()});
    }
    static float listMiddle() { return node("_chapterList").worldBounds().center().x; }
    static void tapSpine(int chapter) {
        const auto& list = node<engine::ListView>("_chapterList");
        for (size_t index = 0; index < list.itemCount(); ++index)
            if (engine::Node* button = list.item(index).find("_button"); button && button->tag() == chapter)
                return tap(*button);
        FAIL() << "no spine of chapter " << chapter;
    }
    /// The chapters whose spines are made so far, in the row's order; and those that the row's window shows.
    static std::vector<int> madeSpines() {
        const auto& list = node<engine::ListView>("_chapterList");
        std::vector<int> made;
        for (size_t index = 0; index < list.itemCount(); ++index)
            if (engine::Node* button = list.item(index).find("_button")) made.push_back(button->tag());
        return made;
    }
    static std::vector<int> spinesInView(UICustomMap& map) {
        const auto& list = node<engine::ListView>("_chapterList");
        std::vector<int> shown;
        // An unmade spine has no tag to read, so chapters are counted along the row, leaving out
        // the panel.
        for (size_t index = 0, chapter = 1; index < list.itemCount(); ++index)
            if (&list.item(index) != map._customSelectUI.get()) {
                if (list.item(index).worldBounds().intersects(list.worldBounds())) shown.push_back(int(chapter));
                ++chapter;
            }
        return shown;
    }
};

TEST_F(ChapterPicker, OpensCentredOnTheCurrentChapterWhateverWasViewedBefore) {
    for (const int frontier : {15, 26, 64}) {
        GetPlayer()._MaxLevel = frontier;
        UICustomMap& map = openMap();
        ASSERT_EQ(map._customSelectUI->chapter(), chapterOf(frontier));
        EXPECT_NEAR(unrolled(map).center().x, listMiddle(), 0.5) << frontier;

        // Moves the row off its centre, so that the tap has to centre it again. Chapter 12 is then
        // the one last viewed, which the next opening must ignore.
        node<engine::ListView>("_chapterList").scrollTo({-800, 0});
        tapSpine(12);
        settle();
        ASSERT_EQ(map._customSelectUI->chapter(), 12);
        EXPECT_NEAR(unrolled(map).center().x, listMiddle(), 0.5) << "tapped";
        tap("_closeButton");
        settle();
    }
}

TEST_F(ChapterPicker, ItsFirstFrameMakesTheSpinesInViewAndTheOthersFollowAsTheyScrollInOrWithinAFewFrames) {
    const int chapters = int(tables()._LevelDataManager.size()) / LEVELNUM;
    // A current chapter in the middle of the row leaves spines out of view on both sides.
    GetPlayer()._MaxLevel = stageAt(chapters / 2, 3);
    const auto map = OpenUI(UIType_CustomMap);
    // Advances a tick at a time to stop at the first frame with a panel. openMap() would run a
    // whole second, by which time all spines may be made.
    while (!map->_customSelectUI)
        run(engine::Director::TickSeconds);

    const std::vector<int> first = madeSpines();
    EXPECT_EQ(first, spinesInView(*map));
    EXPECT_THAT(first, testing::Contains(chapters / 2));
    // Proves that work was put off; if all spines were made at once, the comparison above could
    // not tell much.
    EXPECT_LT(first.size(), size_t(chapters) / 2);
    // The far end, at once, before the frames after have come to it.
    node<engine::ListView>("_chapterList").scrollTo({-1e6f, 0});
    EXPECT_THAT(madeSpines(), testing::IsSupersetOf(spinesInView(*map)));
    EXPECT_THAT(madeSpines(), testing::Contains(chapters));

    run(0.5);
    std::vector<int> all(static_cast<size_t>(chapters));
    std::iota(all.begin(), all.end(), 1);
    // Equality covers the order too, and that no spine was made twice.
    EXPECT_EQ(madeSpines(), all);
    // Each has its chapter's caption and state, as when all were made at once.
    const auto& list = node<engine::ListView>("_chapterList");
    const ChapterCaption caption = tables()._LevelDataManager.at(stageAt(chapters, LEVELNUM)).caption();
    // The last chapter is at index chapters and not chapters - 1, as the panel stands before it.
    EXPECT_EQ(list.item(size_t(chapters)).get<engine::Text>("_customMapName").string(), caption.place);
    EXPECT_TRUE(list.item(size_t(chapters)).get("_lockImage").visible());
    EXPECT_TRUE(list.item(0).get("_passImage").visible());
    EXPECT_FALSE(list.item(0).get("_lockImage").visible());
}

TEST_F(ChapterPicker, TheFirstChapterKeepsItsMarchButtonWhereTheTutorialPoints) {
    GetPlayer()._MaxLevel = 3;
    openMap();
    // The tutorial points at a fixed place, so the edge is compared with a number and not with
    // another node.
    EXPECT_NEAR(node("_marchButton").worldBounds().left(), 689, 0.01);
}

TEST_F(ChapterPicker, ALockedChaptersGreyButtonsNameItsGate) {
    GetPlayer()._MaxLevel = 26;
    UICustomMap& map = openMap();
    node<engine::ListView>("_chapterList").scrollTo({-300, 0});
    tapSpine(5);
    settle();
    ASSERT_EQ(map._customSelectUI->chapter(), 5);
    for (const auto name : {"_marchButton", "_sweepBtn"}) {
        // The buttons look grey but still take the tap, since the tap is what brings up the
        // message about stage 40.
        EXPECT_FALSE(node<engine::Button>(name).bright());
        tap(name);
        run(0.3);
        EXPECT_TRUE(shows("通过关卡40可开启")) << name;
        EXPECT_FALSE(isUIOpen(UIType_BattleUI));
        // Gives the message time to go, so that the second button cannot pass on the words left by
        // the first.
        run(3);
    }
}

TEST_F(ChapterPicker, TheEnemyRowsStartAtTheTopAndStandInTheMiddle) {
    GetPlayer()._MaxLevel = 1; // the first stage brings soldiers and no hero
    openMap();
    tap("_switchBtn");
    settle();
    const auto& heroes = engine::director().scene().find("_warriorList")->as<engine::TableView>();
    const auto& soldiers = node<engine::TableView>("_soldierList");
    const Rect panel = soldiers.parent()->parent()->worldBounds();
    ASSERT_EQ(soldiers.count(), 1u);
    EXPECT_FALSE(heroes.visible());
    // The hidden hero list must leave no gap: the soldiers' list moves up to the top of the panel.
    EXPECT_NEAR(soldiers.worldBounds().top(), panel.top(), 0.5);
    const Rect cell = soldiers.cellAt(0)->worldBounds();
    // With a single cell, a row filled from the left would fail here.
    EXPECT_NEAR(cell.center().x, panel.center().x, 0.5);
}

} // namespace
} // namespace velmora
