/*
 * Parses the options, answers help and version itself, and otherwise returns the status of the
 * chosen mode.
 */
#include <iostream>

#include "app/headless_main.h"
#include "app/options.h"
#include "sdl/screenshot.h"
#include "sdl/window_main.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = sip::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "sipshop: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << sip::usageText();
        return 0;
    }
    if (options->version) {
        std::cout << "sipshop " << SIPSHOP_VERSION << "\n";
        return 0;
    }
    // The order decides when several are set: headless comes before screenshot, and the window is
    // the default.
    if (options->headless) return sip::runHeadless(*options);
    if (options->screenshot) return sip::runScreenshot(*options);
    return sip::runWindow(*options);
}
