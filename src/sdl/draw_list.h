#pragma once

// One frame's drawing as a list of calls, kept so that two frames can be compared: the
// calls both frames share at the bottom need not be drawn again (see LayerCache).

#include <SDL.h>

#include <vector>

namespace sip {

struct DrawCall {
    enum class Kind : unsigned char { Copy, CopyF, CopyEx, Geometry };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;  // null: geometry in its vertex colours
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

}  // namespace sip
