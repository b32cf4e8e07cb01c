// The chapters from the bag to the mini map over screens that stand in for the real ones: the conditions they wait
// on, the early ends that keep a player from being held, and what they leave set behind them.

#include "engine/Files.h"
#include "engine/base/FileIo.h"
#include "main/Guide/Chapters.h"
#include "main/Guide/GuideLending.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/Toolkit/Touch.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <map>

namespace velmora::guide {
namespace {

struct FakeArgs {};

/// A screen that answers the tutorial with the controls that a test gives it, by name.
template <class Face>
class Fake : public UIBase, public Face {
public:
    Fake() : UIBase("Fake.csb") {}
    void init(const FakeArgs&) {}
    void Open(const FakeArgs&) {}

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        const auto found = _controls.find(std::string(name));
        return found == _controls.end() ? engine::Handle<engine::Widget>{} : found->second;
    }

    /// A control of that name at a world position.
    engine::Widget& control(const std::string& name, engine::Vec2 at = {100, 100}) {
        auto& panel = add<engine::Panel>(engine::Size{60, 60}, engine::color::White);
        panel.setPosition(at);
        _controls[name] = engine::Handle<engine::Widget>(&panel);
        return panel;
    }
    void remove(const std::string& name) {
        if (engine::Widget* widget = _controls[name].get()) widget->remove();
        _controls.erase(name);
    }

private:
    std::map<std::string, engine::Handle<engine::Widget>> _controls;
};

class FakeBag final : public Fake<BagGuide> {
public:
    bool isMoneyGift() const override { return gift; }
    bool useFail() const override { return failed; }
    bool heroShown() const override { return heroCard; }
    bool gift = true, failed = false, heroCard = false;
};

class FakeNovice final : public NoviceMapGuide {
public:
    explicit FakeNovice(engine::Callback taken) : taken(std::move(taken)) {}
    engine::Callback taken;
};

class FakeWorld final : public Fake<WorldMapGuide> {
public:
    bool hasTip() const override { return tip; }
    NoviceMapGuide* showNoviceMap(engine::Callback taken) override {
        ++laid;
        _novice = std::make_unique<FakeNovice>(std::move(taken));
        return _novice.get();
    }
    NoviceMapGuide* noviceMap() override { return _novice.get(); }
    void removeNoviceMap() override { _novice.reset(); }
    FakeNovice* novice() { return _novice.get(); }

    bool tip = false;
    int laid = 0;

private:
    std::unique_ptr<FakeNovice> _novice;
};

class FakeCity final : public Fake<MainCityGuide> {
public:
    bool exitBattle() const override { return exit; }
    bool rootShown() const override { return true; }
    void scrollTo(float percent) override { scrolled = percent; }
    void setScrollEnabled(bool enabled) override { scrolling = enabled; }
    void swallowTouches(std::string_view name) override { swallowing = name; }
    bool exit = true, scrolling = false;
    float scrolled = -1;
    std::string swallowing;
};

class FakeBattle final : public Fake<BattleGuide> {
public:
    bool battleStart() const override { return true; }
};

class FakeResult final : public Fake<BattleResultGuide> {
public:
    std::optional<int> result() const override { return outcome; }
    std::optional<int> outcome;
};

class FakeTrain final : public Fake<TrainGuide> {
public:
    bool firstSlotBusy() const override { return busy; }
    bool choicesShown() const override { return true; }
    bool busy = false;
};

using FakeScreen = Fake<GuideScreen>;
using FakeTechnology = Fake<TechnologyGuide>;

class LateChapters : public test::ScreenRun {
protected:
    LateChapters() {
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui/Fake.csb", R"(<Layout size="960,540"/>)");
        engine::files().prependSearchPath(_layouts.path());
        uiSystem().supply(UIType_BagUI, factoryOf<FakeBag, FakeArgs>());
        uiSystem().supply(UIType_WorldMap, factoryOf<FakeWorld, FakeArgs>());
        uiSystem().supply(UIType_MaincityUI, factoryOf<FakeCity, FakeArgs>());
        uiSystem().supply(UIType_Technology, factoryOf<FakeTechnology, FakeArgs>());
        uiSystem().supply(UIType_BattleUI, factoryOf<FakeBattle, FakeArgs>());
        uiSystem().supply(UIType_TrainUI, factoryOf<FakeTrain, FakeArgs>());
        uiSystem().supply(UIType_BattleResUI, factoryOf<FakeResult, FakeArgs>());
        const UIType plain[] = {UIType_BottomList,          UIType_TipUI,   UIType_BuZhen,
                                UIType_SoldierSelectListUI, UIType_MiniMap, UIType_WarriorUI};
        for (const UIType type : plain)
            uiSystem().supply(type, factoryOf<FakeScreen, FakeArgs>());
        screenState().gIsMainActionEnd = true;
    }

