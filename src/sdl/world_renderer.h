#pragma once

// Draws the world as the player sees it: the camera's background in the letterboxed
// view, black bars around it, then every drawable object back to front (sprites,
// raw images, text labels, particle effects), buttons dimmed when not interactable
// and a little smaller while pressed.

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"
#include "sdl/draw_list.h"
#include "sdl/layer_cache.h"
#include "sdl/sprite_textures.h"
#include "sdl/text_textures.h"
#include "view/letterbox.h"
#include "view/raster_sizes.h"
#include "view/scene_look.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sip {

class WorldRenderer {
public:
    static constexpr float kPressedScale = sip::kPressedScale;
    static constexpr float kDimmed = sip::kDimmed;

    // `rasters` keeps sprite and text rasters between runs (the window's); by default
    // nothing is kept.
    WorldRenderer(SDL_Renderer* renderer, std::filesystem::path spriteDir, std::ostream& errors,
                  RasterFiles rasters = RasterFiles());
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws one frame into the renderer's output, `view` being the game's rectangle in
    // it, and answers the part of the output that changed: empty when the picture is the
    // last frame's, and then nothing was drawn. The camera's screen size should already
    // be the view's size.
    SDL_Rect draw(World& world, const ViewRect& view);
    // The next frame is drawn whole (the window was uncovered or its pixels lost).
    void redrawAll() { layers_.forget(); }

    SpriteTextures& sprites() { return sprites_; }
    TextTextures& texts() { return texts_; }
    const LayerCache& layers() const { return layers_; }

private:
    void drawSprite(World& world, const GameObject& object, const Look& look);
    void drawRawImage(World& world, const GameObject& object, const Look& look);
    void drawText(const GameObject& object, const Look& look);
    void drawParticles(World& world, const GameObject& object, const Affine2& worldToWindow);
    // `core`: a part of the texture fully covered, copied without blending when it can be.
    void drawQuad(SDL_Texture* texture, const Affine2& toWindow, Rect local, Color color, bool opaque,
                  SDL_Rect core = {});
    SDL_Texture* dot();

    SDL_Renderer* renderer_;
    LayerCache layers_;
    std::vector<DrawCall> calls_;  // this frame's, back to front
    SpriteTextures sprites_;
    TextTextures texts_;
    RasterSizes spriteSizes_;
    RasterSizes textSizes_;
    SDL_Texture* dot_ = nullptr;
    bool keepsPixels_ = false;  // SDL's software renderer: the output keeps the last frame
};

// Where a text label's texture lands in its object's space.
Rect textRect(const TextLabel& label, const TextTexture& texture);

}  // namespace sip
