/*
 * Makes one texture for each distinct label, taken from memory, from the raster cache folder or
 * drawn with SDL_ttf. get() builds a key from text, size, weight, alignment and colour; it serves
 * as it is in memory and, hashed with the font's identity, on disk. Only when both miss do
 * render() and font() run, and the first such miss starts SDL_ttf. Failures are stored too, as
 * null fonts and empty results, so a label that cannot be drawn is not tried again on every frame.
 */
#include "sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "sdl/blend.h"
#include "sdl/font_files.h"
#include "sdl/shared_library.h"

namespace sip {

// SDL_ttf, opened when the first label must be drawn (see shared_library.h).
#define SIPSHOP_TTF_FUNCTIONS(X) \
    X(TTF_Init) X(TTF_Quit) X(TTF_OpenFontDPI) X(TTF_CloseFont) X(TTF_SetFontWrappedAlign) X(TTF_RenderUTF8_Blended_Wrapped)
struct TextTextures::Ttf {
    SIPSHOP_TTF_FUNCTIONS(SIPSHOP_FUNCTION_POINTER)
};

namespace {
constexpr std::uint64_t kKeepFrames = 300;
constexpr int kMaxPixels = 512;
}  // namespace

TextTextures::TextTextures(std::ostream& errors, RasterFiles files) : errors_(errors), rasters_(std::move(files)) {
    files_[0] = findFont(false);
    files_[1] = findFont(true);
    // Without a bold file, bold labels use the regular one.
    if (files_[1].empty()) files_[1] = files_[0];
    if (files_[0].empty()) {
        errors_ << "sipshop: the Comfortaa font is missing (Debian package fonts-comfortaa); text is not drawn\n";
        fontReported_ = true;
    }
    for (int i = 0; i < 2; ++i) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(files_[i], ec);
        const auto time = std::filesystem::last_write_time(files_[i], ec).time_since_epoch().count();
        // Size and modification time are part of the identity, so replacing the font file changes
        // the raster keys and labels drawn with the old font are not loaded. Errors go to ec and
        // do not throw.
        fontIds_[i] = files_[i].string() + '|' + std::to_string(size) + '|' + std::to_string(time);
    }
}

TextTextures::~TextTextures() {
    // Fonts have to be closed before TTF_Quit. A font that is not null implies that ttf_ was
    // loaded; the null ones are remembered failures.
    for (auto& [key, f] : fonts_)
        if (f) ttf_->TTF_CloseFont(f);
    if (ttfReady_) ttf_->TTF_Quit();
}

// The font at a size of `eighths` eighths of a pixel: SDL_ttf takes whole points at a
// whole number of dots an inch, so nine points an eighth at one dot an inch.
TTF_Font* TextTextures::font(int eighths, bool bold) {
    const auto key = std::make_pair(eighths, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        // Set before the attempt, so SDL_ttf is started at most once. After a failed start, later
        // calls skip this block and store a null font for their size.
        ttfStarted_ = true;
        if (beforeSdl_ && !beforeSdl_()) return nullptr;
        std::string error;
        ttf_ = SharedLibrary::table<Ttf>("libSDL2_ttf-2.0.so.0", [](SharedLibrary& lib, Ttf& table) {
            SIPSHOP_TTF_FUNCTIONS(SIPSHOP_FIND_FUNCTION)
        }, error);
        if (ttf_ && ttf_->TTF_Init() == 0) ttfReady_ = true;
        else if (ttf_) error = TTF_GetError();
        if (!ttfReady_) errors_ << "sipshop: cannot start SDL_ttf (" << error << "); text is not drawn\n";
    }
    TTF_Font* f = nullptr;
    const std::filesystem::path& file = files_[bold ? 1 : 0];
    if (ttfReady_ && !file.empty()) {
        // A point is 1/72 inch, so at one dot an inch 72 points make one pixel: 20 pixels are 160
        // eighths, or 1440 points, and 1440 / 72 = 20.
        f = ttf_->TTF_OpenFontDPI(file.c_str(), eighths * 9, 1, 1);
        if (!f && !fontReported_) {
            errors_ << file.string() << ": cannot open the font (" << TTF_GetError() << "); text is not drawn\n";
            fontReported_ = true;
        }
    }
    fonts_.emplace(key, f);
    return f;
}

TextTexture TextTextures::get(const std::string& text, float pixels, bool bold, TextAlign align, SDL_Color colour) {
    if (text.empty()) return {};
    // Rounding to eighths lets nearly equal sizes share a texture: 20.03 becomes 160, while 20.1
    // becomes 161. The clamp keeps the result between 32 and 4096.
    const int eighths = static_cast<int>(std::lround(std::clamp(pixels, 4.0f, static_cast<float>(kMaxPixels)) * 8));
    std::string key = text;
    // The separator keeps the text apart from the size: without it "A1" at 60 eighths and "A" at
    // 160 would both begin "A160".
    key += '\x1f';
    key += std::to_string(eighths);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    // Raw bytes, which may be zero; std::string counts its length, so black works like other
    // colours. Alpha is left out because render() draws at 255 whatever was asked.
    key += {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const std::uint64_t rasterKey = contentHash(fontIds_[bold ? 1 : 0] + '\x1e' + key);
        Cached c;
        const std::optional<CachedRaster> kept = rasters_.load(rasterKey);
        if (kept && kept->argb())  // (a label of one colour keeps no pixels: drawn again)
            c.texture = std::make_unique<Texture>(*kept, SDL_ScaleModeLinear);
        else
            c.texture = render(text, eighths, bold, align, colour, rasterKey);
        // The size reported is the rounded one the label was drawn at, not the one asked for.
        // Without a texture the text keeps its empty default and is stored like that.
        if (c.texture) c.text = {c.texture.get(), c.texture->width(), c.texture->height(), eighths / 8.0f};
        it = textures_.emplace(std::move(key), std::move(c)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

// Draws the label with SDL_ttf and keeps its raster in the cache folder.
std::unique_ptr<Texture> TextTextures::render(const std::string& text, int eighths, bool bold, TextAlign align,
                                              SDL_Color colour, std::uint64_t key) {
    TTF_Font* f = font(eighths, bold);
    if (!f) return nullptr;
    ttf_->TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // Wrapped with no width: lines break only at "\n".
    SDL_Surface* s = ttf_->TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}, 0);
    if (!s) return nullptr;
    Pixels p(s->w, s->h);
    SDL_LockSurface(s);
    // Blended text is ARGB8888, its rows maybe padded.
    copy(rowsOf(p), {0, 0, s->w, s->h}, static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    // Has to come before the next statement, which moves the pixels out of p.
    rasters_.store(key, p, factsOf(p.argb.data(), p.width, p.height));
    return std::make_unique<Texture>(p.width, p.height, std::move(p.argb), SDL_ScaleModeLinear);
}

void TextTextures::endFrame() {
    ++frame_;
    if (frame_ <= kKeepFrames || frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The first sweep comes at frame 360 and drops labels last used before frame 60. Empty
        // results go the same way, so a label that failed is tried again if it is asked for after
        // that.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            ++evictions_;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sip
