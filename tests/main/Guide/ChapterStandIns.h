#pragma once

// Screens that stand in for the real ones under a chapter, and the fixture that plays a chapter over them: each
// stand-in answers the tutorial for the controls a test gives it, and for the state the test sets on it.

#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "engine/widgets/Panel.h"
#include "main/Guide/Chapters.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Navigation/Navigation.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace velmora::guide {

struct NoArgs {};

/// A screen with the controls that a test gives it, by name, and nothing else.
class StandInScreen : public UIBase {
public:
    StandInScreen() : UIBase("StandIn.csb") {}
    void Open(const NoArgs&) {}

    /// A control of that name at a world position, which the screen answers for from now on.
    engine::Widget& answer(const std::string& name, engine::Vec2 at = {100, 100}) {
        auto& control = add<engine::Panel>(engine::Size{60, 60}, engine::color::White);
        control.setPosition(at);
        _controls[name] = engine::Handle<engine::Widget>(&control);
        return control;
    }

protected:
    engine::Handle<engine::Widget> answered(std::string_view name) const {
        const auto found = _controls.find(std::string(name));
        return found == _controls.end() ? engine::Handle<engine::Widget>{} : found->second;
    }

private:
    std::map<std::string, engine::Handle<engine::Widget>, std::less<>> _controls;
};

/// A stand-in that answers the tutorial as the screen of the accessor set `Face` does.
template <class Face>
class StandIn : public StandInScreen, public Face {
public:
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return answered(name); }
};

/// A screen whose state no chapter reads.
using Plain = StandIn<GuideScreen>;
using Bar = StandIn<BottomListGuide>;

class City final : public StandIn<MainCityGuide> {
public:
    bool exitBattle() const override { return exit; }
    bool rootShown() const override { return true; }
    void scrollTo(float percent) override { scrolled = percent; }
    void setScrollEnabled(bool enabled) override { scrolling = enabled; }
    void swallowTouches(std::string_view name) override { swallowing = name; }
    void closeWeekAward() override { ++awardsClosed; }

    bool exit = true, scrolling = false;
    float scrolled = -1; ///< where it was last scrolled to; -1 never
    std::string swallowing;
    int awardsClosed = 0;
};

class Campaign final : public StandIn<CustomMapGuide> {
public:
    std::optional<Box> firstBox() const override { return box; }
    std::optional<Box> box;
};

class Battle final : public StandIn<BattleGuide> {
public:
    bool battleStart() const override { return true; }
};

class Result final : public StandIn<BattleResultGuide> {
public:
    std::optional<int> result() const override { return outcome; }
    std::optional<int> outcome;
};

class Technology final : public StandIn<TechnologyGuide> {
public:
    std::optional<int> curTechType() const override { return 4; }
};

class Bag final : public StandIn<BagGuide> {
public:
    bool isMoneyGift() const override { return gift; }
    bool useFail() const override { return failed; }
    bool heroShown() const override { return heroCard; }
    bool gift = true, failed = false, heroCard = false;
};

class Drill final : public StandIn<TrainGuide> {
public:
    bool firstSlotBusy() const override { return busy; }
    bool choicesShown() const override { return true; }
    bool busy = false;
};

/// The novice map that the world map stand-in lays; `taken` is what the chapter gave it.
class Novice final : public NoviceMapGuide {
public:
    explicit Novice(engine::Callback taken) : taken(std::move(taken)) {}
    engine::Callback taken;
};

class WorldMap final : public StandIn<WorldMapGuide> {
public:
    bool hasTip() const override { return tip; }
    NoviceMapGuide* showNoviceMap(engine::Callback taken) override {
        ++laid;
        _novice = std::make_unique<Novice>(std::move(taken));
        return _novice.get();
    }
    NoviceMapGuide* noviceMap() override { return _novice.get(); }
    void removeNoviceMap() override { _novice.reset(); }
    Novice* novice() { return _novice.get(); }

    bool tip = false;
    int laid = 0; ///< how many novice maps were laid

private:
    std::unique_ptr<Novice> _novice;
};

