// What the tutorial points at on each screen of its chapters: every control that a step names is found, can be touched
// where it is drawn, bears a name that no other control within its mask's hole bears, and comes to rest exactly where
// the chapters wait for it, in a 16:9 window, a 4:3 one and one wider than 16:9.

#include "main/Guide/GuideScreens.h"
#include "engine/input/Input.h"
#include "main/Guide/GuideTarget.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Battle/UIBattlePVE.h"
#include "main/UI/Battle/UIBattleRes.h"
#include "main/UI/City/UIBottomList.h"
#include "main/UI/City/UIMaincity.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/Warrior/UIWarrior.h"
#include "protocol/messages/Stages.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// PixelSize. With it, a failing case reports its window as 960x540 instead of a dump of bytes.
void PrintTo(const PixelSize& window, std::ostream* out) {
    *out << window.width << "x" << window.height;
}

} // namespace engine

namespace {

using engine::Handle;
using engine::Rect;
using engine::Widget;

/// The hole that the tutorial's mask leaves over a target stands this far inside its box.
constexpr float HoleInset = 2;

/// 16:9 is "wide", as the journeys have it.
std::string shapeName(engine::PixelSize window) {
    // Cross-multiplying compares the two ratios in whole numbers, with no rounding. 960x540 gives
    // 8640 against 8640, "wide"; 960x720 gives 8640 against 11520, "square"; 1560x720 gives 14040
    // against 11520, "wider". The result becomes part of a test's name, and GoogleTest wants those
    // unique, so two windows of the same shape can't both be listed below.
    const int across = window.width * 9, down = window.height * 16;
    return across > down ? "wider" : across == down ? "wide" : "square";
}

// Every test of this fixture runs once per window size in the list at the end, so a position
// checked with one number has to hold in all of those windows.
class GuideScreens : public test::ScreenRun, public testing::WithParamInterface<engine::PixelSize> {
protected:
    void SetUp() override {
        // The window's size is set before the login, so whatever a test opens later is laid out
        // for the window under test.
        engine::director().setFrameSize(GetParam());
        logIn();
        session().g_CountryID = 0;
        writeMapData().gThreeCitys[0] = 500009;
    }

    // Looks the control up afresh on each call. An empty handle means that the name leads to
    // nothing at the moment, and many checks below rely on that to tell that a layer or popup
    // isn't there yet or has gone.
    static Handle<Widget> target(UIType type, std::string_view name) { return guide::targetOf(type, name); }

    /// Opens a screen as the test of all screens does, and lets its panels come to rest.
    void show(UIType type) {
        // The screen gets its sample arguments here; the tests that need particular ones, such as
        // a stage number, call OpenUI themselves.
        uiSystem().open(type, exampleArguments(type));
        settle();
        run(1);
    }

    // The handle is dereferenced unchecked, so the control has to exist. The tests compare many of
    // these values with EXPECT_EQ, which allows floats no tolerance: a panel that is still a
    // fraction short of its place fails.
    static float originX(const Handle<Widget>& control) { return guide::layoutOrigin(*control).x; }
    static float originY(const Handle<Widget>& control) { return guide::layoutOrigin(*control).y; }

    /// Each named control is there, shown, enabled and within a touch, and no other control of its name that a touch
    /// would reach lies within its hole.
    static void expectReady(UIType type, std::initializer_list<std::string_view> names) {
        // A failed ASSERT in the overload below only leaves that one call, so the remaining names
        // are still checked and one run reports every control that isn't ready.
        for (const std::string_view name : names)
            expectReady(target(type, name), fmt::format("{} of {}", name, screenName(type)));
    }

