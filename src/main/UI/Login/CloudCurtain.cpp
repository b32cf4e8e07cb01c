#include "main/UI/Login/CloudCurtain.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/ScreenState.h"

namespace velmora {
namespace {

constexpr int ZOrder = 1000;
/// The screen may never come, as when the server refuses a battle.
constexpr float Patience = 3;

} // namespace

CloudCurtain::CloudCurtain(Callback closed) {
    setName("_cloudCurtain");
    setZOrder(ZOrder);
    setTouchable(true);
    setSwallowTouches(true);
    // Over a map that reaches the window's edges, the clouds do too.
    setReachesWindowEdges(true);
    followWindow(*this, [this](Size window) {
        setSize(window);
        _centre.setPosition(window.center());
    });

    screenState().gIsMainActionEnd = false;
    playClouds("csb/texiao/ui/T_zc_zhuanchang.csb", [this, closed = std::move(closed)] {
        awaitScreen();
        closed();
    });
}

void CloudCurtain::playClouds(std::string_view file, Callback completion) {
    _centre.removeChildren();
    _centre.addChild(createCsbBind(file)).play("animation0", false, std::move(completion));
}

void CloudCurtain::awaitScreen() {
    uiSystem().setPostOpenHook(lifetime().bind([this] { part(); }));
    after(Patience, [this] { part(); });
}

void CloudCurtain::part() {
    if (std::exchange(_parting, true)) return;
    playClouds("csb/texiao/ui/T_zc_zhuanchang_0.csb", [this] {
        screenState().gIsMainActionEnd = true;
        uiSystem().setPostOpenHook({});
        remove();
    });
}

} // namespace velmora
