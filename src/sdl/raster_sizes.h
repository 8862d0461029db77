#pragma once

// Picks the pixel size at which to rasterise an object's picture: its exact size once
// that size has held for a frame (crisp at rest), else the next of a few fixed steps,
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
    PixelSize choose(std::uint64_t objectId, PixelSize exact);
    // Forgets objects that asked nothing since the last call.
    void endFrame();

    // The smallest step at or above `pixels`: steps of about 6%.
    static int step(int pixels);

private:
    struct Seen {
        PixelSize last;
        bool thisFrame = false;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

}  // namespace sip
