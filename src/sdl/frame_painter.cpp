/*
 * Paints a frame's calls straight into 32-bit pixels. paints() decides which calls qualify and
 * paint() relies on that answer, reading the texture without checking it again. paintFrame ties
 * them together: it tests the calls, fills the background unless the first call hides it, then
 * paints the list in bands, bottom call first.
 */
#include "sdl/frame_painter.h"

#include <algorithm>

namespace sip {

namespace {
constexpr std::uint32_t kOpaque = 0xff000000u;
constexpr int kBandRows = 32;  // 250 KB of a full HD frame
}  // namespace

bool paints(const DrawCall& c) {
    if (c.kind != DrawCall::Kind::Copy || !c.texture || c.mod.r != 255 || c.mod.g != 255 || c.mod.b != 255)
        return false;
    const Texture& t = *c.texture;
    const bool blend = c.blend == SDL_BLENDMODE_BLEND;
    if (!blend && c.blend != SDL_BLENDMODE_NONE) return false;
    if (t.withoutAlphaChannel()) return blend;
    // colour() is an optional, so a texture of the single colour 0 qualifies too.
    return c.mod.a == 255 && (t.colour() || t.pixels());
}

void paint(const DrawCall& c, const SDL_Rect& clip, PixelRows out) {
    const Texture& t = *c.texture;
    const bool blend = c.blend == SDL_BLENDMODE_BLEND;
    const SDL_Rect at = overlap(c.rect, clip);
    if (at.w <= 0) return;  // outside: nothing to paint
    if (t.withoutAlphaChannel()) return blendColour(out, at, *t.colour() & 0xffffffu, c.mod.a);
    if (const std::optional<std::uint32_t>& one = t.colour()) {
        if (!blend || (*one >> 24) == 0xff) fill(out, at, *one);
        return;  // (blended, a clear colour leaves everything as it was)
    }
    // The texture's pixel landing at `at`'s corner.
    const int sx = (c.src.w > 0 ? c.src.x : 0) + at.x - c.rect.x, sy = (c.src.w > 0 ? c.src.y : 0) + at.y - c.rect.y;
    // With src.x 5, rect.x 10 and a clip that starts at x 30, sx is 5 + 30 - 10 = 25: the 20
    // columns cut off on the left are skipped in the texture too.
    const std::uint32_t* source = t.pixels() + static_cast<std::ptrdiff_t>(sy) * t.width() + sx;
    if (blend) blendByAlpha(out, at, source, t.width());
    else copy(out, at, source, t.width());
}

void paintInBands(const DrawCall* calls, std::size_t count, const SDL_Rect& clip, PixelRows out) {
    const SDL_Rect within = overlap(clip, {0, 0, out.width, out.height});
    // A clip of 70 rows makes bands of 32, 32 and 6 rows; the overlap trims the last.
    for (int y = within.y; y < within.y + within.h; y += kBandRows) {
        const SDL_Rect band = overlap(within, {within.x, y, within.w, kBandRows});
        for (std::size_t i = 0; i < count; ++i) paint(calls[i], band, out);
    }
}

void paintBase(const FrameBase& base, bool hidden, PixelRows out) {
    if (hidden) return;
    const ViewRect& v = base.view;
    const SDL_Color& bg = base.background;
    // The background's own alpha is ignored: r 0x12, g 0x34, b 0x56 gives 0xff123456.
    fill(out, overlap({v.x, v.y, v.w, v.h}, {0, 0, out.width, out.height}),
         kOpaque | (static_cast<std::uint32_t>(bg.r) << 16) | (static_cast<std::uint32_t>(bg.g) << 8) | bg.b);
}

bool paintFrame(const FrameBase& base, const std::vector<DrawCall>& calls, PixelRows out) {
    if (!std::all_of(calls.begin(), calls.end(), paints)) return false;
    paintBase(base, !calls.empty() && coversView(calls.front(), base.view), out);
    const ViewRect& v = base.view;
    paintInBands(calls.data(), calls.size(), {v.x, v.y, v.w, v.h}, out);
    return true;
}

}  // namespace sip
