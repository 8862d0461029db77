/*
 * Opens an SVG with librsvg, settles its natural size and draws it through cairo into pixels with
 * straight alpha. Library functions are reached through the table that rsvg() answers; open()
 * stores that table beside the parsed document, and rasterise() and the destructor use it from
 * there. A document is handed out only once it has a positive size, because rasterise() divides by
 * it.
 */
#include "sdl/svg_document.h"

#include "sdl/rsvg_library.h"

namespace sip {

struct SvgDocument::Handle {
    const Rsvg* lib = nullptr;
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) lib->g_object_unref(rsvg);
    }
};

std::unique_ptr<SvgDocument> SvgDocument::open(const std::filesystem::path& file, std::string& error) {
    const Rsvg* lib = sip::rsvg(error);
    if (!lib) return nullptr;
    GError* gerror = nullptr;
    RsvgHandle* rsvg = lib->rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!rsvg) {
        error = gerror ? gerror->message : "cannot read it";
        if (gerror) lib->g_error_free(gerror);
        return nullptr;
    }
    std::unique_ptr<SvgDocument> doc(new SvgDocument);
    doc->handle_ = std::make_unique<Handle>();
    doc->handle_->lib = lib;
    // From here the Handle owns the parsed document, so the early return below releases it as
    // well.
    doc->handle_->rsvg = rsvg;
    gdouble w = 0, h = 0;
    // A size that cannot be told in pixels, such as one in percentages, falls back to the logical
    // rectangle of the whole document, which the null element id asks for.
    if (!lib->rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle ink{}, logical{};
        if (lib->rsvg_handle_get_geometry_for_element(rsvg, nullptr, &ink, &logical, nullptr)) {
            w = logical.width;
            h = logical.height;
        }
    }
    if (w <= 0 || h <= 0) {
        error = "it has no width and height";
        return nullptr;
    }
    doc->size_ = {static_cast<float>(w), static_cast<float>(h)};
    return doc;
}

SvgDocument::~SvgDocument() = default;

Pixels SvgDocument::rasterise(int width, int height) const {
    const Rsvg& lib = *handle_->lib;
    Pixels out(width, height);
    cairo_surface_t* surface = lib.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = lib.cairo_create(surface);
    // Stretch to the asked size: drawn-size sprites need not keep their own shape.
    lib.cairo_scale(cr, width / static_cast<double>(size_.x), height / static_cast<double>(size_.y));
    // The viewport is in the document's own units because the scale already leads to the asked
    // size: 100 x 50 drawn at 200 x 200 is scaled by 2 across and 4 down.
    const RsvgRectangle viewport{0, 0, size_.x, size_.y};
    lib.rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
    lib.cairo_destroy(cr);
    // Cairo must finish pending drawing before its memory is read directly.
    lib.cairo_surface_flush(surface);
    const unsigned char* data = lib.cairo_image_surface_get_data(surface);
    const int stride = lib.cairo_image_surface_get_stride(surface);
    // cairo keeps premultiplied alpha; the renderer blends straight alpha.
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so rows are found by bytes and not by
        // pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t q = p;
            if (a != 0 && a != 0xff) {
                // Adding a / 2 rounds to the nearest value: with a = 128, a stored 64 gives (16320
                // + 64) / 128 = 128. The cap keeps a channel larger than its alpha from spilling
                // into the next one.
                const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                q = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
            } else if (a == 0) {
                q = 0;
            }
            out.argb[static_cast<std::size_t>(y) * width + x] = q;
        }
    }
    lib.cairo_surface_destroy(surface);
    return out;
}

}  // namespace sip
