#include "sdl/sprite_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "sdl/svg_document.h"

namespace sip {

namespace {
constexpr int kMaxSide = 4096;
constexpr std::uint64_t kKeepFrames = 600;                // about ten seconds undrawn
constexpr std::size_t kBudgetBytes = 96u * 1024 * 1024;  // then the oldest go first

SDL_Texture* upload(SDL_Renderer* renderer, const Pixels& pixels, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.argb.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}
// The picture's colours with no alpha channel (its alpha is applied when drawn).
SDL_Texture* uploadWithoutAlpha(SDL_Renderer* renderer, const Pixels& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                       pixels.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.argb.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::filesystem::path spriteDir, std::ostream& errors)
    : renderer_(renderer), dir_(std::move(spriteDir)), errors_(errors) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [key, c] : textures_) SDL_DestroyTexture(c.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SpriteTextures::Document& SpriteTextures::document(const std::string& path) {
    auto it = documents_.find(path);
    if (it != documents_.end()) return it->second;
    Document d;
    const std::filesystem::path file = dir_ / (path + ".svg");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        d.missing = true;
    } else {
        std::string error;
        d.svg = SvgDocument::open(file, error);
        if (!d.svg) {
            while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
            std::replace(error.begin(), error.end(), '\n', ' ');  // one line
            errors_ << file.string() << ": cannot draw sprite \"" << path << "\": " << error << "\n";
        }
    }
    return documents_.emplace(path, std::move(d)).first->second;
}

bool SpriteTextures::fileMissing(const Sprite& sprite) { return document(sprite.path).missing; }

SDL_Texture* SpriteTextures::placeholder() {
    if (!placeholder_) placeholder_ = upload(renderer_, placeholderPixels(16, 16), SDL_ScaleModeNearest);
    return placeholder_;
}

SpriteTexture SpriteTextures::get(const Sprite& sprite, PixelSize size) {
    Document& doc = document(sprite.path);
    if (!doc.svg) return {placeholder(), true, true, 1};
    size.w = std::clamp(size.w, 1, kMaxSide);
    size.h = std::clamp(size.h, 1, kMaxSide);
    std::string key = sprite.path;
    key += '|';
    key += std::to_string(size.w);
    key += 'x';
    key += std::to_string(size.h);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const Pixels pixels = doc.svg->rasterise(size.w, size.h);
        ++rasterisations_;
        Cached c;
        const auto one = pixels.uniform();
        if (one && (*one >> 24) != 0 && (*one >> 24) != 0xff) {
            c.texture = uploadWithoutAlpha(renderer_, pixels);
            c.alpha = static_cast<float>(*one >> 24) / 255.0f;
        } else {
            c.texture = upload(renderer_, pixels, SDL_ScaleModeLinear);
            c.opaque = pixels.opaque();
        }
        if (!c.texture) return {placeholder(), true, true, 1};
        c.bytes = pixels.argb.size() * 4;
        bytes_ += c.bytes;
        it = textures_.emplace(std::move(key), c).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.opaque, false, it->second.alpha};
}

void SpriteTextures::evict(std::uint64_t olderThan) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed < olderThan) {
            SDL_DestroyTexture(it->second.texture);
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
    if (frame_ > kKeepFrames && frame_ % 60 == 0) evict(frame_ - kKeepFrames);
    // Over budget: keep only what the last frame drew.
    if (bytes_ > kBudgetBytes) evict(frame_ - 1);
}

}  // namespace sip
