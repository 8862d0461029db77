#include "sdl/window_main.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <iostream>

#include "app/scene_failures.h"
#include "app/autoplay_main.h"
#include "app/session.h"
#include "sdl/mixer_audio.h"
#include "sdl/svg_document.h"
#include "sdl/window_events.h"
#include "sdl/world_renderer.h"
#include "view/store_links.h"

namespace sip {

namespace {
constexpr double kLongestFrame = 0.1;  // a stall (window drag, debugger) is not game time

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
// CPU, and merely trying it loads tens of megabytes of compiler.
bool graphicsCardPresent() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

SDL_Renderer* makeRenderer(SDL_Window* window, bool& vsync) {
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the player's choice stands
    vsync = true;
    SDL_Renderer* r = nullptr;
    if (chosen || graphicsCardPresent())
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
        if (chosen || !glOnTheCpu(r)) return r;
        SDL_DestroyRenderer(r);
    }
    vsync = false;
    // Present the software frame straight to the window, not through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void setIcon(SDL_Window* window, const std::filesystem::path& assets) {
    std::string error;
    const auto svg = SvgDocument::open(assets / "sprites/UI/icon.svg", error);
    if (!svg) return;  // the window manager's default icon will do
    Pixels p = svg->rasterise(128, 128);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.argb.data(), p.width, p.height, 32, p.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// Runs the frames; answers the exit status.
int play(const Options& options, SDL_Window* window, SDL_Renderer* sdl, bool vsync) {
    const std::filesystem::path assets = findAssets();
    MixerAudio audio(assets / "sounds", std::cerr);
    SessionSettings settings;
    settings.assets = assets;
    if (options.dataDir) settings.dataDir = *options.dataDir;
    settings.seed = options.seed ? *options.seed : freshSeed();
    settings.offline = options.offline;
    settings.audio = &audio;
    if (options.autoplay) prepareAutoplay(options, settings);
    Session session(settings);
    World& world = session.world();
    session.app().setLinkOpener([](const std::string& url) { SDL_OpenURL(storeWebLink(url).c_str()); });
    WorldRenderer renderer(sdl, assets / "sprites", std::cerr);
    WindowEvents events;
    std::optional<Autoplayer> autoplayer;  // a demonstration: the autoplayer taps at real speed
    if (options.autoplay) autoplayer.emplace(world, autoplaySettings(options, settings.seed), printLevelLine);

    const auto measure = [&] {
        PointerSpace space;
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        SDL_GetWindowSize(window, &ww, &wh);
        space.view = letterbox(ow, oh, world.camera().aspect);
        space.pixelsPerPoint = {ww > 0 ? ow / static_cast<float>(ww) : 1, wh > 0 ? oh / static_cast<float>(wh) : 1};
        space.windowPoints = {static_cast<float>(ww), static_cast<float>(wh)};
        // A minimised window has no pixels: the camera keeps the size it had.
        if (space.view.w > 0 && space.view.h > 0)
            world.camera().setScreenSize({static_cast<float>(space.view.w), static_cast<float>(space.view.h)});
        return space;
    };

    return exitOnSceneFailure([&] {
        world.openSceneNow(options.scene.value_or(session.scenes().nameOf(0)));
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool fullscreen = options.fullscreen;
        bool cursorShown = true;
        for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
            PointerSpace space = measure();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (events.handle(e, world.input(), space)) {
                    case WindowAction::Quit: return 0;
                    case WindowAction::ToggleFullscreen:
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        break;
                    case WindowAction::FocusLost: world.setFocus(false); break;
                    case WindowAction::FocusGained: world.setFocus(true); break;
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
            world.tick(frame == 0 ? 0 : dt);
            events.afterFrame(world.input());
            if (world.app().quitRequested()) return 0;
            if (world.input().cursorVisible() != cursorShown) {
                cursorShown = world.input().cursorVisible();
                SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
            }
            space = measure();  // the scene may have changed the camera's aspect
            const bool hidden = space.view.w <= 0 || space.view.h <= 0 ||
                                (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
            if (!hidden) {
                renderer.draw(world, space.view);
                SDL_RenderPresent(sdl);
            }
            if (!vsync || hidden) {
                // No vsync: hold the frame rate near 60 rather than spin.
                const double spent = std::chrono::duration<double>(Clock::now() - now).count();
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
        return 0;
    });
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "sipshop: cannot open a window: no display (" << SDL_GetError()
                  << "); try --headless or --screenshot\n";
        return 1;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        std::cerr << "sipshop: cannot open a window: no display (SDL found only its " << driver
                  << " driver); try --headless or --screenshot\n";
        SDL_Quit();
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Sip Shop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        std::cerr << "sipshop: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    setIcon(window, findAssets());
    bool vsync = false;
    SDL_Renderer* sdl = makeRenderer(window, vsync);
    if (!sdl) {
        std::cerr << "sipshop: cannot draw in the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const int status = play(options, window, sdl, vsync);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace sip
