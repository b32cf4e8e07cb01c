#include "main/Guide/GuideActor.h"

#include "engine/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/widgets/Panel.h"
#include "main/GameEvent/NetEvents.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/Guide/Chapters.h"
#include "main/Guide/GuideDriver.h"
#include "main/Guide/GuideHints.h"
#include "main/Guide/GuideLending.h"
#include "main/Guide/GuideLog.h"
#include "main/Guide/GuideTarget.h"
#include "main/Guide/Presentation.h"
#include "main/Guide/SkipGesture.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "protocol/messages/Player.h"

#include <fmt/format.h>

namespace velmora::guide {
namespace {

/// The overlay stands over everything of the game, broadcasts and pop-ups too; only the dialog that offers to skip
/// the tutorial comes over it.
constexpr int OverlayZ = layer::StandAloneDialog - 1;
/// The band of a PvE battle that a pre-delay blocks, so the battlefield stays free.
constexpr float BattleBand = 90;

bool storyTold() {
    const auto* battle = guideScreen<BattleGuide>(UIType_BattleUI);
    return battle && battle->storyTold();
}

bool inBattle() {
    return IsForefront(UIType_BattleUI) || IsForefront(UIType_BattleUI_PVP);
}

/// The tutorial of this run of the game: the driver over the live screens.
class Live final : public Surroundings {
public:
    Live() {
        for (auto& chapter : GuideActorPool())
            if (chapter) _driver.setChapter(std::move(chapter));
    }

    Driver& driver() { return _driver; }

    void report(int step) override {
        session().gGuideStep = step;
        reportGuide(step);
    }

    TargetState target(const Step& step) override {
        const engine::Handle<engine::Widget> control = step.find     ? step.find()
                                                       : step.screen ? targetOf(*step.screen, step.target)
                                                                     : engine::Handle<engine::Widget>{};
        TargetState state = targetState(control, _overlay.get());
        // Only a screen in front answers for what it has; a screen still loading or behind another may not yet.
        state.absent = !control && !step.find && step.screen && IsForefront(*step.screen) && !step.target.empty();
        if (state.ready()) {
            Guide& focus = Guide::getInstance();
            focus._simButton = control;
            if (step.screen)
                if (UIBase* screen = screenInstance(*step.screen)) focus._focus = engine::Handle<engine::Node>(screen);
        }
        return state;
    }

    bool inBattleOrLoading() const override { return inBattle() || IsForefront(UIType_LoadingUI); }
    bool replyAwaited() const override { return waitingIndicator().blocking(); }
    void log(const std::string& line) override { engine::logInfo("{}", line); }
    // The step that gave up may have held a battle, which need not be in front: a screen over it counts too.
    void gaveUp() override { setBattlePause(false); }
    void runEnded() override {
        gGuideTouchStop() = GuideTouchStop::Anything;
        takeDownGuideStep();
        _presented = {};
    }

    /// What the rest of the game calls back, once for the run of the game.
    void install() {
        if (std::exchange(_installed, true)) return;
        guideHook().clearGuid = [] { clearGuid(); };
        guideHook().clearMainUIGuide = [] { clearMainUIGuide(); };
        for (const auto event : {GameEvent_LeavingScreens, GameEvent_Relogin, GameEvent_NetSessionDropped})
            AddEvent(event, engine::Lifetime::forever(), [] { clearGuid(); });
        // A battle goes on without the game server, which is only missed at the next request: the run ends at once,
        // so no mask stays over a battle that nothing will take on, and its chapter starts over with the next run.
        AddEvent(SocketTCP_EVENT_CLOSED, engine::Lifetime::forever(), [](const SocketEventData& socket) {
            if (socket.name == Connection::Game && guideRunning()) clearGuid();
        });
        // Only a lord who has not finished is offered the skip.
        if (!tutorialOver(session().gGuideStep)) installSkipGesture();
    }

    /// Holding the top-left corner, then tapping it ten times, asks whether to skip the tutorial.
    void installSkipGesture() {
        engine::input().addTouchListener(_skipListener.lifetime(), [this](const engine::Touch& touch) {
            const bool began = touch.phase == engine::TouchPhase::Began;
            if (!began && touch.phase != engine::TouchPhase::Ended) return false;
            const float height = engine::director().visibleSize().height;
            const auto kind = began ? SkipGesture::Began : SkipGesture::Ended;
            if (_skipGesture.touch(kind, touch.position.x, touch.position.y, height, engine::wallClock().now()))
                UITip::getInstacne().RegisteDelegate(
                    [this] {
                        skipGuide();
                        _skipListener = {};
                    },
                    "是否跳过新手！");
            // The game gets every touch as well.
            return false;
        });
    }

    void start() {
        install();
        _driver.setStep(session().gGuideStep);
        // A chapter that is not written yet holds the progress where it stands.
        if (_driver.step() <= LastChapter && !_driver.chapter(_driver.step())) return;
        engine::Node& scene = engine::director().scene();
        if (!_overlay.get()) {
            auto& overlay = scene.add<engine::Node>();
            overlay.setZOrder(OverlayZ);
            overlay.setName("gGuideRoot");
            _overlay = overlay;
        }
        if (!_frames.active())
            _frames = engine::scheduler().eachFrame(_overlay.get()->lifetime(), [this](float) { update(); });
        _driver.start();
        if (!_driver.running()) end();
    }

    void end() {
        _frames.cancel();
        if (engine::Node* overlay = _overlay.get()) overlay->remove();
        _overlay = {};
        _presented = {};
        _announced = -1;
        guideHook().GuideCallBack = {};
    }

    void clear() {
        _driver.clear();
        end();
    }

    engine::Node* overlay() const { return _overlay.get(); }