    static void expectReady(const Handle<Widget>& control, const std::string& what) {
        // The rest dereferences the control, so a missing one ends the check here. Only this
        // helper returns; the test that called it goes on.
        ASSERT_TRUE(control) << what << " is not found";
        const guide::TargetState state = guide::targetState(control, nullptr);
        EXPECT_TRUE(state.shown) << what << " is hidden";
        EXPECT_TRUE(state.enabled) << what << " is disabled";
        EXPECT_TRUE(state.reachable) << what << " lies under something else or outside the window";
        // A negative growth shrinks the box: a control of 100 by 40 leaves a hole of 96 by 36. A
        // neighbour that only laps over its edge by less than the inset isn't counted.
        const Rect hole = control->worldBounds().grown(-HoleInset, -HoleInset);
        // The whole scene is walked, not just the screen of the given type, because a control of
        // another open screen may lie within the hole too.
        engine::director().scene().forEach([&](engine::Node& node) {
            auto* other = dynamic_cast<Widget*>(&node);
            // The hook waits for a control by its name alone, as tapHeard shows, so a namesake
            // within the hole could be taken for the target.
            if (!other || other == control.get() || other->name() != control->name()) return;
            // A namesake that is hidden, disabled or covered is passed over, since no touch would
            // reach it.
            if (!guide::targetState(Handle<Widget>(other), nullptr).ready()) return;
            EXPECT_FALSE(hole.intersects(other->worldBounds()))
                << what << " shares its name '" << other->name() << "' with a control within its hole";
        });
    }

    /// Taps the control through the real input with the tutorial waiting for it, and tells whether it heard.
    static bool tapHeard(const Handle<Widget>& control) {
        // Exactly one call counts as heard; a tap that is reported twice returns false just like
        // one that isn't reported at all.
        int heard = 0;
        guideHook() = {.GuideCallBack = [&heard] { ++heard; }, .gGuideName = control->name()};
        // No frame is run between the tap and the reset of the hook, so the control has to report
        // during the tap itself. The control must exist and its centre must be open to touches.
        engine::input().tap(control->worldBounds().center());
        // The callback holds a reference to the local counter, so the hook has to be emptied
        // before this method returns.
        guideHook() = {};
        return heard == 1;
    }
};

TEST_P(GuideScreens, WorldMapAndNoviceMap) {
    session().gGuideStep = 18;
    OpenUI(UIType_WorldMap);
    // Short on purpose: the map must still be arriving when enterMap is first asked. Letting it
    // settle here would lose the "not yet" half of the check.
    run(0.2);
    auto* map = guide::guideScreen<guide::WorldMapGuide>(UIType_WorldMap);
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->enterMap());
    settle();
    run(1);
    EXPECT_TRUE(map->enterMap());
    // The chapters wait until the side panel has slid in to here.
    EXPECT_EQ(originX(target(UIType_WorldMap, "_addButton")), 19.f);
    expectReady(UIType_WorldMap, {"_addButton1", "_smallMapButton"});

    EXPECT_FALSE(map->hasTip());
    // The team's button belongs to the tip, so its name leads nowhere until the tap on _addButton1
    // has opened it.
    EXPECT_FALSE(target(UIType_WorldMap, "_teamSpcace._team1"));
    ASSERT_TRUE(tapHeard(target(UIType_WorldMap, "_addButton1")));
    settle();
    EXPECT_TRUE(map->hasTip());
    expectReady(UIType_WorldMap, {"_teamSpcace._team1"});
    // Choosing a team closes the tip again, which leaves the map free for the steps that follow.
    tap("_team2");
    settle();
    EXPECT_FALSE(map->hasTip());

    int released = 0;
    const auto button = map->addCityButton(1060125, [&released] { ++released; });
    ASSERT_TRUE(button);
    // The button that was just made must also be found by the fixed name "guideButton", and be the
    // very same node.
    EXPECT_EQ(target(UIType_WorldMap, "guideButton").get(), button.get());
    EXPECT_FALSE(map->addCityButton(1, [] {})) << "no such city";

    guide::NoviceMapGuide* novice = map->showNoviceMap([] {});
    ASSERT_TRUE(novice);
    EXPECT_EQ(map->noviceMap(), novice);
    settle();
    expectReady(UIType_WorldMap, {"_level2001", "_level2002", "_level2003", "_level2004", "_eventButton3"});
    EXPECT_FALSE(novice->buildOpen());
    // The march button exists only once a level was tapped and its build layer is open; the same
    // name is looked up again after the tap on _level2001.
    EXPECT_FALSE(novice->guideTarget("_build.nameSpace._buildButton_3"));
    ASSERT_TRUE(tapHeard(novice->guideTarget("_level2001")));
    settle();
    EXPECT_TRUE(novice->buildOpen());
    expectReady(novice->guideTarget("_build.nameSpace._buildButton_3"), "the march of city 1");
    EXPECT_FALSE(novice->guideTarget("_eventcommitButton")) << "before its layer was opened";
    // The novice map goes with this call, so the raw pointer to it isn't used from here on; the
    // map itself is asked instead.
    map->removeNoviceMap();
    run(0.1);
    EXPECT_FALSE(map->noviceMap());
}

