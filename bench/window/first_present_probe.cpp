// Preloaded into a program (LD_PRELOAD) to time its start: once its first frame has
// gone to the display (SDL_RenderPresent, or SDL_UpdateWindowSurfaceRects for a program
// that draws its frames in memory; both end waiting for the display server), it writes
// the wall-clock time in microseconds to the file named by FIRST_PRESENT_FILE and ends
// the program, so nothing after the first frame is timed. Used by bench/startup for the
// game and the bare window alike.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void firstFrameShown() {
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
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    firstFrameShown();
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    if (real) real(window, rects, count);
    firstFrameShown();
}
