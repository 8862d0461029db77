#pragma once

// Sprite textures: each SVG rasterised per pixel size and kept as a texture while it is
// being drawn. A raster comes from the cache folder when it holds one for the file's
// content and the size; only then is the SVG parsed and drawn. A sprite that cannot be
// drawn shows a checker. Nothing here calls SDL (textures are made when first drawn).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>

#include "platform/parts.h"
#include "sdl/raster_files.h"
#include "sdl/texture.h"
#include "view/raster_sizes.h"

#include <SDL_rect.h>

namespace sip {

class SvgDocument;

struct SpriteTexture {
    Texture* texture = nullptr;
    bool opaque = false;       // every pixel fully covered: may be drawn without blending
    SDL_Rect core{};  // fully covered pixels, which may be copied without blending
    bool placeholder = false;  // the sprite could not be drawn
};

class SpriteTextures {
public:
    SpriteTextures(std::filesystem::path spriteDir, std::ostream& errors, RasterFiles files = RasterFiles());
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite rasterised at `size`. A missing file is left for the caller to report
    // (the sprite sizes service names it once); a file librsvg cannot read is reported
    // here, once.
    SpriteTexture get(const Sprite& sprite, PixelSize size);
    bool fileMissing(const Sprite& sprite);
    // The sprite's pixels at `size`, from the cache folder or drawn; none when the
    // sprite cannot be drawn.
    std::optional<Pixels> pixels(const Sprite& sprite, PixelSize size);

    // Frees textures not drawn for a while (a resized window leaves its old sizes).
    void endFrame();

    int rasterisations() const { return rasterisations_; }  // SVG drawings, cache hits not counted
    // Textures freed so far: a freed texture's address may come back for another one.
    std::uint64_t evictions() const { return evictions_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t textureBytes() const { return bytes_; }

private:
    struct Document {
        bool missing = false;            // or not a regular file in the sprite folder
        std::filesystem::path file;      // the SVG, links resolved
        std::uint64_t art = 0;  // the file's content hash
        bool parsed = false;
        std::unique_ptr<SvgDocument> svg;  // once parsed; null: unreadable
    };
    struct Cached {
        std::unique_ptr<Texture> texture;
        bool opaque = false;
        SDL_Rect core{};
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    Document& document(const std::string& path);
    // The raster of `doc` at `size` kept in the cache folder, if it holds one.
    std::optional<CachedRaster> kept(const Document& doc, PixelSize size) const;
    std::optional<Pixels> rasterise(const std::string& path, Document& doc, PixelSize size, PixelFacts* facts = nullptr);
    static Cached cached(std::unique_ptr<Texture> texture, const PixelFacts& facts);
    Texture* placeholder();
    void evict(std::uint64_t olderThan);

    std::filesystem::path dir_;
    std::ostream& errors_;
    RasterFiles files_;
    std::unordered_map<std::string, Document> documents_;
    std::unordered_map<std::string, Cached> textures_;
    std::string key_;
    std::unique_ptr<Texture> placeholder_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
    int rasterisations_ = 0;
    std::uint64_t evictions_ = 0;
};

}  // namespace sip
