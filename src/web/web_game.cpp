// The game on the page's canvas: the page calls sip_start, sip_read and sip_open once, then
// sip_frame on every animation frame (and, on a still screen, when sip_next_change says
// the next change is due), and passes on pointer events, the back key and the tab's
// visibility.

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_failures.h"
#include "app/session.h"
#include "headless/tap_point.h"
#include "view/store_links.h"
#include "web/canvas_renderer.h"
#include "web/page_arguments.h"
#include "web/web_audio.h"

namespace sip {
namespace {

EM_JS(void, pageDefineString, (int id, const char* text), { Module.page.defineString(id, UTF8ToString(text)); });
EM_JS(void, pageOpenLink, (const char* url), { Module.page.openLink(UTF8ToString(url)); });

constexpr double kLongestFrame = 0.1;  // a stall (a hidden tab, a slow phone) is not game time
// A still screen's page sleeps until the next change is due, or this at most; the
// sleep it was told of is game time in full.
constexpr double kLongestSleep = 1.0;

enum class State { Idle, Running, Quit, Failed };

struct Game {
    WebAudio audio;
    std::unique_ptr<Session> session;
    CanvasRenderer renderer;
    ViewRect view;
    // The canvas's edges under a notch or a rounded corner, in canvas pixels: left,
    // top, right, bottom. Only scenery is drawn there.
    int insets[4] = {0, 0, 0, 0};
    bool backHeld = false, backReleased = false;
    State state = State::Idle;
    std::string firstScene;
    int commandCount = 0;
    double sleep = 0;  // what sip_next_change last answered, up to kLongestSleep
};

Game& game() {
    static Game g;
    return g;
}

// Runs `body` while the game runs; a scene it cannot run stops it with one line.
template <class Body>
void guarded(Body&& body) {
    Game& g = game();
    if (g.state != State::Running) return;
    if (exitOnSceneFailure([&] {
            body();
            return 0;
        }) != 0)
        g.state = State::Failed;
}

void measure(int width, int height) {
    Game& g = game();
    World& world = g.session->world();
    g.view = wholeOutput(width, height);
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int* in = g.insets;
    world.camera().setScreen({w, h}, {{static_cast<float>(in[0]), static_cast<float>(in[3])},
                                      {w - static_cast<float>(in[2]), h - static_cast<float>(in[1])}});
}

}  // namespace
}  // namespace sip

using namespace sip;

// `args` as on the desktop's command line, one a line: --scene, --seed, --offline.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_start(const char* args) {
    Game& g = game();
    std::string error;
    const auto options = optionsFromLines(args, error);
    if (!options) {
        std::cerr << "sipshop: " << error << std::endl;
        g.state = State::Failed;
        return 2;
    }
    SessionSettings settings;
    settings.assets = findAssets();
    settings.seed = options->seed ? *options->seed : freshSeed();
    settings.offline = options->offline;
    settings.audio = &g.audio;
    g.session = std::make_unique<Session>(settings);
    g.session->app().setLinkOpener([](const std::string& url) { pageOpenLink(storeWebLink(url).c_str()); });
    g.state = State::Running;
    g.firstScene = options->scene.value_or(g.session->scenes().nameOf(0));
    return 0;
}

// Reads and checks the first scene's file, after sip_start and in a task of its own (the
// file is kept for sip_open), so that no step of the start holds the page for long; 0
// when it can be opened.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_read() {
    Game& g = game();
    guarded([&] { g.session->scenes().load(g.firstScene); });
    return g.state == State::Running ? 0 : 2;
}

// Opens the first scene, after sip_read and in a task of its own; 0 when it runs.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_open() {
    Game& g = game();
    guarded([&] { g.session->world().openSceneNow(g.firstScene); });
    return g.state == State::Running ? 0 : 2;
}

