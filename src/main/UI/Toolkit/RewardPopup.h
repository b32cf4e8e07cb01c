#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"
#include "main/Config/rows/ItemAmount.h"

namespace velmora {

/// The pop-up of obtained items. Its `_commitBtn` works once all of them have appeared, and leads to `confirmed`; in a
/// view, pass that through `whileOpen().bind`.
void showGetProps(std::vector<ItemAmount> rewards, std::string_view title = {}, engine::Callback confirmed = {});

/// The pop-up of obtained items stands on the scene under this tag.
constexpr int RewardPopupTag = 101;

/// The confirm button `_commitBtn` of the pop-up of obtained items on display, once it takes touches.
engine::Handle<engine::Widget> rewardPopupTarget(std::string_view name);

} // namespace velmora
