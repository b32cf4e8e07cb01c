/*
 * Computes eased progress from one slow-starting formula per curve, which `operator()` mirrors for
 * the other ends, and looks up the named constants.
 */
#include "engine/scene/Ease.h"

#include <cmath>
#include <numbers>

namespace velmora::engine {
namespace {

/// The curve as it starts slowly; the other two ends are reflections of it.
float easeIn(const Ease& ease, float t) {
    constexpr float Overshoot = 1.70158f;
    switch (ease.curve) {
    case Ease::Curve::Linear: return t;
    case Ease::Curve::Step: return 0;
    case Ease::Curve::Sine: return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    case Ease::Curve::Expo: return std::exp2(10 * (t - 1));
    case Ease::Curve::Power: return std::pow(t, ease.rate);
    // Dips below 0 before it rises: at t = 0.5 it gives about -0.088.
    case Ease::Curve::Back: return t * t * ((Overshoot + 1) * t - Overshoot);
    }
    return t;
}

} // namespace

float Ease::operator()(float progress) const {
    // The ends are fixed here because a formula may miss them: `Expo` gives 2^-10 at 0, and `Step`
    // gives 0 even at 1.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    switch (end) {
    case End::In: return easeIn(*this, progress);
    case End::Out: return 1 - easeIn(*this, 1 - progress);
    case End::InOut: break;
    }
    // Each half is the curve at double speed and half height. With `Power` at rate 2, 0.25 gives
    // 0.5² / 2 = 0.125 and 0.75 gives 0.875.
    return progress < 0.5f ? easeIn(*this, 2 * progress) / 2 : 1 - easeIn(*this, 2 - 2 * progress) / 2;
}

std::optional<Ease> Ease::named(std::string_view name) {
    using namespace ease;
    static constexpr std::pair<std::string_view, Ease> Names[] = {
        {"linear", linear},       {"step", step},       {"sineIn", sineIn},   {"sineOut", sineOut},
        {"sineInOut", sineInOut}, {"expoIn", expoIn},   {"expoOut", expoOut}, {"expoInOut", expoInOut},
        {"quadIn", quadIn},       {"quadOut", quadOut}, {"backIn", backIn},   {"backOut", backOut}};
    // The match is exact, including case. Curves made by `rateIn` and its siblings have no name
    // here.
    for (const auto& [known, curve] : Names)
        if (known == name) return curve;
    return std::nullopt;
}

} // namespace velmora::engine
