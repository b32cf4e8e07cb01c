/*
 * Checks how targetState judges a control: whether it is shown, enabled and reachable, ready()
 * when nothing stands in the way, and underScreen when a screen or pop-up lies over it. The tests
 * place a button on a screen panel, change what surrounds or covers it, and ask again through
 * state(). Panels added later lie over earlier ones, so the order of adding decides what covers
 * what. The overlay node stands for the tutorial's own layer, which must never count as a cover.
 * Presses go through the engine's shared input, so they are released or cancelled before a test
 * ends.
 */
#include "main/Guide/GuideTarget.h"

#include "engine/input/Input.h"
#include "engine/widgets/Panel.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "tests/engine/EngineTest.h"

namespace velmora::guide {
namespace {

using engine::Panel;

class TargetStateTest : public test::EngineTest {
protected:
    TargetStateTest() {
        screen.setPosition({100, 100});
        button.setPosition({50, 50});
    }

    // Touchable, because only a panel that takes touches can keep them from what lies beneath it.
    static Panel& panel(engine::Node& parent, engine::Size size) {
        Panel& panel = parent.add<Panel>(size);
        panel.setTouchable(true);
        return panel;
    }

    // The handle is made afresh from the button on each call, so this may be asked only while the
    // button lives; the test of a removed button takes its own handle beforehand.
    TargetState state() { return targetState(engine::Handle<engine::Widget>(&button), &overlay); }

