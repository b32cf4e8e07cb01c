/*
 * Builds the tutorial's chapter pool and gives the chapters what they share: steps laid out over a
 * sheet's rows, questions about the session and the screens, and a few actions on the battle and
 * the focus. Step k has to stay on row k, since a chapter pairs the two by place. The openers come
 * from a registered function that runs when they are first asked for.
 */
#include "main/Guide/Chapters.h"

#include "engine/base/Guard.h"
#include "engine/services/KeyValueStore.h"
#include "main/Config/TableDataManager.h"
#include "main/Guide/GuideTarget.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/ScreenState.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/messages/Player.h"

namespace velmora::guide {

std::vector<std::unique_ptr<Chapter>> GuideActorPool() {
    std::vector<std::unique_ptr<Chapter>> pool;
    for (auto* make :
         {makeGuideActor0,  makeGuideActor1,  makeGuideActor2,  makeGuideActor3,  makeGuideActor4,  makeGuideActor5,
          makeGuideActor6,  makeGuideActor7,  makeGuideActor8,  makeGuideActor9,  makeGuideActor10, makeGuideActor11,
          makeGuideActor12, makeGuideActor13, makeGuideActor14, makeGuideActor15, makeGuideActor16, makeGuideActor17,
          makeGuideActor18, makeGuideActor19, makeGuideActor20, makeGuideActor21, makeGuideActor22})
        pool.push_back(make());
    return pool;
}

std::vector<GuideStepRecord> guideRows(int chapter) {
    const auto& table = tables()._GuideDataManager.at(size_t(chapter));
    return {table.begin(), table.end()};
}

std::vector<Step> stepsOfRows(int chapter, StepsByRow steps) {
    return stepsOfRows(chapter, guideRows(chapter), std::move(steps));
}

// An entry that finds its row is moved out and erased, so whatever is left names an id the sheet
// lacks. With rows 11, 12, 13 and steps for 12 and 40, three steps come back, only the second
// filled, and 40 is reported.
std::vector<Step> stepsOfRows(int chapter, const std::vector<GuideStepRecord>& rows, StepsByRow steps) {
    std::vector<Step> all(rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        if (const auto found = steps.find(rows[k].id); found != steps.end()) {
            all[k] = std::move(found->second);
            steps.erase(found);
        }
    for (const auto& left : steps)
        engine::reportFailure(fmt::format("chapter {} has no row {}", chapter, left.first));
    return all;
}

// Leaves `gGuideStep` alone; a caller that wants the stored progress changed sets it itself.
void reportGuide(int step) {
    // A report that goes out is also an event for the analytics.
    if (SendMsg<msg::Guide>({.step = step}))
        if (platform::Analytics* analytics = platform::host().analytics.get())
            analytics->onEvent("tutorial", "3",
                               {{"uid", std::to_string(session().gUid)},
                                {"serverId", engine::store().getString("server")},
                                {"level", std::to_string(GetPlayer()._Level)}});
}

int guideStep() {
    return session().gGuideStep;
}

int maxLevel() {
    return GetPlayer()._MaxLevel;
}

void setBattlePause(bool paused) {
    setPvePause(paused);
    if (GameLevel* level = GetGameLevel()) level->_IsPause = paused;
}

bool noScreenAction() {
    return !screenState().gActionTime;
}

bool screenOpen(UIType type) {
    const UIBase* screen = screenInstance(type);
    return screen && screen->isOpen();
}

// Stricter than `screenOpen`: a screen that is open but hidden does not count.
bool screenShown(UIType type) {
    const UIBase* screen = screenInstance(type);
    return screen && screen->isOpen() && screen->visible();
}

// The focus moves to a loaded battle screen even when a later check answers false.
bool checkBattleUIFinish() {
    auto* battle = guideScreen<BattleGuide>(UIType_BattleUI);
    if (!battle || !focusOn(UIType_BattleUI)) return false;
    const engine::Widget* head = battle->guideTarget("_items[2].nameSpace._headImage").get();
    const float x = head && head->visible() ? layoutOrigin(*head).x : 0;
    // The slot's head picture slides in from the right.
    constexpr float SecondSlotAtRest = 645;
    // A missing or hidden head leaves x at 0 and so holds nothing back; a head at 700 still waits,
    // one at 645 passes.
    return x <= SecondSlotAtRest && battle->battleStart() && noScreenAction();
}

// A screen that is not loaded clears the old focus.
bool focusOn(UIType type) {
    UIBase* screen = screenInstance(type);
    Guide::getInstance()._focus = screen ? engine::Handle<engine::Node>(screen) : engine::Handle<engine::Node>{};
    return screen != nullptr;
}

namespace {

// Constant-initialised, so a registration made during another file's static initialisation is not
// overwritten.
void (*gFillOpeners)(GuideOpeners&) = nullptr;

struct FilledOpeners {
    FilledOpeners() {
        // `openers` is already built here, so without a filler its do-nothing defaults stay.
        if (gFillOpeners) gFillOpeners(openers);
    }
    GuideOpeners openers;
};

} // namespace

GuideOpeners& guideOpeners() {
    return engine::service<FilledOpeners>().openers;
}

bool setGuideOpeners(void (*fill)(GuideOpeners&)) {
    gFillOpeners = fill;
    // The result lets a namespace-scope variable's initialiser make the call.
    return true;
}

} // namespace velmora::guide
