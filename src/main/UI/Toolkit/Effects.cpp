/*
 * Effects are added as children of a given node and either loop or remove themselves after one
 * run. `CreateAnimation` checks that the file exists before it makes anything; `playAniAndRemove`
 * and `_PLAY` go through `addEffect`, which does not, so their names must be those of real files.
 * Skill effects are only read ahead here, not played.
 */
#include "main/UI/Toolkit/Effects.h"

#include "app/config/Edition.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "main/Config/TableDataManager.h"

namespace velmora {

using namespace engine;

namespace {

constexpr auto FirstClip = "animation0";

std::string interfaceEffect(std::string_view name) {
    return fmt::format("csb/texiao/ui/{}", name);
}

Animation& addEffect(Node& parent, Vec2 position, std::string_view file, int zOrder) {
    Animation& effect = parent.addChild(make<Animation>(file), zOrder);
    effect.setPosition(position);
    return effect;
}

bool preloadIfPresent(const std::string& file) {
    if (!files().exists(file)) return false;
    layouts().preload(file);
    return true;
}

} // namespace

Animation* CreateAnimation(Node& parent, std::string_view file, std::string_view action,
                           Animation::Placement placement) {
    if (files().exists(file)) return &Animation::playAt(parent, file, action, std::move(placement));
    logInfo("create ani fail {}", file);
    return nullptr;
}

Animation& playAniAndRemove(Node& parent, Vec2 position, std::string_view name, int zOrder, std::string_view action,
                            Callback done) {
    Animation& effect = addEffect(parent, position, interfaceEffect(name), zOrder);
    effect.palyAndRemove(action, std::move(done));
    return effect;
}

void relight(Node& holder, std::string_view name, bool lit, Vec2 position) {
    // Clearing first keeps repeated calls from stacking glows. It takes every child of the holder,
    // so the holder must contain nothing else that should stay.
    holder.removeChildren();
    if (lit) CreateAnimation(holder, interfaceEffect(name), FirstClip, {.position = position, .loop = true});
}

void _PLAY(Node& parent, Vec2 position, std::string_view name) {
    constexpr int OverScreens = 100;
    // The ending is cut off before the lookup: "T_u_ziti_goumai.csb" goes in as "T_u_ziti_goumai".
    // A name without the ending passes whole, since `substr` then takes everything.
    addEffect(parent, position, _TC(name.substr(0, name.rfind(".csb"))), OverScreens).palyAndRemove(FirstClip);
}

void _PLAY(std::string_view name) {
    _PLAY(director().scene(), director().visibleSize().center(), name);
}

// `armyId` must be in the character table, but a hero without a skill row is simply skipped. The
// "_0" file is tried only when the main one exists and the row's `yf` is 1.
void preloadSkillCsb(int armyId) {
    const SkillRow* skill = tables()._SkillDataManager.find(tables()._CharacterDataManager.at(armyId).skill2);
    if (!skill) return;
    const std::string stem = "csb/texiao/jineng/" + skill->effectFile;
    if (preloadIfPresent(stem + ".csb") && skill->yf == 1) preloadIfPresent(stem + "_0.csb");
}

} // namespace velmora
