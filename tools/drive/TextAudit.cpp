/*
 * Goes once through the visible texts, back to front, and collects a line for each fault. A text
 * is first measured against its own box, then its letters are compared with those of the texts
 * already passed in the same panel. Faded or moving texts get only the first check.
 */
#include "tools/drive/TextAudit.h"

#include "engine/Engine.h"
#include "main/UI/Framework/View.h"
#include "tools/drive/Survey.h"

namespace velmora::drive {
namespace {

using namespace engine;

struct Inked {
    const Text* text;
    const Node* panel;
    Rect ink;
};

/// The nearest node above that is a view or a panel of its own, and so may lie over other texts.
const Node* panelOf(const Node& node) {
    const Node* above = node.parent();
    if (!above->parent() || dynamic_cast<const View*>(above)) return above;
    const auto* panel = dynamic_cast<const Panel*>(above);
    // A panel that takes no touches is passed over, so its texts are compared with those around
    // it.
    return panel && panel->touchable() ? above : panelOf(*above);
}

// The panel's own actions do not count, as they carry its texts along together. It must be the
// node or lie above it, or the climb runs past the root.
bool isInMotion(const Node& node, const Node* panel) {
    return &node != panel && (node.hasActions() || isInMotion(*node.parent(), panel));
}

bool overflows(const Text& text) {
    const auto* button = dynamic_cast<const Button*>(text.parent());
    const bool isTitle = button && &button->title() == &text;
    return text.overflows() || (isTitle && text.bounds().size.width > button->size().width);
}

} // namespace

std::vector<std::string> auditTexts() {
    std::vector<std::string> faults;
    std::vector<Inked> earlier;
    for (const Sighting& sighting : survey()) {
        const auto* text = dynamic_cast<const Text*>(sighting.node);
        if (!text || text->string().empty()) continue;
        if (overflows(*text)) faults.push_back(fmt::format("\"{}\" overflows its box", text->string()));

        // Tips and numbers that float past or fade away may cross anything.
        const Node* panel = panelOf(*text);
        if (sighting.opacity < 255 || isInMotion(*text, panel)) continue;
        // Negative growth trims the blank part of the line height, so lines set close together do
        // not count as overlapping.
        const Rect letters = text->textBounds().grown(-1, -text->fontSize() * (LineHeight - 0.85f) / 2);
        const Inked inked{text, panel, text->toWorldTransform().apply(letters).intersection(sighting.area)};
        for (const Inked& other : earlier)
            if (other.panel == panel && !other.ink.intersection(inked.ink).empty())
                faults.push_back(fmt::format("\"{}\" overlaps \"{}\"", text->string(), other.text->string()));
        // Added only after the comparison, so a text never meets itself and a pair is named once.
        earlier.push_back(inked);
    }
    return faults;
}

} // namespace velmora::drive
