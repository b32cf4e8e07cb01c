#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <span>
#include <vector>

// How a cart goes along one leg of its road: where it draws at each step, beside the road where the road runs under
// something it must not cover, gliding aside and back a little at a time.

namespace velmora {

/// One step of a leg, as the cart walks it.
struct CartStep {
    engine::Vec2 road; ///< its place on the road
    bool right = true; ///< it faces right
    /// What it keeps clear of at this step alone: the other carts where they draw then.
    std::vector<engine::Rect> passing;
};

struct CartLeg {
    engine::Vec2 drawn; ///< where it draws before the first step
    engine::Vec2 road;  ///< its place on the road then
    std::vector<CartStep> steps;
    std::optional<engine::Vec2> rest;  ///< where it would be set down, when it comes to rest at the last step
    std::vector<engine::Rect> resting; ///< what it keeps clear of there, at rest
    std::vector<engine::Rect> shape;   ///< what of it draws and takes taps, round its place, facing right
    std::vector<engine::Rect> fixed;   ///< what it keeps clear of all along: names, flags, markers, plates
};

/// How far a cart draws from its road at most, across or up, but where it sets out or comes to rest farther.
inline constexpr float CartStray = 90;
/// How far from its city's spot a cart may stand at rest, that a player still takes it for the city's cart.
inline constexpr float CartRestReach = 110;
/// How far at most a cart glides aside in a step, past what its road takes it.
inline constexpr float CartGlide = 10;
/// How slow a cart goes on at the least, of its road's pace: ahead of its road past a name it had to cross, it lets
/// its road come up with it so, and does not stand and wait.
inline constexpr float CartSlowest = 1.f / 3;

/// Where the cart draws at each step: as near its road as keeps it clear, no farther from it than `CartStray`, aside by
/// no more than `CartGlide` in a step and never slower than `CartSlowest` of its road's pace, so that a player sees it
/// go on along its road, also where its road's step is shorter than the grid of its places; it comes to rest where it
/// may stand, nearest where it would be set down. Where nothing is clear it covers as little as it can: across a name
/// that lies over a short road, as fast as it glides, and on beyond it slower while its road comes up with it.
std::vector<engine::Vec2> planCartLeg(const CartLeg& leg);

/// Where a cart at rest draws at each step as it glides from `from` to `to`, beside its city, with `shape` round its
/// place: no more than `CartGlide` apart, the last at `to`; straight where that keeps it off the `obstacles`, which
/// would hide it and do not make way for it, else round them in as few steps as it may, or over as few of them as
/// it may.
std::vector<engine::Vec2> planCartGlide(engine::Vec2 from, engine::Vec2 to, std::span<const engine::Rect> shape,
                                        std::span<const engine::Rect> obstacles);

} // namespace velmora
