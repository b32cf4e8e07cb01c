#include "engine/backend/ImageCodec.h"
#include "engine/render/Texture.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/UITip.h"
#include "tests/main/UI/Framework/ProbeScreens.h"
#include "tests/support/Crashes.h"
#include "tests/support/TempFolder.h"

#include <csignal>

namespace velmora {
namespace {

using test::Probe;
using Screens = test::ProbeScreens;

constexpr Event<> Ping{"Ping"};

TEST_F(Screens, OpeningAnOpenScreenOnlyShowsItAgain) {
    uiSystem().open(Plain, test::ProbeArgs{7});
    Probe& screen = probe(Plain);
    screen.setVisible(false);
    uiSystem().open(Plain, test::ProbeArgs{8});

    EXPECT_TRUE(screen.shown());
    EXPECT_EQ(std::tuple(screen.inits, screen.opens, screen.value), std::tuple(1, 1, 7));
}

TEST_F(Screens, OfTwoAnimatedOpensOnlyTheFirstHappensButTheHudIsExempt) {
    OpenUI(Full);
    run(0.2);
    OpenUI(OtherFull);
    OpenUI(Hud);
    EXPECT_EQ(std::tuple(probe(Full).inits, probe(Full).opens), std::tuple(1, 0));

    run(0.1);
    EXPECT_TRUE(probe(Full).shown());
    run(1);
    EXPECT_TRUE(probe(Hud).shown());
    EXPECT_FALSE(isUIOpen(OtherFull));
    EXPECT_EQ(show(OtherFull).opens, 1);
}

TEST_F(Screens, AnOpenThatIsCalledOffNeitherShowsNorBlocksOthers) {
    const Callback ways[] = {[] { CloseUI(Full); }, [] { CloseUI(Full, Closing::AtOnce); }, [] { UnloadUI(Full); }};
    for (const auto& callOff : ways) {
        OpenUI(Full);
        callOff();
        EXPECT_TRUE(show(OtherFull).shown());
        EXPECT_FALSE(shown(screenName(Full)));
        UnloadUI(OtherFull);
    }
}

TEST_F(Screens, AFullScreenPushesTheHubAndTheHudAsideUntilItCloses) {
    Probe& city = show(City);
    Node& bar = probe(Hud).bind("_panelBottom");
    EXPECT_TRUE(IsForefront(Hud) && screenState().gIsMainActionEnd);

    Probe& bag = show(Full);
    EXPECT_THAT(uiSystem().GetUIRootNode().childrenInDrawOrder(), testing::ElementsAre(&city, &probe(Hud), &bag));
    EXPECT_FALSE(city.shown());
    EXPECT_EQ(bar.y(), -300);
    EXPECT_EQ(bag.parentType(), Hud);

    bag.closeUI();
    EXPECT_TRUE(city.shown());
    run(0.5);
    EXPECT_FALSE(screenState().gIsMainActionEnd);
    run(0.3);
    EXPECT_EQ(bar.y(), 0);
    EXPECT_TRUE(IsForefront(Hud) && screenState().gIsMainActionEnd);
}

TEST_F(Screens, APersistentScreenLeavesOnlyWhenClosedAtOnce) {
    Probe& city = show(City);
    int pings = 0;
    city.addEvent(Ping, [&] { ++pings; });
    city.closeUI();
    settle();
    DispatchEvent(Ping);
    EXPECT_TRUE(city.shown() && !city.isOpen());
    EXPECT_EQ(std::tuple(pings, city.closes), std::tuple(1, 0));

    show(City);
    show(Plain);
    int completions = 0;
    uiSystem().CloseAllUI(Closing::WithTransition, [&] { ++completions; });
    EXPECT_FALSE(city.inScene());
    settle();
    EXPECT_THAT(uiSystem().GetUIRootNode().children(), testing::IsEmpty());
    EXPECT_EQ(completions, 1);
}

TEST_F(Screens, ACloseRunsTheMotionsBackwardsAndThenRestoresThePanels) {
    Probe& screen = show(Plain);
    Node &top = screen.bind("_panelTop"), &panel = screen.bind("_panel");
    const engine::Rect place = panel.bounds();
    screen.addUIAction(top, UIActionType::FromAbove);
    screen.addUIAction(panel, UIActionType::Pop);
    EXPECT_EQ(top.y(), 740);
    settle();
    EXPECT_EQ(panel.bounds(), place);
    EXPECT_FALSE(screenState().gActionTime);

    bool completed = false;
    CloseUI(Plain, Closing::WithTransition, [&] { completed = true; });
    run(0.3);
    EXPECT_GT(top.y(), 600);
    EXPECT_TRUE(screen.shown() && !completed);
    run(0.1);
    EXPECT_TRUE(!screen.inScene() && completed);
    EXPECT_EQ(top.y(), 540);
    EXPECT_EQ(panel.bounds(), place);
}

/// Shows a large picture beside its layout, as a campaign map does.
class PicturedProbe : public Probe {
public:
    std::vector<std::string> preloads(const test::ProbeArgs&) const { return {"art/wide.png"}; }
};

TEST_F(Screens, WhereFramesAreDrawnAnOpeningWaitsUntilItsPicturesAreUp) {
    const test::TempFolder art;
    std::filesystem::create_directories(art.path() / "art");
    engine::writePng(engine::Bitmap(1200, 1000, engine::color::White), art.path() / "art/wide.png");
    engine::files().prependSearchPath(art.path());
    uiSystem().supply(Plain, factoryOf<PicturedProbe, test::ProbeArgs>());
    const engine::Texture& wide = *engine::images().frame("art/wide.png").texture;
    const auto frame = [] {
        engine::director().step();
        engine::director().draw();
    };
    frame();

    OpenUI(Plain);
    int frames = 0;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (; probe(Plain).opens == 0 && std::chrono::steady_clock::now() < patience; ++frames)
        frame();
    EXPECT_EQ(probe(Plain).opens, 1);
    EXPECT_TRUE(wide.uploaded());
    EXPECT_GE(frames, 2) << "it goes up in parts";

    CloseUI(Plain, Closing::AtOnce);
    OpenUI(Plain);
    EXPECT_EQ(probe(Plain).opens, 2) << "with its pictures up already, it opens at once";

    // One that is closed while it waits never opens.
    CloseUI(Plain, Closing::AtOnce);
    engine::images().release("art/wide.png");
    frame();
    OpenUI(Plain);
    CloseUI(Plain, Closing::AtOnce);
    for (int drawn = 0; drawn < 30; ++drawn)
        frame();
    EXPECT_EQ(probe(Plain).opens, 2);
}

int framesDrawn = 0;

/// Builds its heavy part in steps ahead of its opening, as the world map does when no loading screen has.
class BuildingProbe : public Probe {
public:
    static constexpr int Steps = 4;

