/*
 * Flattens one frame of the world into a list of fixed-size commands. draw writes the Frame
 * command, then works out each object's Look and hands it to the part drawers, which append to
 * commands_. Strings travel as numbers from idOf; new ones wait in newStrings_ until
 * takeNewStrings is called, which must happen before a command using them can be resolved. Two
 * RasterSizes choose pixel sizes for pictures and for text, and both are told when the frame ends.
 */
#include "web/canvas_renderer.h"

#include <cmath>

namespace sip {

namespace {
float length(float x, float y) { return std::sqrt(x * x + y * y); }

void setMatrix(CanvasCommand& c, const Affine2& m) {
    // The same order as the six arguments of the 2D canvas's setTransform.
    c.m[0] = m.a, c.m[1] = m.b, c.m[2] = m.c, c.m[3] = m.d, c.m[4] = m.tx, c.m[5] = m.ty;
}

void setColor(CanvasCommand& c, Color color) { c.r = color.r, c.g = color.g, c.b = color.b, c.a = color.a; }

// The map from a w x h picture (top-left origin, y down) onto the rectangle `r` of an
// object's space drawn by `m`. Upright at its own size it lands on whole pixels, so it
// stays as sharp as it was rasterised.
Affine2 pictureMatrix(const Affine2& m, Rect r, float w, float h) {
    // The picture starts at its top left, which is min x and max y in the object's y-up space.
    const Vec2 origin = m.apply({r.min.x, r.max.y});
    const float sx = (r.max.x - r.min.x) / w, sy = (r.max.y - r.min.y) / h;
    // The y column is negated because picture rows run down while the object's y runs up. With m.d
    // = -50 and a rectangle 2 units tall drawn from 100 rows, sy is 0.02 and p.d comes to 1.
    Affine2 p{m.a * sx, m.b * sx, -m.c * sy, -m.d * sy, origin.x, origin.y};
    const bool upright = std::fabs(p.b) < 1e-4f && std::fabs(p.c) < 1e-4f && p.a > 0 && p.d > 0;
    // Raster sizes are rounded up, so a side of 99.4 pixels has a raster of 100; a difference of
    // up to one pixel still counts as its own size.
    if (upright && std::fabs(p.a * w - w) <= 1 && std::fabs(p.d * h - h) <= 1) {
        const Vec2 centre = m.apply({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
        // Snaps from the centre, so the rounding is shared by both sides: a centre at 50.3 with w
        // = 21 puts the left edge at 40.
        p = {1, 0, 0, 1, std::round(centre.x - w / 2), std::round(centre.y - h / 2)};
    }
    return p;
}
}  // namespace

int CanvasRenderer::idOf(const std::string& text) {
    // The size is taken before the insertion, so ids run 0, 1, 2 and so on. Nothing is erased from
    // ids_, so a string keeps its id as long as the renderer lives.
    auto [it, added] = ids_.try_emplace(text, static_cast<int>(ids_.size()));
    // Points at the key inside the map. An unordered_map doesn't move its elements when it
    // rehashes, so the pointer outlasts later insertions.
    if (added) newStrings_.push_back({it->second, &it->first});
    return it->second;
}

std::vector<CanvasRenderer::NewString> CanvasRenderer::takeNewStrings() {
    std::vector<NewString> out;
    out.swap(newStrings_);
    return out;
}

const std::vector<CanvasCommand>& CanvasRenderer::draw(World& world, const ViewRect& view, int canvasWidth,
                                                       int canvasHeight) {
    // The caller gets a reference to this same list, so a frame's commands last only until the
    // next draw.
    commands_.clear();
    CanvasCommand frame;
    frame.op = CanvasCommand::Frame;
    frame.w = static_cast<float>(canvasWidth);
    frame.h = static_cast<float>(canvasHeight);
    setColor(frame, world.camera().background);
    // In a Frame command the matrix slots hold the view's rectangle, not a transform.
    frame.m[0] = static_cast<float>(view.x), frame.m[1] = static_cast<float>(view.y);
    frame.m[2] = static_cast<float>(view.w), frame.m[3] = static_cast<float>(view.h);
    commands_.push_back(frame);

    const Affine2 toWindow = worldToWindow(world.camera(), view);
    for (GameObject* o : world.drawOrder()) {
        const Look look = lookOf(*o, toWindow);
        if (o->hasSprite()) drawSprite(world, *o, look);
        if (o->hasRawImage()) drawRawImage(world, *o, look);
        if (o->hasText()) drawText(*o, look);
        // Particles take the plain world map instead of the look, so a button's dimming and
        // shrinking don't reach them.
        if (o->hasParticles()) drawParticles(world, *o, toWindow);
    }
    // Must follow the whole loop: sizes not asked for during this frame are forgotten here.
    spriteSizes_.endFrame();
    textSizes_.endFrame();
    return commands_;
}

void CanvasRenderer::picture(const std::string& spritePath, PixelSize raster, const Affine2& toWindow, Rect r,
                             Color color) {
    if (raster.w <= 0 || raster.h <= 0) return;
    CanvasCommand c;
    c.op = CanvasCommand::Picture;
    c.id = static_cast<float>(idOf(spritePath));
    c.w = static_cast<float>(raster.w);
    c.h = static_cast<float>(raster.h);
    setColor(c, color);
    setMatrix(c, pictureMatrix(toWindow, r, c.w, c.h));
    commands_.push_back(c);
}

void CanvasRenderer::drawSprite(World& world, const GameObject& object, const Look& look) {
    const SpriteRenderer& s = object.sprite();
    const Color color = times(s.color, look.tint);
    if (s.sprite.empty() || color.a <= 0) return;
    const Rect r = world.drawnRect(s);
    // Fractions are kept, because choose compares them with the last frame's to tell a moving size
    // from a resting one.
    const Vec2 exact = pixelsOf(look.toWindow, r);
    picture(s.sprite.path, spriteSizes_.choose(rasterKey(object, DrawnPart::Sprite), exact.x, exact.y),
            look.toWindow, r, color);
}

void CanvasRenderer::drawRawImage(World& world, const GameObject& object, const Look& look) {
    const RawImage& image = object.rawImage();
    const Color color = times(image.color, look.tint);
    if (color.a <= 0) return;
    const Rect r = pivoted(image.size, {0.5f, 0.5f});
    if (image.texture.empty()) {
        // A plain panel of colour.
        CanvasCommand c;
        c.op = CanvasCommand::Panel;
        setColor(c, color);
        // A picture of 1 x 1 makes this the map from the unit square onto the panel.
        setMatrix(c, pictureMatrix(look.toWindow, r, 1, 1));
        commands_.push_back(c);
        return;
    }
    world.naturalSize(image.texture);  // names a missing file, once
    const Vec2 exact = pixelsOf(look.toWindow, r);
    picture(image.texture.path, spriteSizes_.choose(rasterKey(object, DrawnPart::RawImage), exact.x, exact.y),
            look.toWindow, r, color);
}

void CanvasRenderer::drawText(const GameObject& object, const Look& look) {
    const TextLabel& label = object.text();
    const Color color = times(label.color, look.tint);
    if (label.text.empty() || color.a <= 0 || label.size <= 0) return;
    // The length of the y column, so the font follows the label's vertical scale whatever its
    // rotation.
    const float pixelsPerUnit = length(look.toWindow.c, look.toWindow.d);
    // The constant height of 1 leaves the font size alone to decide whether the label holds still.
    // Text has its own table, so the bare object id can't clash with a rasterKey.
    const int pixels = textSizes_.choose(object.id(), label.size * pixelsPerUnit, 1).w;
    if (pixels <= 0) return;
    // Makes up for the whole-pixel font: a size of 0.47 at 50 pixels per unit is 23.5, drawn at
    // rest with a 24 pixel font scaled by 23.5 / 24.
    const float unitsPerPixel = label.size / pixels;
    const Affine2& m = look.toWindow;
    CanvasCommand c;
    c.op = CanvasCommand::Text;
    c.id = static_cast<float>(idOf(label.text));
    c.w = static_cast<float>(pixels);
    c.h = label.bold ? 1 : 0;
    setColor(c, color);
    // Font pixels, y down, about the label's anchor.
    const Vec2 origin = m.apply({0, 0});
    setMatrix(c, {m.a * unitsPerPixel, m.b * unitsPerPixel, -m.c * unitsPerPixel, -m.d * unitsPerPixel, origin.x,
                  origin.y});
    c.align = label.align == TextAlign::Left ? 0 : label.align == TextAlign::Right ? 2 : 1;
    commands_.push_back(c);
}

void CanvasRenderer::drawParticles(World& world, const GameObject& object, const Affine2& toWindow) {
    const ParticleEffect& effect = object.particles();
    const auto& particles = effect.particles();
    if (particles.empty()) return;
    const ParticleSettings& s = effect.settings;
    const float ppu = length(toWindow.a, toWindow.b);
    // Dots keep this nominal size; `k` below scales it to each particle's side.
    PixelSize raster{64, 64};
    if (!s.sprite.empty()) {
        world.naturalSize(s.sprite);
        // One raster, sized for the largest particle, serves the whole effect. If that is 40
        // pixels, a particle of 20 is drawn with k = 0.5.
        const float side = largestParticle(effect) * ppu;
        raster = spriteSizes_.choose(rasterKey(object, DrawnPart::Particles), side, side);
        if (raster.w <= 0 || raster.h <= 0) return;
    }
    const int sprite = s.sprite.empty() ? -1 : idOf(s.sprite.path);
    for (const auto& p : particles) {
        const Vec2 centre = toWindow.apply(p.position);
        const float side = p.size * ppu;
        const float turn = particleTurn(s, p);
        const float cs = std::cos(turn), sn = std::sin(turn);
        const float k = side / raster.w;
        CanvasCommand c;
        c.op = sprite < 0 ? CanvasCommand::Dot : CanvasCommand::Picture;
        c.id = static_cast<float>(sprite);
        c.w = static_cast<float>(raster.w);
        c.h = static_cast<float>(raster.h);
        setColor(c, particleColor(p));
        // Turned about its centre, on screen (y down).
        const float half = side / 2;
        // The translation is the centre minus the turned half-diagonal. With no turn it is simply
        // centre - half on both axes, the top left corner.
        setMatrix(c, {cs * k, sn * k, -sn * k, cs * k, centre.x - cs * half + sn * half, centre.y - sn * half - cs * half});
        commands_.push_back(c);
    }
}

}  // namespace sip
