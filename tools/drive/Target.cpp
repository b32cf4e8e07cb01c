#include "tools/drive/Target.h"

#include "engine/Director.h"
#include "engine/base/Numbers.h"
#include "engine/widgets/Sprite.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/Clearance.h"
#include "tools/drive/EditionText.h"

namespace velmora::drive {

using engine::Error;

Target::Target(std::string_view text) : _text(text) {
    if (text.starts_with('@')) {
        _screen = screenNamed(text.substr(1));
        if (!_screen) throw Error("there is no screen {}", text);
        return;
    }
    if (text.find_first_not_of("0123456789.,-") == text.npos) {
        const auto [x, y] = engine::parseNumbers<float, 2>(text);
        _point = {x, y};
        return;
    }
    while (!text.empty()) {
        Segment& segment = _path.emplace_back(Segment{.quoted = text.starts_with('"')});
        const size_t end = segment.quoted ? text.find('"', 1) : std::min(text.find_first_of("/["), text.size());
        if (end == text.npos) throw Error("a quote is not closed in {}", _text);
        segment.word = text.substr(segment.quoted, end - segment.quoted);
        if (segment.quoted) segment.word = inEdition(segment.word);
        text.remove_prefix(end + segment.quoted);
        if (const size_t close = text.find(']'); text.starts_with('[') && close != text.npos) {
            segment.index = engine::parseNumber<size_t>(text.substr(1, close - 1));
            text.remove_prefix(close + 1);
        }
        if (segment.word.empty() || !(text.empty() || text.starts_with('/'))) throw Error("{} is not a target", _text);
        text.remove_prefix(!text.empty());
    }
}

std::vector<Sighting> Target::matches(const std::vector<Sighting>& all, bool uncoveredOnly) const {
    std::vector<Sighting> found;
    for (const Segment& segment : _path) {
        const auto parents = std::exchange(found, {});
        const auto isBelowAParent = [&](const Sighting& seen) {
            return &segment == &_path.front() || std::ranges::any_of(parents, [&](const Sighting& parent) {
                return (segment.quoted || parent.node != seen.node) && isWithin(*seen.node, *parent.node);
            });
        };
        for (const Sighting& seen : all) {
            const bool named = segment.quoted ? seen.text().find(segment.word) != std::string::npos
                                              : seen.node->name() == segment.word;
            if (named && isBelowAParent(seen) && !(uncoveredOnly && &segment == &_path.back() && isCovered(seen, all)))
                found.push_back(seen);
        }

        // The button "确定" is meant, and not the question that contains the word.
        const auto isWholeText = [&](const Sighting& seen) { return seen.text() == segment.word; };
        if (segment.quoted && std::ranges::any_of(found, isWholeText)) std::erase_if(found, std::not_fn(isWholeText));
        if (segment.index > found.size()) return {};
        if (segment.index > 0) found = {found[segment.index - 1]};
    }
    return found;
}

bool Target::shows() const {
    if (_point) throw Error("{} is a point, where something always shows: look for a node, a text or a screen", _text);
    if (_screen) {
        // An animated screen counts as open before it is on display.
        const UIBase* screen = uiSystem().find(*_screen);
        return screen && screen->isOpen() && screen->inScene();
    }
    return !matches(survey(), false).empty();
}

bool Target::shows(const std::vector<Sighting>& seen) const {
    return _screen || _point ? shows() : !matches(seen, false).empty();
}

std::vector<Sighting> Target::sightings() const {
    if (_screen || _point) throw Error("{} has no area of its own", _text);
    return matches(survey(), false);
}

namespace {

/// What of `area`, in the window, the clipping nodes above `node` let through.
engine::Rect clippedAbove(const engine::Node& node, engine::Rect area) {
    for (const engine::Node* above = node.parent(); above && !area.empty(); above = above->parent())
        if (above->clipping() != engine::Node::Clipping::None)
            area = area.intersection(above->toWorldTransform().apply(above->clipArea()));
    return area;
}

/// What `seen` draws, in the world: its rectangle, or, for a node of no size of its own and, where `inked`, a picture
/// whose frame keeps clear room round its ink, what its pictures cover of what the clipping nodes above it let through.
engine::Rect drawnArea(const Sighting& seen, bool inked) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(seen.node);
    const bool picture =
        inked && sprite && sprite->frame() && sprite->frame()->content != engine::Rect{{}, sprite->frame()->size};
    const engine::Rect covered = seen.node->localBounds().empty() || picture
                                     ? clippedAbove(*seen.node, paintedBounds(*seen.node))
                                     : engine::Rect{};
    return covered.empty() ? seen.node->worldBounds() : covered;
}

} // namespace

std::optional<std::pair<Sighting, bool>> Target::aim() const {
    const auto found = matches(survey(), true);
    if (found.empty()) return std::nullopt;
    // The sighting is cut to the window and to the clips around it: its middle is in sight, but a player touches
    // only what he sees drawn there.
    const Sighting& seen = found.back();
    return std::pair(seen, drawnArea(seen, true).contains(seen.area.center()));
}

std::optional<engine::Vec2> Target::touchPoint() const {
    if (_screen) return shows() ? std::optional(engine::director().visibleSize().center()) : std::nullopt;
    if (_point) return _point;
    const auto aimed = aim();
    return aimed && aimed->second ? std::optional(aimed->first.area.center()) : std::nullopt;
}

std::optional<engine::Rect> Target::drawnAside() const {
    if (_screen || _point) return std::nullopt;
    const auto aimed = aim();
    return aimed && !aimed->second ? std::optional(drawnArea(aimed->first, true)) : std::nullopt;
}

std::vector<engine::Rect> Target::wholeAreas() const {
    return areasOf(false);
}

std::vector<engine::Rect> Target::inkedAreas() const {
    return areasOf(true);
}

std::vector<engine::Rect> Target::areasOf(bool inked) const {
    if (_screen || _point) throw Error("{} has no area of its own", _text);
    std::vector<engine::Rect> areas;
    // A node of no size of its own, such as a figure put together of parts, is what its pictures cover.
    for (const Sighting& seen : matches(survey(), false))
        areas.push_back(drawnArea(seen, inked));
    return areas;
}

} // namespace velmora::drive
