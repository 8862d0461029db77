#include "sdl/frame_painter.h"

namespace sip {

namespace {
constexpr std::uint32_t kOpaque = 0xff000000u;
}  // namespace

bool paintCall(const DrawCall& c, const SDL_Rect& clip, PixelRows out) {
    if (c.kind != DrawCall::Kind::Copy || !c.texture || c.mod.r != 255 || c.mod.g != 255 || c.mod.b != 255)
        return false;
    const Texture& t = *c.texture;
    const bool blend = c.blend == SDL_BLENDMODE_BLEND;
    if (!blend && c.blend != SDL_BLENDMODE_NONE) return false;
    const bool oneColour = t.colour().has_value();
    if (t.withoutAlphaChannel() ? !blend : (c.mod.a != 255 || (!oneColour && !t.pixels()))) return false;
    const SDL_Rect at = overlap(c.rect, clip);
    if (at.w <= 0) return true;  // outside: nothing to paint
    if (t.withoutAlphaChannel()) {
        blendColour(out, at, *t.colour() & 0xffffffu, c.mod.a);
        return true;
    }
    if (oneColour) {
        const std::uint32_t colour = *t.colour();
        if (!blend || (colour >> 24) == 0xff) fill(out, at, colour);
        return true;  // (blended, a clear colour leaves everything as it was)
    }
    // The texture's pixel landing at `at`'s corner.
    const int sx = (c.src.w > 0 ? c.src.x : 0) + at.x - c.rect.x, sy = (c.src.w > 0 ? c.src.y : 0) + at.y - c.rect.y;
    const std::uint32_t* source = t.pixels() + static_cast<std::ptrdiff_t>(sy) * t.width() + sx;
    if (blend) blendByAlpha(out, at, source, t.width());
    else copy(out, at, source, t.width());
    return true;
}

bool paintFrame(const FrameBase& base, const std::vector<DrawCall>& calls, PixelRows out) {
    for (const SDL_Rect& bar : barsOf(base))
        if (bar.w > 0 && bar.h > 0) fill(out, bar, kOpaque);
    const ViewRect& v = base.view;
    const SDL_Rect whole{0, 0, out.width, out.height};
    const SDL_Rect view = overlap({v.x, v.y, v.w, v.h}, whole);
    if (view.w <= 0) return true;
    if (calls.empty() || !coversView(calls.front(), v)) {
        const SDL_Color& bg = base.background;
        fill(out, view, kOpaque | (static_cast<std::uint32_t>(bg.r) << 16) | (static_cast<std::uint32_t>(bg.g) << 8) | bg.b);
    }
    for (const DrawCall& c : calls)
        if (!paintCall(c, view, out)) return false;
    return true;
}

}  // namespace sip
