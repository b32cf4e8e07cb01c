/*
 * Centres a banner in the visible window, plays its clip once and hands `done` on to run when the
 * banner has played.
 */
#include "main/UI/Battle/BattleStart.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "main/Utility/Animation.h"

namespace velmora {

void playBattleStart(View& screen, engine::Callback done) {
    auto& banner = screen.showPopup<Animation>(_TC("T_zc_zhandoukaishi"));
    const engine::Size window = engine::director().visibleSize();
    banner.setPosition({window.width / 2, window.height / 2});
    banner.palyAndRemove("animation0", std::move(done));
}

} // namespace velmora
