/*
 * Keeps a picture either as a pixel array or as one colour, and turns it into an SDL texture the
 * first time in() is called. Until then no SDL call is made; afterwards the texture is the picture
 * and the pixel array is gone. alpha() also settles the texture's pixel format.
 */
#include "sdl/texture.h"

#include <SDL.h>

#include <algorithm>

namespace sip {

Texture::Texture(int width, int height, std::vector<std::uint32_t> argb, SDL_ScaleMode scale)
    : width_(width), height_(height), argb_(std::move(argb)), scale_(scale) {}

Texture::Texture(const CachedRaster& raster, SDL_ScaleMode scale)
    : width_(raster.width()), height_(raster.height()), colour_(raster.facts().uniform), scale_(scale) {
    if (colour_ || !raster.argb()) return;
    argb_.assign(raster.argb(), raster.argb() + static_cast<std::size_t>(width_) * height_);
}

Texture::Texture(int width, int height, std::uint32_t colour, SDL_ScaleMode scale)
    : width_(width), height_(height), colour_(colour), scale_(scale) {}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

float Texture::alpha() const {
    if (!colour_) return 1;
    const std::uint32_t a = *colour_ >> 24;
    // Fully transparent counts as 1 too, so that picture keeps its alpha channel and its zero
    // alpha still hides it. For 0x80ff0000 the answer is 128 / 255, about 0.5, and in() leaves
    // applying it to the drawing code.
    return a == 0 || a == 0xff ? 1 : static_cast<float>(a) / 255.0f;
}

SDL_Texture* Texture::in(SDL_Renderer* renderer) {
    if (texture_) return texture_;
    const bool withoutAlpha = withoutAlphaChannel();
    SDL_Texture* t = SDL_CreateTexture(renderer, withoutAlpha ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) return nullptr;
    if (pixels()) {
        SDL_UpdateTexture(t, nullptr, pixels(), width_ * 4);
    } else {  // one colour: a band of rows at a time, from one small buffer
        constexpr int kRows = 32;
        const std::vector<std::uint32_t> band(static_cast<std::size_t>(width_) * std::min(kRows, height_),
                                              colour_.value_or(0));
        // A height of 70 takes bands at rows 0, 32 and 64, the last only 6 rows high.
        for (int y = 0; y < height_; y += kRows) {
            const SDL_Rect rows{0, y, width_, std::min(kRows, height_ - y)};
            SDL_UpdateTexture(t, &rows, band.data(), width_ * 4);
        }
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale_);
    // Set only on success: after a failed creation the pixels are still here and the next call
    // tries again.
    texture_ = t;
    argb_ = {};  // SDL keeps its own copy now
    return texture_;
}

}  // namespace sip
