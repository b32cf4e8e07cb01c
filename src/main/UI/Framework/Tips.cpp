/*
 * Builds a floating message from a layout, fits its bar to the text and gives it one action
 * sequence that waits, rises and removes it, so that no caller has to take it down.
 */
#include "main/UI/Framework/Tips.h"

#include "engine/Director.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Layouts.h"

namespace velmora {

using namespace engine;

namespace {

constexpr float RiseSeconds = 0.8f, Margin = 36;

Node& raiseTip(Node& parent, std::string_view text, std::optional<Vec2> position, float delay) {
    auto& tip = parent.addChild(createCsbBind("csb/ui/FloatingTip.csb"), layer::Tip);
    auto& label = tip.get<Text>("_tipText");
    label.setString(text);
    auto& bar = tip.get<Sprite>("_tipBar");
    // The bar only grows: a label 300 wide asks for 300 + 2 * 36 = 372, while a bar already wider
    // than that keeps its width. The text has to be set first, as its width is read here.
    bar.stretch({std::max(bar.size().width, label.size().width + 2 * Margin), bar.size().height});
    tip.setPosition(position.value_or(director().visibleSize().center()));
    tip.run(act::sequence(act::delay(delay), act::moveBy(RiseSeconds, {0, TipRise}), act::remove()));
    return tip;
}

} // namespace

void CreateTipAction(std::string_view text, std::optional<Vec2> position, float delay) {
    CreateTipAction(director().scene(), text, position, delay);
}

void CreateTipAction(Node& parent, std::string_view text, std::optional<Vec2> position, float delay) {
    raiseTip(parent, text, position, delay);
}

Node& RaiseTip(std::string_view text) {
    return raiseTip(director().scene(), text, {}, 0);
}

} // namespace velmora
