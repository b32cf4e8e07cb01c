#include "main/UI/WorldMap/CartLeg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace velmora {
namespace {

/// The places beside the road that a cart may take lie on a grid so fine.
constexpr float Grid = 5;
/// A step over something it must not cover weighs more than the farthest way round, all the leg long.
constexpr float Covering = 100'000;
/// A cart at rest stands so for good: a place at rest over something, or too far from its city, weighs more than the
/// steps over something all the way there.
constexpr float Misplaced = 3 * Covering;
/// A glide aside weighs a little, so that a cart does not swerve for nothing.
constexpr float Swerve = 0.5f;
constexpr float Never = std::numeric_limits<float>::infinity();
/// A cart drifts back against its road by a place of the grid over no more steps than this.
constexpr size_t MostDrift = 12;
/// How far a cart at rest goes out of its straight way round what lies across it, as it glides to its place.
constexpr float GlideRound = CartRestReach;
/// The places next to a place of the grid.
constexpr std::array<std::array<int, 2>, 8> Neighbours{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

engine::Rect mirrored(const engine::Rect& rect) {
    return {{-rect.right(), rect.bottom()}, rect.size};
}

/// The grid steps that a glide may take: no farther than a glide's step.
std::vector<std::array<int, 2>> glides() {
    std::vector<std::array<int, 2>> moves;
    const int most = int(CartGlide / Grid);
    for (int dy = -most; dy <= most; ++dy)
        for (int dx = -most; dx <= most; ++dx)
            if (float(dx * dx + dy * dy) * Grid * Grid <= CartGlide * CartGlide) moves.push_back({dx, dy});
    return moves;
}

} // namespace

std::vector<engine::Vec2> planCartLeg(const CartLeg& leg) {
    const size_t count = leg.steps.size();
    if (count == 0) return {};
    const engine::Vec2 end = leg.steps.back().road;
    // The grid runs through where it comes to rest, or else where it sets out from, and takes both in.
    const engine::Vec2 from = leg.drawn - leg.road;
    const engine::Vec2 anchor = leg.rest ? *leg.rest - end : from;
    engine::Vec2 low{-CartStray, -CartStray}, high{CartStray, CartStray};
    for (const engine::Vec2 at : {from, anchor}) {
        low = {std::min(low.x, at.x - CartGlide), std::min(low.y, at.y - CartGlide)};
        high = {std::max(high.x, at.x + CartGlide), std::max(high.y, at.y + CartGlide)};
    }
    const int firstX = int(std::floor((low.x - anchor.x) / Grid)), firstY = int(std::floor((low.y - anchor.y) / Grid));
    const int across = int(std::ceil((high.x - anchor.x) / Grid)) - firstX + 1;
    const int up = int(std::ceil((high.y - anchor.y) / Grid)) - firstY + 1;
    const size_t places = size_t(across * up);
    const auto offset = [&](size_t place) {
        return anchor +
               engine::Vec2{float(firstX + int(place) % across) * Grid, float(firstY + int(place) / across) * Grid};
    };

    // What each step must keep clear of, near enough to meet, facing either way.
    float wide = 0, bottom = 0, top = 0;
    for (const engine::Rect& part : leg.shape) {
        wide = std::max({wide, std::abs(part.left()), std::abs(part.right())});
        bottom = std::min(bottom, part.bottom());
        top = std::max(top, part.top());
    }
    const engine::Rect reach = engine::Rect::between({low.x - wide, low.y + bottom}, {high.x + wide, high.y + top});
    // How many of them it covers: under a control that it cannot leave, it still keeps off the names beside it.
    const auto covers = [&](const CartStep& step, const std::vector<const engine::Rect*>& near, engine::Vec2 at) {
        return std::ranges::count_if(near, [&](const engine::Rect* obstacle) {
            return std::ranges::any_of(leg.shape, [&](const engine::Rect& part) {
                const engine::Rect facing = step.right ? part : mirrored(part);
                return overlap({facing.origin + at, facing.size}, *obstacle);
            });
        });
    };

    // What each place weighs at each step: how far it lies from the road, and what it covers there.
    std::vector<std::vector<const engine::Rect*>> nearOf(count);
    for (size_t k = 0; k < count; ++k) {
        const CartStep& step = leg.steps[k];
        const engine::Rect area{step.road + reach.origin, reach.size};
        for (const auto* pieces : {&leg.fixed, &step.passing})
            for (const engine::Rect& piece : *pieces)
                if (overlap(piece, area)) nearOf[k].push_back(&piece);
    }
    std::vector<float> distances(places);
    for (size_t place = 0; place < places; ++place)
        distances[place] = offset(place).length();
    std::vector<float> weights(count * places, -1);
    const auto weight = [&](size_t k, size_t place) {
        float& known = weights[k * places + place];
        if (known < 0) {
            const engine::Vec2 at = offset(place);
            const auto& near = nearOf[k];
            known =
                at.length() + (near.empty() ? 0 : Covering * float(covers(leg.steps[k], near, leg.steps[k].road + at)));
        }
        return known;
    };

    // Where a step of the road is short beside the grid, a cart that goes on slower than its road drops back a place
    // of the grid only over several steps: it may, so that past a name across a short road, which it crossed ahead of
    // its road as fast as it glides, it lets its road come up with it again, where on the grid it had to keep ahead of
    // its road to the end of the leg, over the name at the other end, and so crept over the first one at its road's
    // pace instead.
    const float roadStep = [&] {
        float length = 0;
        engine::Vec2 at = leg.road;
        for (const CartStep& step : leg.steps) {
            length += (step.road - at).length();
            at = step.road;
        }
        return length / float(count);
    }();
    const size_t span = roadStep > 0 ? size_t(std::ceil(Grid / ((1 - CartSlowest) * roadStep) - 0.01f)) : 0;
    const bool drifts = span >= 2 && span <= MostDrift;

    const std::vector<std::array<int, 2>> moves = glides();
    const auto gridMove = [](const std::array<int, 2>& move) {
        return engine::Vec2{float(move[0]) * Grid, float(move[1]) * Grid};
    };
    std::vector<float> swerves(moves.size());
    std::array<float, Neighbours.size()> drifting{};
    std::vector<float> costs(count * places, Never);
    std::vector<int> came(count * places, -1);
    std::vector<uint8_t> spans(count * places, 1);
    engine::Vec2 road = leg.road;
    for (size_t k = 0; k < count; ++k) {
        const CartStep& step = leg.steps[k];
        const engine::Vec2 along = step.road - road;
        road = step.road;
        // Aside no more than a glide, and never slower than the slowest share of what its road goes meanwhile.
        const auto allowed = [](engine::Vec2 move, engine::Vec2 along) {
            const float ahead = along.x * along.x + along.y * along.y;
            return move.length() <= CartGlide + 0.01f &&
                   move.x * along.x + move.y * along.y >= -ahead * (1 - CartSlowest) - 0.01f;
        };
        const float* cost = k > 0 ? &costs[(k - 1) * places] : nullptr;
        const float* drifted = drifts && k >= span ? &costs[(k - span) * places] : nullptr;
        const engine::Vec2 drift = drifted ? step.road - leg.steps[k - span].road : engine::Vec2{};
        // What each move weighs at this step, none where it may not take it.
        for (size_t move = 0; move < moves.size(); ++move)
            swerves[move] = allowed(gridMove(moves[move]), along) ? Swerve * gridMove(moves[move]).length() : Never;
        for (size_t move = 0; move < Neighbours.size(); ++move) {
            const engine::Vec2 back = gridMove(Neighbours[move]);
            drifting[move] = drifted && !allowed(back, along) && allowed(back, drift) ? Swerve * back.length() : Never;
        }
        for (size_t place = 0; place < places; ++place) {
            const engine::Vec2 at = offset(place);
            float best = Never;
            int before = -1;
            uint8_t took = 1;
            if (k == 0) {
                if (allowed(at - from, along)) best = Swerve * (at - from).length();
            } else {
                const int x = int(place) % across, y = int(place) / across;
                for (size_t move = 0; move < moves.size(); ++move) {
                    const int px = x - moves[move][0], py = y - moves[move][1];
                    if (swerves[move] == Never || px < 0 || py < 0 || px >= across || py >= up) continue;
                    const size_t earlier = size_t(py * across + px);
                    if (cost[earlier] == Never) continue;
                    const float total = cost[earlier] + swerves[move];
                    if (total < best) {
                        best = total;
                        before = int(earlier);
                    }
                }
                // Back by a place over several steps, passing between the two.
                if (drifted)
                    for (size_t move = 0; move < Neighbours.size(); ++move) {
                        const int px = x - Neighbours[move][0], py = y - Neighbours[move][1];
                        if (drifting[move] == Never || px < 0 || py < 0 || px >= across || py >= up) continue;
                        const size_t earlier = size_t(py * across + px);
                        if (drifted[earlier] == Never) continue;
                        float total = drifted[earlier] + drifting[move];
                        for (size_t j = k - span + 1; j < k && total < best; ++j)
                            total += std::max(weight(j, earlier), weight(j, place));
                        if (total < best) {
                            best = total;
                            before = int(earlier);
                            took = uint8_t(span);
                        }
                    }
            }
            if (best == Never) continue;
            costs[k * places + place] = best + weight(k, place);
            came[k * places + place] = before;
            spans[k * places + place] = took;
        }
    }
    const float* cost = &costs[(count - 1) * places];

    // It ends where it may rest, or wherever the way was best.
    size_t last = 0;
    float best = Never;
    std::vector<const engine::Rect*> resting;
    for (const auto* pieces : {&leg.resting, &leg.steps.back().passing})
        for (const engine::Rect& piece : *pieces)
            resting.push_back(&piece);
    for (size_t place = 0; place < places; ++place) {
        if (cost[place] == Never) continue;
        float total = cost[place];
        if (leg.rest) {
            const engine::Vec2 at = end + offset(place);
            const bool away = offset(place).length() > CartRestReach || covers(leg.steps.back(), resting, at);
            total += (at - *leg.rest).length() + (away ? Misplaced : 0);
        }
        if (total < best) {
            best = total;
            last = place;
        }
    }
    std::vector<engine::Vec2> drawn(count);
    if (best == Never) {
        // No grid place within a glide of where it stands: it keeps beside its road as it stood.
        for (size_t k = 0; k < count; ++k)
            drawn[k] = leg.steps[k].road + from;
        return drawn;
    }
    for (size_t k = count; k-- > 0;) {
        drawn[k] = leg.steps[k].road + offset(last);
        if (k == 0) break;
        const size_t before = size_t(came[k * places + last]), took = spans[k * places + last];
        // Over a drift, evenly between the two places.
        for (size_t j = 1; j < took; ++j) {
            const float share = float(j) / float(took);
            drawn[k - j] = leg.steps[k - j].road + offset(last) * (1 - share) + offset(before) * share;
        }
        k -= took - 1;
        last = before;
    }
    return drawn;
}

std::vector<engine::Vec2> planCartGlide(engine::Vec2 from, engine::Vec2 to, std::span<const engine::Rect> shape,
                                        std::span<const engine::Rect> obstacles) {
    // Only what lies within its reach is met.
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const engine::Rect& part : shape) {
        left = std::min(left, part.left());
        right = std::max(right, part.right());
        bottom = std::min(bottom, part.bottom());
        top = std::max(top, part.top());
    }
    const engine::Rect box = engine::Rect::between({std::min(from.x, to.x), std::min(from.y, to.y)},
                                                   {std::max(from.x, to.x), std::max(from.y, to.y)})
                                 .grown(GlideRound, GlideRound);
    const engine::Rect reach =
        engine::Rect::between({box.left() + left, box.bottom() + bottom}, {box.right() + right, box.top() + top});
    std::vector<engine::Rect> near;
    std::ranges::copy_if(obstacles, std::back_inserter(near),
                         [&reach](const engine::Rect& obstacle) { return overlap(obstacle, reach); });
    const auto covers = [&](engine::Vec2 at) {
        return float(std::ranges::count_if(near, [&](const engine::Rect& obstacle) {
            return std::ranges::any_of(shape, [&](const engine::Rect& part) {
                return overlap({part.origin + at, part.size}, obstacle);
            });
        }));
    };
    // Each step weighs one, a little more the farther it goes, and far more for each of them that it covers there: a
    // way round, however long, weighs less than one step over them.
    constexpr float Over = 10'000, Farther = 0.01f;
    const auto weigh = [](engine::Vec2 at, engine::Vec2 next, float covered) {
        return 1 + Farther * (next - at).length() / CartGlide + Over * covered;
    };
    // Straight, as it glides where nothing lies across its way.
    std::vector<engine::Vec2> straight;
    float straightWeight = 0;
    for (engine::Vec2 at = from;;) {
        const engine::Vec2 move = to - at;
        const float length = move.length();
        const engine::Vec2 next = at + (length > CartGlide ? move * (CartGlide / length) : move);
        straightWeight += weigh(at, next, covers(next));
        straight.push_back(at = next);
        if (length <= CartGlide) break;
    }
    if (straightWeight < Over) return straight;

