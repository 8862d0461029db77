/*
 * Draws into a surface in memory through a software renderer and copies changed rectangles to the
 * same place in the window.
 */
#include "sdl/window_canvas.h"

namespace sip {

WindowCanvas::WindowCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

WindowCanvas::~WindowCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool WindowCanvas::fits(SDL_Window* window) const {
    const SDL_Surface* target = SDL_GetWindowSurface(window);
    return target && surface_ && target->w == surface_->w && target->h == surface_->h;
}

void WindowCanvas::show(SDL_Window* window, const SDL_Rect& changed) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target || !renderer_) return;
    // SDL may still be holding back queued drawing; the surface must have it before the copy.
    SDL_RenderFlush(renderer_);
    // The blit writes its clipped rectangle back, so it gets a copy.
    SDL_Rect part = changed;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, &part, target, &part);
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
}

}  // namespace sip
