// Eases are pure functions of progress: 0 maps to 0 and 1 maps to 1.

#include <cmath>

#include "platform/tween.h"

namespace sip {

namespace {
constexpr float kPi = 3.14159265358979323846f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Overshoots by `amplitude` (at least 1, a full swing) and rings with `period`, both
// relative to a duration of 1.
float outElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = 0.3f;
    float shift;
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / period) + 1;
}
}  // namespace

float applyEase(Ease ease, float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::OutElastic: return outElastic(t, amplitude, period);
        case Ease::OutBounce: return outBounce(t);
    }
    return t;
}

}  // namespace sip