    std::vector<std::string> preloads(const test::ProbeArgs&) const { return {"art/small.png"}; }
    bool buildAhead() {
        framesOfSteps.push_back(framesDrawn);
        return ++built >= Steps;
    }
    void Open(const test::ProbeArgs& args) {
        builtAtOpen = built;
        Probe::Open(args);
    }

    int built = 0, builtAtOpen = -1;
    std::vector<int> framesOfSteps;
};

TEST_F(Screens, WhereFramesAreDrawnAnOpeningBuildsAheadAStepInEachFrame) {
    const test::TempFolder art;
    std::filesystem::create_directories(art.path() / "art");
    engine::writePng(engine::Bitmap(64, 64, engine::color::White), art.path() / "art/small.png");
    engine::files().prependSearchPath(art.path());
    uiSystem().supply(Plain, factoryOf<BuildingProbe, test::ProbeArgs>());
    const auto frame = [] {
        engine::director().step();
        engine::director().draw();
        ++framesDrawn;
    };
    frame();

    OpenUI(Plain);
    auto& screen = static_cast<BuildingProbe&>(probe(Plain));
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen.opens == 0 && std::chrono::steady_clock::now() < patience)
        frame();
    EXPECT_EQ(screen.builtAtOpen, BuildingProbe::Steps) << "it opens on all that it built";
    ASSERT_EQ(screen.framesOfSteps.size(), size_t(BuildingProbe::Steps));
    // The first step is taken as the opening begins, and the next in the frame after.
    EXPECT_EQ(screen.framesOfSteps[1], screen.framesOfSteps[0]);
    for (size_t step = 2; step < screen.framesOfSteps.size(); ++step)
        EXPECT_EQ(screen.framesOfSteps[step], screen.framesOfSteps[step - 1] + 1) << "one step in each frame";

