#include "main/Guide/GuideTarget.h"

#include "engine/widgets/Panel.h"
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

    static Panel& panel(engine::Node& parent, engine::Size size) {
        Panel& panel = parent.add<Panel>(size);
        panel.setTouchable(true);
        return panel;
    }

    TargetState state() { return targetState(engine::Handle<engine::Widget>(&button), &overlay); }

    Panel& screen = panel(scene(), {400, 300});
    Panel& button = panel(screen, {100, 60});
    engine::Node& overlay = scene().add<engine::Node>();
};

TEST_F(TargetStateTest, AControlOnItsOwnScreenIsReady) {
    EXPECT_TRUE(state().ready());
    EXPECT_EQ(state().centre, button.worldBounds().center());
    panel(overlay, {960, 640}); // the tutorial's blocker over everything
    EXPECT_TRUE(state().ready()) << "the tutorial's own layer is looked through";
    EXPECT_TRUE(overlay.visible());
}

TEST_F(TargetStateTest, HiddenDisabledCoveredOrGoneIsNotReady) {
    screen.setVisible(false);
    EXPECT_FALSE(state().shown);
    screen.setVisible(true);

    screen.setEnabled(false);
    EXPECT_FALSE(state().enabled);
    screen.setEnabled(true);

    Panel& popup = panel(scene(), {960, 640});
    const TargetState covered = state();
    EXPECT_TRUE(covered.shown && covered.enabled && !covered.reachable) << "a pop-up of another screen lies over it";
    popup.remove();
    panel(screen, {400, 300});
    EXPECT_TRUE(state().ready()) << "a panel of its own screen over it passes the touch on to the screen";

    button.setPosition({-500, 50});
    EXPECT_FALSE(state().reachable) << "out of the window";

    engine::Handle<engine::Widget> gone(&button);
    button.remove();
    EXPECT_EQ(targetState(gone, &overlay), TargetState{});
}

} // namespace
} // namespace velmora::guide
