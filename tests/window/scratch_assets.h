#pragma once

// A scratch assets folder for one test: scene files and sprites written by the test,
// a session on it that keeps nothing on disk, and its error lines. And canvases in
// memory to draw on: a scratch scene, or the game itself.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "../scene_boxes.h"
#include "app/session.h"
#include "sdl/blend.h"
#include "sdl/pixels.h"
#include "sdl/world_renderer.h"
#include "view/view_rect.h"

namespace sip::test {

class ScratchAssets {
public:
    ScratchAssets() {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("sipshop-window-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "sprites");
    }
    ~ScratchAssets() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        const auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void scene(const std::string& name, const std::string& objectsJson) {
        write("scenes/" + name + ".json",
              R"({"camera": {"aspect": 1.7708334, "background": "#000080"}, "objects": [)" + objectsJson + "]}");
    }
    // A plain SVG of w x h pixels, filled with one colour; `extra` is drawn over it.
    void sprite(const std::string& path, int w, int h, const std::string& fill, const std::string& extra = "") {
        write("sprites/" + path + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                              "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
                                              std::to_string(w) + " " + std::to_string(h) + "\"><rect width=\"" +
                                              std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
                                              fill + "\"/>" + extra + "</svg>");
    }

    Session& session() {
        if (!session_) {
            SessionSettings s;
            s.assets = dir_;
            s.memoryStore = true;
            s.errors = &errors_;
            session_ = std::make_unique<Session>(s);
        }
        return *session_;
    }
    std::string errors() const { return errors_.str(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::ostringstream errors_;
    std::unique_ptr<Session> session_;
};

// SDL's software renderer drawing into a picture in memory: no display needed.
class Canvas {
public:
    Canvas(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The renderer and its picture, for a WorldRenderer.
    DrawTarget target() const { return {renderer_, surface_}; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // 0xRRGGBB at a window pixel.
    std::uint32_t at(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
    }
    // The picture as it stands, opaque (as renderWorld answers it).
    Pixels picture() const {
        Pixels out(width(), height());
        copy(rowsOf(out), {0, 0, out.width, out.height}, static_cast<const std::uint32_t*>(surface_->pixels),
             surface_->pitch / 4);
        for (auto& p : out.argb) p |= 0xff000000u;
        return out;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The scene "S" of `objects` open in `assets`, and a renderer drawing it whole on a
// 1275 x 720 canvas, where a world unit is 72 px.
class SceneOnCanvas {
public:
    SceneOnCanvas(ScratchAssets& assets, const std::string& objects)
        : world((assets.scene("S", objects), assets.session().world())),
          canvas(1275, 720),
          renderer(canvas.target(), assets.dir() / "sprites", errors) {
        world.openSceneNow("S");
        world.camera().setScreenSize({1275, 720});
    }
    SDL_Rect draw() { return renderer.draw(world, {0, 0, 1275, 720}); }

    World& world;
    Canvas canvas;
    std::ostringstream errors;
    WorldRenderer renderer;
};

// The game on the real assets, saved progress in memory, errors into `errors`.
inline SessionSettings realGameSettings(std::ostream& errors) {
    SessionSettings s;
    s.assets = SIPSHOP_SOURCE_ASSETS;
    s.memoryStore = true;
    s.errors = &errors;
    return s;
}

// The game itself, on the real assets with saved progress in memory: set the stored
// keys, open a scene and play it, then draw it whole on a 1275 x 720 canvas and read
// the colour at a world point.
class GameOnCanvas {
public:
    explicit GameOnCanvas(std::uint64_t seed = 1) : session_(settings(seed)), canvas_(1275, 720) {}

    World& world() { return session_.world(); }
    KeyValueStore& store() { return session_.store(); }
    void draw() {
        WorldRenderer renderer(canvas_.target(), std::filesystem::path(SIPSHOP_SOURCE_ASSETS) / "sprites", errors_);
        view_ = wholeOutput(canvas_.width(), canvas_.height());
        world().camera().setScreenSize({static_cast<float>(view_.w), static_cast<float>(view_.h)});
        renderer.draw(world(), view_);
        SDL_RenderPresent(canvas_.renderer());
    }
    // 0xRRGGBB where the world point was drawn.
    std::uint32_t at(Vec2 worldPoint) {
        const Vec3 screen = world().camera().worldToScreen({worldPoint.x, worldPoint.y, 0});
        const Vec2 px = viewToWindow(view_, {screen.x, screen.y});
        return canvas_.at(static_cast<int>(px.x), static_cast<int>(px.y));
    }

private:
    SessionSettings settings(std::uint64_t seed) {
        SessionSettings s = realGameSettings(errors_);
        s.seed = seed;
        s.log = &log_;
        return s;
    }

    QuietLog log_;
    std::ostringstream errors_;
    Session session_;
    Canvas canvas_;
    ViewRect view_{};
};

// How many pixels of two pictures of one size differ, and by how much at most in a channel.
struct Difference {
    int pixels = 0, most = 0;
};
inline Difference differenceOf(const Pixels& a, const Pixels& b) {
    Difference d;
    for (std::size_t i = 0; i < a.argb.size(); ++i) {
        if (a.argb[i] == b.argb[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 24; shift += 8)
            d.most = std::max(d.most, std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                                               static_cast<int>((b.argb[i] >> shift) & 0xff)));
    }
    return d;
}

inline int red(std::uint32_t c) { return (c >> 16) & 0xff; }
inline int green(std::uint32_t c) { return (c >> 8) & 0xff; }
inline int blue(std::uint32_t c) { return c & 0xff; }
// How light a colour reads to the eye, 0 to 255 (its luminance).
inline float grey(std::uint32_t c) {
    return static_cast<float>(0.2126 * red(c) + 0.7152 * green(c) + 0.0722 * blue(c));
}

}  // namespace sip::test
