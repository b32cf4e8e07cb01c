// How the steps of a chapter look and end, on a stand-in main city and HUD bar: the mask and the finger of a pointer,
// a dialog's side and a tap anywhere, a bubble that stands until the step after it is taken, and the unlock of a
// feature.

#include "main/Guide/Presentation.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "main/GameEvent/NetEvents.h"
#include "main/Guide/Chapters.h"
#include "main/Logic/Fight.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "main/Utility/Animation.h"
#include "protocol/messages/Login.h"
#include "server/core/World.h"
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
        onTap(_control, [this] { ++taps; });
    }
    void Open(const NoArgs&) {}

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return name == Name ? engine::Handle<engine::Widget>(_control) : engine::Handle<engine::Widget>{};
    }

    static constexpr std::string_view Name = "_target";
    engine::Panel& _control = add<engine::Panel>(engine::Size{80, 60}, engine::color::White);
    int taps = 0;
};

using City = StandIn<MainCityGuide>;

class Bar : public StandIn<BottomListGuide> {
public:
    Bar() {
        _control.setName("_bagBottom");
        _control.setPosition({700, 10});
    }
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return name == "_bagBottom" ? engine::Handle<engine::Widget>(_control) : engine::Handle<engine::Widget>{};
    }
};

/// A stage battle: its field under a slot of the bottom band.
class Battle : public StandIn<BattleGuide> {
public:
    Battle() {
        _field.setZOrder(-1);
        _field.setTouchable(true);
        _control.setPosition({300, 10});
    }
    engine::Panel& _field = add<engine::Panel>(engine::Size{960, 540}, engine::color::Black);
};

GuideStepRecord row(int type) {
    GuideStepRecord record;
    record.type = type;
    record.name = "灵儿";
    record.des = "主公，请看这里。";
    return record;
}

/// The dialog after the step under test.
GuideStepRecord next() {
    GuideStepRecord record = row(GUIDE_TYPE_DIALOG);
    record.des = "下一句。";
    return record;
}

class Presentation : public test::ScreenRun {
protected:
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
    ~Presentation() override { clearGuid(); }

    City& city() { return static_cast<City&>(*uiSystem().find(UIType_MaincityUI)); }

    /// Runs a chapter of two steps: the row under test, on the city's control, and a dialog.
    void play(GuideStepRecord first, Step step = onTarget()) {
        play({std::move(step), {}}, {std::move(first), next()});
    }
    /// Runs a chapter of these steps and rows.
    void play(std::vector<Step> steps, std::vector<GuideStepRecord> rows) {
        auto chapter = std::make_unique<Chapter>(Number, std::move(steps), std::move(rows));
        _chapter = chapter.get();
        setGuideChapter(std::move(chapter));
        standAtChapter();
        startGuidePool();
        // Past the short blocker of the chapter's entry, and the one against taps already on their way.
        run(1.3);
    }

    /// The server too, since it answers a report behind the step it holds with that step.
    void standAtChapter() {
        server().world().runCommand(fmt::format("guide demo {}", Number));
        run(0.1);
        session().gGuideStep = Number;
    }

    int step() const { return _chapter->step(); }
    static Step onTarget() { return {.target = "_target", .screen = UIType_MaincityUI}; }

    static bool within(const engine::Node& node, const engine::Node& ancestor) {
        for (const engine::Node* up = &node; up; up = up->parent())
            if (up == &ancestor) return true;
        return false;
    }

