#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sip {

struct Options {
    bool headless = false;
    std::string script;  // "-" reads standard input
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    int fps = 60;
    bool offline = false;
    std::optional<std::string> scene;  // open this scene first instead of the build's first
    bool fullscreen = false;
    std::optional<std::string> screenshot;
    double screenshotWait = 0.5;
    int width = 1275, height = 720;  // the window's or the screenshot's size in pixels
    long frames = 0;                 // quit after this many frames (0: play on)
    // The autoplayer: plays levels firstLevel to lastLevel from the main menu, with this
    // chance per drink of building it wrong and throwing it away.
    bool autoplay = false;
    int firstLevel = 1, lastLevel = 20;
    double mistakes = 0;
    bool help = false;
    bool version = false;
};

// Reads the command line; on a bad one, answers nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

const char* usageText();

}  // namespace sip
