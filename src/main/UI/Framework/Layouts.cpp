/*
 * Loads layouts with their label sizes evened out, plays their clips and searches their node
 * trees. Both the loader and the search walk the tree with `forEach` and a test on each node.
 */
#include "main/UI/Framework/Layouts.h"

#include "engine/base/Signal.h"
#include "engine/layout/Layouts.h"
#include "engine/widgets/Text.h"
#include "main/UI/Framework/Labels.h"

namespace velmora {

using namespace engine;

namespace {

/// A text of its own, and not the title of a button or the inside of a field.
bool isLabel(const Node& node) {
    return node.kind() == "Text" && node.parent()->kind() != "Button" && node.parent()->kind() != "TextField";
}

} // namespace

Owned<Layout> createCsbBind(std::string_view file) {
    constexpr float ReplacedFontSize = 18;
    auto layout = layouts().load(file);
    layout->forEach([](Node& node) {
        if (!isLabel(node)) return;
        if (auto& label = node.as<Text>(); label.fontSize() == ReplacedFontSize) label.setFontSize(BASE_FONT_SIZE);
    });
    return layout;
}

void playClip(Layout& layout, std::string_view clip, ClipOptions options) {
    const Clip range = clip.empty() ? layout.wholeTimeline() : layout.clip(clip);
    // The wait is worked out here and not tied to the playing clip: a clip of 3 seconds at speed 2
    // with a delay of 0.5 calls back after 2 seconds.
    if (options.onComplete)
        layout.after(range.seconds() / options.speed + options.delay, std::move(options.onComplete));
    layout.play(range, options.isloop);
    layout.setSpeed(options.speed);
}

std::vector<Node*> FindNodes(Node& root, const std::function<bool(Node&)>& filter) {
    std::vector<Node*> found;
    root.forEach([&](Node& node) {
        // The root itself is left out even when it would match, and an empty filter accepts every
        // other node.
        if (&node != &root && (!filter || filter(node))) found.push_back(&node);
    });
    return found;
}

} // namespace velmora
