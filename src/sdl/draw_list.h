#pragma once

// One frame's drawing as a list of calls, kept so that two frames can be compared: the
// calls both frames share at the bottom need not be drawn again (see LayerCache).

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "sdl/texture.h"
#include "view/view_rect.h"

namespace sip {

// What lies under every call: the output's size, the view's background.
struct FrameBase {
    int outputWidth = 0, outputHeight = 0;
    ViewRect view;
    SDL_Color background{0, 0, 0, 255};
    // Changes whenever a texture may have been freed, since a freed texture's address
    // may come back for another picture.
    std::uint64_t textureVersion = 0;
};

struct DrawCall {
    enum class Kind : unsigned char { Copy, CopyF, CopyEx, Geometry };
    Kind kind = Kind::Copy;
    Texture* texture = nullptr;  // null: geometry in its vertex colours
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect rect{};    // Copy: whole pixels, one to one
    SDL_Rect src{};     // Copy: the part of the texture copied; none (w 0): all of it
    SDL_FRect frect{};  // CopyF, CopyEx
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;  // Geometry
    std::vector<int> indices;
};

// Same call, same pixels: texture, colours, blending and every coordinate alike.
bool sameCall(const DrawCall& a, const DrawCall& b);

void run(SDL_Renderer* renderer, const DrawCall& call);

// The window pixels a call may touch, with a pixel to spare for filtering and rounding.
SDL_Rect boundsOf(const DrawCall& call);

// Whether the call covers the whole view without blending (a background picture), so
// the view's background colour never shows under it.
bool coversView(const DrawCall& call, const ViewRect& view);

}  // namespace sip
