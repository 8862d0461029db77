/*
 * Turns a world into a flat list of draw calls for one frame. record walks the objects in draw
 * order and adds the calls for each one's sprite, raw image, text and particles. Pictures and text
 * end in drawQuad, which picks a cheap kind of call where the transform allows it, while an
 * effect's particles go together into one geometry call. Textures come from sprites_ and texts_,
 * at pixel sizes settled by spriteSizes_ and textSizes_, and endFrame tells all four that the
 * frame is over. The frame is reused, so what record returns holds only until the next record.
 */
#include "sdl/scene_calls.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "sdl/pixels.h"

namespace sip {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr int kMinCore = 16;  // pixels: a thinner covered core is not worth four more calls

// Clamped first, since a value outside 0 to 255 would not fit the byte; 0.5 becomes 128.
Uint8 channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

float length(float x, float y) { return std::sqrt(x * x + y * y); }

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
}
}  // namespace

SceneCalls::SceneCalls(std::filesystem::path spriteDir, std::ostream& errors, RasterFiles rasters)
    : sprites_(std::move(spriteDir), errors, rasters), texts_(errors, rasters) {}

// Made on first use and then kept. It is white with its shape in the alpha, so the vertex colours
// alone give particles their colour.
Texture* SceneCalls::dot() {
    if (dot_) return dot_.get();
    constexpr int n = 64;
    Pixels p(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures from pixel centres; d is 0 in the middle and 1 at the rim.
            const float d = length(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            // Solid up to d = 0.6, half covered at 0.8 and gone at 1.
            const float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);  // solid middle, soft rim
            p.argb[static_cast<std::size_t>(y) * n + x] = (static_cast<std::uint32_t>(channel(a)) << 24) | 0xffffffu;
        }
    dot_ = std::make_unique<Texture>(n, n, std::move(p.argb), SDL_ScaleModeLinear);
    return dot_.get();
}

SceneCalls::Frame& SceneCalls::record(World& world, const ViewRect& view, int outputWidth, int outputHeight) {
    frame_.calls.clear();
    const Affine2 toWindow = worldToWindow(world.camera(), view);
    for (GameObject* o : world.drawOrder()) {
        const Look look = sip::lookOf(*o, toWindow);
        // Later calls draw over earlier ones, so within one object the text lies over its images
        // and the particles over everything. Particles get the view's transform and not the
        // object's look, as their positions are mapped straight to the window.
        if (o->hasSprite()) drawSprite(world, *o, look);
        if (o->hasRawImage()) drawRawImage(world, *o, look);
        if (o->hasText()) drawText(*o, look);
        if (o->hasParticles()) drawParticles(world, *o, toWindow);
    }
    FrameBase& base = frame_.base;
    base.outputWidth = outputWidth;
    base.outputHeight = outputHeight;
    base.view = view;
    const Color bg = world.camera().background;
    base.background = {channel(bg.r), channel(bg.g), channel(bg.b), 255};
    // Read after the loop, so it includes whatever this frame's own texture requests did to the
    // two counts.
    base.textureVersion = sprites_.evictions() + texts_.evictions();
    return frame_;
}

void SceneCalls::endFrame() {
    sprites_.endFrame();
    texts_.endFrame();
    spriteSizes_.endFrame();
    textSizes_.endFrame();
}

