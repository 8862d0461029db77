#pragma once

// With no graphics card the window's frames are drawn by SDL's software renderer into a
// picture in memory the size of the window, and only their changed part is copied to
// the window. Unlike a renderer made for the window, a canvas can be made, and the
// first frame drawn on it, while the window is still being opened.

#include <SDL.h>

namespace sip {

class WindowCanvas {
public:
    WindowCanvas(int width, int height);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }  // null when it could not be made
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Whether the window, as it is now, is this canvas's size.
    bool fits(SDL_Window* window) const;
    // Copies the `changed` part of the picture to the window and shows it.
    void show(SDL_Window* window, const SDL_Rect& changed);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace sip