    // Built already, it opens at once.
    CloseUI(Plain, Closing::AtOnce);
    OpenUI(Plain);
    EXPECT_EQ(screen.opens, 2);
}

TEST_F(Screens, OnSteppedTimeAScreenThatBuildsAheadOpensAtOnceAndBuildsInItsOpen) {
    uiSystem().supply(Plain, factoryOf<BuildingProbe, test::ProbeArgs>());
    OpenUI(Plain);
    auto& screen = static_cast<BuildingProbe&>(probe(Plain));
    EXPECT_EQ(screen.opens, 1);
    EXPECT_EQ(screen.builtAtOpen, 0);
}

TEST_F(Screens, AScreenOpenedDuringItsOwnCloseStays) {
    Probe& screen = show(Plain);
    screen.addUIAction("_panel", UIActionType::Fade);
    screen.closeUI();
    run(0.1);
    show(Plain);

    EXPECT_TRUE(screen.shown() && screen.isOpen());
    EXPECT_EQ(std::tuple(screen.opens, screen.closes), std::tuple(2, 1));
    EXPECT_EQ(screen.bind("_panel").opacity(), 255);
}

/// A fight's result opens while the fight's view still leaves: the result is in front, and no broadcast draws over it.
TEST_F(Screens, AScreenOpenedWhileAnotherLeavesStaysInFront) {
    show(City);
    Probe& fight = show(Plain);
    fight.addUIAction("_panel", UIActionType::Fade);
    settle();
    fight.closeUI();
    show(OtherFull);
    run(1);

    EXPECT_FALSE(fight.inScene());
    EXPECT_TRUE(IsForefront(OtherFull));
    EXPECT_FALSE(uiSystem().checkUIBoard());
}

TEST_F(Screens, AHandlerMayCloseOrUnloadItsOwnScreenAndGoOn) {
    for (const bool unloads : {false, true}) {
        Probe& screen = show(Plain);
        int closesSeen = 0;
        screen.onTap("_button", [&, before = screen.closes] {
            unloads ? screen.unloadUI() : screen.closeUI(Closing::AtOnce);
            closesSeen = screen.closes - before;
        });
        tap("_button");
        settle();
        EXPECT_EQ(closesSeen, 1);
        EXPECT_EQ(uiSystem().find(Plain) == nullptr, unloads);
    }
}

TEST_F(Screens, WhatAScreenStartedEndsWithItsClose) {
    Probe& screen = show(Plain);
    std::string heard;
    screen.addEvent(Ping, [&] { heard += "replaced "; });
    screen.addEvent(Ping, [&] { heard += "ping "; });
    screen.every(1, [&] { heard += "tick "; });
    const Handle<> popup = screen.showPopup<Popup>("Box.csb");
    screen.confirm("?", [&] { heard += "confirmed "; }).setLocalZOrder();
    AddEvent(GameEvent_reOpenUI, scope, [&] { heard += "reopen "; });
    AddEvent(GameEvent_UIRedPoint, scope, [&] { heard += "dots "; });
    DispatchEvent(Ping);
    run(1.1);

    screen.closeUI(Closing::AtOnce);
    EXPECT_FALSE(popup);
    EXPECT_EQ(std::exchange(heard, {}), "ping tick reopen dots ");
    show(Plain);
    DispatchEvent(Ping);
    tap("_confirmButton");
    EXPECT_EQ(heard, "reopen dots "); // of the dialog's own close
}

TEST_F(Screens, WhatAViewStartedEndsTheMomentItIsRemoved) {
    View& page = show(Plain).add<View>("Box.csb");
    page.addEvent(Ping, [] { ADD_FAILURE(); });
    const Handle<> popup = page.showPopup<Popup>("Box.csb");
    UnloadUI(Plain);
    DispatchEvent(Ping);
    EXPECT_FALSE(popup);
}

TEST_F(Screens, UnloadingAllReleasesClosedScreensToo) {
    const Handle<> city = show(City), closed = show(Plain);
    CloseUI(City);
    CloseUI(Plain, Closing::AtOnce);
    uiSystem().UnloadAllUI();

    EXPECT_FALSE(city || closed);
    EXPECT_THAT(uiSystem().GetUIRootNode().children(), testing::IsEmpty());
}

TEST_F(Screens, EdgePanelsAndTheShadeFollowTheWindow) {
    Probe& screen = show(Plain);
    engine::director().setFrameSize({1920, 1440});

    EXPECT_EQ(screen.bind("_panelTop").worldPosition(), Vec2(0, 720));
    EXPECT_EQ(screen.bind("_panelBottom").worldPosition(), Vec2(0, 0));
    EXPECT_EQ(screen.bind("_button").worldPosition(), Vec2(100, 390));
    EXPECT_EQ(screen.bind("_bgImage").worldBounds(), (engine::Rect{{}, {960, 720}}));
}

TEST_F(Screens, AWideWindowSpreadsTheEdgePanelsAndTheFieldToItsSides) {
    Probe& screen = show(Plain);
    // A live resize from one wide window to another refits the screen again.
    for (const auto& [pixels, width] : {std::pair(engine::PixelSize{1560, 720}, 1170.f), {{1500, 640}, 1266.f}}) {
        engine::director().setFrameSize(pixels);
        const float beside = (width - 960) / 2;
        // A screen laid on a backdrop keeps its top panels at the window's own top, which the pixels of the 1500x640
        // window leave a sliver above the field.
        const float above = windowBars().top;
        EXPECT_EQ(screen.bind("_panelTop").worldPosition(), Vec2(beside, 540 + above));
        // The ends of a beam keep to the window's sides, and the beam runs from one to the other.
        EXPECT_EQ(screen.bind("_title").worldPosition(), Vec2(30, 514 + above));
        EXPECT_EQ(screen.bind("_close").worldPosition(), Vec2(width - 30, 514 + above));
        EXPECT_EQ(screen.bind("edgeBand").worldBounds(), (engine::Rect{{0, 488 + above}, {width, 52}}));
        EXPECT_EQ(screen.bind("Panel_RightTop").worldPosition(), Vec2(width, 540 + above));
        EXPECT_EQ(screen.bind("_button").worldPosition(), Vec2(beside + 100, 300));
        EXPECT_EQ(screen.bind("_bgImage").worldBounds(), (engine::Rect{{}, {width, 540}}));
        EXPECT_EQ(screen.bind("_field").worldBounds(), (engine::Rect{{}, {width, 40}}));
        // A row that scrolls sideways across the layout, short of its sides, keeps its margins at the window's sides;
        // a list that scrolls up and down keeps its width.
        // So does a shade as large as the layout, under a dialog's frame, whatever its name.
        EXPECT_EQ(screen.bind("_shade").worldBounds(), (engine::Rect{{}, {width, 540}}));
        EXPECT_EQ(screen.bind("_panel").worldBounds(), (engine::Rect{{beside + 20, 400}, {100, 100}}));
        EXPECT_EQ(screen.bind("_row").worldBounds(), (engine::Rect{{20, 60}, {width - 40, 30}}));
        EXPECT_EQ(screen.bind("_column").worldBounds(), (engine::Rect{{beside + 20, 100}, {920, 30}}));
    }
}

TEST_F(Screens, AWindowWiderThanAnyLayoutTakesAScreenOnABackdropToItsEdges) {
    Probe& screen = show(Plain);
    engine::director().setFrameSize({1920, 720});
    const engine::Rect whole = wholeWindow();
    ASSERT_GT(windowBars().left, 0) << "the window is wider than the widest field";
    const float beside = (engine::director().visibleSize().width - 960) / 2;
    // The backdrop goes on into the bars, and what keeps to an edge stands at the window's own.
    EXPECT_TRUE(screen.bind("_bgImage").reachesWindowEdges());
    EXPECT_EQ(screen.bind("_title").worldPosition(), Vec2(whole.left() + 30, 514));
    EXPECT_EQ(screen.bind("_close").worldPosition(), Vec2(whole.right() - 30, 514));
    EXPECT_EQ(screen.bind("edgeBand").worldBounds(), (engine::Rect{{whole.left(), 488}, {whole.size.width, 52}}));
    EXPECT_EQ(screen.bind("Panel_RightTop").worldPosition(), Vec2(whole.right(), 540));
    // What stands in the layout stays on the field.
    EXPECT_EQ(screen.bind("_button").worldPosition(), Vec2(beside + 100, 300));
    EXPECT_EQ(screen.bind("_panel").worldBounds(), (engine::Rect{{beside + 20, 400}, {100, 100}}));
}

/// A screen whose backdrop is a picture of 4:3, taller than its layout, as the choice of a country's is.
class TallBackdropProbe : public UIBase {
public:
    TallBackdropProbe() : UIBase("TallBackdrop.csb") {}
    void Open(const test::ProbeArgs&) {}
};

TEST_F(Screens, APictureTallerThanTheLayoutGrowsOnlyOnceTheWindowOutgrowsIt) {
    const test::TempFolder files;
    std::filesystem::create_directories(files.path() / "art");
    std::filesystem::create_directories(files.path() / "csb/ui");
    engine::writePng(engine::Bitmap(960, 720, engine::color::White), files.path() / "art/tall.png");
    engine::writeFileAtomically(
        files.path() / "csb/ui/TallBackdrop.csb",
        R"(<Layout size="960,540"><Sprite name="_bgImage" image="art/tall.png" pos="50%,50%"/></Layout>)");
    engine::files().prependSearchPath(files.path());
    uiSystem().supply(Plain, factoryOf<TallBackdropProbe, test::ProbeArgs>());
    OpenUI(Plain);
    run(2 * Settled);
    const Node& backdrop = uiSystem().find(Plain)->bind("_bgImage");

    // At 4:3 the whole picture shows, no larger than drawn; a wide window widens it to its sides.
    engine::director().setFrameSize({1920, 1440});
    EXPECT_EQ(backdrop.worldBounds(), (engine::Rect{{}, {960, 720}}));
    engine::director().setFrameSize({1560, 720});
    const engine::Rect wide = backdrop.worldBounds();
    EXPECT_EQ(std::pair(wide.left(), wide.right()), std::pair(0.f, 1170.f));
    EXPECT_LE(wide.bottom(), 0);
    EXPECT_GE(wide.top(), 540);
}

/// A screen whose dialog stands on its shade, as the tavern's rules do, beside a clear panel as large as the layout
/// that holds a part of the screen.
class HeldDialogProbe : public UIBase {
public:
    HeldDialogProbe() : UIBase("HeldDialog.csb") {}
    void Open(const test::ProbeArgs&) {}
};

TEST_F(Screens, AShadeThatHoldsItsDialogCoversTheWindowAndKeepsTheDialogInItsMiddle) {
    const test::TempFolder files;
    std::filesystem::create_directories(files.path() / "csb/ui");
    engine::writeFileAtomically(files.path() / "csb/ui/HeldDialog.csb", R"(<Layout size="960,540">
        <Panel name="_part" size="100%,100%"><Panel name="_inside" pos="20,20" size="10,10"/></Panel>
        <Panel name="_rules" color="#00000080" size="100%,100%" touch="true" swallow="true">
          <Panel name="_frame" anchor="center" pos="50%,50%" size="400,200"/>
        </Panel>
      </Layout>)");
    engine::files().prependSearchPath(files.path());
    uiSystem().supply(Plain, factoryOf<HeldDialogProbe, test::ProbeArgs>());
    // Made in a wide window, then taken to others while it stands.
    engine::director().setFrameSize({1800, 720});
    OpenUI(Plain);
    run(2 * Settled);
    UIBase& screen = *uiSystem().find(Plain);
    int besides = 0;
    screen.bind<Widget>("_rules").setTouchHandler([&](const Touch& touch) { besides += touch.released(); });
    for (const auto& [pixels, window] : {std::pair(engine::PixelSize{1800, 720}, engine::Size{1280, 540}),
                                         {{1024, 768}, {960, 720}},
                                         {{1280, 720}, {960, 540}},
                                         {{1500, 640}, {1266, 540}}}) {
        engine::director().setFrameSize(pixels);
        const Vec2 field = fieldOrigin();
        EXPECT_EQ(screen.bind("_rules").worldBounds(), (engine::Rect{{}, window}));
        const engine::Rect middle{window.center() - Vec2{200, 100}, {400, 200}};
        EXPECT_EQ(screen.bind("_frame").worldBounds(), middle);
        // The clear panel is no shade: it and what it holds stay on the field.
        EXPECT_EQ(screen.bind("_part").worldBounds(), (engine::Rect{field, {960, 540}}));
        EXPECT_EQ(screen.bind("_inside").worldPosition(), (field + Vec2{20, 20}));
        // A tap beside the field, where a shade of the layout's size would end, falls on the shade.
        const int before = besides;
        engine::input().tap({2, 2});
        EXPECT_EQ(besides, before + 1) << window.width << "x" << window.height;
    }
}

TEST_F(Screens, APopupShieldsTheScreenAndClosesOnATapBesideIt) {
    Probe& screen = show(Plain);
    int taps = 0, closes = 0;
    screen.onTap("_button", [&] { ++taps; });
    Popup& popup = screen.showPopup<Popup>("Box.csb", PopupOptions{.closesOnTapOutside = true});
    popup.onClosed([&] { ++closes; });

    tap(popup.layout());
    EXPECT_EQ(closes, 0);
    tap("_button");
    EXPECT_EQ(std::tuple(taps, closes), std::tuple(0, 1));
    tap("_button");
    EXPECT_EQ(taps, 1);
}

bool within(const Node& node, const Node& ancestor) {
    return &node == &ancestor || (node.parent() && within(*node.parent(), ancestor));
}

TEST_F(Screens, AScreenThatCoversTheWindowLetsNoTouchThroughItsGaps) {
    for (const float height : {540.f, 720.f}) {
        engine::director().setFrameSize({960, int(height)});
        Probe& city = show(City);
        int cityTouches = 0;
        city.bind<Widget>("_panel").setTouchHandler([&](const Touch& touch) { cityTouches += touch.released(); });
        const Vec2 gap = city.bind("_panel").worldBounds().center();

        // The probe's own panel is no control, so a screen that does not cover the window passes the touch on.
        show(Plain);
        engine::input().tap(gap);
        EXPECT_EQ(cityTouches, 1);
        CloseUI(Plain, Closing::AtOnce);

        for (const UIType cover : {Full, Replay}) {
            Probe& screen = show(cover);
            screen.setShown("_button", false);
            for (float x = 2; x < 960; x += 40)
                for (float y = 2; y < height; y += 40)
                    for (const Widget* hit : engine::input().widgetsAt({x, y}))
                        EXPECT_TRUE(within(*hit, screen)) << x << "," << y << " in " << height;
            engine::input().tap(gap);
            CloseUI(cover, Closing::AtOnce);
        }
        EXPECT_EQ(cityTouches, 1);
        uiSystem().UnloadAllUI();
    }
}

TEST_F(Screens, AScreenClosedOverAFullScreenLeavesThePlayerThereAndNotInTheHub) {
    Probe& city = show(City);
    show(Full);
    show(Plain);
    CloseUI(Plain);
    run(Settled);
    EXPECT_FALSE(city.shown());
    CloseUI(Full);
    run(Settled);
    EXPECT_TRUE(city.shown());

    // A full screen that has hidden itself for another one keeps nothing hidden.
    show(Full);
    SetVisible(Full, false);
    show(Plain);
    CloseUI(Plain);
    EXPECT_TRUE(city.shown());
}

TEST_F(Screens, ACrashReportNamesTheScreensOnDisplay) {
    const test::TempFolder home;
    const auto reported = [&] {
        return test::dieIn(
                   home.path(), [] { raise(SIGSEGV); }, true)
            .report;
    };
    show(City);
    show(Plain);
    EXPECT_THAT(reported(),
                testing::HasSubstr("\nscreens on display: UIType_MaincityUI UIType_BottomList UIType_Friends\n"));
    CloseUI(Plain, Closing::AtOnce);
    UnloadUI(Hud);
    EXPECT_THAT(reported(), testing::HasSubstr("\nscreens on display: UIType_MaincityUI\n"));
    uiSystem().UnloadAllUI();
    EXPECT_THAT(reported(), testing::HasSubstr("\nscreens on display: none\n"));
}

TEST_F(Screens, NoFightOpensWhileAnotherIsOpen) {
    show(Battle);
    OpenUI(Replay);
    EXPECT_FALSE(isUIOpen(Replay));
    EXPECT_TRUE(uiSystem().fightIsOpen());

    // Once the battle has begun to close, the next fight may come in over its closing motions.
    CloseUI(Battle);
    OpenUI(Replay);
    EXPECT_TRUE(isUIOpen(Replay));
    OpenUI(Battle);
    run(Settled);
    EXPECT_FALSE(isUIOpen(Battle));

    // A fight still waiting for its open has started nothing, and gives way.
    CloseUI(Replay, Closing::AtOnce);
    OpenUI(Battle);
    OpenUI(Replay);
    run(Settled);
    EXPECT_TRUE(isUIOpen(Replay));
    EXPECT_FALSE(isUIOpen(Battle));
    EXPECT_EQ(probe(Battle).opens, 1);
}

} // namespace
} // namespace velmora