    // Else over the places of a grid through where it comes to rest, from those within a glide of where it stands.
    const int firstX = int(std::floor((box.left() - to.x) / Grid));
    const int firstY = int(std::floor((box.bottom() - to.y) / Grid));
    const int across = int(std::ceil((box.right() - to.x) / Grid)) - firstX + 1;
    const int up = int(std::ceil((box.top() - to.y) / Grid)) - firstY + 1;
    const size_t places = size_t(across * up), goal = size_t(-firstY * across - firstX);
    const auto offset = [&](size_t place) {
        return to +
               engine::Vec2{float(firstX + int(place) % across) * Grid, float(firstY + int(place) / across) * Grid};
    };
    std::vector<float> covering(places, -1);
    const auto coveredAt = [&](size_t place) {
        float& known = covering[place];
        if (known < 0) known = covers(offset(place));
        return known;
    };
    std::vector<float> weights(places, Never);
    std::vector<int> came(places, -1);
    using Reached = std::pair<float, size_t>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> open;
    for (size_t place = 0; place < places; ++place)
        if ((offset(place) - from).length() <= CartGlide) {
            weights[place] = weigh(from, offset(place), coveredAt(place));
            open.emplace(weights[place], place);
        }
    const std::vector<std::array<int, 2>> moves = glides();
    while (!open.empty()) {
        const auto [weight, place] = open.top();
        open.pop();
        if (place == goal) break;
        if (weight > weights[place]) continue;
        const int x = int(place) % across, y = int(place) / across;
        for (const auto& [dx, dy] : moves) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= across || ny >= up) continue;
            const size_t next = size_t(ny * across + nx);
            const float total = weight + weigh(offset(place), offset(next), coveredAt(next));
            if (total < weights[next]) {
                weights[next] = total;
                came[next] = int(place);
                open.emplace(total, next);
            }
        }
    }
    if (weights[goal] >= straightWeight) return straight;
    std::vector<engine::Vec2> way;
    for (int place = int(goal); place >= 0; place = came[size_t(place)])
        way.push_back(offset(size_t(place)));
    std::ranges::reverse(way);
    way.back() = to;
    return way;
}

} // namespace velmora
