#pragma once

#include "engine/widgets/RichText.h"

namespace velmora {

/// Adds text in which each "@" switches between the label's own colour and red. The marks are not shown.
void addMarkedText(engine::RichText& label, std::string_view text);

/// Such a text in white and red, wrapped in a box that starts at its parent's origin.
engine::Owned<engine::RichText> createMarkedText(std::string_view text, engine::Size box = {320, 120},
                                                 float fontSize = 20);

/// A red text, 270 wide and as high as it needs, with its lower left at `position`. Each part between "<" and ">" takes
/// the next of `colors`, or green when they have run out.
engine::Owned<engine::RichText> createColorLabel(std::string_view text, engine::Vec2 position, float fontSize,
                                                 const std::vector<engine::Color>& colors = {});

/// Adds the badge of a VIP level.
void addVipBadge(engine::RichText& label, int vip);

/// A lord's name after the badge of the VIP level.
engine::Owned<engine::RichText> createRichText(std::string_view name, int vip, float fontSize = 20,
                                               engine::Color color = {21, 201, 212});

} // namespace velmora