    /// The finger of a pointer on the tutorial's layer.
    static Animation* pointingFinger() {
        Animation* finger = nullptr;
        const std::function<void(engine::Node&)> look = [&finger, &look](engine::Node& at) {
            for (const auto& child : at.children()) {
                if (auto* effect = dynamic_cast<Animation*>(child.get());
                    effect && effect->fileName().ends_with("T_u_xs_xinshoudianji.csb"))
                    finger = effect;
                look(*child);
            }
        };
        look(*gGuideRoot());
        return finger;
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
    for (const Vec2 outside : {Vec2{100, 100}, Vec2{900, 500}, Vec2{340, 400}, Vec2{340, 20}}) {
        const engine::Widget* blocker = under(outside);
        ASSERT_NE(blocker, nullptr);
        EXPECT_TRUE(within(*blocker, *overlay)) << outside.x << "," << outside.y << " is masked";
    }

    tap(city()._control);
    run(0.1);
    EXPECT_EQ(city().taps, 1) << "the control's own handler runs after the tutorial's";
    EXPECT_EQ(step(), 2);
    tap(city()._control);
    run(0.1);
    EXPECT_EQ(city().taps, 1) << "a second tap lands on the blocker that follows the first";
    EXPECT_EQ(step(), 2);
}

TEST_F(Presentation, APointersFingerStaysUpThroughTheHeartbeatsWaitWhichTakesNoStep) {
    play(row(GUIDE_TYPE_POINT));
    engine::Handle<> finger;
    const std::function<void(engine::Node&)> look = [&finger, &look](engine::Node& at) {
        for (const auto& child : at.children()) {
            if (const auto* effect = dynamic_cast<const Animation*>(child.get());
                effect && effect->fileName().ends_with("T_u_xs_xinshoudianji.csb"))
                finger = *child;
            look(*child);
        }
    };
    look(*gGuideRoot());
    ASSERT_TRUE(finger);

    // The heartbeat, its reply held back for a second.
    SendMsg<msg::HeartBeat>();
    for (int tick = 0; tick < 30; ++tick)
        stepClient();
    ASSERT_TRUE(waitingIndicator().blocking());
    EXPECT_TRUE(finger) << "the same finger, its animation never restarted";
    tap(city()._control);
    stepClient();
    EXPECT_EQ(city().taps, 0) << "the wait swallows a tap";
    EXPECT_EQ(step(), 1);

    run(0.5);
    ASSERT_FALSE(waitingIndicator().blocking());
    EXPECT_TRUE(finger);
    tap(city()._control);
    run(0.1);
    EXPECT_EQ(city().taps, 1);
    EXPECT_EQ(step(), 2);
}

TEST_F(Presentation, APointerInAStageBattleMasksOnlyTheBottomBandBesideItsTarget) {
    uiSystem().supply(UIType_BattleUI, factoryOf<Battle, NoArgs>());
    OpenUI(UIType_BattleUI);
    settle();
    auto& battle = static_cast<Battle&>(*uiSystem().find(UIType_BattleUI));
    play(row(GUIDE_TYPE_POINT), {.target = "_target", .screen = UIType_BattleUI});
    engine::Node* overlay = gGuideRoot();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(under(battle._control.worldBounds().center()), &battle._control);
    for (const Vec2 beside : {Vec2{100, 40}, Vec2{900, 40}}) {
        const engine::Widget* blocker = under(beside);
        ASSERT_NE(blocker, nullptr);
        EXPECT_TRUE(within(*blocker, *overlay)) << beside.x << " beside the slot is masked";
    }
    for (const Vec2 field : {Vec2{480, 300}, Vec2{340, 120}})
        EXPECT_EQ(under(field), &battle._field) << field.x << "," << field.y << " reaches the battlefield";
    tap(battle._control);
    run(0.1);
    EXPECT_EQ(battle.taps, 1);
    EXPECT_EQ(step(), 2);
}

TEST_F(Presentation, AFingersHandIsSeenWholeWhereverItsTargetStands) {
    // The hand reaches right of and below its tip, so the right edge and the battle's bottom band would cut it.
    struct Case {
        const char* where;
        Vec2 at;
    };
    const engine::Size window = engine::director().visibleSize();
    for (const auto& c :
         {Case{"middle", {440, 240}}, Case{"right edge", {window.width - 70, 240}}, Case{"bottom band", {600, 5}},
          Case{"bottom right corner", {window.width - 70, 5}}, Case{"top left corner", {0, window.height - 60}}}) {
        SCOPED_TRACE(c.where);
        city()._control.setPosition(c.at);
        const Vec2 centre = city()._control.worldBounds().center();
        play(row(GUIDE_TYPE_POINT));
        Animation* finger = pointingFinger();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->worldPosition(), centre) << "the tip stays on the target's centre";
        auto* hand = dynamic_cast<engine::Sprite*>(finger->find("animation0_1"));
        ASSERT_TRUE(hand && hand->frame());
        // Through a whole press, the hand's drawn pixels stay inside the window and beside the target.
        for (int tick = 0; tick < 70; ++tick) {
            stepClient();
            const engine::Rect drawn = hand->toWorldTransform().apply(hand->frame()->content);
            ASSERT_GE(drawn.left(), 0) << "at tick " << tick;
            ASSERT_LE(drawn.right(), window.width) << "at tick " << tick;
            ASSERT_GE(drawn.bottom(), 0) << "at tick " << tick;
            ASSERT_LE(drawn.top(), window.height) << "at tick " << tick;
            ASSERT_LT(std::max(std::abs(drawn.center().x - centre.x), std::abs(drawn.center().y - centre.y)), 60)
                << "at tick " << tick;
        }
        clearGuid();
        run(0.1);
    }
}

