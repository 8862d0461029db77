/*
 * Plays levels without a window by alternating the autoplayer's moves with world frames until it
 * finishes or the game asks to quit, then turns the outcome into an exit status.
 */
#include "app/autoplay_main.h"

#include <iostream>

#include "app/scene_failures.h"
#include "app/session.h"
#include "runtime/quiet_log.h"

namespace sip {

AutoplaySettings autoplaySettings(const Options& options, std::uint64_t seed) {
    AutoplaySettings s;
    s.firstLevel = options.firstLevel;
    s.lastLevel = options.lastLevel;
    s.mistakes = options.mistakes;
    s.seed = seed;
    return s;
}

void prepareAutoplay(const Options& options, SessionSettings& settings) {
    // Static because the settings keep a pointer to it after this function returns.
    static QuietLog quiet;
    settings.log = &quiet;
    if (!options.dataDir) settings.memoryStore = true;
}

void printLevelLine(const LevelResult& result) { std::cout << levelLine(result) << '\n' << std::flush; }

int runAutoplay(const Options& options) {
    SessionSettings settings = sessionSettings(options);
    prepareAutoplay(options, settings);
    return exitOnSceneFailure([&] {
        Session session(settings);
        World& world = session.world();
        Autoplayer player(world, autoplaySettings(options, settings.seed), printLevelLine);
        world.openSceneNow(session.scenes().nameOf(0));
        // Each tick advances the game by a fixed step, 1/60 s at 60 fps, however long it takes to
        // compute.
        const double frame = 1.0 / options.fps;
        while (!player.finished() && !world.app().quitRequested()) {
            // The player acts first, so the tick that follows already sees its move.
            player.beforeFrame();
            world.tick(frame);
        }
        if (player.succeeded()) return 0;
        std::cerr << "sipshop: autoplay: " << player.trouble() << "\n";
        return 1;
    });
}

}  // namespace sip
