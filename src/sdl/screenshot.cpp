/*
 * Plays a scene without a window and turns the world into pixels, then into a PNG. runScreenshot
 * builds a session from the options and takes one of two paths: renderScene opens the scene and
 * ticks it, or a script plays it. Both end in renderWorld, which draws one frame with SDL's
 * software renderer into a surface in memory and copies it out. The camera gets the picture's size
 * before the scene or script starts, so the world already runs at that size.
 */
#include "sdl/screenshot.h"

#include <SDL.h>

#include <cmath>
#include <iostream>
#include <optional>

#include "app/headless_main.h"
#include "app/scene_failures.h"
#include "platform/errors.h"
#include "runtime/shown_text.h"
#include "sdl/blend.h"
#include "sdl/world_renderer.h"

namespace sip {

Pixels renderScene(Session& session, const std::string& scene, double seconds, int width, int height) {
    World& world = session.world();
    world.camera().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    world.openSceneNow(scene);
    // Rounded to the nearest whole frame: 0.5 s gives 30 ticks, 0.01 s gives 1, and 0 s draws the
    // scene as it opened. A quit asked for by the scene ends the loop early, and the picture is
    // still taken.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames && !world.app().quitRequested(); ++i) world.tick(1.0 / 60);
    return renderWorld(session, width, height);
}

Pixels renderWorld(Session& session, int width, int height) {
    World& world = session.world();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw SetupError(std::string("cannot make a picture: ") + SDL_GetError());
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        throw SetupError(std::string("cannot draw offscreen: ") + SDL_GetError());
    }
    {
        // The inner block destroys the WorldRenderer while the SDL renderer and the surface it was
        // given still exist.
        WorldRenderer renderer({sdl, surface}, session.assets() / "sprites", std::cerr);
        world.camera().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        renderer.draw(world, wholeOutput(width, height));
        // SDL may hold draw calls back in a queue; presenting flushes them, so the surface is read
        // only after this.
        SDL_RenderPresent(sdl);
    }
    Pixels out(width, height);
    // The pitch counts bytes and may include padding; divided by 4 it counts 32-bit pixels.
    copy(rowsOf(out), {0, 0, width, height}, static_cast<const std::uint32_t*>(surface->pixels), surface->pitch / 4);
    for (auto& p : out.argb) p |= 0xff000000u;  // the frame is opaque
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return out;
}

int runScreenshot(const Options& options) {
    SessionSettings settings;
    settings.assets = findAssets();
    // A picture never touches the player's saved progress; a folder given on purpose
    // (to picture a level in progress) is read like any run's.
    if (options.dataDir) settings.dataDir = *options.dataDir;
    else settings.memoryStore = true;
    settings.seed = options.seed.value_or(1);
    settings.offline = options.offline;
    return exitOnSceneFailure([&] {
        Session session(settings);
        const std::string scene = options.scene.value_or(session.scenes().nameOf(0));
        std::optional<Pixels> picture;
        if (options.script.empty()) {
            picture = renderScene(session, scene, options.screenshotWait, options.width, options.height);
        } else {
            // The script plays the scene up to the moment of the picture.
            session.world().camera().setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
            Options scripted = options;
            scripted.scene = scene;
            // A script that fails ends the run with its own status, and no picture is written.
            if (const int status = runScript(session, scripted); status != 0) return status;
            picture = renderWorld(session, options.width, options.height);
        }
        std::string error;
        if (!writePng(*options.screenshot, *picture, error)) {
            std::cerr << shownPath(*options.screenshot) << ": cannot write the screenshot: " << shownText(error, 200) << "\n";
            return 1;
        }
        return 0;
    });
}

}  // namespace sip
