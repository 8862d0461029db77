/*
 * Turns sprites into textures through three layers: textures in memory, rasters in the cache
 * folder, and the SVG itself, parsed only when both others miss. get() tries them in that order
 * and stamps what it finds with the frame counter; pixels() skips the textures. endFrame()
 * advances the counter and frees textures by their stamps, so it belongs after each drawn frame.
 * What is known of a file, failures included, is kept by path for the life of the object.
 */
#include "sdl/sprite_textures.h"

#include <algorithm>
#include <cstdio>
#include <cctype>

#include "runtime/asset_file.h"
#include "runtime/shown_text.h"
#include "sdl/svg_document.h"

namespace sip {

namespace {
constexpr int kMaxSide = 4096;
constexpr std::uint64_t kKeepFrames = 600;                // about ten seconds undrawn
constexpr std::size_t kBudgetBytes = 96u * 1024 * 1024;  // then the oldest go first
}  // namespace

SpriteTextures::SpriteTextures(std::filesystem::path spriteDir, std::ostream& errors, RasterFiles files)
    : dir_(std::move(spriteDir)), errors_(errors), files_(std::move(files)) {}

SpriteTextures::~SpriteTextures() = default;

// One record is made per path and kept even when the file is missing, so a file added later is not
// noticed. The reference stays valid as more records are added, since an unordered_map does not
// move its elements.
SpriteTextures::Document& SpriteTextures::document(const std::string& path) {
    auto it = documents_.find(path);
    if (it != documents_.end()) return it->second;
    Document d;
    std::string why;  // said by the sprite sizes, which look at the same file
    if (std::optional<std::filesystem::path> file = assetFile(dir_, path + ".svg", why)) d.file = std::move(*file);
    std::string bytes;
    if (d.file.empty() || !readWholeFile(d.file, bytes)) d.missing = true;
    else d.art = contentHash(bytes);
    return documents_.emplace(path, std::move(d)).first->second;
}

// Draws the SVG at `size`, parsing it on first use; a file librsvg cannot read is
// named once.
std::optional<Pixels> SpriteTextures::rasterise(const std::string& path, Document& doc, PixelSize size,
                                                PixelFacts* factsOut) {
    if (!doc.parsed) {
        // Set before the attempt, so a file that fails is neither parsed nor reported a second
        // time.
        doc.parsed = true;
        std::string error;
        doc.svg = SvgDocument::open(doc.file, error);
        if (!doc.svg) {
            while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
            std::replace(error.begin(), error.end(), '\n', ' ');  // one line
            errors_ << shownPath((dir_ / (path + ".svg")).string()) << ": cannot draw sprite " << quotedWord(path)
                    << ": " << shownText(error, 200) << "\n";
        }
    }
    if (!doc.svg) return std::nullopt;
    ++rasterisations_;
    Pixels pixels = doc.svg->rasterise(size.w, size.h);
    const PixelFacts facts = factsOf(pixels.argb.data(), pixels.width, pixels.height);
    // The key uses the file's content hash, not its path, so edited art does not pick up rasters
    // of the old drawing in a later run.
    files_.store(rasterKey(doc.art, size.w, size.h), pixels, facts);
    if (factsOut) *factsOut = facts;
    return pixels;
}

bool SpriteTextures::fileMissing(const Sprite& sprite) { return document(sprite.path).missing; }

std::optional<CachedRaster> SpriteTextures::kept(const Document& doc, PixelSize size) const {
    std::optional<CachedRaster> raster = files_.load(rasterKey(doc.art, size.w, size.h));
    // A raster of another size counts as a miss: pixels() copies size.w x size.h values from it
    // without checking again.
    if (raster && (raster->width() != size.w || raster->height() != size.h)) raster.reset();
    return raster;
}

std::optional<Pixels> SpriteTextures::pixels(const Sprite& sprite, PixelSize size) {
    Document& doc = document(sprite.path);
    if (doc.missing) return std::nullopt;
    if (const std::optional<CachedRaster> raster = kept(doc, size)) {
        Pixels p(size.w, size.h);
        // A raster of a single colour may come without pixels; the colour then stands in its facts
        // and fills the picture.
        if (raster->argb()) std::copy_n(raster->argb(), p.argb.size(), p.argb.begin());
        else std::fill(p.argb.begin(), p.argb.end(), raster->facts().uniform.value_or(0));
        return p;
    }
    return rasterise(sprite.path, doc, size);
}

Texture* SpriteTextures::placeholder() {
    if (!placeholder_) {
        // Nearest scaling keeps the edges of the checker's squares hard when these 16 x 16 pixels
        // are stretched.
        Pixels p = placeholderPixels(16, 16);
        placeholder_ = std::make_unique<Texture>(p.width, p.height, std::move(p.argb), SDL_ScaleModeNearest);
    }
    return placeholder_.get();
}

SpriteTexture SpriteTextures::get(const Sprite& sprite, PixelSize size) {
    Document& doc = document(sprite.path);
    // Catches a missing file and one whose parsing failed in an earlier call. A failure during
    // this call shows further down as a null texture and gets the same answer.
    if (doc.missing || (doc.parsed && !doc.svg)) return {placeholder(), true, {0, 0, 16, 16}, true};
    size.w = std::clamp(size.w, 1, kMaxSide);
    size.h = std::clamp(size.h, 1, kMaxSide);
    // The key is built in a buffer kept from call to call: most frames find every texture.
    std::string& key = key_;
    // assign() reuses the buffer's memory, so a key such as "coin|64x64" needs no allocation once
    // the buffer has grown.
    key.assign(sprite.path);
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "|%dx%d", size.w, size.h);
    key.append(digits, static_cast<std::size_t>(n));
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Cached c;
        if (const std::optional<CachedRaster> raster = kept(doc, size)) {
            c = cached(std::make_unique<Texture>(*raster, SDL_ScaleModeLinear), raster->facts());
        } else {
            PixelFacts facts;
            // For a drawing of one colour the texture is made from that colour alone and the
            // pixels are dropped.
            if (std::optional<Pixels> drawn = rasterise(sprite.path, doc, size, &facts))
                c = cached(facts.uniform ? std::make_unique<Texture>(size.w, size.h, *facts.uniform, SDL_ScaleModeLinear)
                                         : std::make_unique<Texture>(size.w, size.h, std::move(drawn->argb),
                                                                     SDL_ScaleModeLinear),
                           facts);
        }
        if (!c.texture) return {placeholder(), true, {0, 0, 16, 16}, true};
        bytes_ += c.bytes;
        it = textures_.emplace(key, std::move(c)).first;
    }
    // Hits and new textures are both stamped, which is what protects everything drawn this frame
    // from endFrame().
    it->second.lastUsed = frame_;
    const Cached& c = it->second;
    return {c.texture.get(), c.opaque, c.core, false};
}

SpriteTextures::Cached SpriteTextures::cached(std::unique_ptr<Texture> texture, const PixelFacts& facts) {
    Cached c;
    if (texture->alpha() == 1) {  // (one kept without an alpha channel is blended as a whole)
        c.opaque = facts.opaque;
        c.core = {facts.coreX, facts.coreY, facts.coreW, facts.coreH};
    }
    // Counted at four bytes a pixel even for a texture of one colour: 256 x 256 counts as 262144
    // bytes. evict() subtracts this same figure, which keeps the total in step.
    c.bytes = static_cast<std::size_t>(texture->width()) * texture->height() * 4;
    c.texture = std::move(texture);
    return c;
}

void SpriteTextures::evict(std::uint64_t olderThan) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed < olderThan) {
            ++evictions_;
            bytes_ -= it->second.bytes;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteTextures::endFrame() {
    ++frame_;
    // Sweeps on every 60th frame only. The first sweep comes at frame 660 and frees textures last
    // drawn in frames 0 to 59.
    if (frame_ > kKeepFrames && frame_ % 60 == 0) evict(frame_ - kKeepFrames);
    // Over budget: keep only what the last frame drew.
    if (bytes_ > kBudgetBytes) evict(frame_ - 1);
}

}  // namespace sip
