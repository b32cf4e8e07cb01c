// How the steps of a chapter look and end, on a stand-in main city and HUD bar: the mask and the finger of a pointer,
// a dialog's side and a tap anywhere, a bubble that stands until the step after it is taken, and the unlock of a
// feature.

#include "main/Guide/Presentation.h"
#include "engine/Files.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"
#include "engine/widgets/Panel.h"
#include "main/GameEvent/NetEvents.h"
#include "main/Guide/Chapters.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/Tips.h"
#include "main/UI/Toolkit/Touch.h"
#include "main/Utility/Animation.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace velmora::guide {
namespace {

using engine::Vec2;

struct NoArgs {};

/// A screen with one control, which counts its taps.
template <class Answers>
class StandIn : public UIBase, public Answers {
public:
    StandIn() : UIBase("StandIn.csb") {
        _control.setPosition({300, 200});
        _control.setName(std::string(Name));
        // Counted by an ordinary tap handler, so a tap that the tutorial's mask catches leaves the
        // count as it was.
        onTap(_control, [this] { ++taps; });
    }
    void Open(const NoArgs&) {}

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return name == Name ? engine::Handle<engine::Widget>(_control) : engine::Handle<engine::Widget>{};
    }

    static constexpr std::string_view Name = "_target";
    // The initializer runs after UIBase is built and before the constructor's body, so add()
    // already has a screen to work on and the body can place and name the control.
    engine::Panel& _control = add<engine::Panel>(engine::Size{80, 60}, engine::color::White);
    int taps = 0;
};

using City = StandIn<MainCityGuide>;

class Bar : public StandIn<BottomListGuide> {
public:
    // The base constructor has already named and placed the control for the city; the body only
    // replaces both.
    Bar() {
        _control.setName("_bagBottom");
        _control.setPosition({700, 10});
    }
    // The inherited answer compares with the constant Name, not with the control's own name, so
    // renaming the control is not enough.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return name == "_bagBottom" ? engine::Handle<engine::Widget>(_control) : engine::Handle<engine::Widget>{};
    }
};

// Every step under test carries this same text, so a test can tell from the text alone whether
// that step's dialog or bubble is on display.
GuideStepRecord row(int type) {
    GuideStepRecord record;
    record.type = type;
    record.name = "灵儿";
    record.des = "主公，请看这里。";
    return record;
}

/// The dialog after the step under test.
GuideStepRecord next() {
    // A text of its own keeps this dialog apart from the step under test.
    GuideStepRecord record = row(GUIDE_TYPE_DIALOG);
    record.des = "下一句。";
    return record;
}

class Presentation : public test::ScreenRun {
protected:
    // play() gives this number to the chapter and to the session's gGuideStep. The log test spells
    // it out as 5, so the two have to change together.
    static constexpr int Number = 5;

    Presentation() {
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui/StandIn.csb", R"(<Layout size="960,540"/>)");
        engine::files().prependSearchPath(_layouts.path());
        uiSystem().supply(UIType_MaincityUI, factoryOf<City, NoArgs>());
        uiSystem().supply(UIType_BottomList, factoryOf<Bar, NoArgs>());
        // The reports of the progress are answered.
        logIn();
        OpenUI(UIType_MaincityUI);
        settle();
    }
    // The tutorial's run is reached through free functions and is not held by the fixture, so a
    // run that a test leaves going is ended here.
    ~Presentation() override { clearGuid(); }

    City& city() { return static_cast<City&>(*uiSystem().find(UIType_MaincityUI)); }

    /// Runs a chapter of two steps: the row under test, on the city's control, and a dialog.
    void play(GuideStepRecord first, Step step = onTarget()) {
        // The second step is empty because a dialog needs no control. A test of a dialog passes {}
        // for its first step as well, which means an empty Step and not the default onTarget().
        play({std::move(step), {}}, {std::move(first), next()});
    }
    /// Runs a chapter of these steps and rows.
    void play(std::vector<Step> steps, std::vector<GuideStepRecord> rows) {
        auto chapter = std::make_unique<Chapter>(Number, std::move(steps), std::move(rows));
        // Taken before the move, which leaves the unique_ptr null. The fixture does not own the
        // chapter; the next play() points this at a new one.
        _chapter = chapter.get();
        setGuideChapter(std::move(chapter));
        // The chapter and its number both have to be in place before the pool starts.
        session().gGuideStep = Number;
        startGuidePool();
        // Past the short blocker of the chapter's entry, and the one against taps already on their way.
        run(1.3);
    }

    int step() const { return _chapter->step(); }
    static Step onTarget() { return {.target = "_target", .screen = UIType_MaincityUI}; }

