/*
 * Plays the credits at half speed over a full shade. The end of the animation and the skip button
 * both go through close, so the callback given to onClosed serves either ending.
 */
#include "main/UI/Login/OpeningCredits.h"

#include "app/config/Edition.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {

OpeningCredits::OpeningCredits(Callback ended) : Popup("OpeningCredits.csb", {.shade = 255}) {
    PlayMusic1("bgm_03");
    onClosed(std::move(ended));

    auto& credits = bind("_creditsNode").addChild(createCsbBind(_TC("T_xs_piantouzimu")));
    credits.setSpeed(0.5);
    credits.play("animation0", false, [this] { close(); });

    auto& skip = bind<Button>("_skipButton");
    skip.setImages(_TP("ui", "UI_xsyd_tiaoguo_1"), _TP("ui", "UI_xsyd_tiaoguo_2"));
    onTap(skip, [this] { close(); });
}

} // namespace velmora
