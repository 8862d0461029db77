/*
 * Rounds sizes up to fixed steps and remembers each object's last size, so a size asked for twice
 * running comes back exact.
 */
#include "sdl/raster_sizes.h"

#include <cmath>
#include <iterator>

namespace sip {

int RasterSizes::step(int pixels) {
    if (pixels <= 16) return pixels < 1 ? 1 : pixels;
    // Twelve steps double the size: 100 gives k = 80 and 102 pixels. The small subtractions keep
    // rounding errors from lifting 64 a step.
    const int k = static_cast<int>(std::ceil(std::log2(static_cast<double>(pixels)) * 12 - 1e-9));
    const int v = static_cast<int>(std::ceil(std::exp2(k / 12.0) - 1e-6));
    return v < pixels ? pixels : v;
}

PixelSize RasterSizes::choose(std::uint64_t objectId, PixelSize exact) {
    Seen& s = seen_[objectId];
    const bool held = s.last == exact;
    s.last = exact;
    s.thisFrame = true;
    if (held) return exact;
    return {step(exact.w), step(exact.h)};
}

void RasterSizes::endFrame() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (!it->second.thisFrame) {
            it = seen_.erase(it);
        } else {
            it->second.thisFrame = false;
            ++it;
        }
    }
}

}  // namespace sip
