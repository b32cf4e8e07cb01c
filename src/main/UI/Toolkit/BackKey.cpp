#include "main/UI/Toolkit/BackKey.h"

#include "engine/Engine.h"
#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Button.h"
#include "main/UI/Framework/UIBase.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora {

using namespace engine;

namespace {

/// The controls that close or leave what they belong to: by their name, or by the picture of a close or back
/// button. The tavern's `_backButton` turns its carousel, so "back" alone in a name says nothing.
bool closes(const Widget& control) {
    if (const auto* button = dynamic_cast<const Button*>(&control)) {
        const SpriteFrame* image = button->normalImage();
        if (image && (image->name == "button_close.png" || image->name == "button_back.png")) return true;
    }
    std::string lower(control.name());
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    constexpr std::array Words{"close", "cancel", "return", "backhome", "huicheng", "exit", "quit"};
    return std::ranges::any_of(Words,
                               [&lower](std::string_view word) { return lower.find(word) != std::string::npos; });
}

/// Whether a touch on its middle would reach it first.
bool reachable(Widget& control) {
    const auto hits = input().widgetsAt(control.worldBounds().center());
    return !hits.empty() && hits.front() == &control;
}

/// The front-most reachable closing control, looking from the front as a touch does.
Widget* frontCloser(Node& node) {
    if (!node.visible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(&node);
    if (widget && !widget->enabled()) return nullptr;
    const auto& order = node.childrenInDrawOrder();
    auto child = order.rbegin();
    for (; child != order.rend() && (*child)->zOrder() >= 0; ++child)
        if (Widget* found = frontCloser(**child)) return found;
    if (widget && widget->touchable() && closes(*widget) && reachable(*widget)) return widget;
    for (; child != order.rend(); ++child)
        if (Widget* found = frontCloser(**child)) return found;
    return nullptr;
}

/// The screen that a control belongs to.
UIBase* screenOf(Node& control) {
    for (Node* node = &control; node; node = node->parent())
        if (auto* screen = dynamic_cast<UIBase*>(node)) return screen;
    return nullptr;
}

} // namespace

bool closeFrontLayer() {
    if (input().touching()) return false;
    Widget* closer = frontCloser(director().scene());
    if (!closer) return false;
    // A panel of the screen's own stands over the rest of it, and goes first.
    if (UIBase* screen = screenOf(*closer); screen && screen->closeOwnPanel()) return true;
    input().tap(closer->worldBounds().center());
    return true;
}

} // namespace velmora
