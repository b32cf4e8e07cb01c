#include "main/Guide/GuideHints.h"

#include "engine/Director.h"

#include "main/Guide/Chapters.h"
#include "main/Guide/GuideDriver.h"
#include "main/Guide/GuideTarget.h"
#include "main/Guide/Presentation.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/Utility/Animation.h"
#include "protocol/GuideSteps.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velmora::guide {
namespace {

constexpr auto Finger = "csb/texiao/ui/T_u_xs_xinshoudianji.csb";
constexpr int HintZ = 100;
/// Where the main city's battle button comes to rest.
constexpr float BattleButtonAtRest = 874.5f;

/// The lord's next stages, from the first to the last, during which a battle points at what it teaches.
struct Stages {
    int first, last;
};
/// A hero whose skill is ready.
constexpr Stages SkillHintStages{2, 9};
/// A slot that deploys: a soldier line, then a hero.
constexpr Stages DeployHintStages{7, 11};

struct Hints {
    engine::Handle<> gGuideBattleButton; ///< the main city's battle hint
    bool tried = false;
    /// The progress that the check was tried for: a push of another one tries again.
    int triedFor = -1;
    /// The battle's fingers, slot and skills alike, which go as soon as a chapter is engaged.
    std::vector<engine::Handle<>> battle;
};

Hints& hints() {
    return engine::service<Hints>();
}

engine::Handle<> fingerOn(engine::Node& node) {
    const engine::Vec2 centre = node.localBounds().center();
    Animation& finger =
        Animation::playAt(node, Finger, "animation0", {.position = centre, .loop = true, .zOrder = HintZ});
    finger.setScale(fingerFacing(node.toWorld(centre), engine::director().visibleSize()));
    return finger;
}

/// The chapter in progress waits for the lord to fight his next stage from the city.
bool waitsForAStage() {
    const int step = session().gGuideStep, top = GetPlayer()._MaxLevel;
    return std::ranges::any_of(StageWaits,
                               [&](const StageWait& wait) { return wait.chapter == step && top < wait.firstStage; });
}

engine::Handle<> pointDuring(Stages stages, engine::Node& slot) {
    const int frontier = GetPlayer()._MaxLevel;
    if (frontier < stages.first || frontier > stages.last || gIsGuideEnd() || !screenInstance(UIType_BattleUI))
        return {};
    engine::Handle<> finger = fingerOn(slot);
    auto& battle = hints().battle;
    std::erase_if(battle, [](const engine::Handle<>& hint) { return !hint.get(); });
    battle.push_back(finger);
    return finger;
}

} // namespace

void checkMainUI(bool engaged) {
    Hints& state = hints();
    // A chapter that engages takes every finger between chapters down.
    if (engaged) clearBattleHints();
    if (const int step = session().gGuideStep; step != std::exchange(state.triedFor, step)) state.tried = false;
    if (state.tried || state.gGuideBattleButton.get()) {
        if (state.gGuideBattleButton.get() && engaged) takeDownMainUIHint();
        return;
    }
    if (!checkUIType()) return;
    if (!waitsForAStage()) {
        state.tried = true;
        return;
    }
    // Tried again on a later frame while a chapter is engaged, the city is not yet in front or its battle button still
    // slides in: the hint stands as soon as the city rests with nothing of a chapter on it.
    if (engaged || !screenShown(UIType_MaincityUI)) return;
    engine::Widget* button = targetOf(UIType_MaincityUI, "_enterBattleButton").get();
    if (!button || layoutOrigin(*button).x != BattleButtonAtRest) return;
    state.gGuideBattleButton = fingerOn(*button);
    state.tried = true;
}

void clearCheckMainUI() {
    hints().tried = false;
}

void takeDownMainUIHint() {
    Hints& state = hints();
    if (engine::Node* hint = state.gGuideBattleButton.get()) hint->remove();
    state.gGuideBattleButton = {};
    state.tried = false;
}

void clearBattleHints() {
    for (engine::Handle<>& hint : hints().battle)
        if (engine::Node* node = hint.get()) node->remove();
    hints().battle.clear();
}

engine::Handle<> checkBattleWarrior(engine::Node& slot) {
    return pointDuring(DeployHintStages, slot);
}

engine::Handle<> checkBattleSkill(engine::Node& slot) {
    return pointDuring(SkillHintStages, slot);
}

engine::Handle<> pointAfterDefeat(engine::Node& wayBack) {
    if (!guideRunning() || tutorialOver(session().gGuideStep) || gIsGuideEnd()) return {};
    return fingerOn(wayBack);
}

} // namespace velmora::guide
