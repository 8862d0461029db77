#include "sdl/layer_cache.h"

#include <algorithm>
#include <string_view>

#include "sdl/frame_painter.h"

namespace sip {

namespace {
// A picture our own blends can work on: 32-bit ARGB or RGB, its pixels at hand.
bool blendable(const SDL_Surface* s) {
    return s && !SDL_MUSTLOCK(s) && s->pixels && s->pitch % 4 == 0 &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}
}  // namespace

LayerCache::LayerCache(DrawTarget target) : renderer_(target.renderer) {
    SDL_RendererInfo info;
    keepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
    if (blendable(target.picture))
        output_ = {static_cast<std::uint32_t*>(target.picture->pixels), target.picture->pitch / 4, target.picture->w,
                   target.picture->h};
}

LayerCache::~LayerCache() {
    if (layer_) SDL_DestroyTexture(layer_);
}

void LayerCache::drawOnOutput(const DrawCall* calls, std::size_t count, const SDL_Rect& clip) {
    for (std::size_t i = 0; i < count;) {
        if (!output_.pixels || !paints(calls[i])) {
            const SDL_Rect b = boundsOf(calls[i]);
            if (SDL_HasIntersection(&b, &clip)) run(renderer_, calls[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < count && paints(calls[end])) ++end;
        SDL_RenderFlush(renderer_);  // what SDL was asked to draw before is in the picture
        paintInBands(calls + i, end - i, clip, output_);
        i = end;
    }
}

bool LayerCache::sameBase(const FrameBase& b) const {
    return b.outputWidth == base_.outputWidth && b.outputHeight == base_.outputHeight && b.view == base_.view &&
           b.background.r == base_.background.r && b.background.g == base_.background.g &&
           b.background.b == base_.background.b && b.textureVersion == base_.textureVersion;
}

// `hidden`: the first call covers the whole view, so its background never shows.
void LayerCache::drawBase(const FrameBase& base, bool hidden) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const ViewRect& v = base.view;
    const SDL_Rect clip{v.x, v.y, v.w, v.h};
    if (!hidden) {
        SDL_SetRenderDrawColor(renderer_, base.background.r, base.background.g, base.background.b, 255);
        SDL_RenderFillRect(renderer_, &clip);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

bool LayerCache::makeLayer(const FrameBase& base, bool hidden) {
    if (layer_ && (layerWidth_ != base.outputWidth || layerHeight_ != base.outputHeight)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, base.outputWidth,
                                   base.outputHeight);
        if (!layer_) return false;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        layerWidth_ = base.outputWidth;
        layerHeight_ = base.outputHeight;
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    drawBase(base, hidden);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

SDL_Rect LayerCache::drawStraight(const FrameBase& base, std::vector<DrawCall>& calls, bool hidden) {
    layerValid_ = false;
    layered_ = 0;
    drawBase(base, hidden);
    const SDL_Rect view{base.view.x, base.view.y, base.view.w, base.view.h};
    drawOnOutput(calls.data(), calls.size(), view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    previous_.swap(calls);
    base_ = base;
    return {0, 0, base.outputWidth, base.outputHeight};
}

bool LayerCache::extendOwnLayer(const FrameBase& base, const std::vector<DrawCall>& calls, bool hidden,
                                std::size_t unchanged) {
    if (ownLayer_.width != output_.width || ownLayer_.height != output_.height)
        ownLayer_ = Pixels(output_.width, output_.height);
    const SDL_Rect view{base.view.x, base.view.y, base.view.w, base.view.h};
    const std::size_t from = layerValid_ ? layered_ : 0;
    layerValid_ = true;
    layered_ = unchanged;
    const auto begin = calls.begin() + static_cast<std::ptrdiff_t>(from);
    if (std::all_of(begin, calls.begin() + static_cast<std::ptrdiff_t>(unchanged), paints)) {
        if (from == 0) paintBase(base, hidden, rowsOf(ownLayer_));
        paintInBands(calls.data() + from, unchanged - from, view, rowsOf(ownLayer_));
        return false;
    }
    SDL_RenderFlush(renderer_);
    if (unchanged == calls.size() && unchanged == previous_.size()) {  // the output shows this very frame
        copy(rowsOf(ownLayer_), {0, 0, output_.width, output_.height}, output_.pixels, output_.pitch);
        return false;
    }
    // The frame drawn whole on the output, its bottom kept on the way. Only where it
    // changed are its pixels new.
    drawBase(base, hidden);
    drawOnOutput(calls.data(), unchanged, view);
    SDL_RenderFlush(renderer_);
    copy(rowsOf(ownLayer_), {0, 0, output_.width, output_.height}, output_.pixels, output_.pitch);
    drawOnOutput(calls.data() + unchanged, calls.size() - unchanged, view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

SDL_Rect LayerCache::present(const FrameBase& base, std::vector<DrawCall>& calls) {
    // The calls this frame shares with the last, from the bottom up.
    std::size_t unchanged = 0;
    if (sameBase(base))
        while (unchanged < calls.size() && unchanged < previous_.size() && sameCall(calls[unchanged], previous_[unchanged]))
            ++unchanged;
    if (layerValid_ && unchanged < layered_) layerValid_ = false;  // something in the layer changed
    // A first call that covers the view without blending (a background picture) hides the
    // background colour; it stays the first call for as long as the layer is kept.
    const bool hidden = !calls.empty() && coversView(calls.front(), base.view);
    const SDL_Rect whole{0, 0, base.outputWidth, base.outputHeight};
    const SDL_Rect view{base.view.x, base.view.y, base.view.w, base.view.h};
    // Nothing kept from the last frame: a layer would only cost a copy.
    if (unchanged == 0) return drawStraight(base, calls, hidden);
    bool drawn = false;  // the whole frame is on the output already
    if (output_.pixels) {
        if (!layerValid_ || unchanged > layered_) drawn = extendOwnLayer(base, calls, hidden, unchanged);
    } else {
        if (!layerValid_) {
            if (!makeLayer(base, hidden)) return drawStraight(base, calls, hidden);
            layerValid_ = true;
            layered_ = 0;
        }
        if (unchanged > layered_) {  // unchanged for two frames now: it joins the layer
            SDL_SetRenderTarget(renderer_, layer_);
            SDL_RenderSetClipRect(renderer_, &view);
            for (std::size_t i = layered_; i < unchanged; ++i) run(renderer_, calls[i]);
            SDL_SetRenderTarget(renderer_, nullptr);
            layered_ = unchanged;
        }
    }
    // What changed: the calls that differ from the last frame's, where they are now and
    // where they were.
    SDL_Rect damage{0, 0, 0, 0};
    for (std::size_t i = unchanged; i < std::max(calls.size(), previous_.size()); ++i) {
        const bool now = i < calls.size(), before = i < previous_.size();
        if (now && before && sameCall(calls[i], previous_[i])) continue;
        for (const DrawCall* c : {now ? &calls[i] : nullptr, before ? &previous_[i] : nullptr}) {
            if (!c) continue;
            const SDL_Rect b = boundsOf(*c);
            if (damage.w <= 0) damage = b;
            else SDL_UnionRect(&damage, &b, &damage);
        }
    }
    if (damage.w > 0 && !SDL_IntersectRect(&damage, &view, &damage)) damage = {0, 0, 0, 0};
    previous_.swap(calls);
    base_ = base;
    const std::vector<DrawCall>& frame = previous_;
    if (damage.w <= 0) return damage;  // the picture on the output is this frame's already
    const SDL_Rect part = keepsPixels_ ? damage : whole;  // what the output shows anew
    if (drawn) return part;
    // The output still holds the last frame: only the changed part is drawn again.
    if (output_.pixels) {
        SDL_RenderFlush(renderer_);
        copy(output_, part, ownLayer_.argb.data() + static_cast<std::ptrdiff_t>(part.y) * ownLayer_.width + part.x,
             ownLayer_.width);
    } else {
        SDL_RenderSetClipRect(renderer_, &part);
        SDL_RenderCopy(renderer_, layer_, &part, &part);
    }
    SDL_Rect clip = view;
    SDL_IntersectRect(&clip, &part, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    drawOnOutput(frame.data() + layered_, frame.size() - layered_, clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return part;
}

}  // namespace sip
