// Preloaded into a program (LD_PRELOAD) to time its start: at its first SDL_RenderPresent
// it writes the wall-clock time in microseconds to the file named by
// FIRST_PRESENT_FILE and ends the program, so nothing after the first frame is timed.
// Used by bench/startup for the game and the bare window alike.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);  // with SDL's software renderer this waits for the X server
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    if (const char* file = std::getenv("FIRST_PRESENT_FILE")) {
        if (std::FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(now.count()));
            std::fclose(f);
        }
    }
    _exit(0);
}
