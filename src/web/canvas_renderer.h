#pragma once

// Writes the world as the player sees it into a list of canvas commands that the page
// (page/canvas.js) runs on its 2D canvas: the background and bars, then every drawable
// object back to front, each a picture, a panel, a text or a particle, with the window
// transform, tint and alpha it is drawn with.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/world.h"
#include "view/view_rect.h"
#include "view/raster_sizes.h"
#include "view/scene_look.h"

namespace sip {

// One command: what and how, then the map from the unit square (picture pixels for a
// picture or text) to canvas pixels.
struct CanvasCommand {
    enum Op : int { Frame = 0, Picture = 1, Panel = 2, Text = 3, Dot = 4 };
    float op = 0;
    float id = 0;           // picture: its resource; text: its string
    float w = 0, h = 0;     // picture: raster size; text: font pixels and bold
    float r = 1, g = 1, b = 1, a = 1;
    float m[6] = {1, 0, 0, 1, 0, 0};
    float align = 0;        // text: 0 left, 1 centre, 2 right
    float spare = 0;
};
static_assert(sizeof(CanvasCommand) == 16 * sizeof(float));

class CanvasRenderer {
public:
    // Fills the commands for one frame of `world` in a canvas of the given pixels;
    // `view` is where the game sits in it.
    const std::vector<CanvasCommand>& draw(World& world, const ViewRect& view, int canvasWidth, int canvasHeight);

    // Strings (sprite paths and texts) by their command ids, for the page to look up;
    // the ones met for the first time since the last call.
    struct NewString {
        int id;
        const std::string* text;
    };
    std::vector<NewString> takeNewStrings();

private:
    int idOf(const std::string& text);
    void picture(const std::string& spritePath, PixelSize raster, const Affine2& toWindow, Rect r, Color color);
    void drawSprite(World& world, const GameObject& object, const Look& look);
    void drawRawImage(World& world, const GameObject& object, const Look& look);
    void drawText(const GameObject& object, const Look& look);
    void drawParticles(World& world, const GameObject& object, const Affine2& toWindow);

    std::vector<CanvasCommand> commands_;
    std::unordered_map<std::string, int> ids_;
    std::vector<NewString> newStrings_;
    RasterSizes spriteSizes_;
    RasterSizes textSizes_;
};

}  // namespace sip
