/*
 * Describes an easing curve as a small value: a shape, the end at which it is slow, and an
 * exponent. The constants and the `rate` functions fill these fields by position, so the order of
 * the fields matters. A default `Ease` is linear.
 */
#pragma once

#include <optional>
#include <string_view>

namespace velmora::engine {

/// Bends the progress of a change. Every curve maps 0 to 0 and 1 to 1.
struct Ease {
    enum class Curve { Linear, Step, Sine, Expo, Power, Back };
    enum class End { In, Out, InOut };

    Curve curve = Curve::Linear;
    End end = End::In;
    float rate = 2; ///< the exponent of `Power`

    float operator()(float progress) const;

    /// By the name of its constant below.
    static std::optional<Ease> named(std::string_view name);
};

namespace ease {
inline constexpr Ease linear{};
// Holds 0 for the whole time and jumps to 1 when the change finishes.
inline constexpr Ease step{Ease::Curve::Step};
inline constexpr Ease sineIn{Ease::Curve::Sine, Ease::End::In};
inline constexpr Ease sineOut{Ease::Curve::Sine, Ease::End::Out};
inline constexpr Ease sineInOut{Ease::Curve::Sine, Ease::End::InOut};
inline constexpr Ease expoIn{Ease::Curve::Expo, Ease::End::In};
inline constexpr Ease expoOut{Ease::Curve::Expo, Ease::End::Out};
inline constexpr Ease expoInOut{Ease::Curve::Expo, Ease::End::InOut};
// The quad constants rely on the default `rate` of 2.
inline constexpr Ease quadIn{Ease::Curve::Power, Ease::End::In};
inline constexpr Ease quadOut{Ease::Curve::Power, Ease::End::Out};
inline constexpr Ease backIn{Ease::Curve::Back, Ease::End::In};
// Rises above 1 before it comes back, so the changed value passes its target for a while.
inline constexpr Ease backOut{Ease::Curve::Back, Ease::End::Out};

// A rate above 1 starts slowly, 1 is linear, and one between 0 and 1 starts fast. A rate of 3
// turns 0.5 into 0.125.
constexpr Ease rateIn(float rate) {
    return {Ease::Curve::Power, Ease::End::In, rate};
}
constexpr Ease rateOut(float rate) {
    return {Ease::Curve::Power, Ease::End::Out, rate};
}
constexpr Ease rateInOut(float rate) {
    return {Ease::Curve::Power, Ease::End::InOut, rate};
}
} // namespace ease

} // namespace velmora::engine
