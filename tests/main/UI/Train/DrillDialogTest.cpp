#include "engine/widgets/Text.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/UI/Framework/Popup.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class DrillDialog : public test::ScreenRun {
protected:
    DrillDialog() { logIn(); }

    /// Taps the first text on display that reads exactly `words`.
    void tapText(std::string_view words) {
        engine::Node* found = engine::director().scene().find("_listView");
        ASSERT_TRUE(found);
        engine::Node* cell = nullptr;
        found->forEach([&](engine::Node& part) {
            const auto* text = dynamic_cast<engine::Text*>(&part);
            if (!cell && text && text->string() == words) cell = &part;
        });
        ASSERT_TRUE(cell) << words;
        tap(*cell);
        settle();
    }
};

// A unit picked in the dialog can leave the army before the dialog is rebuilt, as when the army is reloaded after a
// new login; the costs and the drill buttons then count only the units that are still there.
TEST_F(DrillDialog, APickedUnitThatLeftTheArmyIsDropped) {
    open(UIType_TrainUI);
    tap(engine::director().scene().get("_warriorPanel1/_shadomBtn"));
    settle();
    tapText("诸葛亮");
    EXPECT_EQ(textOf("_valueText3"), "1个");

    GetCharacterServerDataManager().clearArmy();
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    EXPECT_EQ(textOf("_valueText3"), "0个");

    tap("_trainBtn1");
    run(0.1);
    EXPECT_TRUE(shows("没有选中项"));
}

// In a four-thirds window the ground reaches the window's top and bottom edges, with no bands, and the slots keep
// their places in the middle of it; the backgrounds' hills stand under the top edge.
TEST_F(DrillDialog, TheGroundFillsATallWindow) {
    engine::director().setFrameSize({1024, 768});
    open(UIType_TrainUI);
    const engine::Rect window{{}, {960, 720}};
    EXPECT_EQ(node("_mapPanel").worldBounds(), window);
    for (const auto* half : {"UI_xl_bg_1", "UI_xl_bg_1_0"}) {
        const engine::Rect picture = node(half).worldBounds();
        EXPECT_EQ(picture.top(), window.top()) << half;
        EXPECT_LE(picture.bottom(), window.bottom()) << half;
    }
    EXPECT_FLOAT_EQ(node("_warriorPanel1").worldPosition().y, 250 + 90);
    EXPECT_FLOAT_EQ(node("_soldierPanel1").worldPosition().y, 64 + 90);
}

// The picker's shade covers the whole window and its frame stands in the middle of it, in a wide window, where the
// drill ground's own field lies away from the window's corner, and after live resizes to a tall and another wide one.
TEST_F(DrillDialog, ThePickerCoversTheWindowAndStandsInItsMiddle) {
    engine::director().setFrameSize({1560, 720});
    open(UIType_TrainUI);
    tap(engine::director().scene().get("_warriorPanel1/_shadomBtn"));
    settle();
    engine::Node* dialog = &node("_listView");
    while (dialog->parent() && !dynamic_cast<Popup*>(dialog))
        dialog = dialog->parent();
    ASSERT_TRUE(dynamic_cast<Popup*>(dialog));
    for (const auto& [pixels, window] : {std::pair(engine::PixelSize{1560, 720}, engine::Size{1170, 540}),
                                         {{1024, 768}, {960, 720}},
                                         {{1500, 640}, {1266, 540}}}) {
        engine::director().setFrameSize(pixels);
        settle();
        EXPECT_EQ(dialog->worldBounds(), (engine::Rect{{}, window})) << window.width;
        const engine::Vec2 middle = static_cast<Popup*>(dialog)->layout().worldBounds().center();
        EXPECT_FLOAT_EQ(middle.x, window.width / 2);
        EXPECT_FLOAT_EQ(middle.y, window.height / 2);
    }
}

} // namespace
} // namespace velmora
