#pragma once

// The window's size, and the layers that cover it.

#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"

namespace velmora {

/// Z-orders in the scene. The screens and ordinary pop-ups are at 0.
namespace layer {
inline constexpr int Waiting = 1000;
inline constexpr int LiftedDialog = 1000;
inline constexpr int Tip = 1000;
inline constexpr int Broadcast = 10000;
inline constexpr int StandAloneDialog = 100000;
} // namespace layer

/// The opacity of the black behind a pop-up.
inline constexpr uint8_t DefaultShade = 178;

/// How far the window reaches above and below a screen's 540 units.
float OFF_Y();
/// How far a wide window reaches beside a screen's 960 units.
float OFF_X();
/// Where a screen's lower-left corner lies in the window.
engine::Vec2 fieldOrigin();

/// How far the window reaches beside and above the field, where it is wider or taller than the field may be: the
/// bars, which only what reaches the window's edges draws into.
engine::Insets windowBars();
/// The whole window: the field with the bars beside and above it, exactly the field where there are none.
engine::Rect wholeWindow();

/// Lets a scrolling scene, such as the world or a battle's ground, go on into the window's bars, standing so that it
/// covers them too where it is large enough, for as long as `owner` lives: its content shows from edge to edge of the
/// window, and a press in a bar drags it.
void coverWindowBars(engine::ScrollView& view, engine::Lifetime owner);

/// Calls `fit` with the window's size now, and at each change for as long as `owner` exists.
void followWindow(engine::Node& owner, std::function<void(engine::Size window)> fit);

/// A black panel over the whole window that takes every touch, with `node`, if there is one, at its centre. With
/// `closeOnTap`, a release that no control of the node takes removes the panel and then calls `closed`.
engine::Owned<engine::Panel> warpTouchPanel(engine::Owned<engine::Node> node, uint8_t opacity = DefaultShade,
                                            bool closeOnTap = false, engine::Callback closed = {});

/// The same panel, added to the scene.
engine::Panel& addToCurScene(engine::Owned<engine::Node> node, uint8_t opacity = DefaultShade, bool closeOnTap = false,
                             engine::Callback closed = {});

/// Shows a tip centred on a point of the window, or as near as keeps it in view. The next release anywhere removes it,
/// and still reaches the control under the finger.
void addPassingTip(engine::Owned<engine::Node> tip, engine::Vec2 center);

/// A clear layer to put a small pop-up on: a tap beside the pop-up calls `cancelled` and removes both.
engine::Owned<engine::Panel> CreateCancelScene(engine::Callback cancelled = {});

/// The turning ring that stands for waiting.
engine::Owned<engine::Node> createSpinner();

/// Blocks input and shows the spinner until the caller removes the returned layer.
engine::Handle<> createWaitLoading();
void createWaitScene(float seconds);

} // namespace velmora
