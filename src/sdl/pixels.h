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
    bool opaque() const;
    // The one colour of a picture whose pixels are all alike (a popup's backdrop).
    std::optional<std::uint32_t> uniform() const;
};

// The picture a missing or broken sprite shows: a magenta and dark checker.
Pixels placeholderPixels(int width, int height);

// Writes a PNG with cairo's writer; false with `error` set when it cannot.
bool writePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error);

}  // namespace sip
