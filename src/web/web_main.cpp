// The browser build's headless entry point, called by the page (page/main.js): a
// scripted run. The game on the page's canvas starts in web_game.cpp.

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/headless_main.h"
#include "web/page_arguments.h"

namespace {
// The page packs the assets into the in-memory file system here.
const bool assetsNamed = (setenv("SIPSHOP_ASSETS", "/assets", 1), true);
}  // namespace

// `args` is the command line after the program's name, one argument a line: what
// `sipshop --headless --script FILE ...` does on the desktop, with the same output and
// exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int sip_headless(const char* args) {
    std::string error;
    const auto options = sip::optionsFromLines(args, error);
    int status = 2;
    if (!options) {
        std::cerr << "sipshop: " << error << "\n";
    } else if (!options->headless) {
        std::cerr << "sipshop: the page runs only --headless scripts this way\n";
    } else {
        status = sip::runHeadless(*options);
    }
    std::cout << std::flush;
    std::cerr << std::flush;
    return status;
}
