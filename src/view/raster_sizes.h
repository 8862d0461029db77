#pragma once

// Picks the pixel size at which to rasterise an object's picture: its exact size when it
// first shows and whenever it holds still (crisp at rest), else the next of a few steps,
// so an animated size reuses a handful of rasters instead of making one every frame.

#include <cstdint>
#include <unordered_map>

namespace sip {

struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class RasterSizes {
public:
    // `width` and `height` are the exact drawn size in pixels, fractions included, so
    // that any movement of an animation shows.
    PixelSize choose(std::uint64_t objectId, float width, float height);
    // Forgets objects that asked nothing since the last call.
    void endFrame();

    // The smallest step at or above `pixels`: steps of about 6%.
    static int step(int pixels);

private:
    struct Seen {
        float w = -1, h = -1;
        bool thisFrame = false;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

}  // namespace sip