TEST_P(GuideScreens, WorldMapMarksTheOpeningAndTheMiniMap) {
    session().gGuideStep = 0;
    open(UIType_WorldMap);
    run(1);
    auto* map = guide::guideScreen<guide::WorldMapGuide>(UIType_WorldMap);
    map->hideForOpening();
    EXPECT_FALSE(shown("_leftCenterPanel"));
    map->addOpeningMarker({.art = 5642, .city = 1020112, .speed = 6000, .name = "黄巾", .side = 1, .runeLevel = 1});
    bool arrived = false;
    // The callback writes to a local by reference, so the march has to end within the frames run
    // next, while that local still lives.
    map->marchMarker(1060125, 1, [&arrived] { arrived = true; });
    run(1.2);
    EXPECT_TRUE(arrived);

    session().gGuideStep = 30;
    tap("_smallMapButton");
    settle();
    expectReady(UIType_MiniMap, {"_closeButton"});
}

TEST_P(GuideScreens, MainCityAndHudBar) {
    // Set before the city opens, because _onlineGiftBtn has to be ready for the checks and the tap
    // below.
    GetPlayer()._onlineId = 1;
    GetPlayer()._onlineCd = 0;
    open(UIType_MaincityUI);
    open(UIType_BottomList, {});
    run(2);
    auto* city = guide::guideScreen<guide::MainCityGuide>(UIType_MaincityUI);
    ASSERT_TRUE(city);
    EXPECT_TRUE(city->rootShown());
    // The chapters and the city's battle hint wait for the panels to rest here.
    EXPECT_EQ(originX(target(UIType_MaincityUI, "_enterBattleButton")), 874.5f);
    // The bar's buttons must rest at exactly 0 in height, whatever the window's shape.
    for (const auto* name : {"_warriorButton", "_soliderButton", "_bagBottom", "_fomationButton"})
        EXPECT_EQ(originY(target(UIType_BottomList, name)), 0.f) << name;
    expectReady(UIType_MaincityUI, {"_enterBattleButton", "_customMapButton", "_onlineGiftBtn", "_serverDayButton"});
    expectReady(UIType_BottomList, {"_warriorButton", "_soliderButton", "_bagBottom", "_fomationButton"});

    // Each building is in view at one of the places that the chapters scroll the city to.
    for (const auto* name : {"_recruitButton", "_trainButton", "_teachButton", "_smeltButton", "_ShaChangButton"}) {
        // One of the two places is enough: a building that is out of view at 50 percent but ready
        // at 100 passes. The short run after each scroll gives the city frames to move before the
        // control is judged.
        bool inView = false;
        for (const float percent : {50.f, 100.f}) {
            city->scrollTo(percent);
            run(0.1);
            inView = inView || guide::targetState(target(UIType_MaincityUI, name), nullptr).ready();
        }
        EXPECT_TRUE(inView) << name;
    }
    // The loop leaves the city at 100 percent; this puts it back to a known place before the taps
    // that follow.
    city->scrollTo(50);
    run(0.1);

    EXPECT_FALSE(target(UIType_MaincityUI, "_OnlineGift._okBtn"));
    tap("_onlineGiftBtn");
    settle();
    expectReady(UIType_MaincityUI, {"_OnlineGift._okBtn"});
    tap("_okBtn");
    run(1);
    // The reward popup is confirmed only if it came up, so the test holds with or without one.
    // Left open, it could cover the button that is tapped next.
    if (shown("_commitBtn")) tap("_commitBtn");
    CloseUI(UIType_OnlineGift, Closing::AtOnce);
    settle();

    tap("_serverDayButton");
    settle();
    EXPECT_TRUE(target(UIType_MaincityUI, "_weekAwardView.Text_1"));
    // A path may go through a list by index and on into the cell's own names, here down to one
    // day's receive button.
    EXPECT_TRUE(target(UIType_MaincityUI, "_weekAwardView._items[1].nameSpace._receiveBtn"));
    city->closeWeekAward();
    settle();
    EXPECT_FALSE(target(UIType_MaincityUI, "_weekAwardView.Text_1"));
}

