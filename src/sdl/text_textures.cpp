#include "sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "sdl/font_files.h"

namespace sip {

namespace {
constexpr std::uint64_t kKeepFrames = 300;
constexpr int kMaxPixels = 512;
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::ostream& errors) : renderer_(renderer), errors_(errors) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) errors_ << "sipshop: cannot start SDL_ttf (" << TTF_GetError() << "); text is not drawn\n";
    files_[0] = findFont(false);
    files_[1] = findFont(true);
    if (files_[1].empty()) files_[1] = files_[0];
    if (ttfReady_ && files_[0].empty()) {
        errors_ << "sipshop: the Comfortaa font is missing (Debian package fonts-comfortaa); text is not drawn\n";
        fontReported_ = true;
    }
}

TextTextures::~TextTextures() {
    for (auto& [key, c] : textures_) SDL_DestroyTexture(c.text.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextTextures::font(int pixels, bool bold) {
    const auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::filesystem::path& file = files_[bold ? 1 : 0];
    if (ttfReady_ && !file.empty()) {
        f = TTF_OpenFont(file.c_str(), pixels);
        if (!f && !fontReported_) {
            errors_ << file.string() << ": cannot open the font (" << TTF_GetError() << "); text is not drawn\n";
            fontReported_ = true;
        }
    }
    fonts_.emplace(key, f);
    return f;
}

TextTexture TextTextures::get(const std::string& text, int pixels, bool bold, TextAlign align) {
    if (text.empty()) return {};
    pixels = std::clamp(pixels, 4, kMaxPixels);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixels);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Cached c;
        if (TTF_Font* f = font(pixels, bold)) {
            TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
            // Wrapped with no width: lines break only at "\n".
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
                c.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
                c.text.w = s->w;
                c.text.h = s->h;
                SDL_FreeSurface(s);
                if (c.text.texture) {
                    SDL_SetTextureBlendMode(c.text.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(c.text.texture, SDL_ScaleModeLinear);
                }
            }
        }
        it = textures_.emplace(std::move(key), c).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void TextTextures::endFrame() {
    ++frame_;
    if (frame_ <= kKeepFrames || frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            ++evictions_;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sip
