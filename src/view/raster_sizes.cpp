#include "view/raster_sizes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sip {

int RasterSizes::step(int pixels) {
    if (pixels <= 16) return pixels < 1 ? 1 : pixels;
    // The steps are ceil(2^(k/12)): take the first at or above `pixels`.
    const auto stepAt = [](int k) { return static_cast<int>(std::ceil(std::exp2(k / 12.0) - 1e-9)); };
    int k = static_cast<int>(std::floor(std::log2(static_cast<double>(pixels)) * 12)) - 1;
    while (stepAt(k) < pixels) ++k;
    return stepAt(k);
}

namespace {

// A drawn size in whole pixels. A picture scaled far beyond any screen (or to a size that
// is not a number) gets a raster of a bounded size: past that it would only be cut.
int wholePixels(float size) {
    constexpr float kLargest = 16384;
    if (!(size > 1)) return 1;
    return static_cast<int>(std::ceil(std::min(size - 0.01f, kLargest)));
}

}  // namespace

PixelSize RasterSizes::choose(std::uint64_t objectId, float width, float height) {
    const PixelSize exact{wholePixels(width), wholePixels(height)};
    auto [it, first] = seen_.try_emplace(objectId);
    Seen& s = it->second;
    const bool held = first || (std::fabs(s.w - width) < 1e-3f && std::fabs(s.h - height) < 1e-3f);
    s.w = width;
    s.h = height;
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