/// Plays chapters over the stand-ins, polled as the driver polls them. The screens that a test needs beyond those
/// with state of their own it supplies as `Plain`; any other screen it opens is the real one, where there is one.
class ChapterRun : public test::ScreenRun {
protected:
    ChapterRun() {
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui/StandIn.csb", R"(<Layout size="960,540"/>)");
        engine::files().prependSearchPath(_layouts.path());
        uiSystem().supply(UIType_MaincityUI, factoryOf<City, NoArgs>());
        uiSystem().supply(UIType_BottomList, factoryOf<Bar, NoArgs>());
        uiSystem().supply(UIType_CustomMap, factoryOf<Campaign, NoArgs>());
        uiSystem().supply(UIType_BattleUI, factoryOf<Battle, NoArgs>());
        uiSystem().supply(UIType_BattleResUI, factoryOf<Result, NoArgs>());
        uiSystem().supply(UIType_Technology, factoryOf<Technology, NoArgs>());
        uiSystem().supply(UIType_BagUI, factoryOf<Bag, NoArgs>());
        uiSystem().supply(UIType_TrainUI, factoryOf<Drill, NoArgs>());
        uiSystem().supply(UIType_WorldMap, factoryOf<WorldMap, NoArgs>());
    }

    void supplyPlain(std::initializer_list<UIType> types) {
        for (const UIType type : types)
            uiSystem().supply(type, factoryOf<Plain, NoArgs>());
    }

    /// Opens a stand-in and waits until it is at rest.
    template <class Screen = StandInScreen>
    Screen& show(UIType type) {
        OpenUI(type);
        settle();
        return dynamic_cast<Screen&>(*uiSystem().find(type));
    }

    /// The main city in front and settled, its campaign button at rest.
    City& putCityInFront(float campaignButtonX = CampaignButtonRest) {
        City& city = show<City>(UIType_MaincityUI);
        city.answer("_enterBattleButton", {campaignButtonX, 20});
        city.answer("_smeltButton");
        city.answer("_teachButton");
        show(UIType_BottomList);
        screenState().gIsMainActionEnd = true;
        return city;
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

    /// As the result screen's own way back does.
    void leaveResult() {
        CloseUI(UIType_BattleResUI);
        settle();
    }

    /// One poll, with every control that exists ready for a finger.
    Progress poll(Chapter& chapter) {
        return chapter.updateGuide(
            [](const Step& step) {
                const engine::Handle<engine::Widget> control = step.find     ? step.find()
                                                               : step.screen ? targetOf(*step.screen, step.target)
                                                                             : engine::Handle<engine::Widget>{};
                return control ? TargetState{true, true, true} : TargetState{};
            },
            _spent);
    }

    /// Polls until a step is on screen or the chapter ends, for at most `polls`.
    Progress pollUntilShown(Chapter& chapter, int polls = 200) {
        Progress progress;
        for (int count = 0; count < polls && !chapter.onScreen(); ++count)
            if ((progress = poll(chapter)).kind == Progress::Finished) break;
        return progress;
    }

    /// Shows the current step and takes it, as the player would.
    void takeStep(Chapter& chapter) {
        pollUntilShown(chapter);
        ASSERT_TRUE(chapter.onScreen()) << "chapter " << chapter.number() << " waits at step " << chapter.step();
        chapter.nextGuide();
    }

    void takeUpTo(Chapter& chapter, int step) {
        while (chapter.step() < step && !HasFatalFailure())
            takeStep(chapter);
    }

    /// The control that the step on screen points at.
    static engine::Handle<engine::Widget> pointedAt(const Chapter& chapter) {
        const Step* step = chapter.current();
        return step->find ? step->find() : targetOf(*step->screen, step->target);
    }

    static std::unique_ptr<Chapter> chapterOf(int number) {
        auto pool = GuideActorPool();
        return std::move(pool[size_t(number)]);
    }

    static bool lent(int hero) { return GetCharacterServerDataManager()._OwnLeaderList.contains(hero); }

private:
    test::TempFolder _layouts;
    SpentDelays _spent;
};

} // namespace velmora::guide
