#include "tools/drive/GuideBot.h"
#include "engine/Engine.h"
#include "main/UI/Framework/Layers.h"
#include "main/Utility/Animation.h"
#include "tests/support/PlayedRun.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Journey.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <utility>

namespace velmora::drive {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view Finger = "csb/texiao/ui/T_u_xs_xinshoudianji.csb";
constexpr std::string_view Arrow = "csb/texiao/ui/T_u_xs_xinshoudianji_1.csb";

/// A tutorial of the test's making, on a scene in place of the game's: a layer named as the tutorial's, a finger
/// over a button, a dialog that goes on a tap, and a button that a player finds by himself.
class GuideBotTest : public testing::Test {
protected:
    GuideBotTest() {
        resetServices();
        fonts().define("regular", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf");
    }

    Button& button(Node& parent, std::string_view nodes) {
        auto& layout = parent.addChild(layouts().build("test", fmt::format("<Layout>{}</Layout>", nodes)));
        Button* found = nullptr;
        layout.forEach([&](Node& node) {
            if (auto* button = dynamic_cast<Button*>(&node)) found = button;
        });
        found->setTouchHandler([this, found](const Touch& touch) {
            if (touch.phase != TouchPhase::Ended) return;
            _tapped.push_back(found->tag());
            // What a tap does, once the touch is over.
            if (const auto then = _then[found->tag()]) director().scene().after(0, then);
        });
        return *found;
    }

    Node& overlay() {
        Node& layer = director().scene().add<Node>();
        layer.setZOrder(100);
        layer.setName("gGuideRoot");
        return layer;
    }

    void play(std::string_view journey) {
        for (const Step& step : parseJourney("test", journey))
            _player.play(step);
    }

    test::TempFolder _shots;
    Rig _rig{{}};
    Player _player{_rig, _shots.path()};
    std::vector<int> _tapped;
    std::map<int, std::function<void()>> _then;
};

TEST_F(GuideBotTest, TapsTheFingersTargetThenTheDialogThenGoesOnByHimself) {
    Node& layer = overlay();
    Node& scene = director().scene();
    Button& target = button(scene, R"(<Button name="_recruitButton" tag="1" pos="200,200" size="80,40"/>)");
    Animation& finger = Animation::playAt(target, Finger, "animation0", {.position = {40, 20}, .loop = true});
    Node* dialog = nullptr;
    _then[1] = [&] {
        finger.remove();
        dialog = button(layer, R"(<Button name="_dialog" tag="2" size="960,540"/>)").parent();
    };
    _then[2] = [&] { dialog->remove(); };
    // Only once nothing of the tutorial shows does he march. The layer then goes, but away from the world map, where
    // the last chapter leaves him, that is the gap between a clear and the next loading screen, and no end.
    button(scene, R"(<Button name="_marchButton" tag="3" pos="700,100" size="80,40"/>)");
    // Once: the layer is freed with the frame, and every march that follows taps the same button.
    bool layerGone = false;
    _then[3] = [&] {
        if (!std::exchange(layerGone, true)) layer.remove();
    };
    const long start = _rig.ticks();
    EXPECT_THAT([&] { play("follow-guide 2"); }, ThrowsMessage<Error>(HasSubstr("has not ended after 2 minutes")));
    // The bound is of game time, the pauses after his taps included, less than a tap's pause over it.
    EXPECT_NEAR(double(_rig.ticks() - start), 2 * 60 * 30, 20);
    // So he goes on marching, as a player would.
    ASSERT_GE(_tapped.size(), 4u);
    EXPECT_THAT(std::vector<int>(_tapped.begin(), _tapped.begin() + 3), testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(std::vector<int>(_tapped.begin() + 3, _tapped.end()), testing::Each(3));
}

TEST_F(GuideBotTest, TapsTheFingerAndNotTheArrowOfTheBubbleOverIt) {
    Node& layer = overlay();
    Node& scene = director().scene();
    Button& target = button(scene, R"(<Button name="_slot" tag="1" pos="300,40" size="80,40"/>)");
    button(scene, R"(<Button name="_elsewhere" tag="9" pos="600,300" size="80,80"/>)");
    // The finger stands on the layer over its target; the bubble of the step before, drawn over it, points from afar.
    Node& step = layer.add<Node>();
    Animation::playAt(step, Finger, "animation0", {.position = target.worldBounds().center(), .loop = true});
    Node& tip = layer.add<Node>();
    tip.setZOrder(100);
    tip.setPosition({600, 300});
    Animation::playAt(tip, Arrow, "animation0", {.position = {40, 40}, .loop = true});
    _then[1] = [&] {
        step.remove();
        tip.remove();
        button(scene, R"(<Button name="_arenaButton" tag="4" pos="200,200" size="80,40"/>)");
    };
    play("follow-guide _arenaButton 1");
    EXPECT_THAT(_tapped, testing::ElementsAre(1));
}

TEST_F(GuideBotTest, TakesAShotOfEachChapterAsTheClientTellsItHasBegun) {
    overlay();
    Node& scene = director().scene();
    scene.after(1, [] { logInfo("tutorial chapter 7 begins at step 1"); });
    scene.after(2, [] { logInfo("tutorial chapter 12 begins at step 2"); });
    scene.after(3, [&] { button(scene, R"(<Button name="_arenaButton" tag="4" pos="200,200" size="80,40"/>)"); });
    play("follow-guide _arenaButton 1");
    std::set<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(_shots.path()))
        shots.insert(entry.path().filename().string());
    EXPECT_THAT(shots, testing::ElementsAre("chapter-07.png", "chapter-12.png"));
}

TEST_F(GuideBotTest, StopsWhenTheTargetShowsAndFailsOnAGiveUpOrTheTime) {
    Node& layer = overlay();
    Node& scene = director().scene();
    scene.after(2, [&] { button(scene, R"(<Button name="_arenaButton" tag="4" pos="200,200" size="80,40"/>)"); });
    const GuideRun run = followGuide(_rig, Target("_arenaButton"), 1);
    EXPECT_TRUE(_tapped.empty());
    // He tells the game time that it took, at 30 ticks a second, and the wall time.
    EXPECT_NEAR(double(run.ticks), 2 * 30, 2);
    EXPECT_THAT(run.text(),
                testing::MatchesRegex(R"(6[0-2] ticks \(0 min 02\.0 s\) of game time, [0-9]+\.[0-9] s of wall time)"));

    // A blocker keeps him from going on by himself.
    button(layer, R"(<Button name="_blocker" tag="5" size="960,540"/>)");
    EXPECT_THAT([&] { play("follow-guide 0.2"); }, ThrowsMessage<Error>(HasSubstr("has not ended after 0.2 minutes")));
    scene.after(1, [] { logInfo("tutorial chapter 7 gave up at step 4, waiting for '_smeltBtn1'"); });
    EXPECT_THAT([&] { play("follow-guide"); }, ThrowsMessage<Error>(HasSubstr("chapter 7 gave up at step 4")));
}

TEST_F(GuideBotTest, AStopThatHeReachesByHimselfOnceTheTutorialHasLetGoFails) {
    Node& layer = overlay();
    Node& scene = director().scene();
    scene.after(1, [&] { layer.remove(); });
    // Away from the world map the layer's absence is no end, so he marches by himself, and the march shows the stop.
    button(scene, R"(<Button name="_marchButton" tag="3" pos="700,100" size="80,40"/>)");
    _then[3] = [&] { button(scene, R"(<Button name="_arenaButton" tag="4" pos="200,200" size="80,40"/>)"); };
    EXPECT_THAT([&] { play("follow-guide _arenaButton 1"); },
                ThrowsMessage<Error>(HasSubstr("_arenaButton shows where the tutorial does not lead")));
    EXPECT_THAT(_tapped, testing::ElementsAre(3));
}

TEST_F(GuideBotTest, AStopThatTheTutorialLeadsToOnceHisOwnMoveHasLedOnCounts) {
    overlay();
    Node& scene = director().scene();
    // Nothing of the tutorial shows, so he marches; then its finger takes him on to the stop.
    button(scene, R"(<Button name="_marchButton" tag="3" pos="700,100" size="80,40"/>)");
    _then[3] = [&] {
        Button& target = button(scene, R"(<Button name="_recruitButton" tag="1" pos="200,200" size="80,40"/>)");
        Animation::playAt(target, Finger, "animation0", {.position = {40, 20}, .loop = true});
    };
    _then[1] = [&] { button(scene, R"(<Button name="_arenaButton" tag="4" pos="400,200" size="80,40"/>)"); };
    play("follow-guide _arenaButton 1");
    EXPECT_THAT(_tapped, testing::ElementsAre(3, 1));
}

/// The real client as the seeded lord, who is past the tutorial, with a layer of the test's making for the tutorial's.
class GuideBotInGameTest : public test::PlayedRun {
protected:
    void SetUp() override {
        start();
        play("include common/login-demo.journey");
    }

