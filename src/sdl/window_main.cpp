#include "sdl/window_main.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <iostream>

#include "app/autoplay_main.h"
#include "app/scene_failures.h"
#include "app/session.h"
#include "sdl/mixer_audio.h"
#include "sdl/frame_painter.h"
#include "sdl/window_canvas.h"
#include "sdl/window_events.h"
#include "sdl/world_renderer.h"
#include "view/store_links.h"

namespace sip {

namespace {
constexpr double kLongestFrame = 0.1;  // a stall (window drag, debugger) is not game time
// While the picture holds still the game looks again 20 times a second, and at once on
// any input: the menus cost next to nothing while nobody plays.
constexpr double kStillFrame = 0.05;

// True when the renderer's OpenGL is Mesa drawing on the CPU: then SDL's own software
// renderer is cheaper than going through it.
bool glOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

// A graphics card shows up as a render node. Without one, OpenGL could only draw on the
// CPU, and merely trying it loads tens of megabytes of compiler. SDL_RENDER_DRIVER, when
// set, chooses.
bool drawsOnACard() {
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return std::string_view(chosen) != "software";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The renderer for a window with a graphics card; null when there is none, or when its
// OpenGL would draw on the CPU: then the frames are drawn on a WindowCanvas.
SDL_Renderer* makeCardRenderer(SDL_Window* window) {
    if (!drawsOnACard()) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the player's choice stands
    if (r && !chosen && glOnTheCpu(r)) {
        SDL_DestroyRenderer(r);
        return nullptr;
    }
    if (r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0 && std::string_view(info.name) == "software") {
            SDL_DestroyRenderer(r);  // the same renderer, on a canvas
            return nullptr;
        }
    }
    return r;
}

void setIcon(SDL_Window* window, SpriteTextures& sprites) {
    std::optional<Pixels> icon = sprites.pixels({"UI/icon"}, {128, 128});
    if (!icon) return;  // the window manager's default icon will do
    Pixels& p = *icon;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.argb.data(), p.width, p.height, 32, p.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// What the first frame needs that the window does not: the sound player (its device
// is opened later), the session with its first scene, and with no graphics card the
// first frame, painted in memory. Made on a thread of their own while SDL opens the
// window, which is mostly waiting for the display server.
struct Game {
    std::unique_ptr<MixerAudio> audio;  // outlives the session, whose sounds it plays
    std::unique_ptr<Session> session;
    // The first frame's calls, with their textures: the world has ticked it already.
    std::unique_ptr<SceneCalls> calls;
    std::optional<Pixels> firstFrame;  // painted, the size the window was asked for
    std::uint64_t seed = 0;
};

std::unique_ptr<WorldRenderer> rendererFor(DrawTarget target, Session& session) {
    return std::make_unique<WorldRenderer>(target, session.assets() / "sprites", std::cerr,
                                           RasterFiles(RasterFiles::userFolder()));
}

// Runs while the main thread starts SDL and opens the window. SDL keeps state without
// locks (its hints are a plain list, which its video start adds to while making a
// texture reads it), so this thread calls no SDL while the main thread may: the session
// and scene need none, rasters come from the cache folder or librsvg, textures are made
// when first drawn, and the first frame is painted by our own code. Only a label missing
// from the cache folder needs SDL (through SDL_ttf): it waits for `windowOpen`, which the
// main thread gives when it is done with SDL and only waits for this thread.
Game prepare(const Options& options, bool onACard, std::shared_future<bool> windowOpen) {
    bool calledSdl = false;
    struct ThreadEnd {  // SDL keeps data for each thread that calls it, freed here
        const bool& calledSdl;
        ~ThreadEnd() {
            if (calledSdl) SDL_TLSCleanup();
        }
    } end{calledSdl};
    Game game;
    const std::filesystem::path assets = findAssets();
    game.audio = std::make_unique<MixerAudio>(assets / "sounds", std::cerr);
    SessionSettings settings;
    settings.assets = assets;
    if (options.dataDir) settings.dataDir = *options.dataDir;
    settings.seed = options.seed ? *options.seed : freshSeed();
    settings.offline = options.offline;
    settings.audio = game.audio.get();
    if (options.autoplay) prepareAutoplay(options, settings);
    game.seed = settings.seed;
    game.session = std::make_unique<Session>(settings);
    World& world = game.session->world();
    world.openSceneNow(options.scene.value_or(game.session->scenes().nameOf(0)));
    // With a card or full screen the window's size is not known yet; the autoplayer
    // looks before the first frame.
    if (onACard || options.fullscreen || options.autoplay) return game;
    game.calls = std::make_unique<SceneCalls>(assets / "sprites", std::cerr, RasterFiles(RasterFiles::userFolder()));
    game.calls->texts().beforeSdl([&] { return calledSdl = windowOpen.get(); });
    const ViewRect view = wholeOutput(options.width, options.height);
    world.camera().setScreenSize({static_cast<float>(view.w), static_cast<float>(view.h)});
    world.tick(0);  // the first frame, as the window's loop would run it
    const SceneCalls::Frame& frame = game.calls->record(world, view, options.width, options.height);
    Pixels picture(options.width, options.height);
    if (paintFrame(frame.base, frame.calls, rowsOf(picture)))
        game.firstFrame = std::move(picture);
    game.calls->endFrame();
    // The calls go on on the main thread, which may call SDL: the wait, which refers to
    // this thread's own state, is not for it.
    game.calls->texts().beforeSdl(nullptr);
    return game;
}

// Runs the frames; answers the exit status. `card` is the graphics card's renderer, or
// null to draw on a canvas.
int play(const Options& options, Game& game, SDL_Window* window, SDL_Renderer* card) {
    Session& session = *game.session;
    MixerAudio& audio = *game.audio;
    World& world = session.world();
    const bool firstFrameTicked = game.calls != nullptr;
    session.app().setLinkOpener([](const std::string& url) { SDL_OpenURL(storeWebLink(url).c_str()); });
    SDL_RendererInfo info{};
    const bool vsync = card && SDL_GetRendererInfo(card, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::unique_ptr<WindowCanvas> canvas;
    std::unique_ptr<WorldRenderer> renderer;
    bool ready = false;  // the first frame is painted already
    if (card) {
        renderer = rendererFor(card, session);
    } else {
        const SDL_Surface* target = SDL_GetWindowSurface(window);
        const int w = target ? target->w : options.width, h = target ? target->h : options.height;
        ready = game.firstFrame && game.firstFrame->width == w && game.firstFrame->height == h;
        canvas = ready ? std::make_unique<WindowCanvas>(std::move(*game.firstFrame)) : std::make_unique<WindowCanvas>(w, h);
        if (!canvas->renderer()) {
            std::cerr << "sipshop: cannot draw in the window: " << SDL_GetError() << "\n";
            return 1;
        }
        // The textures made for the first frame serve the next ones.
        renderer = game.calls ? std::make_unique<WorldRenderer>(canvas->target(), std::move(game.calls))
                              : rendererFor(canvas->target(), session);
        if (ready) renderer->showsLastFrame();
    }
    WindowEvents events;
    std::optional<Autoplayer> autoplayer;  // a demonstration: the autoplayer taps at real speed
    if (options.autoplay) autoplayer.emplace(world, autoplaySettings(options, game.seed), printLevelLine);

    const auto measure = [&] {
        PointerSpace space;
        int ow = 0, oh = 0, ww = 0, wh = 0;
        if (card) {
            SDL_GetRendererOutputSize(card, &ow, &oh);
        } else if (const SDL_Surface* target = SDL_GetWindowSurface(window)) {
            ow = target->w;
            oh = target->h;
        }
        SDL_GetWindowSize(window, &ww, &wh);
        space.view = wholeOutput(ow, oh);
        space.pixelsPerPoint = {ww > 0 ? ow / static_cast<float>(ww) : 1, wh > 0 ? oh / static_cast<float>(wh) : 1};
        space.windowPoints = {static_cast<float>(ww), static_cast<float>(wh)};
        // A minimised window has no pixels: the camera keeps the size it had.
        if (space.view.w > 0 && space.view.h > 0)
            world.camera().setScreenSize({static_cast<float>(space.view.w), static_cast<float>(space.view.h)});
        return space;
    };

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool fullscreen = options.fullscreen;
    bool cursorShown = true;
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        PointerSpace space = measure();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (events.handle(e, world, space)) {
                case WindowAction::Quit: return 0;
                case WindowAction::ToggleFullscreen:
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    break;
                case WindowAction::Redraw: renderer->redrawAll(); break;
                case WindowAction::None: break;
            }
        }
        const auto now = Clock::now();
        const double dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
        last = now;
        if (autoplayer) {
            autoplayer->beforeFrame();
            if (autoplayer->finished() && !autoplayer->trouble().empty()) {
                std::cerr << "sipshop: autoplay: " << autoplayer->trouble() << "\n";
                autoplayer.reset();
            }
        }
        if (frame > 0 || !firstFrameTicked) world.tick(frame == 0 ? 0 : dt);
        events.afterFrame(world.input());
        if (world.app().quitRequested()) return 0;
        if (world.input().cursorVisible() != cursorShown) {
            cursorShown = world.input().cursorVisible();
            SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
        }
        space = measure();  // the scene may have changed the camera's aspect
        const bool hidden = space.view.w <= 0 || space.view.h <= 0 ||
                            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        if (!card && !hidden && !canvas->fits(window)) {  // resized: a canvas of the new size
            const SDL_Surface* target = SDL_GetWindowSurface(window);
            renderer.reset();
            canvas = std::make_unique<WindowCanvas>(target->w, target->h);
            if (!canvas->renderer()) {
                std::cerr << "sipshop: cannot draw in the window: " << SDL_GetError() << "\n";
                return 1;
            }
            renderer = rendererFor(canvas->target(), session);
        }
        // A frame that looks like the last is not drawn or shown again.
        bool shown = false;
        if (!hidden) {
            const SDL_Rect changed = frame == 0 && ready ? SDL_Rect{0, 0, canvas->width(), canvas->height()}
                                                         : renderer->draw(world, space.view);
            shown = changed.w > 0 && changed.h > 0;
            if (shown && card) SDL_RenderPresent(card);
            else if (shown) canvas->show(window, changed);
        }
        if (frame == 0) setIcon(window, renderer->sprites());  // once the first frame is shown
        audio.poll();  // opens the sound device once the first frame is shown
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (!shown && !autoplayer) {
            // A still screen: the next frame when something happens, or a little later.
            if (spent < kStillFrame) SDL_WaitEventTimeout(nullptr, static_cast<int>((kStillFrame - spent) * 1000));
        } else if ((!vsync || !shown) && spent < 1.0 / 60) {
            // Nothing waited for the display: hold the frame rate near 60 rather than spin.
            SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    return 0;
}
}  // namespace

int runWindow(const Options& options) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Sip Shop");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL would otherwise fall back to drawing into no screen at all.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!driverChosen && !displayNamed) {
        std::cerr << "sipshop: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "try --headless or --screenshot\n";
        return 1;
    }
    const bool onACard = drawsOnACard();
    // On the CPU, present the frames straight to the window, not through OpenGL again.
    if (!onACard) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Given once this thread has made its last SDL call before it waits for `prepared`.
    std::promise<bool> windowOpen;
    std::future<Game> prepared =
        std::async(std::launch::async, [&options, onACard, open = windowOpen.get_future().share()] {
            return prepare(options, onACard, open);
        });
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        windowOpen.set_value(false);
        std::cerr << "sipshop: cannot open a window: no display (" << SDL_GetError()
                  << "); try --headless or --screenshot\n";
        return 1;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        windowOpen.set_value(false);
        std::cerr << "sipshop: cannot open a window: no display (SDL found only its " << driver
                  << " driver); try --headless or --screenshot\n";
        prepared.wait();
        SDL_Quit();
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Sip Shop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        std::cerr << "sipshop: cannot open a window: " << SDL_GetError() << "\n";
        windowOpen.set_value(false);
        prepared.wait();
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    windowOpen.set_value(true);
    const int status = exitOnSceneFailure([&] {
        Game game = prepared.get();
        SDL_Renderer* card = onACard ? makeCardRenderer(window) : nullptr;
        const int played = play(options, game, window, card);
        if (card) SDL_DestroyRenderer(card);
        return played;
    });
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace sip