TEST_P(GuideScreens, CampaignBattleAndResult) {
    server().command("set demo stages 2");
    // The command's effect reaches the client some frames later, so the test waits for it. The
    // level ends up one past the stages given: 2 stages make 3, as 6 make 7 in the hints' test.
    runUntil([] { return GetPlayer()._MaxLevel == 3; });
    open(UIType_CustomMap);
    auto* campaign = guide::guideScreen<guide::CustomMapGuide>(UIType_CustomMap);
    ASSERT_TRUE(campaign && campaign->firstBox());
    EXPECT_EQ(campaign->firstBox()->lIndex, 4);
    EXPECT_EQ(campaign->firstBox()->state, 0);
    EXPECT_EQ(originX(target(UIType_CustomMap, "_customSelectUI._marchButton")), 689.f);
    expectReady(UIType_CustomMap, {"_customSelectUI._marchButton", "_customSelectUI._boxBtn2"});
    CloseUI(UIType_CustomMap, Closing::AtOnce);

    // The request's number is the stage's plus 1000: stage 1 is asked for as 1001 and then opened
    // as 1. It goes out before the battle screen is opened.
    ask<msg::Stage>({1001});
    OpenUI(UIType_BattleUI, {1});
    auto* battle = guide::guideScreen<guide::BattleGuide>(UIType_BattleUI);
    ASSERT_TRUE(battle);
    // Asked before a single frame has run, so the battle can't have begun.
    EXPECT_FALSE(battle->battleStart());
    // A chapter inside the battle begins once the second soldier line has slid in this far.
    constexpr float SecondLineIn = 645;
    // Dereferences the head image, so it may be called only after the wait below has found it.
    const auto secondLine = [] { return originX(target(UIType_BattleUI, "_items[2].nameSpace._headImage")); };
    runUntil([] {
        const auto head = target(UIType_BattleUI, "_items[2].nameSpace._headImage");
        return head && guide::targetState(head, nullptr).shown;
    });
    // Read as soon as the image is shown, while it is still on its way; a longer wait before this
    // line could miss the slide.
    EXPECT_GT(secondLine(), SecondLineIn) << "it slides in from the right";
    runUntil([&] { return battle->battleStart(); });
    run(1);
    // Two readings a second apart must be equal, which tells a line at rest from one that has
    // passed the mark but still moves.
    const float rest = secondLine();
    EXPECT_LE(rest, SecondLineIn);
    run(1);
    EXPECT_EQ(secondLine(), rest) << "at rest";
    expectReady(UIType_BattleUI,
                {"_items[1].nameSpace._headImage", "_items[2].nameSpace._headImage", "_items[3].nameSpace._headImage",
                 "_warriorListView[0].nameSpace._warriorImage", "_warriorListView[1].nameSpace._warriorImage"});
    // These only have to be found; they are places to point at, and no touch on them is asked for.
    for (const auto* anchor : {"_point", "_timerText", "_peopleAmountText"})
        EXPECT_TRUE(target(UIType_BattleUI, anchor)) << anchor;
    EXPECT_TRUE(target(UIType_BattleUI, "_warriorListView[0]"));
    ASSERT_TRUE(battle->heroCardShown(0));
    battle->setHeroCardShown(0, false);
    EXPECT_FALSE(battle->heroCardShown(0));
    battle->setHeroCardShown(0, true);
    // An index with no card behind it answers false.
    EXPECT_FALSE(battle->heroCardShown(99));

    // The duel's screen is loaded rather than opened, which is enough for its root panel to be
    // there.
    uiSystem().LoadUI(UIType_BattleUI_PVP, false);
    auto* duel = guide::guideScreen<guide::PvpBattleGuide>(UIType_BattleUI_PVP);
    ASSERT_TRUE(duel);
    EXPECT_TRUE(duel->rootPanel());

    auto* result = guide::guideScreen<guide::BattleResultGuide>(UIType_BattleResUI);
    // The result screen may have no instance yet, so the pointer is tested first; either no screen
    // or no result passes.
    EXPECT_FALSE(result && result->result());
    for (const bool won : {true, false}) {
        OpenUI(UIType_BattleResUI, {.won = won, .stageIndex = 1});
        run(1.5);
        result = guide::guideScreen<guide::BattleResultGuide>(UIType_BattleResUI);
        ASSERT_TRUE(result && result->result());
        // The result is optional: 1 for a win, 0 for a defeat, and empty when no battle's end is
        // on show. A defeat therefore must not be mistaken for "none", hence the assertion before
        // the value is read.
        EXPECT_EQ(*result->result(), won ? 1 : 0);
        // Each outcome has its own button to point at: the home button after a win, Button_3 after
        // a defeat.
        expectReady(UIType_BattleResUI, {won ? "_nameSpace._homeButton" : "_nameSpace.Button_3"});
        CloseUI(UIType_BattleResUI, Closing::AtOnce);
        settle();
        // The pointer is used after the close: the screen's object outlives it and only its result
        // is emptied.
        EXPECT_FALSE(result->result()) << "closed";
    }
}