// One frame of `seconds` in a canvas of width x height pixels (a negative time only
// draws): answers the drawing commands (sip_command_count of them), or null once the
// game has quit or failed.
extern "C" EMSCRIPTEN_KEEPALIVE const float* sip_frame(double seconds, int width, int height) {
    Game& g = game();
    // The frame's pointer events are read in the view they were made on, the one last
    // drawn; a canvas grown since (full screen, a browser's bars hidden) takes effect after.
    if (seconds >= 0) guarded([&] {
        World& world = g.session->world();
        world.tick(std::clamp(seconds, 0.0, kLongestFrame + std::exchange(g.sleep, 0.0)));
        if (g.backReleased) {
            g.backReleased = g.backHeld = false;
            world.input().setBackKey(false);
        }
        if (world.app().quitRequested()) g.state = State::Quit;
    });
    if (g.state != State::Running) return nullptr;
    measure(width, height);  // the canvas's size, and the camera's aspect a scene may have changed
    const auto& commands = g.renderer.draw(g.session->world(), g.view, width, height);
    g.commandCount = static_cast<int>(commands.size());
    for (const auto& s : g.renderer.takeNewStrings()) pageDefineString(s.id, s.text->c_str());
    return reinterpret_cast<const float*>(commands.data());
}

// Seconds until the game's next change is due with no input (World::nextChangeIn), at
// most kLongestSleep: a page whose picture holds still may sleep that long.
extern "C" EMSCRIPTEN_KEEPALIVE double sip_next_change() {
    Game& g = game();
    if (g.state != State::Running) return kLongestSleep;
    g.sleep = std::min(g.session->world().nextChangeIn(), kLongestSleep);
    return g.sleep;
}

// The page's safe-area insets, in canvas pixels: the controls keep clear of them.
extern "C" EMSCRIPTEN_KEEPALIVE void sip_safe_area(int left, int top, int right, int bottom) {
    int* in = game().insets;
    in[0] = std::max(left, 0), in[1] = std::max(top, 0), in[2] = std::max(right, 0), in[3] = std::max(bottom, 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE int sip_command_count() { return game().commandCount; }

// 0: playing; 1: the game quit; 2: it stopped on a scene it cannot run.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_state() {
    switch (game().state) {
        case State::Quit: return 1;
        case State::Failed: return 2;
        default: return 0;
    }
}

// kind 0 down, 1 move, 2 up, at canvas pixels (top-left origin).
extern "C" EMSCRIPTEN_KEEPALIVE void sip_pointer(int kind, float x, float y) {
    Game& g = game();
    if (g.state != State::Running) return;
    Input& input = g.session->world().input();
    const Vec2 p = windowToView(g.view, {x, y});
    if (kind == 0) input.pointerDown(p);
    else if (kind == 1) input.pointerMove(p);
    else input.pointerUp(p);
}

// The back key (Escape, the phone's back gesture): held from down until the frame after
// it is let go, so that a quick press still lasts a frame.
extern "C" EMSCRIPTEN_KEEPALIVE void sip_back(int down) {
    Game& g = game();
    if (g.state != State::Running) return;
    if (down) {
        g.backHeld = true;
        g.backReleased = false;
        g.session->world().input().setBackKey(true);
    } else {
        g.backReleased = g.backHeld;
    }
}

// The tab shown or hidden, the phone locked or turned upright: as a window's focus.
extern "C" EMSCRIPTEN_KEEPALIVE void sip_focus(int focused) {
    guarded([&] { game().session->world().setFocus(focused != 0); });
}

// For the page's tests: where the object `name` would be tapped, in canvas pixels,
// whether it is active in the hierarchy, and whether a tap would work it now (active, and
// its button, if it has one, interactable); false when no object has the name.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_locate(const char* name, float* out) {
    Game& g = game();
    if (g.state != State::Running) return 0;
    World& world = g.session->world();
    const GameObject* o = world.find(name);
    if (!o) return 0;
    const Vec3 s = world.camera().worldToScreen(tapPoint(world, *o));
    const Vec2 p = viewToWindow(g.view, {s.x, s.y});
    out[0] = p.x;
    out[1] = p.y;
    out[2] = o->activeInHierarchy() ? 1 : 0;
    out[3] = o->activeInHierarchy() && (!o->hasButton() || o->button().interactable) ? 1 : 0;
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* sip_scene() {
    Game& g = game();
    return g.session ? g.session->world().sceneName().c_str() : "";
}
