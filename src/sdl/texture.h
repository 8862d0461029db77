#pragma once

// A picture the renderer draws. Its pixels stay ours until SDL must draw it, and only
// then become an SDL texture: a frame can be written down, and painted by our own code
// (see frame_painter.h), without calling SDL at all, while SDL starts on another thread;
// and what our code paints on the window's canvas never costs an SDL copy of it.

#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "sdl/raster_files.h"

namespace sip {

class Texture {
public:
    // A picture of `argb` (width x height, as in Pixels).
    Texture(int width, int height, std::vector<std::uint32_t> argb, SDL_ScaleMode scale);
    // A raster read back from the cache folder (its pixels copied: a file another program
    // cuts short must not take mapped pages away); one of one colour keeps no pixels.
    Texture(const CachedRaster& raster, SDL_ScaleMode scale);
    // Every pixel `colour`.
    Texture(int width, int height, std::uint32_t colour, SDL_ScaleMode scale);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture's pixels, until SDL has them; null for a picture of one colour.
    const std::uint32_t* pixels() const { return argb_.empty() ? nullptr : argb_.data(); }
    // The colour of a picture of one colour.
    const std::optional<std::uint32_t>& colour() const { return colour_; }
    // A picture of one colour with some transparency is kept without an alpha channel and
    // drawn with its alpha as the texture's alpha modulation: SDL blends that far faster
    // than per-pixel alpha. Answers that alpha (1 for every other picture).
    float alpha() const;
    bool withoutAlphaChannel() const { return alpha() < 1; }

    // SDL's texture of the picture for `renderer`, made on first use (then the pixels
    // are let go); null when SDL cannot make it. Every call must name the same renderer.
    SDL_Texture* in(SDL_Renderer* renderer);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> argb_;  // until SDL has them; none for a picture of one colour
    std::optional<std::uint32_t> colour_;
    SDL_ScaleMode scale_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace sip