TEST_P(GuideScreens, RewardPopupAndConfirmDialog) {
    open(UIType_MaincityUI);
    showGetProps({{1, 100}, {2, 200}});
    // No frame has run since the popup was asked for. Its button is withheld until it can be
    // touched, so that a chapter never points at one that would ignore the tap.
    EXPECT_FALSE(rewardPopupTarget("_commitBtn")) << "before the popup takes touches";
    run(1);
    expectReady(rewardPopupTarget("_commitBtn"), "the reward popup's confirm");
    tap("_commitBtn");
    settle();
    EXPECT_FALSE(rewardPopupTarget("_commitBtn"));

    EXPECT_FALSE(target(UIType_TipUI, "_confirmButton"));
    showConfirm("该装备无法精炼，是否确定购买？", [] {});
    settle();
    // The shared dialog answers as the screens above it do.
    EXPECT_TRUE(guide::guideScreen(UIType_TipUI));
    expectReady(UIType_TipUI, {"_confirmButton"});
    tap("_confirmButton");
    settle();
    EXPECT_FALSE(target(UIType_TipUI, "_confirmButton")) << "closed";
}

TEST_P(GuideScreens, TechnologySoldiersAndAdvancement) {
    show(UIType_Technology);
    auto* technology = guide::guideScreen<guide::TechnologyGuide>(UIType_Technology);
    ASSERT_TRUE(technology);
    expectReady(UIType_Technology, {"_checkBox2", "_checkBox4", "_closeBtn"});
    for (const auto* tab : {"_checkBox4", "_checkBox2"}) {
        // Asserted, because everything after it in the loop depends on the tab having switched.
        ASSERT_TRUE(tapHeard(target(UIType_Technology, tab))) << tab;
        run(0.2);
        ASSERT_TRUE(technology->curTechType()) << "switching selects the tab's first technology";
        // The name in the brackets is resolved by the screen to its current technology. If that is
        // 5, the path must lead to the same node as "_items[5]._ns._touchPanel", which the
        // comparison below checks.
        const auto tile = target(UIType_Technology, "_items[_curTechType]._ns._touchPanel");
        expectReady(tile, fmt::format("the first technology of {}", tab));
        EXPECT_EQ(
            target(UIType_Technology, fmt::format("_items[{}]._ns._touchPanel", *technology->curTechType())).get(),
            tile.get());
        // Selecting the tile brings up its details, where the research and speed-up buttons are
        // then looked up.
        EXPECT_TRUE(tapHeard(tile)) << tab;
        run(0.2);
        EXPECT_TRUE(target(UIType_Technology, "_researchBtn"));
        EXPECT_TRUE(target(UIType_Technology, "_speedupBtn"));
    }
    // An index that is empty, has a letter after its digit or is negative must give an empty
    // handle, not some other cell. "4x" in particular may not be read as 4.
    for (const auto* unknown : {"_items[]._ns._touchPanel", "_items[4x]._ns._touchPanel", "_items[-1]._ns._touchPanel"})
        EXPECT_FALSE(target(UIType_Technology, unknown)) << unknown;
    CloseUI(UIType_Technology, Closing::AtOnce);
    settle();
    // The screen's object is still there after closing, but it must forget its selection, or a
    // later path with _curTechType would lead to a stale tile.
    EXPECT_FALSE(technology->curTechType()) << "none after closing";

    show(UIType_SoldierUI);
    expectReady(UIType_SoldierUI,
                {"_gridView[3].nameSpace._button", "_battleButton", "_advanceButton", "_closeButton"});
    // The lines are cells of a list: a tap on the fourth is heard as a tap on its button.
    EXPECT_TRUE(tapHeard(target(UIType_SoldierUI, "_gridView[3].nameSpace._button")));
    CloseUI(UIType_SoldierUI, Closing::AtOnce);

    show(UIType_AdvancedUI);
    expectReady(UIType_AdvancedUI, {"_advancedButton"});
}

