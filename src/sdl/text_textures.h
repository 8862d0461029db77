#pragma once

// Text labels drawn with SDL_ttf in Comfortaa: one texture per text, colour, pixel
// size, weight and alignment (drawn in its colour, since SDL blends a tinted texture
// several times slower); fonts opened once per size. A label's
// raster comes from the cache folder when it holds one for the same font file, text
// and size; SDL_ttf starts only when a label must be drawn.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>

#include <SDL_pixels.h>

#include "platform/parts.h"
#include "sdl/raster_files.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sip {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw
    int w = 0, h = 0;
    float pixels = 0;  // the font size it was drawn at, in window pixels
};

class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, std::ostream& errors, RasterFiles files = RasterFiles());
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // `pixels` is the letter height (the font size) in window pixels, kept to an eighth of
    // a pixel: a label at rest is drawn at its very size, one texture pixel to one window
    // pixel, which is sharp and far cheaper than a scaled copy.
    TextTexture get(const std::string& text, float pixels, bool bold, TextAlign align, SDL_Color colour);
    void endFrame();  // frees texts not drawn for a while (a running clock makes many)

    std::size_t textureCount() const { return textures_.size(); }
    // Textures freed so far: a freed texture's address may come back for another one.
    std::uint64_t evictions() const { return evictions_; }

private:
    struct Ttf;
    struct Cached {
        TextTexture text;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int eighths, bool bold);
    TextTexture render(const std::string& text, int eighths, bool bold, TextAlign align, SDL_Color colour,
                       std::uint64_t key);

    SDL_Renderer* renderer_;
    std::ostream& errors_;
    RasterFiles rasters_;
    const Ttf* ttf_ = nullptr;
    bool ttfStarted_ = false;
    bool ttfReady_ = false;
    std::filesystem::path files_[2];  // regular, bold
    std::string fontIds_[2];          // path, size and time of each: part of a raster's key
    bool fontReported_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> textures_;
    std::uint64_t frame_ = 0;
    std::uint64_t evictions_ = 0;
};

}  // namespace sip
