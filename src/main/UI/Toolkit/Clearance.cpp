/*
 * Measures where nodes draw, and finds shifts that move a set of rectangles clear of others. The
 * bounds functions turn node trees into world rectangles, and `panelParts` and `controlParts` keep
 * the pieces apart so that the room between them stays usable. `shiftClear` and `shiftLeastOver`
 * build candidate shifts from edges and test them in pairs; `CreateTipClearOf` places a tip with
 * the former. `RectGrid` files rectangles by cell and gives back the indices of those that may lie
 * near a place. An empty rectangle stands for nothing drawn.
 */
#include "main/UI/Toolkit/Clearance.h"

#include "engine/Director.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "main/UI/Framework/Tips.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace velmora {
namespace {

engine::Rect moved(const engine::Rect& box, engine::Vec2 shift) {
    return {box.origin + shift, box.size};
}

constexpr float Cell = 128;
/// A rectangle over more cells than this is near every place, as is a reach over more than `AllCells`.
constexpr int64_t WideCells = 64, AllCells = 1024;

struct Cells {
    int64_t left, bottom, right, top;
    int64_t count() const { return (right - left + 1) * (top - bottom + 1); }
};

Cells cellsOf(const engine::Rect& rect) {
    // Rounds down, not towards zero: -1 falls in cell -1, where a plain cast would put it in cell
    // 0 beside +1.
    const auto cell = [](float at) { return int64_t(std::floor(at / Cell)); };
    return {cell(rect.left()), cell(rect.bottom()), cell(rect.right()), cell(rect.top())};
}

uint64_t keyOf(int64_t x, int64_t y) {
    // Each half goes through 32 unsigned bits, since a negative `y` widened directly would fill
    // the upper half and wipe out `x`.
    return (uint64_t(uint32_t(int32_t(x))) << 32) | uint32_t(int32_t(y));
}

} // namespace

// Edges that just touch don't overlap, and an empty rectangle overlaps nothing.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return !a.empty() && !b.empty() && a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() &&
           b.bottom() < a.top();
}

engine::Rect joined(const engine::Rect& a, const engine::Rect& b) {
    // An empty side is left out, as its origin would otherwise stretch the result towards it.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return engine::Rect::between({std::min(a.left(), b.left()), std::min(a.bottom(), b.bottom())},
                                 {std::max(a.right(), b.right()), std::max(a.top(), b.top())});
}

engine::Rect drawnBounds(const engine::Node& node) {
    if (!node.visible()) return {};
    // Items scrolled out of sight still have bounds, so their union is cut to the view. A view
    // with no drawn items counts as empty, however large it is.
    if (const auto* view = dynamic_cast<const engine::ScrollView*>(&node)) {
        engine::Rect items;
        for (const auto& item : view->content().children())
            items = joined(items, drawnBounds(*item));
        return items.empty() ? items : items.intersection(view->worldBounds());
    }
    engine::Rect area = node.size().width > 0 && node.size().height > 0 ? node.worldBounds() : engine::Rect{};
    for (const auto& child : node.children())
        area = joined(area, drawnBounds(*child));
    return area;
}

engine::Rect toLayer(const engine::Node& layer, const engine::Rect& world) {
    // Only two opposite corners are converted, which gives the box for a layer that is moved or
    // scaled, but not turned at an angle.
    return engine::Rect::between(layer.toLocal(world.origin),
                                 layer.toLocal(world.origin + engine::Vec2{world.size.width, world.size.height}));
}