TEST_F(Presentation, AFingersHandLeavesTheCountOfAnItemCellReadable) {
    // A cell of the bag, a shop or a reward list: a figure in one corner, which the player reads before he taps.
    struct Case {
        const char* where;
        Vec2 at;
        Vec2 anchor; ///< the corner of the cell that holds the figure
    };
    const engine::Size window = engine::director().visibleSize();
    const Vec2 bottomRight{1, 0}, bottomLeft{0, 0}, topRight{1, 1};
    for (const auto& c :
         {Case{"count bottom right", {440, 240}, bottomRight}, Case{"count bottom left", {440, 240}, bottomLeft},
          Case{"count top right", {440, 240}, topRight},
          Case{"count bottom right, at the bottom band", {440, 5}, bottomRight},
          Case{"count bottom right, at the right edge", {window.width - 70, 240}, bottomRight}}) {
        SCOPED_TRACE(c.where);
        engine::Panel& cell = city()._control;
        cell.setSize({90, 90});
        cell.setPosition(c.at);
        auto& count = cell.add<engine::Text>("10", 16);
        count.setAnchor(c.anchor);
        count.setPosition({c.anchor.x * 90 + (c.anchor.x > 0 ? -7 : 7), c.anchor.y * 90 + (c.anchor.y > 0 ? -5 : 5)});
        const Vec2 centre = cell.worldBounds().center();
        play(row(GUIDE_TYPE_POINT));
        Animation* finger = pointingFinger();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->worldPosition(), centre) << "the tip stays on the cell's centre";
        auto* hand = dynamic_cast<engine::Sprite*>(finger->find("animation0_1"));
        ASSERT_TRUE(hand && hand->frame());
        const engine::Rect figure = count.worldBounds();
        for (int tick = 0; tick < 70; ++tick) {
            stepClient();
            const engine::Rect drawn = hand->toWorldTransform().apply(hand->frame()->content);
            ASSERT_FALSE(drawn.intersects(figure)) << "the hand covers the count at tick " << tick;
            ASSERT_GE(drawn.left(), 0) << "at tick " << tick;
            ASSERT_LE(drawn.right(), window.width) << "at tick " << tick;
            ASSERT_GE(drawn.bottom(), 0) << "at tick " << tick;
        }
        clearGuid();
        run(0.1);
        count.remove();
    }
}

