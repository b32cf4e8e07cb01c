/*
 * Plays a lord's fall at half speed in the middle of the window, then removes the effect. The
 * first id of the message chooses the clip, and messages with no id or one outside the three lords
 * are ignored.
 */
#include "main/UI/Toolkit/LordDeath.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "main/Utility/Animation.h"

#include <fmt/format.h>

namespace velmora {
namespace {

constexpr int OverEverything = 1000;
constexpr float HalfSpeed = 0.5f;

} // namespace

void playMaterDieMsg(const BroadcastRecord& record) {
    if (record.ids.empty()) return;
    const int32_t lord = record.ids.front();
    if (lord < FirstCountryLord || lord > LastCountryLord) return;
    auto& scene = engine::director().scene();
    const engine::Size window = engine::director().visibleSize();
    // Lord 30 plays animation0 and lord 32 plays animation2.
    const std::string clip = fmt::format("animation{}", lord - FirstCountryLord);
    auto& effect = Animation::playAt(scene, _TC("T_gz_zhugongjisha"), clip,
                                     {.position = {window.width / 2, window.height / 2}, .zOrder = OverEverything});
    effect.setTimeSpeed(HalfSpeed);
    const auto length = effect.getAnimationInfo(clip);
    // Half speed doubles the time: a clip of 2 seconds is removed after 4. Without clip
    // information the delay is 0.
    const double seconds = length ? length->seconds() / HalfSpeed : 0;
    engine::Handle<Animation> held = effect;
    engine::scheduler().after(seconds, effect, [held]() mutable { held.remove(); });
}

} // namespace velmora
