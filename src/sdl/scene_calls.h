#pragma once

// Writes the world down as one frame's draw calls, as the player sees it: the camera's
// background over the whole output, then every drawable object
// back to front (sprites, raw images, text labels, particle effects), buttons dimmed when
// not interactable and a little smaller while pressed. It calls no SDL, but for SDL_ttf
// when a label is not in the cache folder (see TextTextures::beforeSdl): the textures
// are made when first drawn.

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"
#include "sdl/draw_list.h"
#include "sdl/sprite_textures.h"
#include "sdl/text_textures.h"
#include "view/view_rect.h"
#include "view/raster_sizes.h"
#include "view/scene_look.h"

namespace sip {

class SceneCalls {
public:
    // `rasters` keeps sprite and text rasters between runs (the window's); by default
    // nothing is kept.
    SceneCalls(std::filesystem::path spriteDir, std::ostream& errors, RasterFiles rasters = RasterFiles());
    SceneCalls(const SceneCalls&) = delete;
    SceneCalls& operator=(const SceneCalls&) = delete;

    struct Frame {
        FrameBase base;
        std::vector<DrawCall> calls;  // back to front
    };
    // The frame seen through `view` in an output of `outputWidth` x `outputHeight`
    // pixels. The camera's screen size should already be the view's size.
    Frame& record(World& world, const ViewRect& view, int outputWidth, int outputHeight);
    // The frame last recorded, until it is drawn.
    const Frame& lastFrame() const { return frame_; }
    // Once the frame is drawn: frees textures not drawn for a while.
    void endFrame();

    SpriteTextures& sprites() { return sprites_; }
    TextTextures& texts() { return texts_; }

private:
    void drawSprite(World& world, const GameObject& object, const Look& look);
    void drawRawImage(World& world, const GameObject& object, const Look& look);
    // `sprite` over the rectangle `r` of an object's space, its raster chosen by the size
    // it is drawn at (a checker when it cannot be drawn). `sizeId` names its raster sizes.
    void drawPicture(World& world, const Sprite& sprite, std::uint64_t sizeId, const Affine2& toWindow, Rect r,
                     Color color);
    void drawText(const GameObject& object, const Look& look);
    void drawParticles(World& world, const GameObject& object, const Affine2& worldToWindow);
    // `core`: a part of the texture fully covered, copied without blending when it can be.
    void drawQuad(Texture* texture, const Affine2& toWindow, Rect local, Color color, bool opaque, SDL_Rect core = {});
    Texture* dot();

    Frame frame_;
    SpriteTextures sprites_;
    TextTextures texts_;
    RasterSizes spriteSizes_;
    RasterSizes textSizes_;
    std::unique_ptr<Texture> dot_;
};

// Where a text label's texture lands in its object's space.
Rect textRect(const TextLabel& label, const TextTexture& texture);

}  // namespace sip
