#include "main/Guide/GuideHints.h"

#include "main/Guide/Chapters.h"
#include "main/Guide/GuideDriver.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/Utility/Animation.h"

namespace velmora::guide {
namespace {

constexpr auto Finger = "csb/texiao/ui/T_u_xs_xinshoudianji.csb";
constexpr int HintZ = 100;
/// Where the main city's battle button comes to rest.
constexpr float BattleButtonAtRest = 874.5f;

struct Hints {
    engine::Handle<> mainCity;
    bool tried = false;
    engine::Handle<> slot;
};

Hints& hints() {
    return engine::service<Hints>();
}

engine::Handle<> fingerOn(engine::Node& node) {
    return Animation::playAt(node, Finger, "animation0",
                             {.position = node.localBounds().center(), .loop = true, .zOrder = HintZ});
}

/// The chapters that wait for the lord to fight his next stage from the city.
bool waitsForAStage() {
    const int step = session().gGuideStep, top = GetPlayer()._MaxLevel;
    return step == 9 || step == 13 || (step == 15 && top < 8) || (step == 16 && top < 10) || (step == 17 && top < 11) ||
           (step == 18 && top < 13);
}

engine::Handle<> pointDuring(int firstStage, int lastStage, engine::Node& slot) {
    const int frontier = GetPlayer()._MaxLevel;
    if (frontier < firstStage || frontier > lastStage || guideEngaged() || !screenInstance(UIType_BattleUI)) return {};
    engine::Handle<> finger = fingerOn(slot);
    hints().slot = finger;
    return finger;
}

} // namespace

void checkMainUI(bool engaged) {
    Hints& state = hints();
    if (state.tried || state.mainCity.get()) {
        if (state.mainCity.get() && engaged) takeDownMainUIHint();
        return;
    }
    if (!checkUIType()) return;
    if (waitsForAStage() && !engaged && screenShown(UIType_MaincityUI)) {
        engine::Widget* button = targetOf(UIType_MaincityUI, "_enterBattleButton").get();
        // Tried again on the next frame while the button still slides in.
        if (!button || worldOrigin(*button).x != BattleButtonAtRest) return;
        state.mainCity = fingerOn(*button);
    }
    state.tried = true;
}

void clearCheckMainUI() {
    hints().tried = false;
}

void takeDownMainUIHint() {
    Hints& state = hints();
    if (engine::Node* hint = state.mainCity.get()) hint->remove();
    state.mainCity = {};
    state.tried = false;
}

void clearBattleHints() {
    if (engine::Node* hint = hints().slot.get()) hint->remove();
    hints().slot = {};
}

engine::Handle<> checkBattleWarrior(engine::Node& slot) {
    return pointDuring(7, 11, slot);
}

engine::Handle<> checkBattleSkill(engine::Node& slot) {
    return pointDuring(2, 9, slot);
}

} // namespace velmora::guide
