/*
 * Compares recorded draw calls, plays them on an SDL renderer and works out which pixels they may
 * touch. The kind of a call decides which of its fields count, and sameCall, run and boundsOf each
 * switch on it, so a new kind or a newly used field has to be handled in all three. The functions
 * keep no state of their own, but run changes the blend and modulation settings of the texture or
 * renderer it draws with.
 */
#include "sdl/draw_list.h"

#include <algorithm>
#include <cmath>

namespace sip {

namespace {
bool same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

bool sameCall(const DrawCall& a, const DrawCall& b) {
    // Textures are compared by identity, not by their pixels, so new contents in the same texture
    // go unnoticed here.
    if (a.kind != b.kind || a.texture != b.texture || !same(a.mod, b.mod) || a.blend != b.blend) return false;
    switch (a.kind) {
        case DrawCall::Kind::Copy:
            return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
                   a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w && a.src.h == b.src.h;
        // The source part is left out because run draws the whole texture for this kind.
        case DrawCall::Kind::CopyF: return same(a.frect, b.frect);
        case DrawCall::Kind::CopyEx: return same(a.frect, b.frect) && a.angle == b.angle && a.flip == b.flip;
        case DrawCall::Kind::Geometry:
            // Equal sizes must be settled first: the loop indexes both lists by the length of one.
            if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
            for (std::size_t i = 0; i < a.vertices.size(); ++i)
                if (!same(a.vertices[i], b.vertices[i])) return false;
            return true;
    }
    return false;
}

void run(SDL_Renderer* renderer, const DrawCall& call) {
    SDL_Texture* texture = call.texture ? call.texture->in(renderer) : nullptr;
    // Going on with a null texture would draw Geometry as plain coloured triangles.
    if (call.texture && !texture) return;  // SDL could not make it
    if (texture) {
        // SDL keeps these settings on the texture between draws, so they are set each time, or a
        // tint from an earlier call would carry over.
        SDL_SetTextureColorMod(texture, call.mod.r, call.mod.g, call.mod.b);
        SDL_SetTextureAlphaMod(texture, call.mod.a);
        SDL_SetTextureBlendMode(texture, call.blend);
    } else {
        // Without a texture, geometry blends by the renderer's draw mode, and its colours come
        // from the vertices alone; mod is not used.
        SDL_SetRenderDrawBlendMode(renderer, call.blend);
    }
    switch (call.kind) {
        case DrawCall::Kind::Copy:
            // A source width of 0 stands for the whole texture.
            SDL_RenderCopy(renderer, texture, call.src.w > 0 ? &call.src : nullptr, &call.rect);
            break;
        case DrawCall::Kind::CopyF: SDL_RenderCopyF(renderer, texture, nullptr, &call.frect); break;
        case DrawCall::Kind::CopyEx:
            SDL_RenderCopyExF(renderer, texture, nullptr, &call.frect, call.angle, nullptr, call.flip);
            break;
        case DrawCall::Kind::Geometry:
            SDL_RenderGeometry(renderer, texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                               call.indices.data(), static_cast<int>(call.indices.size()));
            break;
    }
}

SDL_Rect boundsOf(const DrawCall& call) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (call.kind) {
        case DrawCall::Kind::Copy:
            return {call.rect.x - 1, call.rect.y - 1, call.rect.w + 2, call.rect.h + 2};
        case DrawCall::Kind::CopyF:
            x0 = call.frect.x, y0 = call.frect.y, x1 = x0 + call.frect.w, y1 = y0 + call.frect.h;
            break;
        case DrawCall::Kind::CopyEx: {  // turned about its centre: within the circle through its corners
            const float cx = call.frect.x + call.frect.w / 2, cy = call.frect.y + call.frect.h / 2;
            // The angle is not needed, as the circle holds the picture however it is turned: a 6
            // by 8 one gets a radius of 5.
            const float r = std::sqrt(call.frect.w * call.frect.w + call.frect.h * call.frect.h) / 2;
            x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
            break;
        }
        case DrawCall::Kind::Geometry:
            if (call.vertices.empty()) return {0, 0, 0, 0};
            // Starting from the first vertex rather than 0 keeps the picture's origin out of the
            // bounds.
            x0 = x1 = call.vertices[0].position.x;
            y0 = y1 = call.vertices[0].position.y;
            for (const SDL_Vertex& v : call.vertices) {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
            break;
    }
    // Rounds outwards and adds two pixels on each side: a span from 10.5 to 13.5 starts at 8 and
    // is 8 wide, ending at 16.
    const int ix = static_cast<int>(std::floor(x0)) - 2, iy = static_cast<int>(std::floor(y0)) - 2;
    return {ix, iy, static_cast<int>(std::ceil(x1)) + 2 - ix, static_cast<int>(std::ceil(y1)) + 2 - iy};
}

bool coversView(const DrawCall& c, const ViewRect& v) {
    // True only for a plain copy of a whole texture that replaces what lies beneath. Other calls
    // may cover the view too, but get false.
    return c.kind == DrawCall::Kind::Copy && c.blend == SDL_BLENDMODE_NONE && c.mod.a == 255 && c.src.w == 0 &&
           c.rect.x <= v.x && c.rect.y <= v.y && c.rect.x + c.rect.w >= v.x + v.w && c.rect.y + c.rect.h >= v.y + v.h;
}

}  // namespace sip
