/*
 * Creates labels and buttons in code and adds them to a parent, which the returned references rely
 * on to keep them alive. createText is createLabel with a black outline.
 */
#include "main/UI/Toolkit/Labels.h"

#include "main/UI/Toolkit/Touch.h"

namespace velmora {

using namespace engine;

Text& createLabel(Node& parent, std::string_view text, Vec2 position, Color color, float size) {
    auto& label = parent.add<Text>(text, size, color);
    // The position marks the right edge, so longer text grows to the left and numbers in a column
    // stay aligned.
    label.setAnchor(anchor::Right);
    label.setPosition(position);
    return label;
}

Text& createText(Node& parent, std::string_view text, Vec2 position, Color color, float size) {
    auto& label = createLabel(parent, text, position, color, size);
    label.setOutline(color::Black);
    return label;
}

Button& createUIButton(Node& parent, std::string_view normal, std::string_view pressed, std::string_view title,
                       Vec2 position, Callback tapped) {
    constexpr float TitleSize = 24;
    constexpr Color TitleColor{255, 253, 189};
    auto& button = parent.add<Button>();
    // The pressed image serves for the third state as well.
    button.setImages(normal, pressed, pressed);
    button.setTitleText(title);
    button.title().setFontSize(TitleSize);
    button.title().setColor(TitleColor);
    button.setPosition(position);
    onTap(button, std::move(tapped));
    return button;
}

} // namespace velmora