TEST_P(GuideScreens, HeroesEquipmentAndBag) {
    // Hero and item are given before any screen opens, and settling lets the game take them in, so
    // that the lists below are built with them.
    server().command("unit demo 5624");
    server().command("item demo 20016 1");
    settle();
    show(UIType_WarriorUI);
    // The tutorial's lord has few heroes; here the list is scrolled to his.
    const auto listed = sortedHeroes();
    const auto place = std::ranges::find(listed, 5624);
    ASSERT_NE(place, listed.end());
    // The hero's distance from the start of the sorted list is his cell: the third hero is cell 2.
    // The assertion above keeps the end iterator from being turned into a cell past the last one.
    node<engine::TableView>("_warriorListView").scrollToCell(size_t(place - listed.begin()));
    run(0.2);
    auto* heroes = guide::guideScreen<guide::WarriorGuide>(UIType_WarriorUI);
    ASSERT_TRUE(heroes);
    // The equipment tab has slid in once it is this far left.
    EXPECT_LE(originX(target(UIType_WarriorUI, "_buttonTab3")), 905.f);
    expectReady(UIType_WarriorUI, {"_embattleButton", "_buttonTab3", "_closeBtn"});
    // This path carries no index, yet it has to lead to the button of hero 5624, who was scrolled
    // into view above.
    const auto hero = target(UIType_WarriorUI, "_nameSpace._button");
    ASSERT_TRUE(hero) << "hero 5624 is listed";
    EXPECT_TRUE(tapHeard(hero));
    heroes->setTab4Enabled(false);
    // The switch is read back from the widget itself, and then undone so that the tab is left as
    // it was found.
    EXPECT_FALSE(shown("_buttonTab4")->as<Widget>().touchable());
    heroes->setTab4Enabled(true);
    CloseUI(UIType_WarriorUI, Closing::AtOnce);
    settle();

    show(UIType_EquipUI);
    EXPECT_EQ(originX(target(UIType_EquipUI, "_equipButton")), 708.f);
    expectReady(UIType_EquipUI, {"_closeButton"});
    CloseUI(UIType_EquipUI, Closing::AtOnce);
    settle();

    show(UIType_BagUI);
    auto* bag = guide::guideScreen<guide::BagGuide>(UIType_BagUI);
    ASSERT_TRUE(bag);
    expectReady(UIType_BagUI, {"_gridView[0].nameSpace._btn1", "_tabButtons[3]", "_closeButton"});
    EXPECT_TRUE(tapHeard(target(UIType_BagUI, "_gridView[0].nameSpace._btn1")));
    run(0.2);
    expectReady(UIType_BagUI, {"_commandBtn"});
    // Both start out false, as nothing was used from the bag yet; tapping an item only selects it
    // and brings up _commandBtn.
    EXPECT_FALSE(bag->useFail());
    EXPECT_FALSE(bag->heroShown());
    EXPECT_FALSE(target(UIType_BagUI, "_nameSpace._confirmButton")) << "no hero made yet";
}

