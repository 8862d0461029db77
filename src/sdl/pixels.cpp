#include "sdl/pixels.h"

#include <algorithm>
#include <cairo.h>

namespace sip {

bool Pixels::opaque() const {
    return std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; });
}

std::optional<std::uint32_t> Pixels::uniform() const {
    if (argb.empty()) return std::nullopt;
    const std::uint32_t first = argb.front();
    if (!std::all_of(argb.begin(), argb.end(), [first](std::uint32_t p) { return p == first; })) return std::nullopt;
    return first;
}

Pixels placeholderPixels(int width, int height) {
    Pixels p(width, height);
    const int cell = std::max(1, std::min(width, height) / 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.argb[static_cast<std::size_t>(y) * width + x] =
                ((x / cell + y / cell) % 2 == 0) ? 0xffff00ffu : 0xff3b2340u;
    return p;
}

bool writePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing to write";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // cairo keeps premultiplied alpha.
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = pixels.at(x, y);
            const std::uint32_t a = p >> 24;
            const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xff) << 16) | (mul((p >> 8) & 0xff) << 8) | mul(p & 0xff);
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace sip
