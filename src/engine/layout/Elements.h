#pragma once

#include "engine/layout/Attributes.h"
#include "engine/scene/Node.h"

namespace velmora::engine {

/// Makes the node for an element of a layout, without its children.
Owned<Node> makeElement(std::string_view element, Attributes& attributes, Size parentSize);

/// Applies what every node takes, apart from its size.
void applyCommonAttributes(Node& node, Attributes& attributes, Size parentSize);

/// The node that an element's children are added to.
Node& containerOf(Node& node);

/// Lets a node that places its children do so, now that it has them.
void arrangeChildren(Node& node);

} // namespace velmora::engine
