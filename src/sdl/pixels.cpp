#include "sdl/pixels.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // Written through our own file, so a failure says the system's reason.
    struct Out {
        std::FILE* file;
        int error = 0;
    } out{std::fopen(file.c_str(), "wb")};
    if (!out.file) {
        error = std::strerror(errno);
        cairo_surface_destroy(surface);
        return false;
    }
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* o = static_cast<Out*>(closure);
        if (std::fwrite(data, 1, length, o->file) == length) return CAIRO_STATUS_SUCCESS;
        o->error = errno;
        return CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, &out);
    cairo_surface_destroy(surface);
    if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno;
    if (status == CAIRO_STATUS_SUCCESS && out.error == 0) return true;
    error = out.error ? std::strerror(out.error) : cairo_status_to_string(status);
    std::remove(file.c_str());
    return false;
}

}  // namespace sip