    template <class T = FakeScreen>
    T& show(UIType type) {
        OpenUI(type);
        run(Settled);
        return dynamic_cast<T&>(*uiSystem().find(type));
    }

    /// Every screen closes but the city and the HUD bar, which is then in front.
    void home() {
        const UIType others[] = {UIType_BagUI,   UIType_Technology, UIType_TipUI,
                                 UIType_BuZhen,  UIType_WorldMap,   UIType_SoldierSelectListUI,
                                 UIType_MiniMap, UIType_WarriorUI,  UIType_TrainUI};
        for (const UIType type : others)
            if (UIBase* screen = uiSystem().find(type)) screen->closeUI(Closing::AtOnce);
        show(UIType_BottomList);
    }

    /// One poll of the chapter, as the driver makes it: a control is ready while its screen answers for it.
    Progress poll(Chapter& chapter) {
        return chapter.update(
            [](const Step& step) {
                const engine::Handle<engine::Widget> control = step.find     ? step.find()
                                                               : step.screen ? targetOf(*step.screen, step.target)
                                                                             : engine::Handle<engine::Widget>{};
                return control.get() ? TargetState{true, true, true} : TargetState{};
            },
            _spent);
    }

    /// Polls until the chapter shows a step or is done, at most for so many ticks.
    Progress pollUntilShown(Chapter& chapter, int ticks = 120) {
        Progress progress;
        for (int tick = 0; tick < ticks; ++tick) {
            progress = poll(chapter);
            if (chapter.onScreen() || progress.kind == Progress::Finished) break;
        }
        return progress;
    }

    /// Shows the current step and takes it, as the player would.
    void takeStep(Chapter& chapter) {
        pollUntilShown(chapter);
        ASSERT_TRUE(chapter.onScreen()) << "chapter " << chapter.number() << " waits at step " << chapter.step();
        chapter.take();
    }

    void takeUpTo(Chapter& chapter, int step) {
        while (chapter.step() < step && !HasFatalFailure())
            takeStep(chapter);
    }

    SpentDelays _spent;
    test::TempFolder _layouts;
};

TEST_F(LateChapters, TheBagsChapterEndsRatherThanOpenWhatIsNoGiftOrWaitForAHeroNotMade) {
    GetPlayer()._MaxLevel = 5;
    show(UIType_BottomList).control("_bagBottom");
    auto chapter = makeGuideActor12();
    EXPECT_EQ(pollUntilShown(*chapter).kind, Progress::Trigger) << "stage 5 is not won yet";

    GetPlayer()._MaxLevel = 6;
    takeUpTo(*chapter, 9);
    auto& bag = show<FakeBag>(UIType_BagUI);
    bag.control("_gridView[0].nameSpace._btn1");
    bag.control("_commandBtn");
    takeStep(*chapter);
    bag.gift = false;
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 12})) << "the first item is no gift";

    chapter->reset();
    bag.gift = true;
    home();
    takeUpTo(*chapter, 9);
    show<FakeBag>(UIType_BagUI);
    bag.control("_tabButtons[3]");
    takeUpTo(*chapter, 11);
    showGetProps({{20016, 1}});
    run(2);
    takeUpTo(*chapter, 16);
    bag.failed = true;
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 12})) << "the bag refused to make the hero";
}

