#include "tools/drive/Survey.h"

#include "engine/Engine.h"

namespace velmora::drive {
namespace {

using namespace engine;

void look(Node& node, const Transform& parentToWorld, Rect clip, int opacity, std::vector<Sighting>& seen) {
    opacity = opacity * node.opacity() / 255;
    if (!node.visible() || opacity == 0) return;
    const Transform toWorld = parentToWorld * node.toParentTransform();
    // One that reaches the window's edges draws into the bars beside or above the field, past the clips above it and
    // its own, as the scene draws it.
    const bool reaches = node.reachesWindowEdges();
    if (reaches) clip = director().windowArea();
    const Rect bounds = toWorld.apply(node.localBounds());
    const Rect area = bounds.intersection(clip);
    const bool inView = bounds.empty() ? clip.contains(bounds.origin) : !area.empty();
    if (!reaches && node.clipping() != Node::Clipping::None) {
        if (!inView) return;
        clip = area;
    }

    // Every tick of a journey looks over the whole scene: the children are copied only to be put in reading order.
    const std::vector<Node*>& drawn = node.childrenInDrawOrder();
    std::vector<Node*> cells;
    if (!drawn.empty() && dynamic_cast<TableView*>(node.parent())) {
        cells = drawn;
        std::ranges::sort(cells, {}, [](const Node* cell) { return std::pair(-cell->y(), cell->x()); });
    }
    const std::vector<Node*>& children = cells.empty() ? drawn : cells;
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child)
        look(**child, toWorld, clip, opacity, seen);
    if (inView) seen.push_back({&node, area, opacity});
    for (; child != children.end(); ++child)
        look(**child, toWorld, clip, opacity, seen);
}

} // namespace

std::string_view Sighting::text() const {
    if (const auto* label = dynamic_cast<const Text*>(node)) return label->string();
    if (const auto* digits = dynamic_cast<const Digits*>(node)) return digits->string();
    return {};
}

std::vector<Sighting> survey() {
    // On the wall clock what is done late in a frame waits for its drawing: the scene is looked at as it will draw.
    director().finishFrame();
    std::vector<Sighting> seen;
    look(director().scene(), {}, director().scene().localBounds(), 255, seen);
    return seen;
}

bool isWithin(const Node& node, const Node& ancestor) {
    return &node == &ancestor || (node.parent() && isWithin(*node.parent(), ancestor));
}

bool isCovered(const Sighting& sighting, const std::vector<Sighting>& all) {
    const Node& node = *sighting.node;
    const auto hits = input().widgetsAt(sighting.area.center());
    const auto related = [&](const Widget* hit) { return isWithin(*hit, node); };
    if (hits.empty() || !hits.back()->swallowsTouches() || std::ranges::any_of(hits, related)) return false;

    const Widget& taker = *hits.back();
    const auto depthOf = [&](const Node& which) { return std::ranges::find(all, &which, &Sighting::node); };
    if (depthOf(taker) < depthOf(node)) return false;
    // A label or a picture is touched through the small control that its own row or card lays over it.
    const auto* widget = dynamic_cast<const Widget*>(&node);
    const bool passive = !widget || !widget->touchable();
    return !(passive && isWithin(node, *taker.parent()) && taker.size().height < Director::LeastHeight / 2);
}

std::string describe(const std::vector<Sighting>& sightings) {
    std::string lines;
    for (const Sighting& sighting : sightings) {
        const std::string& name = sighting.node->name();
        if (name.empty() && sighting.text().empty()) continue;
        std::string text = sighting.text().empty() ? "" : fmt::format(" \"{}\"", sighting.text());
        std::ranges::replace(text, '\n', ' ');
        const Rect& area = sighting.area;
        lines += fmt::format("{}{} {:.0f},{:.0f} {:.0f}x{:.0f}\n", name.empty() ? "-" : name, text, area.left(),
                             area.bottom(), area.size.width, area.size.height);
    }
    return lines;
}

} // namespace velmora::drive
