#pragma once

// Keeps the bottom of the picture that did not change since the last frame as one
// texture, so a frame draws only what changed above it: during play the backgrounds,
// shelves and counter are copied in one go, and behind a popup nothing is redrawn but
// the popup itself.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "sdl/draw_list.h"
#include "view/letterbox.h"

namespace sip {

// What lies under every call: the output's size, black bars, the view's background.
struct FrameBase {
    int outputWidth = 0, outputHeight = 0;
    ViewRect view;
    SDL_Color background{0, 0, 0, 255};
    // Changes whenever a texture may have been freed, since a freed texture's address
    // may come back for another picture.
    std::uint64_t textureVersion = 0;
};

class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws the frame into the renderer's output and answers the part of it that changed
    // (empty: nothing did, and nothing was drawn). The calls are kept to be compared with
    // the next frame's; `calls` is left holding the frame before (clear it and reuse it).
    // When the output `keepsPixels` from one frame to the next (SDL's software renderer),
    // only the changed part is drawn again; otherwise every changed frame is drawn whole.
    SDL_Rect present(const FrameBase& base, std::vector<DrawCall>& calls, bool keepsPixels);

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

    SDL_Renderer* renderer_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool layerValid_ = false;
    std::size_t layered_ = 0;  // calls of `previous_` already in the layer
    FrameBase base_;
    std::vector<DrawCall> previous_;
};

}  // namespace sip