    // A node counts as within itself, so the overlay's own root passes too.
    static bool within(const engine::Node& node, const engine::Node& ancestor) {
        for (const engine::Node* up = &node; up; up = up->parent())
            if (up == &ancestor) return true;
        return false;
    }

    /// The front-most widget that a touch there would reach.
    static engine::Widget* under(Vec2 point) {
        const auto hits = engine::input().widgetsAt(point);
        return hits.empty() ? nullptr : hits.front();
    }

    Chapter* _chapter = nullptr;

private:
    test::TempFolder _layouts;
};

TEST_F(Presentation, APointerMasksAllButItsTargetAndOneTapTakesItOnce) {
    play(row(GUIDE_TYPE_POINT));
    engine::Node* overlay = gGuideRoot();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(under(city()._control.worldBounds().center()), &city()._control);
    // Points on several sides of the target, so that a gap in the mask on one side would show.
    for (const Vec2 outside : {Vec2{100, 100}, Vec2{900, 500}, Vec2{340, 400}, Vec2{340, 20}}) {
        const engine::Widget* blocker = under(outside);
        ASSERT_NE(blocker, nullptr);
        EXPECT_TRUE(within(*blocker, *overlay)) << outside.x << "," << outside.y << " is masked";
    }

    tap(city()._control);
    run(0.1);
    EXPECT_EQ(city().taps, 1) << "the control's own handler runs after the tutorial's";
    EXPECT_EQ(step(), 2);
    // The step now on is a dialog, which a tap anywhere would take. That it stays at 2 shows that
    // the blocker keeps the second tap from the dialog as well as from the control.
    tap(city()._control);
    run(0.1);
    EXPECT_EQ(city().taps, 1) << "a second tap lands on the blocker that follows the first";
    EXPECT_EQ(step(), 2);
}

TEST_F(Presentation, ADialogSpeaksFromTheSideOfItsRowAndGoesOnWithATapAnywhere) {
    for (const int turn : {1, 0}) {
        GuideStepRecord dialog = row(GUIDE_TYPE_DIALOG);
        dialog.turn = turn;
        play(dialog, {});
        // With turn 1 the speaker stands at _tipNode1 with the head scaled by 1.2; with turn 0 at
        // _tipNode2 with the horizontal scale at -1.2, the same size but mirrored.
        const std::string side = turn == 1 ? "1" : "2", other = turn == 1 ? "2" : "1";
        EXPECT_TRUE(shown("_tipNode" + side)) << turn;
        EXPECT_EQ(shown("_tipNode" + other), nullptr) << turn;
        EXPECT_TRUE(shows("主公，请看这里。"));
        EXPECT_FLOAT_EQ(node("_headImage" + side).scale().x, turn == 0 ? -1.2f : 1.2f) << "mirrored when turned";
        engine::input().tap({480, 270});
        run(0.1);
        EXPECT_EQ(step(), 2) << turn;
        // Ends this run so that the next side starts with a new chapter at step 1.
        clearGuid();
    }
}

TEST_F(Presentation, ABubbleEndsItsStepInItsTimeAndStandsUntilThePlayerTakesTheStepAfterIt) {
    // A tip before the finger on its target, an info before the arrow that points from it, and a tip before a drag.
    const struct {
        int bubble, then;
    } cases[] = {
        {GUIDE_TYPE_TIP, GUIDE_TYPE_POINT}, {GUIDE_TYPE_INFO, GUIDE_TYPE_TIP_1}, {GUIDE_TYPE_TIP, GUIDE_TYPE_MOVE}};
    for (const auto& [bubble, then] : cases) {
        SCOPED_TRACE(fmt::format("{} then {}", bubble, then));
        GuideStepRecord tip = row(bubble);
        tip.autoend = 1;
        tip.endtime = 3;
        // Three steps: the bubble, the step that waits on the target while the bubble stands, and
        // a dialog to arrive at once that step is taken.
        play({onTarget(), onTarget(), {}}, {tip, row(then), next()});
        EXPECT_TRUE(shows("主公，请看这里。"));
        // play() has already run 1.3 seconds, so the two checks fall at 2.8 and 3.2 seconds, on
        // either side of the bubble's end at 3.
        run(1.5);
        EXPECT_EQ(step(), 1);
        run(0.4);
        ASSERT_EQ(step(), 2) << "the bubble's own step ends by itself";
        run(1);
        EXPECT_TRUE(shows("主公，请看这里。")) << "the bubble stands while the step after it waits";

        // A tap on the target takes the waiting step in all three cases, the drag included.
        tap(city()._control);
        run(0.1);
        EXPECT_EQ(step(), 3);
        EXPECT_FALSE(shows("主公，请看这里。")) << "taking the next step takes the bubble down";
        clearGuid();
    }
}

