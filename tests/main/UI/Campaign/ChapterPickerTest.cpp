#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Campaign/Chapters.h"
#include "main/UI/Campaign/UICustomMap.h"
#include "tests/support/ScreenRun.h"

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
};

TEST_F(ChapterPicker, OpensCentredOnTheCurrentChapterWhateverWasViewedBefore) {
    for (const int frontier : {15, 26, 64}) {
        GetPlayer()._MaxLevel = frontier;
        UICustomMap& map = openMap();
        ASSERT_EQ(map._customSelectUI->chapter(), chapterOf(frontier));
        EXPECT_NEAR(unrolled(map).center().x, listMiddle(), 0.5) << frontier;

        node<engine::ListView>("_chapterList").scrollTo({-800, 0});
        tapSpine(12);
        settle();
        ASSERT_EQ(map._customSelectUI->chapter(), 12);
        EXPECT_NEAR(unrolled(map).center().x, listMiddle(), 0.5) << "tapped";
        tap("_closeButton");
        settle();
    }
}

TEST_F(ChapterPicker, TheFirstChapterKeepsItsMarchButtonWhereTheTutorialPoints) {
    GetPlayer()._MaxLevel = 3;
    openMap();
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
        EXPECT_FALSE(node<engine::Button>(name).bright());
        tap(name);
        run(0.3);
        EXPECT_TRUE(shows("通过关卡40可开启")) << name;
        EXPECT_FALSE(isUIOpen(UIType_BattleUI));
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
    EXPECT_NEAR(soldiers.worldBounds().top(), panel.top(), 0.5);
    const Rect cell = soldiers.cellAt(0)->worldBounds();
    EXPECT_NEAR(cell.center().x, panel.center().x, 0.5);
}

} // namespace
} // namespace velmora