TEST_P(GuideScreens, DrillFormationAndSoldierPicker) {
    show(UIType_TrainUI);
    auto* drill = guide::guideScreen<guide::TrainGuide>(UIType_TrainUI);
    ASSERT_TRUE(drill);
    EXPECT_FALSE(drill->choicesShown());
    // The drill's slots count from 1, so this is the first one, while the first card of
    // _WuJiangTableView further down has index 0.
    const auto slot = target(UIType_TrainUI, "_warriors[1]._shadomBtn");
    // The slot has to be free, since the tap on it is meant to open the choice of heroes.
    ASSERT_FALSE(drill->firstSlotBusy());
    expectReady(slot, "the first drill slot");
    ASSERT_TRUE(tapHeard(slot));
    settle();
    EXPECT_TRUE(drill->choicesShown());
    // The index is itself looked up: getIds()[1] gives the id whose entry of _items is meant, so
    // the outer brackets must be matched around the inner ones.
    expectReady(UIType_TrainUI, {"_items[getIds()[1]]._ns._touchPanel", "_trainNs._trainBtn1"});
    CloseUI(UIType_TrainUI, Closing::AtOnce);
    settle();
    EXPECT_FALSE(target(UIType_TrainUI, "_trainNs._trainBtn1"));

    show(UIType_BuZhen);
    const auto card = target(UIType_BuZhen, "_WuJiangTableView[0].nameSpace._button");
    // The hero list has slid in once its first card is right of this.
    ASSERT_TRUE(card);
    // A threshold, not an exact place: anything right of 30 will do, unlike the positions compared
    // with EXPECT_EQ.
    EXPECT_GT(originX(card), 30.f);
    expectReady(UIType_BuZhen, {"_WuJiangTableView[0].nameSpace._button", "Button_Save"});
    CloseUI(UIType_BuZhen, Closing::AtOnce);
    settle();

    show(UIType_SoldierSelectListUI);
    expectReady(UIType_SoldierSelectListUI, {"_gridView[2].nameSpace._button1"});
}

TEST_P(GuideScreens, TavernAndForge) {
    show(UIType_UIRecruit);
    auto* tavern = guide::guideScreen<guide::RecruitGuide>(UIType_UIRecruit);
    ASSERT_TRUE(tavern);
    EXPECT_FALSE(tavern->revealShown());
    expectReady(UIType_UIRecruit, {"_recruitBtn1", "_closeButton"});
    // Only looked up, not checked for touch as the two controls above are.
    EXPECT_TRUE(target(UIType_UIRecruit, "_recruitButton"));
    EXPECT_FALSE(target(UIType_UIRecruit, "_nameSpace._confirmButton")) << "no hero revealed yet";
    CloseUI(UIType_UIRecruit, Closing::AtOnce);
    settle();

    server().command("set demo guide 7");
    // The forge is opened only after the client has the new progress; opened sooner, it could
    // still go by the old one.
    runUntil([] { return session().gGuideStep == 7; });
    show(UIType_UISmelt);
    // The forge's first order rests here once its panels are in.
    EXPECT_EQ(originX(target(UIType_UISmelt, "_smeltBtn1")), 799.5f);
    expectReady(UIType_UISmelt, {"_smeltBtn1", "_closeButton"});
    // The tutorial's smelt fills the offers, whose first one it buys.
    ASSERT_TRUE(tapHeard(target(UIType_UISmelt, "_smeltBtn1")));
    settle();
    run(1);
    expectReady(UIType_UISmelt, {"_gridView[0].nameSpace._button"});
}

// With the empty prefix a test is called, for example, GuideScreens.TavernAndForge/wide. The last
// argument makes that suffix from the window's shape.
INSTANTIATE_TEST_SUITE_P(, GuideScreens,
                         testing::Values(engine::PixelSize{960, 540}, engine::PixelSize{960, 720},
                                         engine::PixelSize{1560, 720}),
                         [](const testing::TestParamInfo<engine::PixelSize>& info) { return shapeName(info.param); });

} // namespace
} // namespace velmora