TEST_F(LateChapters, TheResearchChapterEndsEarlyOnTooLittleCopperOrGold) {
    struct Case {
        int copper, gold;
        int endsAt; ///< 0: runs to its last step
    };
    for (const auto [copper, gold, endsAt] : {Case{6999, 10, 4}, Case{7000, 1, 7}, Case{7000, 2, 0}}) {
        SCOPED_TRACE(fmt::format("{} copper, {} gold", copper, gold));
        GetPlayer()._MaxLevel = 8;
        GetPlayer()._Silver = copper;
        GetPlayer()._Gold = gold;
        auto& city = show<FakeCity>(UIType_MaincityUI);
        city.control("_teachButton");
        home();
        auto chapter = makeGuideActor15();
        takeUpTo(*chapter, 3);
        EXPECT_EQ(city.scrolled, 100);
        EXPECT_EQ(city.swallowing, "_teachButton");
        auto& technology = show<FakeTechnology>(UIType_Technology);
        for (const char* name :
             {"_checkBox2", "_items[_curTechType]._ns._touchPanel", "_researchBtn", "_speedupBtn", "_closeBtn"})
            technology.control(name);
        show(UIType_TipUI).control("_confirmButton");
        const int stop = endsAt ? endsAt : 8;
        takeUpTo(*chapter, stop);
        if (endsAt) {
            EXPECT_EQ(pollUntilShown(*chapter).kind, Progress::Finished);
        } else {
            EXPECT_EQ(chapter->step(), 8);
        }
    }
}

TEST_F(LateChapters, TheFormationsChapterLocksTheUnitOnlyBetweenItsStepsAndEndsWhenTheSaveAsksNothing) {
    GetPlayer()._MaxLevel = 10;
    auto& bar = show(UIType_BottomList);
    bar.control("_fomationButton");
    auto chapter = makeGuideActor16();
    takeUpTo(*chapter, 5);
    auto& formation = show(UIType_BuZhen);
    formation.control("_WuJiangTableView[0].nameSpace._button", {200, 300});
    takeStep(*chapter);

    // No unit was placed: the chapter ends and the units stay free.
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 16}));
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything);

    chapter->reset();
    home();
    takeUpTo(*chapter, 5);
    show(UIType_BuZhen);
    takeStep(*chapter);
    formation.control("_guideNode");
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::DragOnly);
    chapter->take();
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::TapOnly);
    chapter->take();
    takeStep(*chapter);
    show(UIType_SoldierSelectListUI).control("_gridView[2].nameSpace._button1");
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything);
    chapter->take();
    formation.control("Button_Save");
    show(UIType_BuZhen);
    takeStep(*chapter);
    EXPECT_EQ(pollUntilShown(*chapter, 3 * TicksPerSecond), (Progress{Progress::Finished, 16}))
        << "a full formation saves without asking";
}

TEST_F(LateChapters, TheNovicesMapIsLaidOnceTheWorldIsUpAndTheLastChapterTakesAwayOneLeftBehind) {
    GetPlayer()._MaxLevel = 13;
    auto& city = show<FakeCity>(UIType_MaincityUI);
    city.control("_customMapButton");
    show(UIType_BottomList);
    auto chapter = makeGuideActor18();
    takeUpTo(*chapter, 4);
    auto& world = show<FakeWorld>(UIType_WorldMap);
    show(UIType_BottomList);
    pollUntilShown(*chapter);
    ASSERT_EQ(world.laid, 1);
    ASSERT_NE(world.novice(), nullptr);
    world.novice()->taken();
    // The novice map's callback is the driver's: it is what lets a chapter of the novice map go on.
    EXPECT_TRUE(pvpBattleEnded());

    // A chapter that gave up left the novice map; the last one works on the world map itself.
    auto last = makeGuideActor22();
    auto& add = world.control("_addButton", {18, 200});
    world.control("_addButton1");
    EXPECT_EQ(pollUntilShown(*last).kind, Progress::Trigger) << "the panel is still sliding in";
    EXPECT_EQ(world.novice(), nullptr);
    add.setPosition({19, 200});
    pollUntilShown(*last);
    EXPECT_TRUE(last->onScreen());
}

