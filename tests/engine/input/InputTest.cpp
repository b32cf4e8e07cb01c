/*
 * Sends touches and keys through input() into small scenes and compares a log of what was heard,
 * and in which order. The widgets and listeners append to one string, which takeLog() empties at
 * each check, so an expectation covers just the events since the one before. The text field tests
 * look at the field's string, label and focus as well.
 */
#include "tests/engine/EngineTest.h"

namespace velmora::test {
namespace {

class InputTest : public EngineTest {
protected:
    /// A touchable square that writes "<name><phase>" to the log, leaving out moves.
    Panel& square(Node& parent, const std::string& name, Vec2 at = {}) {
        auto& panel = parent.add<Panel>(Size{100, 100});
        panel.setPosition(at);
        // The phase indexes "v?^x": v is a press, ^ a release and x a cancelled touch. The ?
        // stands in the place of moves, which are left out of the log.
        panel.setTouchHandler([this, name](const Touch& touch) {
            if (touch.phase != TouchPhase::Moved) _log += name + "v?^x"[int(touch.phase)] + ' ';
        });
        return panel;
    }
    std::string takeLog() { return std::exchange(_log, {}); }

    std::string _log;
};

TEST_F(InputTest, GoesTopmostFirstUntilSwallowed) {
    square(scene(), "floor");
    Panel& parent = square(scene(), "parent");
    Panel& behind = square(parent, "behind");
    Panel& child = square(parent, "child");
    // A negative order puts this child beneath its own parent, so it is asked after the parent.
    // Once child and parent let touches through, it is the one that swallows them, and the floor
    // still hears nothing.
    behind.setZOrder(-1);

    input().tap({50, 50});
    EXPECT_EQ(takeLog(), "childv child^ ");

    child.setSwallowTouches(false);
    parent.setSwallowTouches(false);
    input().tap({50, 50});
    EXPECT_EQ(takeLog(), "childv parentv behindv child^ parent^ behind^ ");

    // Disabling the parent takes its children out too, so the tap falls to the floor.
    parent.setEnabled(false);
    input().tap({50, 50});
    EXPECT_EQ(takeLog(), "floorv floor^ ");
}

TEST_F(InputTest, ClipsAndMarginsShapeTheTouchArea) {
    Node& window = scene().add();
    window.setSize({100, 100});
    window.setClipping(Node::Clipping::Circle);
    square(window, "round");
    square(scene(), "wide", {200, 0}).setTouchMargin(20);

    // The circle has its centre at (50, 50) and a radius of 50: (5, 5) is about 64 away and
    // misses, while (50, 5) is 45 away and hits. The margin moves the left edge of "wide" from 200
    // to 180, so 185 hits it.
    input().tap({5, 5});
    EXPECT_EQ(takeLog(), "");
    input().tap({50, 5});
    input().tap({185, 50});
    EXPECT_EQ(takeLog(), "roundv round^ widev wide^ ");
}

TEST_F(InputTest, APressInABarReachesOnlyWhatIsDrawnThereAndNotPastAPopUpsShade) {
    // A window wider than the widest field: the bars beside it lie left of 0 and right of 1280.
    director().setFrameSize({1800, 720});
    // 720 pixels show 540 units, so 1800 pixels show 1350. The field stops at 1280, which leaves
    // 35 units in each bar, enough for the presses at -20, -30 and 1310.
    ASSERT_LT(director().windowArea().left(), -30);
    Node& clipper = scene().add();
    clipper.setSize(director().visibleSize());
    clipper.setClipping(Node::Clipping::Rectangle);
    auto& map = clipper.add<ScrollView>(director().visibleSize(), ScrollView::Direction::Both);
    map.setReachesWindowEdges(true);
    map.setContentSize({3000, 2000});
    map.scrollTo({-1000, -500});
    square(map.content(), "city", {975, 550}); // 25 units into the left bar
    square(scene(), "overhang", {-50, 300});
    // A tray across the window, bars and all, over the map: in a bar it takes the presses on it, and no others.
    Panel& tray = square(scene(), "tray", {director().windowArea().left(), 0});
    tray.setSize({director().windowArea().size.width, 90});
    tray.setReachesWindowEdges(true);
    int heard = 0;
    Scope alive;
    // Returns false, so the listener counts a touch without swallowing it.
    input().addTouchListener(alive, [&heard](const Touch&) { return ++heard, false; });

    map.setVisible(false);
    input().tap({-20, 320});
    EXPECT_EQ(heard, 0) << "a press that nothing in the bar takes is heard by none";
    map.setVisible(true);
    // With the map scrolled by (-1000, -500), the city spans -25 to 75 across and 50 to 150 up,
    // and the tray covers the lowest 90. So y 100 meets the city, y 320 the bare map although
    // "overhang" lies there, and y 40 the tray.
    input().tap({-20, 100});
    input().tap({-20, 320});
    input().tap({-20, 40});
    EXPECT_EQ(takeLog(), "cityv city^ trayv tray^ ") << "the picture beside the field takes no press";
    // The map is dragged from the bar as from the field, in field units beyond its edge.
    for (const float x : {1310.f, -30.f}) {
        const Vec2 before = map.offset();
        input().touchDown({x, 200});
        input().touchMove({x, 260});
        input().touchUp({x, 260});
        EXPECT_NEAR(map.offset().y - before.y, 60, 0.5) << x;
    }
    // A pop-up's shade over the whole field closes the bars with it, as a tap beside it does in the field.
    square(scene(), "shade").setSize(director().visibleSize());
    input().tap({-20, 100});
    input().tap({500, 100});
    EXPECT_EQ(takeLog(), "shadev shade^ ");
    director().setFrameSize({960, 540});
}

TEST_F(InputTest, AHeldTouchIsReleasedUnderANewOverlayAndCancelledOutside) {
    square(scene(), "button");
    input().touchDown({50, 50});
    Panel& overlay = square(scene(), "overlay");
    // The release goes to the button that took the press, though the overlay now lies on top.
    input().touchUp({50, 50});
    EXPECT_EQ(takeLog(), "buttonv button^ ");

    overlay.remove();
    // The square ends at x 100, so a release at 150 is outside it and cancels.
    drag({50, 50}, {150, 50});
    EXPECT_EQ(takeLog(), "buttonv buttonx ");
}

TEST_F(InputTest, AWidgetMayDestroyItselfAndThoseBeneathIt) {
    Panel& screen = square(scene(), "screen");
    Panel& close = square(screen, "close");
    // Without swallowing, the press would go on to the screen, which the handler has just removed.
    // The dispatch must cope with both being gone, and the later release must find nobody.
    close.setSwallowTouches(false);
    close.setTouchHandler([&](const Touch&) {
        screen.remove();
        _log += "closed ";
    });
    input().touchDown({50, 50});
    director().step();
    input().touchUp({50, 50});
    EXPECT_EQ(takeLog(), "closed ");
}

TEST_F(InputTest, ListenersComeBeforeTheSceneAndEndWithTheirOwner) {
    square(scene(), "button");
    Scope guide;
    input().addTouchListener(guide, [&](const Touch& touch) {
        _log += "guide ";
        // True swallows the touch: the tap at x 10 stops here, the one at 90 goes on to the
        // button. A tap logs "guide" twice, for its press and its release.
        return touch.position.x < 50;
    });
    input().tap({10, 10});
    EXPECT_EQ(takeLog(), "guide guide ");
    input().tap({90, 10});
    EXPECT_EQ(takeLog(), "guide buttonv guide button^ ");
    guide.reset();
    input().tap({10, 10});
    EXPECT_EQ(takeLog(), "buttonv button^ ");
}

TEST_F(InputTest, AFocusedFieldEditsByCharactersAndKeepsTheKeys) {
    auto& field = scene().add<TextField>(Size{200, 40});
    field.setPosition({100, 20});
    field.setMaxLength(4);
    input().keyReleased.connect(scene(), [&](Key) { _log += "key "; });
    input().backEndedEditing.connect(scene(), [&] { _log += "ended "; });
    const auto press = [](Key key) { input().keyDown(key), input().keyUp(key); };

    input().tap({100, 20});
    input().compose("liu");
    press(Key::Backspace); // belongs to the input method
    EXPECT_EQ(field.label().string(), "liu");
    input().typeText("刘备\n");
    press(Key::Left);
    input().typeText("玄德公");
    // Left put the caret between 刘 and 备. The limit of 4 leaves room for 玄德 and drops 公. Delete
    // then takes 备 after the caret and Backspace 德 before it, which leaves 刘玄.
    EXPECT_EQ(field.string(), "刘玄德备");
    press(Key::Delete);
    press(Key::Backspace);
    field.setPassword(true);
    EXPECT_EQ(field.string(), "刘玄");
    EXPECT_EQ(field.label().string(), "●●");

    input().tap({100, 20});
    press(Key::Enter);
    EXPECT_FALSE(field.focused());
    // The focused field keeps the keys from the listeners. Enter ends the editing without a word,
    // Back also fires backEndedEditing, and a Back with no field focused is heard as a plain key.
    EXPECT_EQ(takeLog(), "");
    input().tap({100, 20});
    press(Key::Back);
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(takeLog(), "ended ");
    press(Key::Back);
    EXPECT_EQ(takeLog(), "key ");
}

TEST_F(InputTest, APaddedFieldTakesTouchesToItsEdgesAndKeepsItsTextInside) {
    auto& field = scene().add<TextField>(Size{200, 40});
    field.setAnchor(anchor::BottomLeft);
    field.setPadding(14);
    field.setString("name");
    EXPECT_NEAR(field.label().worldBounds().left(), 14, 0.01);
    // 172 is the width of 200 less 14 on both sides. The padding narrows the text's clip but not
    // the touch area, as the tap at 198 shows.
    EXPECT_EQ(field.clipArea(), (Rect{{14, 0}, {172, 40}}));

    input().tap({198, 20}); // in the padding at the right end
    EXPECT_TRUE(field.focused());
    EXPECT_EQ(input().widgetsAt({201, 20}), std::vector<Widget*>{});

    field.setString(std::string(60, 'x')); // slides so that its caret stays in view, inside the padding
    EXPECT_LE(field.label().worldBounds().right(), 200 - 14 + 0.01);
}

} // namespace
} // namespace velmora::test