    bool waitTime(int frames) {
        if (++_waitFrames <= frames) return false;
        _waitFrames = 0;
        return true;
    }

private:
    void update() {
        // A push of the progress counts as the driver's own.
        if (session().gGuideStep != _driver.step()) _driver.setStep(session().gGuideStep);
        Guide& focus = Guide::getInstance();
        if (_driver.running() && !_driver.entered()) return clear();
        _driver.tick();
        session().gGuideStep = _driver.step();
        if (!_driver.running()) return end();

        // Each chapter may offer the city's hint again, and one that gave up or ended early leaves no bubble behind.
        const Chapter* entered = _driver.entered();
        if (const int number = entered ? entered->number() : -1; number != std::exchange(_hintedFor, number)) {
            clearCheckMainUI();
            takeDownGuideTip();
        }
        present();
        blockers();
        if (!_driver.shownStep()) focus._simButton = {};
        checkMainUI(_driver.gIsGuideEnd());
    }

    /// Shows the step that a chapter puts on screen, and takes down one that it took down.
    void present() {
        const Step* shown = _driver.shownStep();
        const Chapter* chapter = _driver.entered();
        const std::pair<int, int> now =
            shown && chapter ? std::pair(chapter->number(), chapter->step()) : std::pair(-1, 0);
        if (now == _presented) return;
        if (_presented.first >= 0) takeDownGuideStep();
        _presented = {-1, 0};
        // One speaker at a time: the stage's own story is told first.
        if (now.first >= 0 && storyTold()) return;
        _presented = now;
        if (now.first < 0) return;
        // The first step that a chapter shows tells that it has begun.
        if (now.first != std::exchange(_announced, now.first))
            log(fmt::format("{}{}{} {}", guidelog::Chapter, now.first, guidelog::BeginsAtStep, now.second));
        if (const GuideStepRecord* row = chapter->row())
            createGuideStep(
                *row, [this, now] { taken(now); }, now.second);
    }

    /// The presentation ended a step: the chapter moves on, once.
    void taken(std::pair<int, int> step) {
        const Chapter* chapter = _driver.chapter(step.first);
        if (!_driver.running() || !chapter || std::pair(chapter->number(), chapter->step()) != step) return;
        _driver.take();
        _presented = {-1, 0};
    }

    void blockers() {
        engine::Node* overlay = _overlay.get();
        if (engine::Widget* blocker = _blocker.get()) blocker->remove();
        if (!overlay) return;
        const engine::Size window = engine::director().visibleSize();
        const bool delaying = _driver.delaying();
        // A pre-delay lets a battle that the step before paused run on while input is held.
        if (delaying && !std::exchange(_delaying, true)) setBattlePause(false);
        if (!delaying) _delaying = false;
        if (delaying)
            _blocker =
                createLayout(*overlay, 0, 0, window.width, IsForefront(UIType_BattleUI) ? BattleBand : window.height);
        else if (_driver.waitingBlocker() || _driver.triggerBlocker())
            _blocker = createLayout(*overlay, 0, 0, window.width, window.height);
    }

    Driver _driver{*this};
    engine::Handle<engine::Node> _overlay;
    engine::TimerHandle _frames;
    engine::Handle<engine::Widget> _blocker;
    std::pair<int, int> _presented{-1, 0};
    bool _installed = false;
    bool _delaying = false;
    int _hintedFor = -1;
    /// The chapter whose first step on screen was told in the log.
    int _announced = -1;
    /// The calls of `waitTime` since it last said yes, whoever made them.
    int _waitFrames = 0;
    SkipGesture _skipGesture;
    engine::Scope _skipListener;
};

Live& live() {
    return engine::service<Live>();
}

} // namespace

Guide& Guide::getInstance() {
    return engine::service<Guide>();
}

void Guide::clear() {
    _focus = {};
    _simButton = {};
    _callBack = {};
    _guidButton = {};
    _step = 0;
}

void startGuidePool() {
    live().start();
}

void setGuideChapter(std::unique_ptr<Chapter> chapter) {
    live().driver().setChapter(std::move(chapter));
}

bool guideRunning() {
    return live().driver().running();
}

bool gIsGuideEnd() {
    return live().driver().running() && live().driver().gIsGuideEnd();
}

void clearGuid() {
    // A step may have paused the battle: nothing would resume it.
    if (guideRunning()) setBattlePause(false);
    clearBattleHints();
    live().clear();
    Guide::getInstance().clear();
}

void clearMainUIGuide() {
    takeDownMainUIHint();
}

void addGuideWarrior() {
    if (const int row = stageLoanOf(session().gGuideStep)) lending().lend(row);
}

void pvpBattleEnd() {
    live().driver().battleEnded();
}

bool gBattleFlag() {
    return live().driver().gBattleFlag();
}

void skipGuide() {
    // The skip may come during a battle whose step paused it: nothing would resume it.
    if (guideRunning() && !tutorialOver(session().gGuideStep)) setBattlePause(false);
    live().driver().skip();
    session().gGuideStep = live().driver().step();
    if (!live().driver().running()) live().end();
}

bool checkUIType() {
    return IsForefront(UIType_BottomList) && screenState().gIsMainActionEnd;
}

bool waitTime(int frames) {
    return live().waitTime(frames);
}

engine::Node* gGuideRoot() {
    return live().overlay();
}

engine::Widget& createLayout(engine::Node& parent, float x, float y, float width, float height,
                             std::optional<float> opacity) {
    auto& panel = parent.add<engine::Panel>(engine::Size{width, height},
                                            engine::color::Black.withAlpha(uint8_t(opacity.value_or(0))));
    panel.setPosition({x, y});
    panel.setTouchable(true);
    panel.setSwallowTouches(!opacity);
    if (opacity) panel.setTouchable(false);
    return panel;
}

} // namespace velmora::guide