TEST_F(Presentation, ADialogSpeaksFromTheSideOfItsRowAndGoesOnWithATapAnywhere) {
    for (const int turn : {1, 0}) {
        GuideStepRecord dialog = row(GUIDE_TYPE_DIALOG);
        dialog.turn = turn;
        play(dialog, {});
        const std::string side = turn == 1 ? "1" : "2", other = turn == 1 ? "2" : "1";
        EXPECT_TRUE(shown("_tipNode" + side)) << turn;
        EXPECT_EQ(shown("_tipNode" + other), nullptr) << turn;
        EXPECT_TRUE(shows("主公，请看这里。"));
        EXPECT_FLOAT_EQ(node("_headImage" + side).scale().x, turn == 0 ? -1.2f : 1.2f) << "mirrored when turned";
        engine::input().tap({480, 270});
        run(0.1);
        EXPECT_EQ(step(), 2) << turn;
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
        play({onTarget(), onTarget(), {}}, {tip, row(then), next()});
        EXPECT_TRUE(shows("主公，请看这里。"));
        run(1.5);
        EXPECT_EQ(step(), 1);
        run(0.4);
        ASSERT_EQ(step(), 2) << "the bubble's own step ends by itself";
        run(1);
        EXPECT_TRUE(shows("主公，请看这里。")) << "the bubble stands while the step after it waits";

        tap(city()._control);
        run(0.1);
        EXPECT_EQ(step(), 3);
        EXPECT_FALSE(shows("主公，请看这里。")) << "taking the next step takes the bubble down";
        clearGuid();
    }
}

TEST_F(Presentation, ABubbleGoesWithItsChapterWhenTheStepAfterItNeverComes) {
    setGuideChapter(std::make_unique<Chapter>(Number + 1, std::vector<Step>{{}}, std::vector<GuideStepRecord>{next()}));
    GuideStepRecord tip = row(GUIDE_TYPE_TIP);
    tip.autoend = 1;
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

TEST_F(Presentation, AChapterTellsTheLogOnceThatItHasBegunWithItsFirstStepOnScreen) {
    std::vector<std::string> begun;
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("begins at step") != std::string_view::npos) begun.emplace_back(line);
    });
    play(row(GUIDE_TYPE_DIALOG), {});
    engine::input().tap({480, 270});
    run(0.5);
    EXPECT_EQ(step(), 2);
    engine::setLogSink({});
    EXPECT_THAT(begun, testing::ElementsAre(testing::HasSubstr("tutorial chapter 5 begins at step 1")));
}

TEST_F(Presentation, ABubblesArrowStaysInTheWindowAndPointsAtItsTarget) {
    struct Case {
        const char* what;
        int type; ///< the step whose arrow is looked at; an info bubble comes first for the arrow on it
        Vec2 control;
    };
    // Controls low on either side (clear of the bar's own control), as the battle's hero and soldier slots, and one at
    // the top, as its round timer, where the info bubble's own place for its arrow lies above the window.
    for (const Case& c :
         {Case{"tip, low right", GUIDE_TYPE_TIP, {860, 10}}, Case{"tip, low left", GUIDE_TYPE_TIP, {5, 5}},
          Case{"tip, high right", GUIDE_TYPE_TIP, {600, 400}}, Case{"info arrow, top", GUIDE_TYPE_TIP_1, {440, 470}}}) {
        city()._control.setPosition(c.control);
        GuideStepRecord info = row(GUIDE_TYPE_INFO);
        info.autoend = 1;
        info.endtime = 0.2;
        const Step onTarget{.target = "_target", .screen = UIType_MaincityUI};
        std::vector<GuideStepRecord> rows{row(c.type), next()};
        if (c.type == GUIDE_TYPE_TIP_1) rows.insert(rows.begin(), info);
        std::vector<Step> steps(rows.size() - 1, onTarget);
        steps.emplace_back();
        const int looked = int(rows.size()) - 1;
        auto chapter = std::make_unique<Chapter>(Number, std::move(steps), std::move(rows));
        _chapter = chapter.get();
        setGuideChapter(std::move(chapter));
        standAtChapter();
        startGuidePool();
        run(1.6);
        ASSERT_EQ(step(), looked) << c.what;
        // The arrow is the one effect on the overlay that has a node to turn.
        Animation* arrow = nullptr;
        const std::function<void(engine::Node&)> look = [&](engine::Node& at) {
            for (const auto& child : at.children()) {
                if (auto* animation = dynamic_cast<Animation*>(child.get()); animation && animation->find("inner"))
                    arrow = animation;
                look(*child);
            }
        };
        look(*gGuideRoot());
        ASSERT_NE(arrow, nullptr) << c.what;
        const engine::Node& inner = *arrow->find("inner");
        const Vec2 at = inner.toWorld({0, 0});
        const engine::Size window = engine::director().visibleSize();
        EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < window.width && at.y < window.height)
            << c.what << ": " << at.x << "," << at.y;
        // Unturned the arrow points down and to the left.
        const Vec2 heading = inner.toWorld({-1, -1}) - at;
        const Vec2 toTarget = city()._control.worldBounds().center() - at;
        const float along = (toTarget.x * heading.x + toTarget.y * heading.y) /
                            (std::hypot(toTarget.x, toTarget.y) * std::hypot(heading.x, heading.y));
        EXPECT_GT(along, 0.95f) << c.what << ": the arrow points at the control";
        if (c.type == GUIDE_TYPE_TIP_1) {
            engine::input().tap({700, 100});
            run(0.1);
            EXPECT_EQ(step(), looked + 1) << "a tap anywhere goes on";
        }
        clearGuid();
    }
}