TEST_F(Presentation, ABubbleGoesWithItsChapterWhenTheStepAfterItNeverComes) {
    // Chapter 6 is put in before play() starts chapter 5, so the run has somewhere to go when
    // chapter 5 finishes. It has one empty step for its one dialog row.
    setGuideChapter(std::make_unique<Chapter>(Number + 1, std::vector<Step>{{}}, std::vector<GuideStepRecord>{next()}));
    GuideStepRecord tip = row(GUIDE_TYPE_TIP);
    tip.autoend = 1;
    // Shorter than the 1.3 seconds that play() runs, so the chapter already stands at step 2 when
    // play() returns.
    tip.endtime = 0.5;
    play({onTarget(), onTarget(), {}}, {tip, row(GUIDE_TYPE_POINT), next()});
    ASSERT_EQ(step(), 2);
    ASSERT_TRUE(shows("主公，请看这里。"));
    // As when its wait is given up, or a condition ends it early.
    _chapter->finish();
    run(0.5);
    EXPECT_TRUE(shows("下一句。")) << "the next chapter has begun";
    EXPECT_FALSE(shows("主公，请看这里。"));
}

// Each case runs a bubble that ends by itself and then the step whose arrow is measured, with the
// target moved to an edge before the chapter starts.
TEST_F(Presentation, ABubblesArrowStaysInTheWindowAndPointsAtItsTarget) {
    // A tip's arrow and an info's arrow, for targets at the window's edges, where the places of the bubbles' tables
    // would put the arrow outside or turn it past the target.
    const struct {
        int bubble, then;
        Vec2 at;
    } cases[] = {{GUIDE_TYPE_INFO, GUIDE_TYPE_TIP_1, {440, 480}},
                 {GUIDE_TYPE_TIP, GUIDE_TYPE_POINT, {600, 0}},
                 {GUIDE_TYPE_TIP, GUIDE_TYPE_POINT, {0, 0}}};
    for (const auto& [bubble, then, at] : cases) {
        SCOPED_TRACE(fmt::format("{} at {},{}", bubble, at.x, at.y));
        city()._control.setPosition(at);
        GuideStepRecord tip = row(bubble);
        tip.autoend = 1;
        tip.endtime = 0.5;
        play({onTarget(), onTarget(), {}}, {tip, row(then), next()});
        // With the 1.3 seconds of play() this makes 1.8, well past the bubble's end at 0.5, so the
        // second step's arrow has had time to take its place.
        run(0.5);
        Animation* arrow = nullptr;
        gGuideRoot()->forEach([&](engine::Node& node) {
            auto* effect = dynamic_cast<Animation*>(&node);
            // Matched by the end of the file name, so the folder does not matter. The walk does
            // not stop at a match; if there were several, the last one would be measured.
            if (effect && effect->fileName().ends_with("T_u_xs_xinshoudianji_1.csb")) arrow = effect;
        });
        ASSERT_NE(arrow, nullptr);
        const engine::Node* inner = arrow->find("inner");
        ASSERT_NE(inner, nullptr);

        const Vec2 from = arrow->worldPosition();
        // Tests the arrow's own position, not the whole extent of its picture.
        EXPECT_TRUE(engine::Rect({0, 0}, engine::director().visibleSize()).contains(from)) << from.x << "," << from.y;
        // Its art points down and to the left; the node turns it clockwise.
        const engine::Rect target = city()._control.worldBounds();
        // Down and to the left is 225 degrees counted counterclockwise from the right, and a
        // clockwise turn takes away from it: a rotation of 45 gives 180, straight left, and one of
        // 90 gives 135, up and to the left.
        const float heading = (225 - inner->rotation()) * std::numbers::pi_v<float> / 180;
        const float reach = std::hypot(target.center().x - from.x, target.center().y - from.y);
        // Walks from the arrow along its heading as far as the target's centre is away. A perfect
        // aim lands on the centre; a small error in the angle passes as long as the point still
        // falls inside the target's bounds.
        const Vec2 lands = from + Vec2{std::cos(heading) * reach, std::sin(heading) * reach};
        EXPECT_TRUE(target.contains(lands)) << "it points at " << lands.x << "," << lands.y;
        clearGuid();
    }
}

TEST_F(Presentation, AChapterTellsTheLogOnceThatItHasBegunWithItsFirstStepOnScreen) {
    std::vector<std::string> begun;
    // Keeps only the lines that tell of a beginning, so other messages do not disturb the count.
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("begins at step") != std::string_view::npos) begun.emplace_back(line);
    });
    play(row(GUIDE_TYPE_DIALOG), {});
    engine::input().tap({480, 270});
    run(0.5);
    EXPECT_EQ(step(), 2);
    // The sink writes to a local vector by reference, so it has to go before the test returns. The
    // checks before it are EXPECT and not ASSERT, since a failed ASSERT would leave without
    // reaching this line.
    engine::setLogSink({});
    EXPECT_THAT(begun, testing::ElementsAre(testing::HasSubstr("tutorial chapter 5 begins at step 1")));
}

