/*
 * Builds text labels in code and hangs them on a parent node; the outlined kind is made through
 * the plain one, so both share anchor, position and default size.
 */
#include "main/UI/Framework/Labels.h"

#include "main/UI/Framework/Touch.h"

namespace velmora {

using namespace engine;

Text& createLabel(Node& parent, std::string_view text, Vec2 position, Color color, float size) {
    auto& label = parent.add<Text>(text, size, color);
    label.setAnchor(anchor::Right);
    label.setPosition(position);
    return label;
}

Text& createText(Node& parent, std::string_view text, Vec2 position, Color color, float size) {
    auto& label = createLabel(parent, text, position, color, size);
    label.setOutline(color::Black);
    return label;
}

} // namespace velmora
