/*
 * Drives buttons, panels, check boxes, tabs, a list, a countdown and a timeline clip with
 * simulated touches and a stepped clock, and checks what their handlers report. The fixture opens
 * one plain probe screen for each test and finds the controls on it by name. Several tests append
 * words to the fixture's shared string from inside the callbacks and compare the whole string,
 * which checks the order and the number of calls together.
 */
#include "main/UI/Framework/Layouts.h"
#include "main/UI/Framework/Touch.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

class Controls : public test::ProbeScreens {
protected:
    test::Probe& screen = show(Plain);
    std::string heard;
};

TEST_F(Controls, TheEndOfADragReachesOnlyAPanelThatTheTutorialIgnores) {
    // Moving 9 along both axes still counts as a tap, so {9, -9} ends in "ended"; 10 along one
    // axis makes a drag, and the button's handler then hears nothing of the end. A panel dragged
    // by 20 hears its end unless the guide's target is that panel. Where a tap meets the target,
    // the guide runs before the control's own "ended".
    const struct {
        const char* control;
        const char* target;
        Vec2 moved;
        const char* expected;
    } cases[] = {{"_button", "", {9, -9}, "began ended "},  {"_button", "", {10, 0}, "began "},
                 {"_button", "", {0, -10}, "began "},       {"_button", "_button", {}, "began guide ended "},
                 {"_button", "_panel", {}, "began ended "}, {"_panel", "", {20, 0}, "began ended "},
                 {"_panel", "_panel", {20, 0}, "began "},   {"_panel", "_panel", {}, "began guide ended "}};
    for (const auto& [control, target, moved, expected] : cases) {
        guideHook() = {[&] { heard += "guide "; }, target};
        onTouch(screen.bind<Widget>(control), [&](const Touch& touch) {
            if (touch.phase == TouchPhase::Began) heard += "began ";
            if (touch.phase == TouchPhase::Ended) heard += "ended ";
        });
        drag(control, moved);
        // The exchange empties the string as it reads it, so each case starts with nothing heard.
        EXPECT_EQ(std::exchange(heard, {}), expected) << control << " " << target << " " << moved.x;
    }
}

TEST_F(Controls, CheckBoxesAndDraggedPanelsSatisfyAnyTutorialStep) {
    // The target is a button this test does not touch, yet the guide is called for both actions:
    // before the check box's own handler, and once for the panel's drag of 300.
    guideHook() = {[&] { heard += "guide "; }, "_button"};
    screen.onCheck("_box1", [&](bool checked) { heard += checked ? "on " : "off "; });
    onTouchMove(screen.bind<Widget>("_panel"), [](const Touch&) {});
    tap("_box1");
    drag("_panel", {300, 0});
    EXPECT_EQ(heard, "guide on guide ");
}

TEST_F(Controls, AButtonReturnsToItsScaleEvenWhenRewiredMidPress) {
    Button& button = screen.bind<Button>("_button");
    button.setScale(0.5f);
    for (int press = 0; press < 3; ++press) {
        // The handler is set before the press and again while the button is held down. If the
        // second call took the shrunken scale for the button's own, each of the three presses
        // would leave it smaller than 0.5.
        onTap(button, [] {});
        engine::input().touchDown(button.worldPosition());
        run(0.1);
        EXPECT_LT(button.scale().x, 0.5f);
        onTap(button, [] {});
        engine::input().touchUp(button.worldPosition());
        run(Tick);
    }
    run(0.2);
    EXPECT_EQ(button.scale(), Vec2(0.5, 0.5));
}

