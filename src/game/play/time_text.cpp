/*
 * Formats seconds as clock text, rounding down.
 */
#include "game/play/time_text.h"

#include <cmath>
#include <cstdio>

namespace sip {

std::string timeText(float seconds) {
    // The comparison is false for NaN too, which therefore reads as zero.
    const double t = seconds > 0 ? seconds : 0;  // a long last frame may overshoot zero
    const long long minutes = static_cast<long long>(std::floor(t / 60));
    // Flooring makes 59.9 read "00:59", not "00:60".
    const long long wholeSeconds = static_cast<long long>(std::floor(std::fmod(t, 60)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, wholeSeconds);
    return text;
}

}  // namespace sip