// Tighter than `drawnBounds`: a sprite counts by the `content` part of its frame, and a node with
// opacity 0 is skipped with all its children. Scroll views get no clipping here.
engine::Rect paintedBounds(const engine::Node& node) {
    if (!node.visible() || node.opacity() == 0) return {};
    engine::Rect area;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->frame()) {
        const engine::SpriteFrame& frame = *sprite->frame();
        if (frame.size.width > 0 && frame.size.height > 0 && !frame.content.empty()) {
            const engine::Size size = node.size();
            const float across = size.width / frame.size.width, up = size.height / frame.size.height;
            // Mirroring swaps the margins. With a frame 100 wide, content from 10 to 40 and a node
            // 200 wide, the left edge lands at 10 * 2 = 20, or at (100 - 40) * 2 = 120 when
            // flipped.
            const float left = sprite->flippedX() ? frame.size.width - frame.content.right() : frame.content.left();
            const float bottom = sprite->flippedY() ? frame.size.height - frame.content.top() : frame.content.bottom();
            area = node.toWorldTransform().apply(engine::Rect{
                {left * across, bottom * up}, {frame.content.size.width * across, frame.content.size.height * up}});
        }
    } else if (node.size().width > 0 && node.size().height > 0) {
        area = node.worldBounds();
    }
    for (const auto& child : node.children())
        area = joined(area, paintedBounds(*child));
    return area;
}

std::vector<engine::Rect> panelParts(const View& panel) {
    std::vector<engine::Rect> parts;
    const auto add = [&parts](const engine::Node& part) {
        if (const engine::Rect drawn = drawnBounds(part); !drawn.empty()) parts.push_back(drawn);
    };
    for (const auto& part : panel.layout().children()) {
        if (part->name() == "bg" || !part->visible()) continue;
        // A group counts by what it holds, so that the room between its pieces stays free.
        if (part->size().width > 0 && part->size().height > 0)
            add(*part);
        else
            for (const auto& piece : part->children())
                add(*piece);
    }
    return parts;
}

std::vector<engine::Rect> controlParts(const engine::Node& root, engine::Size window) {
    std::vector<engine::Rect> parts;
    const std::function<void(const engine::Node&)> add = [&](const engine::Node& node) {
        if (!node.visible()) return;
        const engine::Rect area = node.worldBounds();
        // In a window of 960 by 640, a node 480 wide or 320 high is opened up, so that a
        // full-screen layer doesn't block everything. Unless it is a scroll view, a large node
        // without children adds nothing.
        const bool large = area.size.width >= window.width / 2 || area.size.height >= window.height / 2;
        const bool group = node.size().width <= 0 || node.size().height <= 0 || large;
        if (!group || dynamic_cast<const engine::ScrollView*>(&node)) {
            if (const engine::Rect drawn = drawnBounds(node); !drawn.empty()) parts.push_back(drawn);
            return;
        }
        for (const auto& child : node.children())
            add(*child);
    };
    add(root);
    return parts;
}

engine::Vec2 clearShift(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                        const engine::Rect& window) {
    constexpr float Anywhere = std::numeric_limits<float>::infinity();
    // Zero means either that the parts may stay where they are or that no clear place was found; a
    // caller that must tell these apart needs `shiftClear`.
    return shiftClear(parts, obstacles, window, {Anywhere, Anywhere}).value_or(engine::Vec2{});
}

