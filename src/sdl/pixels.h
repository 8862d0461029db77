#pragma once

// A picture in memory: 32-bit ARGB, straight (not premultiplied) alpha, rows top first.

#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

namespace sip {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // width * height

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), argb(static_cast<std::size_t>(w) * h, 0) {}
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// What the renderer needs to know of a picture to draw it cheaply.
struct PixelFacts {
    bool opaque = false;                   // every pixel fully covered: no blending
    std::optional<std::uint32_t> uniform;  // the one colour of a picture whose pixels are all alike
    // A rectangle of pixels all fully covered (a panel inside its rounded corners and
    // shadow), found across the middle row: copied without blending. Empty when none.
    int coreX = 0, coreY = 0, coreW = 0, coreH = 0;
};
PixelFacts factsOf(const std::uint32_t* argb, int width, int height);

// The picture a missing or broken sprite shows: a magenta and dark checker.
Pixels placeholderPixels(int width, int height);

// Writes a PNG with cairo's writer; false with `error` set when it cannot.
bool writePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error);

}  // namespace sip
