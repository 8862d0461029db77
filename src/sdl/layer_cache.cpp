#include "sdl/layer_cache.h"

namespace sip {

namespace {
bool covers(const DrawCall& c, const ViewRect& v) {
    return c.kind == DrawCall::Kind::Copy && c.blend == SDL_BLENDMODE_NONE && c.mod.a == 255 && c.src.w == 0 &&
           c.rect.x <= v.x && c.rect.y <= v.y && c.rect.x + c.rect.w >= v.x + v.w && c.rect.y + c.rect.h >= v.y + v.h;
}
}  // namespace

LayerCache::~LayerCache() {
    if (layer_) SDL_DestroyTexture(layer_);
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
    if (v.x > 0 || v.y > 0 || v.w < base.outputWidth || v.h < base.outputHeight) {  // bars: black
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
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

SDL_Rect LayerCache::present(const FrameBase& base, std::vector<DrawCall>& calls, bool keepsPixels) {
    // The calls this frame shares with the last, from the bottom up.
    std::size_t unchanged = 0;
    if (sameBase(base))
        while (unchanged < calls.size() && unchanged < previous_.size() && sameCall(calls[unchanged], previous_[unchanged]))
            ++unchanged;
    if (layerValid_ && unchanged < layered_) layerValid_ = false;  // something in the layer changed
    // A first call that covers the view without blending (a background picture) hides the
    // background colour; it stays the first call for as long as the layer is kept.
    const bool hidden = !calls.empty() && covers(calls.front(), base.view);
    const SDL_Rect whole{0, 0, base.outputWidth, base.outputHeight};
    // Nothing kept from the last frame: a layer would only cost a copy.
    if (unchanged == 0 || (!layerValid_ && !makeLayer(base, hidden))) {
        layerValid_ = false;
        layered_ = 0;
        drawBase(base, hidden);
        for (const DrawCall& c : calls) run(renderer_, c);
        SDL_RenderSetClipRect(renderer_, nullptr);
        previous_.swap(calls);
        base_ = base;
        return whole;
    }
    if (!layerValid_) {
        layerValid_ = true;
        layered_ = 0;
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
    const SDL_Rect view{base.view.x, base.view.y, base.view.w, base.view.h};
    if (damage.w > 0 && !SDL_IntersectRect(&damage, &view, &damage)) damage = {0, 0, 0, 0};

    if (unchanged > layered_) {  // unchanged for two frames now: it joins the layer
        SDL_SetRenderTarget(renderer_, layer_);
        SDL_RenderSetClipRect(renderer_, &view);
        for (std::size_t i = layered_; i < unchanged; ++i) run(renderer_, calls[i]);
        SDL_SetRenderTarget(renderer_, nullptr);
        layered_ = unchanged;
    }
    previous_.swap(calls);
    base_ = base;
    const std::vector<DrawCall>& frame = previous_;
    if (damage.w <= 0) return damage;  // the picture on screen is this frame's already
    // The output still holds the last frame: only the changed part is drawn again.
    const SDL_Rect part = keepsPixels ? damage : whole;
    SDL_RenderSetClipRect(renderer_, &part);
    SDL_RenderCopy(renderer_, layer_, &part, &part);
    SDL_Rect clip = view;
    SDL_IntersectRect(&clip, &part, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    for (std::size_t i = layered_; i < frame.size(); ++i) {
        const SDL_Rect b = boundsOf(frame[i]);
        if (SDL_HasIntersection(&b, &clip)) run(renderer_, frame[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return keepsPixels ? damage : whole;
}

}  // namespace sip