std::optional<engine::Vec2> shiftClear(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                                       const engine::Rect& screen, engine::Size reach,
                                       const std::function<bool(engine::Vec2 shift)>& allowed, bool toTheReach) {
    const engine::Rect window = screen.grown(-ClearGap, -ClearGap);
    engine::Rect box;
    for (const engine::Rect& part : parts)
        box = joined(box, part);
    if (box.empty()) return engine::Vec2{};
    // Each way out is a shift that puts an edge of a part beside an edge of an obstacle, or the whole at the window's.
    std::vector<float> across{0, window.left() - box.left(), window.right() - box.right()};
    std::vector<float> up{0, window.bottom() - box.bottom(), window.top() - box.top()};
    for (const engine::Rect& obstacle : obstacles)
        for (const engine::Rect& part : parts) {
            // For a part whose right edge is at 120 and an obstacle that starts at 100, the way
            // left is -20 less the gap.
            across.push_back(obstacle.left() - ClearGap - part.right());
            across.push_back(obstacle.right() + ClearGap - part.left());
            up.push_back(obstacle.bottom() - ClearGap - part.top());
            up.push_back(obstacle.top() + ClearGap - part.bottom());
        }
    // A box too big for the window in either direction couldn't meet the bounds, so they are
    // dropped on both axes.
    const bool fits = box.size.width <= window.size.width && box.size.height <= window.size.height;
    // The reach and the window bound each axis apart: a shift that goes too far along either is none, and each way out
    // along an axis is tried once, in the order found.
    const auto keep = [](std::vector<float>& shifts, auto&& along) {
        std::vector<float> kept;
        for (const float shift : shifts)
            if (along(shift) && std::ranges::find(kept, shift) == kept.end()) kept.push_back(shift);
        shifts = std::move(kept);
    };
    keep(across, [&](float x) {
        const float left = box.origin.x + x;
        return std::abs(x) <= reach.width &&
               (!fits || (left >= window.left() && left + box.size.width <= window.right()));
    });
    keep(up, [&](float y) {
        const float bottom = box.origin.y + y;
        return std::abs(y) <= reach.height &&
               (!fits || (bottom >= window.bottom() && bottom + box.size.height <= window.top()));
    });
    // Only the obstacles within the reach of the parts can stand in the way of a shift.
    std::vector<engine::Rect> within;
    if (std::isfinite(reach.width) && std::isfinite(reach.height)) {
        // One unit more than the reach, so that an obstacle right at the limit isn't lost to the
        // strict comparison in `overlaps`.
        const engine::Rect reached = box.grown(reach.width + 1, reach.height + 1);
        std::ranges::copy_if(obstacles, std::back_inserter(within),
                             [&](const engine::Rect& obstacle) { return overlaps(obstacle, reached); });
        // The span now looks into `within`, which is declared outside this block so that it lives
        // through both weighings.
        obstacles = within;
    }
    std::optional<engine::Vec2> best;
    float shortest = 0;
    const auto weigh = [&] {
        for (const float x : across)
            for (const float y : up) {
                const engine::Vec2 shift{x, y};
                const float length = shift.length();
                // The cheap test comes first, and at equal length the earlier shift stays. Zero
                // heads both lists if it was kept, so parts that are clear and allowed where they
                // stand don't move.
                if (best && length >= shortest) continue;
                if (allowed && !allowed(shift)) continue;
                const bool covers = std::ranges::any_of(parts, [&](const engine::Rect& part) {
                    const engine::Rect there = moved(part, shift);
                    return std::ranges::any_of(
                        obstacles, [&there](const engine::Rect& obstacle) { return overlaps(there, obstacle); });
                });
                if (!covers) {
                    best = shift;
                    shortest = length;
                }
            }
    };
    weigh();
    // Where no edge leads out, the reach may bound the clear place: an edge and its gap lie a sliver beyond it, and the
    // whole goes as far as the reach.
    const auto bound = [](std::vector<float>& shifts, float reach, float low, float high) {
        if (!std::isfinite(reach)) return false;
        for (const float shift : {-reach, reach})
            if (shift >= low && shift <= high) shifts.push_back(shift);
        return true;
    };
    const float any = std::numeric_limits<float>::infinity();
    // Runs only when the first weighing found nothing and both reaches are finite. With a reach of
    // 30, an edge that asks for 30.5 was dropped above; 30 itself may still be clear, with the gap
    // half a unit narrower.
    if (!best && toTheReach &&
        bound(across, reach.width, fits ? window.left() - box.left() : -any,
              fits ? window.right() - box.right() : any) &&
        bound(up, reach.height, fits ? window.bottom() - box.bottom() : -any, fits ? window.top() - box.top() : any))
        weigh();
    return best;
}

