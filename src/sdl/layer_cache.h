#pragma once

// Keeps the bottom of the picture that did not change since the last frame as one
// picture (the layer), so a frame draws only what changed above it: during play the
// backgrounds, shelves and counter are copied in one go, and behind a popup nothing is
// redrawn but the popup itself.

#include <SDL.h>

#include <vector>

#include "sdl/blend.h"
#include "sdl/draw_list.h"
#include "sdl/pixels.h"

namespace sip {

// Where frames are drawn: SDL's renderer and, when that is SDL's software renderer
// drawing into a picture in memory, the picture. Then the copies and blends our own code
// paints (frame_painter.h) are painted on its pixels, several times faster than SDL and
// to the same pixels; SDL draws the rest, and everything kept in the layer.
struct DrawTarget {
    DrawTarget(SDL_Renderer* r, SDL_Surface* p = nullptr) : renderer(r), picture(p) {}
    SDL_Renderer* renderer;
    SDL_Surface* picture;
};

class LayerCache {
public:
    explicit LayerCache(DrawTarget target);
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws the frame into the renderer's output and answers the part of it that changed
    // (empty: nothing did, and nothing was drawn). The calls are kept to be compared with
    // the next frame's; `calls` is left holding the frame before (clear it and reuse it).
    // When the output keeps its pixels from one frame to the next (SDL's software
    // renderer), only the changed part is drawn again; otherwise every changed frame is
    // drawn whole.
    SDL_Rect present(const FrameBase& base, std::vector<DrawCall>& calls);

    // The output shows this frame already (painted before there was a renderer).
    void shows(const FrameBase& base, const std::vector<DrawCall>& calls) {
        base_ = base;
        previous_ = calls;
        layerValid_ = false;
    }

    // The next frame is drawn whole, as after the window was uncovered.
    void forget() {
        previous_.clear();
        layerValid_ = false;
    }

    // How many calls of the last frame came from the cached layer.
    std::size_t cachedCalls() const { return layered_; }

private:
    bool sameBase(const FrameBase& base) const;
    bool makeLayer(const FrameBase& base, bool hidden);
    void drawBase(const FrameBase& base, bool hidden);
    // Draws calls on the output (not the layer), within `clip`, the renderer's clip.
    void drawOnOutput(const DrawCall* calls, std::size_t count, const SDL_Rect& clip);
    // Draws the frame whole, with no layer.
    SDL_Rect drawStraight(const FrameBase& base, std::vector<DrawCall>& calls, bool hidden);
    // Brings the layer of our own up to the `unchanged` calls: the calls joining it are
    // painted on it; when SDL must draw one of them, the output, when it shows this very
    // frame, is the layer, else the frame is drawn whole on it and its bottom kept on the
    // way. Answers whether the frame was so drawn.
    bool extendOwnLayer(const FrameBase& base, const std::vector<DrawCall>& calls, bool hidden, std::size_t unchanged);

    SDL_Renderer* renderer_;
    bool keepsPixels_ = false;  // SDL's software renderer: the output keeps the last frame
    PixelRows output_;  // the picture drawn into, when our own code can paint on it
    Pixels ownLayer_;   // the layer, then; else it is `layer_`
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool layerValid_ = false;
    std::size_t layered_ = 0;  // calls of `previous_` already in the layer
    FrameBase base_;
    std::vector<DrawCall> previous_;
};

}  // namespace sip
