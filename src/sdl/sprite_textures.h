#pragma once

// Sprite textures: each SVG parsed once, rasterised per pixel size and kept as a
// texture while it is being drawn. A sprite that cannot be drawn shows a checker.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>

#include "platform/parts.h"
#include "view/raster_sizes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sip {

class SvgDocument;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;       // every pixel fully covered: may be drawn without blending
    bool placeholder = false;  // the sprite could not be drawn
    // A picture of one colour is kept without an alpha channel, its alpha applied as
    // the texture's alpha modulation: SDL blends that far faster than per-pixel alpha.
    float alpha = 1;
};

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::filesystem::path spriteDir, std::ostream& errors);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite rasterised at `size`. A missing file is left for the caller to report
    // (the sprite sizes service names it once); a file librsvg cannot read is reported
    // here, once.
    SpriteTexture get(const Sprite& sprite, PixelSize size);
    bool fileMissing(const Sprite& sprite);

    // Frees textures not drawn for a while (a resized window leaves its old sizes).
    void endFrame();

    int rasterisations() const { return rasterisations_; }
    // Textures freed so far: a freed texture's address may come back for another one.
    std::uint64_t evictions() const { return evictions_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t textureBytes() const { return bytes_; }

private:
    struct Document {
        std::unique_ptr<SvgDocument> svg;  // null: missing or unreadable
        bool missing = false;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        float alpha = 1;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    Document& document(const std::string& path);
    SDL_Texture* placeholder();
    void evict(std::uint64_t olderThan);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::ostream& errors_;
    std::unordered_map<std::string, Document> documents_;
    std::unordered_map<std::string, Cached> textures_;
    SDL_Texture* placeholder_ = nullptr;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
    int rasterisations_ = 0;
    std::uint64_t evictions_ = 0;
};

}  // namespace sip