// Obstacles must be cleared, while the spare rectangles only cost the area covered. The reach is a
// straight-line distance here, not one for each axis as in `shiftClear`, and no window bounds the
// result. Empty when every shift within the reach meets an obstacle.
std::optional<engine::Vec2> shiftLeastOver(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                                           std::span<const engine::Rect> spare, float reach) {
    engine::Rect box;
    for (const engine::Rect& part : parts)
        box = joined(box, part);
    if (box.empty()) return engine::Vec2{};
    // Only what lies within the reach of the parts is met; each way out puts an edge of a part beside an edge of an
    // obstacle or of what it would spare, that it may stand as near as it can beside either.
    const engine::Rect reached = box.grown(reach + 1, reach + 1);
    std::vector<engine::Rect> near, spared;
    const auto within = [&](const engine::Rect& one) { return overlaps(one, reached); };
    std::ranges::copy_if(obstacles, std::back_inserter(near), within);
    std::ranges::copy_if(spare, std::back_inserter(spared), within);
    // One far off along one axis and near along the other still gives ways out along that axis.
    std::vector<float> across{0}, up{0};
    for (const std::span<const engine::Rect> edges : {obstacles, std::span<const engine::Rect>(spared)})
        for (const engine::Rect& other : edges)
            for (const engine::Rect& part : parts) {
                across.insert(across.end(),
                              {other.left() - ClearGap - part.right(), other.right() + ClearGap - part.left()});
                up.insert(up.end(), {other.bottom() - ClearGap - part.top(), other.top() + ClearGap - part.bottom()});
            }
    std::optional<engine::Vec2> best;
    float least = 0, shortest = 0;
    for (const float x : across)
        for (const float y : up) {
            const engine::Vec2 shift{x, y};
            const float length = shift.length();
            // Skipping longer shifts is right only once nothing spare is covered; until then a
            // longer one may still cover less.
            if (length > reach || (best && length >= shortest && least == 0)) continue;
            const bool covers = std::ranges::any_of(parts, [&](const engine::Rect& part) {
                const engine::Rect there = moved(part, shift);
                return std::ranges::any_of(
                    near, [&there](const engine::Rect& obstacle) { return overlaps(there, obstacle); });
            });
            if (covers) continue;
            // The whole box is measured, the room between its parts included. Covering 10 by 20 of
            // one and 5 by 10 of another costs 250, so a farther shift that costs 100 wins.
            float over = 0;
            for (const engine::Rect& other : spared)
                if (const engine::Rect common = moved(box, shift).intersection(other); !common.empty())
                    over += common.size.width * common.size.height;
            if (!best || over < least || (over == least && length < shortest)) {
                best = shift;
                least = over;
                shortest = length;
            }
        }
    return best;
}

void RectGrid::assign(std::span<const engine::Rect> rects) {
    _cells.clear();
    _wide.clear();
    _count = 0;
    for (const engine::Rect& rect : rects)
        add(rect);
}

void RectGrid::add(const engine::Rect& rect) {
    // Indices follow the order of adding, which keeps each list ascending; `near` relies on that
    // when it takes front and back as least and greatest.
    const uint32_t index = _count++;
    const Cells cells = cellsOf(rect);
    // From the origin, 1000 by 1000 covers 8 * 8 = 64 cells and is filed in each; 1024 by 1024
    // touches a ninth row and column, 81 cells, and goes to the wide list.
    if (cells.count() > WideCells) {
        _wide.push_back(index);
        return;
    }
    for (int64_t x = cells.left; x <= cells.right; ++x)
        for (int64_t y = cells.bottom; y <= cells.top; ++y)
            _cells[keyOf(x, y)].push_back(index);
}