    // The order of these members matters: the button is built on the screen, so the screen must
    // come first, and the overlay is added to the scene last and so lies over both.
    Panel& screen = panel(scene(), {400, 300});
    Panel& button = panel(screen, {100, 60});
    engine::Node& overlay = scene().add<engine::Node>();
};

TEST_F(TargetStateTest, AControlOnItsOwnScreenIsReady) {
    EXPECT_TRUE(state().ready());
    EXPECT_EQ(state().centre, button.worldBounds().center());
    panel(overlay, {960, 640}); // the tutorial's blocker over everything
    EXPECT_TRUE(state().ready()) << "the tutorial's own layer is looked through";
    // Looking past the overlay must leave it as it was, still visible.
    EXPECT_TRUE(overlay.visible());
}

TEST_F(TargetStateTest, HiddenDisabledCoveredOrGoneIsNotReady) {
    screen.setVisible(false);
    EXPECT_FALSE(state().shown);
    screen.setVisible(true);

    screen.setEnabled(false);
    EXPECT_FALSE(state().enabled);
    screen.setEnabled(true);

    // Added to the scene after the screen and beside it, not inside it, so it counts as a cover
    // from elsewhere.
    Panel& popup = panel(scene(), {960, 640});
    const TargetState covered = state();
    EXPECT_TRUE(covered.shown && covered.enabled && !covered.reachable) << "a pop-up of another screen lies over it";
    popup.remove();
    panel(screen, {400, 300});
    EXPECT_TRUE(state().ready()) << "a panel of its own screen over it passes the touch on to the screen";

    // The screen stands at 100, so -500 on it is far left of the window's edge.
    button.setPosition({-500, 50});
    EXPECT_FALSE(state().reachable) << "out of the window";

    // Taken while the button still exists; after remove() the reference may no longer be used, and
    // the handle alone tells that the control is gone.
    engine::Handle<engine::Widget> gone(&button);
    button.remove();
    EXPECT_EQ(targetState(gone, &overlay), TargetState{});
}

TEST_F(TargetStateTest, APopUpOverItAmongTheManagersScreensCovers) {
    // The screen manager keeps every screen and pop-up on one root: each of them is still a screen of its own.
    engine::Node& screens = scene().add<engine::Node>();
    // The screen and the pop-up now share an ancestor below the scene, so that root has to be
    // recognised, here by its name, or the pop-up would pass for a panel of the button's own
    // screen.
    screens.setName(std::string(UISystem::RootName));
    screens.addChild(screen.detach());
    EXPECT_TRUE(state().ready());
    Panel& popup = panel(screens, {960, 640});
    EXPECT_FALSE(state().reachable) << "a pop-up of the same manager lies over it";
    popup.setVisible(false);
    EXPECT_TRUE(state().ready());
}

TEST_F(TargetStateTest, APopUpOverItIsToldApartFromALayerThatIsNoScreen) {
    writeFile("csb/Over.csb", R"(<Layout size="400,300"/>)");
    const struct {
        const char* what;
        // Run inside the loop, so that one cover at a time is up; the handle lets the loop remove
        // it again.
        std::function<engine::Handle<>()> cover;
        bool underScreen;
    } cases[] = {
        {"a layer of its own, as no screen of the game's",
         [] {
             return engine::Handle<>(panel(scene(), {960, 640}));
         },
         false},
        {"a pop-up, as an award", [] { return engine::Handle<>(openPopup<Popup>("csb/Over.csb")); }, true},
        {"the tutorial's own blocker",
         [this] {
             return engine::Handle<>(panel(overlay, {960, 640}));
         },
         false},
    };
    for (const auto& [what, cover, underScreen] : cases) {
        const engine::Handle<> over = cover();
        EXPECT_EQ(state().underScreen, underScreen) << what;
        // Ready only under the tutorial's blocker: the plain layer hangs on the scene and still
        // takes the touch although it is no screen, and the pop-up fails on underScreen already.
        EXPECT_EQ(state().ready(), !underScreen && over.get()->parent() == &overlay) << what;
        over.get()->remove();
    }
    button.setPosition({-500, 50});
    EXPECT_FALSE(state().underScreen) << "out of the window";
}

TEST_F(TargetStateTest, ATouchHeldOnItKeepsItWhileABlockerComesOver) {
    const engine::Vec2 centre = button.worldBounds().center();
    engine::input().touchDown(centre);
    Panel& blocker = panel(scene(), {960, 640}); // a blocker, up for a moment
    EXPECT_TRUE(state().ready()) << "the release still goes to the control";
    engine::input().touchUp(centre);
    EXPECT_FALSE(state().reachable) << "a touch that starts now lands on the blocker";

    blocker.remove();
    // The button is 100 wide, so 200 from its centre is 150 past its edge, yet still on the 400
    // wide screen.
    engine::input().touchDown(centre + engine::Vec2{200, 0}); // beside it, on its screen
    panel(scene(), {960, 640});
    EXPECT_FALSE(state().reachable) << "only a touch that went to the control keeps it";
    engine::input().cancelTouch();
}

TEST_F(TargetStateTest, TheWaitForAReplyLeavesItReadyWhileWhatCoversItStillTakesItAway) {
    int touched = 0;
    button.setTouchHandler([&touched](const engine::Touch&) { ++touched; });
    const engine::Vec2 centre = button.worldBounds().center();
    // An empty handle: the loop's last line must check it before removing anything.
    const auto nothing = [] { return engine::Handle<>(); };
    const auto popUp = [] { return engine::Handle<>(panel(scene(), {960, 640})); };
    const auto likeTheWait = [] {
        // Put on the layer named for waiting, so its place alone must not make it pass for the
        // indicator.
        return engine::Handle<>(scene().addChild(warpTouchPanel(nullptr, 0), layer::Waiting));
    };
    const struct {
        const char* what;
        std::function<engine::Handle<>()> cover;
        bool reachable;
    } cases[] = {
        {"the wait for a reply, such as the heartbeat's", nothing, true},
        {"a pop-up during the wait", popUp, false},
        {"a blocker like the wait's that is no wait for a reply", likeTheWait, false},
    };
    for (const auto& [what, cover, reachable] : cases) {
        waitingIndicator().start(3);
        const engine::Node* waiting = waitingIndicator().layer();
        ASSERT_TRUE(waiting) << what;
        const engine::Handle<> over = cover();
        EXPECT_EQ(state().reachable, reachable) << what;
        EXPECT_TRUE(state().shown && state().enabled) << what;
        EXPECT_TRUE(waiting->visible()) << what;

        // Whatever the finger shows, a tap during the wait reaches nothing, so it takes no step.
        engine::input().touchDown(centre);
        engine::input().touchUp(centre);
        EXPECT_EQ(touched, 0) << what;

        // The indicator goes before the cover does, so the next check sees the cover alone: ready
        // in the first case, still covered in the other two.
        waitingIndicator().clear();
        EXPECT_EQ(state().ready(), reachable) << what << ", once the reply is in";
        if (engine::Node* node = over.get()) node->remove();
    }
    engine::input().touchDown(centre);
    engine::input().touchUp(centre);
    // The handler hears the press and the release, hence two from one tap. It also proves that the
    // zeros above came from the wait and not from a dead handler.
    EXPECT_EQ(touched, 2) << "a press and a release once nothing covers it";
}

} // namespace
} // namespace velmora::guide
