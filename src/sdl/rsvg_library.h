#pragma once

// librsvg and cairo, opened when a picture is first drawn (see shared_library.h): a
// start whose rasters all come from the cache folder never loads them.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

#include "sdl/shared_library.h"

namespace sip {

#define SIPSHOP_RSVG_FUNCTIONS(X)                                                                             \
    X(rsvg_handle_new_from_file) X(rsvg_handle_get_intrinsic_size_in_pixels)                                  \
    X(rsvg_handle_get_geometry_for_element) X(rsvg_handle_render_document) X(g_object_unref) X(g_error_free) \
    X(cairo_image_surface_create) X(cairo_create) X(cairo_scale) X(cairo_destroy) X(cairo_surface_flush)      \
    X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) X(cairo_surface_destroy)                \
    X(cairo_surface_mark_dirty) X(cairo_surface_write_to_png_stream) X(cairo_status_to_string)

struct Rsvg {
    SIPSHOP_RSVG_FUNCTIONS(SIPSHOP_FUNCTION_POINTER)
};

// Null, with the reason in `error`, when librsvg cannot be loaded.
inline const Rsvg* rsvg(std::string& error) {
    return SharedLibrary::table<Rsvg>("librsvg-2.so.2", [](SharedLibrary& lib, Rsvg& table) {
        SIPSHOP_RSVG_FUNCTIONS(SIPSHOP_FIND_FUNCTION)
    }, error);
}

}  // namespace sip