// Here m takes the object's units to window pixels, and r is in the object's units. A null texture
// means a plain colour, which is always drawn as geometry.
void SceneCalls::drawQuad(Texture* texture, const Affine2& m, Rect r, Color color, bool opaque,
                             SDL_Rect core) {
    DrawCall call;
    call.texture = texture;
    call.mod = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // Blending can be left out only when neither the texture nor the tint lets anything through.
    call.blend = texture && opaque && call.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // The columns (a, b) and (c, d) are the object's axes in the window, so their lengths are its
    // scales.
    const float w = length(m.a, m.b) * (r.max.x - r.min.x);
    const float h = length(m.c, m.d) * (r.max.y - r.min.y);
    // Axes at right angles have a dot product of zero. The tolerance grows with the scale, so
    // large and small objects are judged alike.
    const bool square = std::fabs(m.a * m.c + m.b * m.d) <= 1e-3f * (std::fabs(m.a * m.d) + std::fabs(m.b * m.c) + 1e-6f);
    if (texture && square && w > 0 && h > 0) {
        // No skew: a plain copy, rotated and mirrored as needed (the fast path).
        const Vec2 centre = m.apply({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
        // The box before any turn; a rotation about its middle leaves this centre in place.
        call.frect = {centre.x - w / 2, centre.y - h / 2, w, h};
        const double angle = std::atan2(m.b, m.a) * kRadToDeg;
        // Window y points down, so an unmirrored object has a negative determinant.
        const bool mirrored = m.a * m.d - m.b * m.c > 0;
        if (std::fabs(angle) < 1e-3 && !mirrored) {
            const int tw = texture->width(), th = texture->height();
            if (std::fabs(w - tw) <= 1 && std::fabs(h - th) <= 1) {
                // Drawn at its own size: a one-to-one copy on whole pixels, sharp and far
                // cheaper than a scaled one.
                call.kind = DrawCall::Kind::Copy;
                call.rect = {static_cast<int>(std::lround(centre.x - tw / 2.0f)),
                             static_cast<int>(std::lround(centre.y - th / 2.0f)), tw, th};
                // The tint must be solid because a copied core ignores alpha. The core must also
                // fill a quarter of the texture: at 100 x 80 that is 2000 pixels, so 60 x 40 is
                // enough. An empty core fails the minimum sides.
                if (call.blend == SDL_BLENDMODE_BLEND && call.mod.a == 255 &&
                    core.w * core.h * 4 >= tw * th && core.h >= kMinCore && core.w >= kMinCore) {
                    // The covered core is copied and only the frame around it blended: SDL
                    // copies many times faster than it blends.
                    const int cx1 = core.x + core.w, cy1 = core.y + core.h;
                    // Top, left, core, right and bottom cover the texture without overlap, so no
                    // pixel is blended twice. For a 60 x 40 core at (20, 20) in 100 x 80 they are
                    // 100 x 20, 20 x 40, 60 x 40, 20 x 40 and 100 x 20.
                    const SDL_Rect parts[] = {{0, 0, tw, core.y},
                                              {0, core.y, core.x, core.h},
                                              core,
                                              {cx1, core.y, tw - cx1, core.h},
                                              {0, cy1, tw, th - cy1}};
                    const SDL_Point at{call.rect.x, call.rect.y};
                    for (const SDL_Rect& part : parts) {
                        // A core touching an edge leaves no strip on that side.
                        if (part.w <= 0 || part.h <= 0) continue;
                        DrawCall piece = call;
                        piece.src = part;
                        piece.rect = {at.x + part.x, at.y + part.y, part.w, part.h};
                        // The core is known by its place in the list, so the loop must go by
                        // reference and the order above must stay.
                        if (&part == &parts[2]) piece.blend = SDL_BLENDMODE_NONE;
                        frame_.calls.push_back(std::move(piece));
                    }
                    return;
                }
            } else {
                call.kind = DrawCall::Kind::CopyF;
            }
        } else {
            call.kind = DrawCall::Kind::CopyEx;
            call.angle = angle;
            // The angle follows the x axis, so a mirrored object differs only in its y axis. One
            // mirrored left to right gets an angle of 180 and a vertical flip, which together make
            // a horizontal flip.
            call.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        }
        frame_.calls.push_back(std::move(call));
        return;
    }
    const SDL_Color& c = call.mod;
    // Skewed quads, those with no area and those without a texture end here.
    call.kind = DrawCall::Kind::Geometry;
    // Object y points up while texture rows run down, so max.y pairs with v = 0. The two triangles
    // share the diagonal from corner 0 to corner 2.
    call.vertices = {vertex(m.apply({r.min.x, r.max.y}), c, 0, 0), vertex(m.apply({r.max.x, r.max.y}), c, 1, 0),
                     vertex(m.apply({r.max.x, r.min.y}), c, 1, 1), vertex(m.apply({r.min.x, r.min.y}), c, 0, 1)};
    call.indices = {0, 1, 2, 0, 2, 3};
    // A texture's colour travels in the vertices; its modulation stays plain.
    if (texture) call.mod = {255, 255, 255, 255};
    frame_.calls.push_back(std::move(call));
}

void SceneCalls::drawSprite(World& world, const GameObject& object, const Look& look) {
    const SpriteRenderer& s = object.sprite();
    const Color color = times(s.color, look.tint);
    if (s.sprite.empty() || color.a <= 0) return;
    // An object can have both a sprite and a raw image, so the size key is made from the part as
    // well as the object.
    drawPicture(world, s.sprite, rasterKey(object, DrawnPart::Sprite), look.toWindow, world.drawnRect(s), color);
}

void SceneCalls::drawRawImage(World& world, const GameObject& object, const Look& look) {
    const RawImage& image = object.rawImage();
    const Color color = times(image.color, look.tint);
    if (color.a <= 0) return;
    const Rect r = pivoted(image.size, {0.5f, 0.5f});
    if (image.texture.empty()) {
        drawQuad(nullptr, look.toWindow, r, color, false);  // a plain panel of colour
        return;
    }
    drawPicture(world, image.texture, rasterKey(object, DrawnPart::RawImage), look.toWindow, r, color);
}

void SceneCalls::drawPicture(World& world, const Sprite& sprite, std::uint64_t sizeId, const Affine2& toWindow,
                             Rect r, Color color) {
    // The sprite sizes service names a missing file, once.
    if (sprites_.fileMissing(sprite)) world.naturalSize(sprite);
    const Vec2 exact = pixelsOf(toWindow, r);
    const SpriteTexture t = sprites_.get(sprite, spriteSizes_.choose(sizeId, exact.x, exact.y));
    // A placeholder takes only the tint's alpha, so its checker keeps its own colours.
    const Color drawn = t.placeholder ? Color{1, 1, 1, color.a} : withAlpha(color, t.texture->alpha());
    drawQuad(t.texture, toWindow, r, drawn, t.opaque, t.core);
}

void SceneCalls::drawText(const GameObject& object, const Look& look) {
    const TextLabel& label = object.text();
    const Color color = times(label.color, look.tint);
    if (label.text.empty() || color.a <= 0 || label.size <= 0) return;
    // Text is sized by its height, so the y axis gives the scale.
    const float pixelsPerUnit = length(look.toWindow.c, look.toWindow.d);
    const float exact = label.size * pixelsPerUnit;
    // At rest, its very size; while its size animates, the nearest of a few steps, scaled.
    const int chosen = textSizes_.choose(object.id(), exact, 1).w;
    // A choice equal to exact rounded up means the size itself: 20.4 with a choice of 21 is drawn
    // at 20.4, but with 22 at 22. The 0.01 absorbs rounding errors just above a whole number.
    const bool atRest = chosen == static_cast<int>(std::ceil(exact - 0.01f));
    // The colour is requested solid and the alpha left to the quad, so a fade does not change what
    // is asked of the cache.
    const TextTexture t = texts_.get(label.text, atRest ? exact : static_cast<float>(chosen), label.bold, label.align,
                                     {channel(color.r), channel(color.g), channel(color.b), 255});
    if (!t.texture) return;
    drawQuad(t.texture, look.toWindow, textRect(label, t), {1, 1, 1, color.a}, false);  // drawn in its colour
}

Rect textRect(const TextLabel& label, const TextTexture& t) {
    const float unitsPerPixel = label.size / t.pixels;
    const float w = t.w * unitsPerPixel, h = t.h * unitsPerPixel;
    const float x0 = label.align == TextAlign::Left ? 0 : label.align == TextAlign::Right ? -w : -w / 2;
    return {{x0, -h / 2}, {x0 + w, h / 2}};
}

void SceneCalls::drawParticles(World& world, const GameObject& object, const Affine2& toWindow) {
    const ParticleEffect& effect = object.particles();
    const auto& particles = effect.particles();
    if (particles.empty()) return;
    const ParticleSettings& s = effect.settings;
    const float ppu = length(toWindow.a, toWindow.b);
    Texture* texture = nullptr;
    if (!s.sprite.empty()) {
        if (sprites_.fileMissing(s.sprite)) world.naturalSize(s.sprite);
        // All the particles share one texture, sized for the largest of them; the others scale it
        // down.
        const float side = largestParticle(effect) * ppu;
        texture = sprites_.get(s.sprite, spriteSizes_.choose(rasterKey(object, DrawnPart::Particles), side, side)).texture;
    } else {
        texture = dot();
    }
    if (!texture) return;
    DrawCall call;
    call.kind = DrawCall::Kind::Geometry;
    call.texture = texture;
    call.vertices.reserve(particles.size() * 4);
    call.indices.reserve(particles.size() * 6);
    for (const auto& p : particles) {
        const Color drawn = particleColor(p);
        const SDL_Color c{channel(drawn.r), channel(drawn.g), channel(drawn.b), channel(drawn.a)};
        const Vec2 centre = toWindow.apply(p.position);
        const float half = p.size * ppu / 2;
        const float turn = particleTurn(s, p);
        // The half side, already turned: each corner is the centre plus or minus these two. With
        // no turn, the first corner lies half a side left of and above the centre.
        const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        const int base = static_cast<int>(call.vertices.size());
        call.vertices.push_back(vertex({centre.x - cs + sn, centre.y - sn - cs}, c, 0, 0));
        call.vertices.push_back(vertex({centre.x + cs + sn, centre.y + sn - cs}, c, 1, 0));
        call.vertices.push_back(vertex({centre.x + cs - sn, centre.y + sn + cs}, c, 1, 1));
        call.vertices.push_back(vertex({centre.x - cs - sn, centre.y - sn + cs}, c, 0, 1));
        // Indices count from this particle's first vertex: the second particle uses 4, 5, 6 and 4,
        // 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) call.indices.push_back(base + i);
    }
    frame_.calls.push_back(std::move(call));
}

}  // namespace sip
