#pragma once

// Draws the world as the player sees it (see SceneCalls), keeping the unchanged bottom
// of the picture from frame to frame (see LayerCache).

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/world.h"
#include "sdl/layer_cache.h"
#include "sdl/scene_calls.h"
#include "view/view_rect.h"

namespace sip {

class WorldRenderer {
public:
    // `rasters` keeps sprite and text rasters between runs (the window's); by default
    // nothing is kept.
    WorldRenderer(DrawTarget target, std::filesystem::path spriteDir, std::ostream& errors,
                  RasterFiles rasters = RasterFiles());
    // Goes on with the textures of `calls`, which may have written down frames (and
    // drawn none) before there was a renderer. The first frame is drawn whole.
    WorldRenderer(DrawTarget target, std::unique_ptr<SceneCalls> calls);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws one frame into the renderer's output, `view` being the game's rectangle in
    // it, and answers the part of the output that changed: empty when the picture is the
    // last frame's, and then nothing was drawn. The camera's screen size should already
    // be the view's size.
    SDL_Rect draw(World& world, const ViewRect& view);
    // The next frame is drawn whole (the window was uncovered or its pixels lost).
    void redrawAll() { layers_.forget(); }
    // The output shows the last frame the calls wrote down (painted before there was a
    // renderer): the next frame draws only what changed since.
    void showsLastFrame();

    SpriteTextures& sprites() { return calls_->sprites(); }
    TextTextures& texts() { return calls_->texts(); }
    const LayerCache& layers() const { return layers_; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SceneCalls> calls_;
    LayerCache layers_;
};

}  // namespace sip