TEST_F(Presentation, AnUnlockLightsItsFeatureAndEndsWhenItsEffectHasPlayed) {
    OpenUI(UIType_BottomList);
    settle();
    GuideStepRecord open = row(GUIDE_TYPE_OPEN);
    open.heroid = 5;
    // Once the chapter's report is answered, which rebuilds the open features from the server's step.
    bool answered = false;
    play(open, {.condition = [&answered] { return answered; }});
    session().gGuideOpen.clear();
    answered = true;
    run(0.1);
    EXPECT_TRUE(session().gGuideOpen.contains(GuideFeature::Bag));
    EXPECT_EQ(step(), 1);
    run(5);
    EXPECT_EQ(step(), 2) << "the fly-in has landed and its effect has played";

    // Cut short by a reset before the icon lands, the unlock leaves the button lit.
    clearGuid();
    play(open, {});
    const engine::Node& bag = node("_bagBottom");
    EXPECT_EQ(bag.tint(), (engine::Color{77, 77, 77})) << "greyed while the icon flies";
    clearGuid();
    EXPECT_EQ(bag.tint(), (engine::Color{255, 255, 255}));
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
    EXPECT_EQ(under(confirm.worldBounds().center()), &confirm) << "the question takes its own answer";
    tap(confirm);
    run(0.5);
    EXPECT_EQ(gGuideRoot(), nullptr) << "confirmed, the tutorial is skipped";
    EXPECT_EQ(session().gGuideStep, 23);
}

TEST_F(Presentation, TheGameServersConnectionClosedEndsTheRunAndTheMapsDoesNot) {
    play(row(GUIDE_TYPE_POINT));
    DispatchEvent(SocketTCP_EVENT_CLOSED, {Connection::Map});
    EXPECT_NE(gGuideRoot(), nullptr);
    DispatchEvent(SocketTCP_EVENT_CLOSED, {Connection::Game});
    EXPECT_EQ(gGuideRoot(), nullptr) << "no mask stays";
    EXPECT_FALSE(guideRunning());
    EXPECT_EQ(session().gGuideStep, Number) << "the chapter starts over with the next run";
}

TEST_F(Presentation, EndingOrResettingARunFreesTheFormationScreensBlocksAndTheBattle) {
    for (const bool skipped : {false, true}) {
        GuideStepRecord pausing = row(GUIDE_TYPE_POINT);
        pausing.pausebattle = 1;
        play(pausing);
        ASSERT_FALSE(fightState().g_pause.empty()) << "the step holds the battle";
        // As the novice map hears the end of the fight it opened.
        fightState().g_CallBack = [] {};
        gGuideTouchStop() = GuideTouchStop::TapOnly;
        if (skipped)
            skipGuide();
        else
            clearGuid();
        EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything) << skipped;
        EXPECT_TRUE(fightState().g_pause.empty()) << skipped << ": the battle runs on";
        EXPECT_TRUE(fightState().g_CallBack) << skipped << ": the fight under way still ends through its opener";
        EXPECT_EQ(gGuideRoot(), nullptr) << "no overlay stays";
    }
}

} // namespace
} // namespace velmora::guide
