#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

enum class Pointing { Left = 1, Right };

inline void showFoldArrow(Button& toggle, Pointing way) {
    toggle.setImages(fmt::format("#UI_zim_shensuo{}_1.png", int(way)),
                     fmt::format("#UI_zim_shensuo{}_2.png", int(way)));
}

/// Moves by `travel` in 0.3 s, with a little run-up and a little overshoot.
inline engine::Action springBy(Vec2 travel) {
    const Vec2 runUp = travel * (10 / travel.length());
    return act::sequence(act::moveBy(0.1f, -runUp), act::moveBy(0.1f, travel + runUp * 2), act::moveBy(0.1f, -runUp));
}

} // namespace velmora