    static Node& overlay() {
        Node& layer = director().scene().add<Node>();
        layer.setZOrder(100);
        layer.setName("gGuideRoot");
        return layer;
    }

    /// A pop-up over the whole window with a close button, which runs `closed` as it takes the pop-up down.
    static Node& popUp(std::string_view controls, std::function<void()> closed) {
        auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
        auto& layout = panel.addChild(layouts().build("pop-up", fmt::format(R"(<Layout size="960,540">{}
            <Button name="_closeButton" pos="480,100" size="120,60"/></Layout>)",
                                                                            controls)));
        layout.get<Button>("_closeButton").setTouchHandler([&panel, closed](const Touch& touch) {
            if (touch.phase != TouchPhase::Ended) return;
            director().scene().after(0, [&panel, closed] {
                panel.remove();
                if (closed) closed();
            });
        });
        return layout;
    }
};

TEST_F(GuideBotInGameTest, FailsNamingTheStopWhenTheTutorialEndsBeforeIt) {
    play("tap _customMapButton\nuntil @UIType_WorldMap 60\nuntil-not _cloudCurtain");
    // As the last chapter does, the layer goes and leaves the player on the world map.
    const auto lastChapter = [] {
        Node& layer = overlay();
        director().scene().after(1, [&layer] { layer.remove(); });
    };
    lastChapter();
    EXPECT_THAT([&] { play("follow-guide _neverShown 1"); },
                ThrowsMessage<Error>(HasSubstr("the tutorial ended before _neverShown showed")));
    // Without a stop the end is what he follows it to.
    lastChapter();
    play("follow-guide 1");
}

TEST_F(GuideBotInGameTest, FailsNamingTheStopWhenTheTutorialEndsInTheCity) {
    // Away from the world map the layer's absence alone is the gap before a loading screen; the client's word that
    // the tutorial is over, as after a skip, makes it the end.
    const auto skipped = [] {
        Node& layer = overlay();
        director().scene().after(1, [&layer] {
            logInfo("the tutorial is over");
            layer.remove();
        });
    };
    skipped();
    const long start = rig().ticks();
    EXPECT_THAT([&] { play("follow-guide _neverShown 1"); },
                ThrowsMessage<Error>(HasSubstr("the tutorial ended before _neverShown showed")));
    // Once the layer has been gone for as long as on the world map, and not at the end of the minute.
    EXPECT_NEAR(double(rig().ticks() - start), (1 + 3) * 30, 10);
    EXPECT_TRUE(Target("@UIType_MaincityUI").shows());
    skipped();
    play("follow-guide 1");
}

TEST_F(GuideBotInGameTest, AStopThatHisOwnMovesReachFailsThoughTheTutorialsLayerStands) {
    // The layer stands with nothing of the tutorial on it, so he goes on by himself: the campaign's button takes him
    // from the city to the campaign, and its march into a stage.
    overlay();
    for (const std::string stop : {"@UIType_CustomMap", "@UIType_BattleUI"}) {
        SCOPED_TRACE(stop);
        EXPECT_THAT([&] { play(fmt::format("follow-guide {} 1", stop)); },
                    ThrowsMessage<Error>(HasSubstr(stop + " was reached by his own moves")));
        EXPECT_TRUE(Target(stop).shows());
    }
}

TEST_F(GuideBotInGameTest, TheWalkHeSetsOutOnEndsWhereTheStopShowsWhichHeReachedHimself) {
    // Nothing of the tutorial to tap, so he goes on by himself: closing the first pop-up opens the second, which holds
    // the stop, and whose own close button would lead the walk on to the city. The walk is his, so the stop is none
    // that the tutorial led to.
    overlay();
    popUp("", [] { popUp(R"(<Button name="_prize" pos="480,300" size="120,60"/>)", {}); });
    EXPECT_THAT([&] { play("follow-guide _prize 0.5"); },
                ThrowsMessage<Error>(HasSubstr("_prize was reached by his own moves")));
    EXPECT_TRUE(Target("_prize").shows());
}

TEST_F(GuideBotInGameTest, AWalkThatMeetsTheTutorialHandsBackSoWhatHisNextWalkReachesIsHisOwn) {
    // The walk closes a pop-up and meets the tutorial's finger on the next one's close, which leads to a third; its
    // close, a move of his own again, opens the pop-up that holds the stop.
    overlay();
    popUp("", [] {
        Node& led =
            popUp("", [] { popUp("", [] { popUp(R"(<Button name="_prize" pos="480,300" size="120,60"/>)", {}); }); });
        Animation::playAt(led.get<Button>("_closeButton"), Finger, "animation0", {.position = {60, 30}, .loop = true});
    });
    EXPECT_THAT([&] { play("follow-guide _prize 1"); },
                ThrowsMessage<Error>(HasSubstr("_prize was reached by his own moves")));
    EXPECT_TRUE(Target("_prize").shows());
}

TEST_F(GuideBotInGameTest, TheWalkHeSetsOutOnEndsOnAChapterThatGaveUpAndWhenTheMinutesRunOut) {
    // A pop-up that no move takes down: the walk would wait for it to change by itself for minutes. Its button tells,
    // the first time, that a chapter gave up, and then that a chapter has begun.
    overlay();
    int taps = 0;
    auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& layout = panel.addChild(layouts().build(
        "stuck", R"(<Layout size="960,540"><Button name="_stuck" pos="480,300" size="120,60"/></Layout>)"));
    layout.get<Button>("_stuck").setTouchHandler([&taps](const Touch& touch) {
        if (touch.phase != TouchPhase::Ended) return;
        logInfo("{}", ++taps == 1 ? "tutorial chapter 13 gave up at step 2, waiting for '_warriorImage'"
                                  : "tutorial chapter 13 begins at step 1");
    });
    const long start = rig().ticks();
    EXPECT_THAT([&] { play("follow-guide _neverShown 1"); },
                ThrowsMessage<Error>(HasSubstr("chapter 13 gave up at step 2")));
    EXPECT_LT(rig().ticks() - start, 30 * 30);
    EXPECT_TRUE(Target("_stuck").shows());
    EXPECT_THAT([&] { play("follow-guide _neverShown 0.5"); },
                ThrowsMessage<Error>(HasSubstr("has not led to _neverShown after 0.5 minutes")));
    EXPECT_LT(rig().ticks() - start, 2 * 30 * 30);
    // The chapter's shot is taken as it begins, within the walk.
    EXPECT_TRUE(
        std::ranges::any_of(filesOfHome(), [](const auto& file) { return file.first.ends_with("chapter-13.png"); }));
}

} // namespace
} // namespace velmora::drive