TEST_F(Presentation, AnUnlockLightsItsFeatureAndEndsWhenItsEffectHasPlayed) {
    // The bag's button stands on the bar, which the fixture supplies but does not open.
    OpenUI(UIType_BottomList);
    settle();
    // Emptied first, so that the bag found in it afterwards can only have come from this step.
    session().gGuideOpen.clear();
    GuideStepRecord open = row(GUIDE_TYPE_OPEN);
    open.heroid = 5;
    play(open, {});
    EXPECT_TRUE(session().gGuideOpen.contains(GuideFeature::Bag));
    // The feature is lit while the step still runs: the unlock does not wait for the effect to
    // end.
    EXPECT_EQ(step(), 1);
    run(5);
    EXPECT_EQ(step(), 2) << "the fly-in has landed and its effect has played";
}

TEST_F(Presentation, ADialogStandsOverBroadcastsAndTipsAndOnlyTheSkipQuestionComesOverIt) {
    play(row(GUIDE_TYPE_DIALOG), {});
    BroadcastRecord broadcast;
    broadcast.guid = 12;
    GetGlobalData()._BroadData.push_back(broadcast);
    DispatchEvent(GameEvent_BroadcastQueued);
    CreateTipAction("元宝不足");
    run(0.3);
    engine::Node* overlay = gGuideRoot();
    ASSERT_NE(overlay, nullptr);
    // Gives the place, in draw order, of the scene's child that holds the node; a higher place is
    // drawn later and so lies on top. A node outside the scene gets the number of children, which
    // is higher than any real place.
    const auto drawnAt = [](const engine::Node& node) {
        const auto order = engine::director().scene().childrenInDrawOrder();
        for (size_t place = 0; place < order.size(); ++place)
            if (within(node, *order[place])) return place;
        return order.size();
    };
    for (const std::string_view name : {"_broadcastBar", "_floatingTip"}) {
        const engine::Node* game = shown(name);
        ASSERT_NE(game, nullptr) << name;
        EXPECT_LT(drawnAt(*game), drawnAt(*overlay)) << name << " is drawn under the tutorial's dialog";
    }

    // The corner held for three seconds, then tapped ten times.
    const Vec2 corner{10, 530};
    engine::input().touchDown(corner);
    // A little over the three seconds that the hold needs, so that the taps after it count.
    run(3.2);
    engine::input().touchUp(corner);
    for (int tap = 0; tap < 10; ++tap) {
        engine::input().tap(corner);
        run(0.1);
    }
    run(0.5);
    ASSERT_TRUE(shows("是否跳过新手！"));
    const engine::Node& confirm = node("_confirmButton");
    EXPECT_GT(drawnAt(confirm), drawnAt(*overlay));
    // The draw order alone does not show who gets the touch, so the front-most widget at the
    // button is checked too: it has to be the button and not the tutorial's mask.
    EXPECT_EQ(under(confirm.worldBounds().center()), &confirm) << "the question takes its own answer";
    tap(confirm);
    run(0.5);
    EXPECT_EQ(gGuideRoot(), nullptr) << "confirmed, the tutorial is skipped";
    EXPECT_EQ(session().gGuideStep, 23);
}

TEST_F(Presentation, TheGameServersConnectionClosedEndsTheRunAndTheMapsDoesNot) {
    play(row(GUIDE_TYPE_POINT));
    // The map's connection goes first, because the game server's ends the run that this check
    // needs.
    DispatchEvent(SocketTCP_EVENT_CLOSED, {Connection::Map});
    EXPECT_NE(gGuideRoot(), nullptr);
    DispatchEvent(SocketTCP_EVENT_CLOSED, {Connection::Game});
    EXPECT_EQ(gGuideRoot(), nullptr) << "no mask stays";
    EXPECT_FALSE(guideRunning());
    EXPECT_EQ(session().gGuideStep, Number) << "the chapter starts over with the next run";
}

TEST_F(Presentation, EndingOrResettingARunFreesTheFormationScreensBlocks) {
    // Both ways of ending are tried, each on a run of its own; play() sets gGuideStep again, so
    // what the previous pass left there does not matter.
    for (const bool skipped : {false, true}) {
        play(row(GUIDE_TYPE_POINT));
        // Set by hand to something other than Anything, so that the check afterwards can see it
        // being put back.
        gGuideTouchStop() = GuideTouchStop::TapOnly;
        if (skipped)
            skipGuide();
        else
            clearGuid();
        EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything) << skipped;
        EXPECT_EQ(gGuideRoot(), nullptr) << "no overlay stays";
    }
}

} // namespace
} // namespace velmora::guide