std::vector<uint32_t> RectGrid::near(const engine::Rect& reach) const {
    // The result holds whatever shares a cell with the reach and everything wide, so a caller that
    // needs a true overlap must still test for it. Indices come out ascending, each once.
    const Cells cells = cellsOf(reach);
    std::vector<uint32_t> found;
    if (cells.count() > AllCells) {
        found.resize(_count);
        for (uint32_t index = 0; index < _count; ++index)
            found[index] = index;
        return found;
    }
    // Each list filed is in order, of indices apart: their union, in order, is read off a bit for each index between
    // the least and the greatest of them, with no sorting, which the plates weigh millions of times a war hour.
    std::vector<const std::vector<uint32_t>*> lists;
    if (!_wide.empty()) lists.push_back(&_wide);
    for (int64_t x = cells.left; x <= cells.right; ++x)
        for (int64_t y = cells.bottom; y <= cells.top; ++y)
            if (const auto filed = _cells.find(keyOf(x, y)); filed != _cells.end() && !filed->second.empty())
                lists.push_back(&filed->second);
    if (lists.empty()) return found;
    if (lists.size() == 1) return *lists.front();
    uint32_t least = lists.front()->front(), greatest = lists.front()->back();
    size_t count = 0;
    for (const std::vector<uint32_t>* list : lists) {
        least = std::min(least, list->front());
        greatest = std::max(greatest, list->back());
        count += list->size();
    }
    // With least 5 and greatest 140 this takes 135 / 64 + 1 = 3 words. Index 70 sets bit 65, which
    // is bit 1 of word 1, and is read back as 5 + 64 + 1. An index filed in several cells sets the
    // same bit again, so duplicates vanish.
    std::vector<uint64_t> bits((greatest - least) / 64 + 1);
    for (const std::vector<uint32_t>* list : lists)
        for (const uint32_t *index = list->data(), *end = index + list->size(); index != end; ++index)
            bits[(*index - least) / 64] |= uint64_t(1) << ((*index - least) % 64);
    found.reserve(std::min(count, size_t(greatest - least) + 1));
    for (size_t word = 0; word < bits.size(); ++word)
        for (uint64_t left = bits[word]; left != 0; left &= left - 1)
            found.push_back(least + uint32_t(word * 64) + uint32_t(std::countr_zero(left)));
    return found;
}

namespace {

/// Where the buttons of `screen` that a player may touch draw, their labels with them.
std::vector<engine::Rect> buttonsOf(const engine::Node& screen) {
    std::vector<engine::Rect> areas;
    const std::function<void(const engine::Node&)> add = [&](const engine::Node& node) {
        if (!node.visible()) return;
        // A button that can't be touched is no obstacle itself, but its children are still
        // searched.
        if (const auto* button = dynamic_cast<const engine::Button*>(&node); button && button->touchable())
            if (const engine::Rect area = drawnBounds(node); !area.empty()) areas.push_back(area);
        for (const auto& child : node.children())
            add(*child);
    };
    add(screen);
    return areas;
}

} // namespace

void CreateTipClearOf(const engine::Node& screen, std::string_view text) {
    engine::Node& tip = RaiseTip(text);
    // The bar over the whole of its rise: a button it passes reads as covered by it, and a finger on it hits the tip.
    const engine::Rect bar = drawnBounds(tip.get("_tipBar"));
    const engine::Node& parent = *tip.parent();
    // The difference of two converted points is the rise in world units: the parent's scale
    // counts, its position cancels out.
    const engine::Vec2 rise =
        parent.toWorld(tip.position() + engine::Vec2{0, TipRise}) - parent.toWorld(tip.position());
    const std::vector<engine::Rect> sweep{joined(bar, engine::Rect{bar.origin + rise, bar.size})};
    const engine::Vec2 shift = clearShift(sweep, buttonsOf(screen), engine::director().windowArea());
    // The shift is in world units, so it is added there and the sum converted back. Where no clear
    // place exists it is zero, and the tip stays where it was raised.
    tip.setPosition(parent.toLocal(parent.toWorld(tip.position()) + shift));
}

} // namespace velmora