TEST_F(LateChapters, TheSecondLentHeroGoesBackWhenTheResultLeadsHomeAfterADefeatAsAfterAVictory) {
    lending().lend(5);
    ASSERT_NE(GetCharacterServerDataManager().GetLeader(5731), nullptr);
    show<FakeBattle>(UIType_BattleUI).control("_warriorListView[0].nameSpace._warriorImage");
    auto chapter = makeGuideActor13();
    screenState().gActionTime = false; // the battle's entrance has ended
    takeUpTo(*chapter, 3);

    auto& result = show<FakeResult>(UIType_BattleResUI);
    result.control("_nameSpace._homeButton");
    const engine::Widget& back = result.control("_nameSpace.Button_3");
    EXPECT_FALSE(pollUntilShown(*chapter).kind == Progress::Engaged) << "no step before the result is known";
    result.outcome = 0;
    pollUntilShown(*chapter);
    ASSERT_TRUE(chapter->onScreen());
    EXPECT_EQ(chapter->current()->find().get(), &back) << "a defeat leads home by its own button";
    EXPECT_EQ(GetCharacterServerDataManager().GetLeader(5731), nullptr) << "the lent hero is taken back";
    chapter->take();
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 13}));
}

TEST_F(LateChapters, TheLastCitysLeaderSpeaksOnlyOnceItsBattleIsOver) {
    auto& world = show<FakeWorld>(UIType_WorldMap);
    world.showNoviceMap({});
    for (const char* name : {"_level2004", "_build.nameSpace._buildButton_3", "_build.nameSpace._buildButton_1"})
        world.control(name);
    auto chapter = makeGuideActor21();
    takeUpTo(*chapter, 7);
    for (int tick = 0; tick < 3 * TicksPerSecond; ++tick)
        EXPECT_EQ(poll(*chapter), (Progress{Progress::Waiting, 7}));
    pvpBattleEnd();
    takeStep(*chapter);
    takeStep(*chapter);
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 21}));
}

TEST_F(LateChapters, TheArenasChapterWaitsWithoutABlockerWhileTheFormationIsOpen) {
    GetPlayer()._MaxLevel = 11;
    auto& city = show<FakeCity>(UIType_MaincityUI);
    city.control("_ShaChangButton");
    show(UIType_BuZhen);
    auto chapter = makeGuideActor17();
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Nothing, 1}));
    EXPECT_EQ(city.scrolled, -1);

    home();
    pollUntilShown(*chapter);
    ASSERT_TRUE(chapter->onScreen());
    EXPECT_EQ(std::tuple(city.scrolled, city.swallowing), std::tuple(100.f, "_ShaChangButton"));
    takeUpTo(*chapter, 4);
    EXPECT_TRUE(city.scrolling) << "the city scrolls again once the arena was shown";
}

TEST_F(LateChapters, TheDrillsChapterEndsWithoutTheChoiceWhenAHeroDrillsInTheFirstSlotAlready) {
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "slot taken" : "slot free");
        GetPlayer()._MaxLevel = 7;
        auto& city = show<FakeCity>(UIType_MaincityUI);
        city.control("_trainButton");
        home();
        auto chapter = makeGuideActor14();
        takeUpTo(*chapter, 2);
        EXPECT_EQ(std::tuple(city.scrolled, city.swallowing), std::tuple(50.f, "_trainButton"));
        takeUpTo(*chapter, 5);
        auto& drill = show<FakeTrain>(UIType_TrainUI);
        drill.busy = busy;
        for (const char* name :
             {"_warriors[1]._shadomBtn", "_items[getIds()[1]]._ns._touchPanel", "_trainNs._trainBtn1"})
            drill.control(name);
        if (busy) {
            EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 14}));
        } else {
            takeUpTo(*chapter, 10);
            EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 14}));
        }
    }
}

} // namespace
} // namespace velmora::guide
