#pragma once

#include "engine/base/Geometry.h"

#include <optional>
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

/// Where the cart draws at each step: as near its road as keeps it clear, no farther from it than `CartStray`, aside by
/// no more than `CartGlide` in a step and never back against its road by more than half the road's step, so that a
/// player sees it go on along its road; it comes to rest where it may stand, nearest where it would be set down. Where
/// nothing is clear it covers as little as it can.
std::vector<engine::Vec2> planCartLeg(const CartLeg& leg);

} // namespace velmora
