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

    WorldRenderer(SDL_Renderer* renderer, std::filesystem::path spriteDir, std::ostream& errors);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws one frame into the renderer's output, `view` being the game's rectangle in
    // it. The camera's screen size should already be the view's size.
    void draw(World& world, const ViewRect& view);

    SpriteTextures& sprites() { return sprites_; }
    TextTextures& texts() { return texts_; }
    const LayerCache& layers() const { return layers_; }

private:
    void drawSprite(World& world, const GameObject& object, const Look& look);
    void drawRawImage(World& world, const GameObject& object, const Look& look);
    void drawText(const GameObject& object, const Look& look);
    void drawParticles(World& world, const GameObject& object, const Affine2& worldToWindow);
    void drawQuad(SDL_Texture* texture, const Affine2& toWindow, Rect local, Color color, bool opaque);
    SDL_Texture* dot();

    SDL_Renderer* renderer_;
    LayerCache layers_;
    std::vector<DrawCall> calls_;  // this frame's, back to front
    SpriteTextures sprites_;
    TextTextures texts_;
    RasterSizes spriteSizes_;
    RasterSizes textSizes_;
    SDL_Texture* dot_ = nullptr;
};

// Where a text label's texture, made at a font size of `pixels`, lands in its object's space.
Rect textRect(const TextLabel& label, int pixels, const TextTexture& texture);

}  // namespace sip
