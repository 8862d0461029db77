/*
 * Examines, makes and saves pictures held as straight-alpha ARGB words. factsOf looks for
 * shortcuts in drawing: one colour throughout, no transparency, or a solid rectangle around the
 * middle row. placeholderPixels needs nothing but a size, and writePng converts a picture to
 * cairo's premultiplied form and streams the encoded bytes into a file it opened itself.
 */
#include "sdl/pixels.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sdl/rsvg_library.h"

namespace sip {

PixelFacts factsOf(const std::uint32_t* argb, int width, int height) {
    PixelFacts f;
    if (width <= 0 || height <= 0) return f;
    // Only an alpha of 0xff counts: the core is copied without blending, so even 0xfe would draw
    // wrongly there.
    const auto covered = [&](int x, int y) { return (argb[static_cast<std::size_t>(y) * width + x] >> 24) == 0xff; };
    const std::uint32_t first = argb[0];
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Whole words are compared, alpha included, so a wholly transparent picture can be uniform
    // without being opaque.
    if (std::all_of(argb, argb + count, [first](std::uint32_t p) { return p == first; })) f.uniform = first;
    f.opaque = std::all_of(argb, argb + count, [](std::uint32_t p) { return (p >> 24) == 0xff; });
    if (f.opaque) {
        f.coreW = width;
        f.coreH = height;
        return f;
    }
    // The longest covered run of the middle row, grown up and down while its rows hold.
    const int mid = height / 2;
    // The run is half-open, x0 up to but not including x1; equal ends mean none was found.
    int x0 = 0, x1 = 0;
    for (int x = 0; x < width;) {
        if (!covered(x, mid)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && covered(end, mid)) ++end;
        // Strictly longer, so the leftmost of equally long runs wins.
        if (end - x > x1 - x0) x0 = x, x1 = end;
        x = end;
    }
    if (x1 == x0) return f;
    const auto rowHolds = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!covered(x, y)) return false;
        return true;
    };
    // The columns stay fixed while rows are added, so the result is solid but not necessarily the
    // largest such rectangle.
    int y0 = mid, y1 = mid + 1;
    while (y0 > 0 && rowHolds(y0 - 1)) --y0;
    while (y1 < height && rowHolds(y1)) ++y1;
    f.coreX = x0;
    f.coreY = y0;
    f.coreW = x1 - x0;
    f.coreH = y1 - y0;
    return f;
}

Pixels placeholderPixels(int width, int height) {
    Pixels p(width, height);
    // At least 1, or a picture under four pixels across would divide by zero below. 64 x 32 gives
    // cells of 8, eight across and four down.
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
    const Rsvg* lib = rsvg(error);
    if (!lib) return false;
    cairo_surface_t* surface = lib->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    // cairo may pad its rows, so each is found by the stride and not by width * 4.
    const int stride = lib->cairo_image_surface_get_stride(surface);
    lib->cairo_surface_flush(surface);
    unsigned char* data = lib->cairo_image_surface_get_data(surface);
    // cairo keeps premultiplied alpha.
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = pixels.at(x, y);
            const std::uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest: c = 200 at a = 128 gives 25727 / 255 = 100, and a
            // = 255 leaves c unchanged.
            const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xff) << 16) | (mul((p >> 8) & 0xff) << 8) | mul(p & 0xff);
        }
    }
    // cairo must be told that its pixels were changed directly before it reads them again.
    lib->cairo_surface_mark_dirty(surface);
    // Written through our own file, so a failure says the system's reason.
    struct Out {
        std::FILE* file;
        int error = 0;
    } out{std::fopen(file.c_str(), "wb")};
    if (!out.file) {
        error = std::strerror(errno);
        lib->cairo_surface_destroy(surface);
        return false;
    }
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* o = static_cast<Out*>(closure);
        if (std::fwrite(data, 1, length, o->file) == length) return CAIRO_STATUS_SUCCESS;
        o->error = errno;
        return CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t status = lib->cairo_surface_write_to_png_stream(surface, write, &out);
    lib->cairo_surface_destroy(surface);
    // Closing flushes the last buffered bytes, so a full disk may show only here; an earlier write
    // error is kept as the reason.
    if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno;
    if (status == CAIRO_STATUS_SUCCESS && out.error == 0) return true;
    error = out.error ? std::strerror(out.error) : lib->cairo_status_to_string(status);
    // A failed write leaves no partial picture behind.
    std::remove(file.c_str());
    return false;
}

}  // namespace sip
