#pragma once

// The bar of gold, copper and energy. There is one, which keeps its numbers current and moves between the HUD bar and
// the screens:
//
//     showQucickBuy(true, 0, 0, &bind("_panelTop"));  // a screen's Open
//     showQucickBuy(true, -50, 0);                    // its Close: back to the HUD bar
//     showQucickBuy(true, 0, 0, gPreParent());        // or back to the screen below

#include "engine/scene/Node.h"

namespace velmora {

/// Hangs the bar, 420 wide, under the top edge of `parent`, or without one under that of the HUD bar's `_panelTop`.
/// It starts 360 + `x` from the parent's left edge, and for a negative `x` at the HUD's place, 270. Null when the bar
/// is to be hidden and has never been shown.
engine::Node* showQucickBuy(bool show, float x, float y, engine::Node* parent = nullptr);

/// Whether a screen of its own, other than the HUD bar, shows the bar now: one that hangs it in its panel and is on
/// display, not hidden or closed.
bool currencyBarOnScreen();

/// The parent given before the last one, if it still exists.
engine::Node* gPreParent();

/// Up to where energy comes back by itself.
int energyLimit();
/// 99999, and 10万 from there on.
std::string shortAmount(int amount);

} // namespace velmora