TEST_F(Controls, ADragThatReturnsToItsStartIsNoTap) {
    // Each axis is measured by itself: {9, 9} is still a tap, {0, 10} is not. The refusal then
    // sticks, even back at the start, until a Began clears it.
    TouchTap detector;
    const auto feed = [&](TouchPhase phase, Vec2 position) {
        detector.touch({phase, position, {}, {}});
        return detector.isTap();
    };
    EXPECT_TRUE(feed(TouchPhase::Moved, {9, 9}));
    EXPECT_FALSE(feed(TouchPhase::Moved, {0, 10}));
    EXPECT_FALSE(feed(TouchPhase::Moved, {}));
    EXPECT_TRUE(feed(TouchPhase::Began, {}));
}

TEST_F(Controls, ExactlyOneTabIsChosen) {
    Tabs buttons{screen, "_tab", 3, [&](int tab) { heard += std::to_string(tab); }};
    // The gate refuses tab 3, so tapping it calls no handler and leaves tab 2 highlighted.
    // Choosing tab 1 and then tapping it gives a single "1" between them, hence "12".
    buttons.setGate([](int tab) { return tab != 3; });
    buttons.select(1);
    for (const auto* name : {"_tab1", "_tab2", "_tab3"})
        tap(name);
    EXPECT_EQ(heard, "12");
    EXPECT_TRUE(node<Button>("_tab2").highlighted() && !node<Button>("_tab1").highlighted());

    Tabs boxes{screen, {"_box1", "_box2"}, [](int) {}};
    // The second tap on _box2 would clear a check box standing alone; in a group the chosen one
    // has to stay checked.
    for (const auto* name : {"_box1", "_box2", "_box2"})
        tap(name);
    EXPECT_TRUE(node<CheckBox>("_box2").checked() && !node<CheckBox>("_box1").checked());
}

TEST_F(Controls, AListShowsItsRowsAndATapMayReplaceThem) {
    List<std::string> list{screen.bind<TableView>("_list"), "Box.csb",
                           [](View& cell, const std::string& name) { cell.setText("_name", name); }};
    list.onTap([&](const std::string& name) {
        // The rows are replaced while the tap on one of them is still being handled, and the name
        // is read afterwards through a reference. It must therefore outlive the row it came from.
        list.show({"赵云"});
        heard = name;
    });
    list.show({"关羽", "张飞"});
    run(Tick);
    tap(*list.cellAt(1));
    run(Tick);
    EXPECT_EQ(heard, "张飞");
    EXPECT_TRUE(shows("赵云") && !shows("张飞"));
}

TEST_F(Controls, ACountdownFollowsTheClockAndMayRestartFromItsEnd) {
    Countdown countdown{screen.bind<Text>("_label")};
    const auto in = [](int seconds) { return engine::wallClock().now() + seconds; };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The clock then jumps 4000, past that end,
    // and one tick both ends the first count and lets its callback start the second on the same
    // object, from the new time: 00:00:02.
    countdown.start(in(3725), [&] { countdown.start(in(2), [&] { heard += "ended"; }); });
    EXPECT_EQ(textOf("_label"), "01:02:05");
    surroundings.time += 4000;
    run(Tick);
    EXPECT_EQ(textOf("_label"), "00:00:02");
    run(5);
    EXPECT_EQ(textOf("_label"), "00:00:00");
    EXPECT_EQ(heard, "ended");
}

TEST_F(Controls, AClipsCompletionFollowsItsSpeedAndDelayAndComesOnce) {
    Layout& effect = screen.addChild(engine::layouts().build(
        "effect", R"(<Layout><Timeline><Clip name="a" from="0" to="60"/></Timeline></Layout>)"));
    // The end falls between 0.9 and 1.1 seconds: 0.5 of delay, then the clip at double speed. The
    // clip loops, so the 3 seconds more that run afterwards check that later rounds do not report
    // again.
    playClip(effect, "a", {.isloop = true, .speed = 2, .delay = 0.5f, .onComplete = [&] { heard += "done"; }});
    run(0.9);
    EXPECT_EQ(heard, "");
    run(0.2);
    EXPECT_EQ(heard, "done");
    run(3);
    EXPECT_EQ(heard, "done");
}

} // namespace
} // namespace velmora
