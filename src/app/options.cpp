/*
 * Turns the command line into an Options record and supplies the help text. parseOptions walks the
 * arguments once, left to right; small lambdas fetch an option's value, convert it and check its
 * range, writing the error message where they find the fault. The first bad argument ends the
 * parse with no result, so a half-filled record does not reach the caller. Rules that join several
 * options are checked after the walk, which lets the options come in any order.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/float_text.h"

#include "runtime/shown_text.h"

namespace sip {

// The defaults quoted here (levels 1-20, 60 frames per second, 0.5 seconds, 1275x720) are typed by
// hand and repeat the initialisers in Options, so a change to one needs the other.
const char* usageText() {
    return "Usage: sipshop [OPTION]...\n"
           "Sip Shop: copy each customer's drink before the clock runs out.\n"
           "\n"
           "  --fullscreen          start in full screen (F11 toggles it)\n"
           "  --scene NAME          open scene NAME first (for development)\n"
           "  --data-dir DIR        keep saved progress in DIR instead of the XDG data folder\n"
           "  --seed N              seed the random source, for a repeatable game\n"
           "  --offline             start with the internet unreachable\n"
           "  --headless            run with no window; needs --script or --autoplay\n"
           "  --script FILE         headless: run the commands in FILE (\"-\" reads standard input);\n"
           "                        with --screenshot: run them, then take the picture\n"
           "  --autoplay            a skilled player plays the levels by itself: in the window at real\n"
           "                        speed, or with --headless as fast as it goes, printing a line a level\n"
           "  --levels A-B          with --autoplay: play levels A to B (default 1-20)\n"
           "  --mistakes RATE       with --autoplay: the chance, 0 to 1, that a drink is built wrong\n"
           "                        and thrown away (default 0)\n"
           "  --fps N               headless: frames per second of game time (default 60)\n"
           "  --screenshot FILE     render --scene to FILE (PNG) with no display, then exit\n"
           "  --wait S              with --screenshot: seconds to run before the picture (default 0.5)\n"
           "                        (with --script: the script runs instead, then the picture)\n"
           "  --size WxH            window or screenshot size in pixels (default 1275x720)\n"
           "  --frames N            quit after N frames (for timing runs; headless too)\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n";
}

namespace {
// The bound is also written out in the --levels message, the help text and the default of
// Options::lastLevel; raising it here alone leaves those behind.
constexpr int kLevels = 20;

// "A-B" or "N", levels 1 to 20 with A at most B.
bool readLevels(std::string_view text, int& first, int& last) {
    // from_chars skips no blanks and takes no plus sign, so " 3" fails here. For "3-7" it stores 3
    // and stops at the dash, and the second read starts just past it.
    const char* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), end, first);
    if (a.ec != std::errc{}) return false;
    last = first;
    if (a.ptr != end) {
        if (*a.ptr != '-') return false;
        auto b = std::from_chars(a.ptr + 1, end, last);
        // "3-" has no digits left to read, and "3-7x" stops before the end; both are refused.
        if (b.ec != std::errc{} || b.ptr != end) return false;
    }
    // With first at least 1 and last at most 20, the middle test bounds both ends. A minus sign
    // gets through from_chars, so "-3" is turned away here.
    return first >= 1 && first <= last && last <= kLevels;
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view flag) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            // Stepping i, captured by reference, makes the loop pass over the value. The value is
            // not inspected, so in "--scene --offline" the scene is named "--offline" and the
            // offline flag stays unset.
            return std::string(argv[++i]);
        };
        // A file or folder named by an option: an empty name is surely a slip.
        const auto name = [&](std::string_view flag, const char* kind) -> std::optional<std::string> {
            auto v = value(flag);
            if (v && v->empty()) {
                error = std::string(flag) + " needs " + kind + ", not an empty name";
                return std::nullopt;
            }
            return v;
        };
        const auto number = [&](std::string_view flag, auto& out) {
            auto v = value(flag);
            if (!v) return false;
            bool read = false;
            // decltype(out) is a reference type, for which is_floating_point answers false; the
            // reference has to come off first.
            if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(out)>>) {
                read = readNumber(*v, out);
            } else {
                auto r = std::from_chars(v->data(), v->data() + v->size(), out);
                // The whole value must be consumed: "60fps" reads 60 but stops at the f. A number
                // too large for the type gives an error code instead of wrapping.
                read = r.ec == std::errc{} && r.ptr == v->data() + v->size();
            }
            if (!read) {
                error = std::string(flag) + " needs a number, not " + quotedWord(*v);
                return false;
            }
            return true;
        };
        // A number from `low` to `high`; `range` says so in the message.
        const auto numberIn = [&](std::string_view flag, auto& out, double low, double high, const char* range) {
            if (!number(flag, out)) return false;
            if (out >= low && out <= high) return true;  // a NaN is neither
            error = std::string(flag) + " must be " + range;
            return false;
        };
        if (arg == "--headless") o.headless = true;
        else if (arg == "--offline") o.offline = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--script") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (arg == "--data-dir") {
            if (!(o.dataDir = name(arg, "a folder"))) return std::nullopt;
        } else if (arg == "--scene") {
            if (!(o.scene = value(arg))) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!(o.screenshot = name(arg, "a file"))) return std::nullopt;
        } else if (arg == "--seed") {
            // Options keeps the seed optional so that a 0 given on the command line differs from
            // no seed, for which sessionSettings draws a fresh one.
            std::uint64_t seed = 0;
            if (!number(arg, seed)) return std::nullopt;
            o.seed = seed;
        } else if (arg == "--fps") {
            if (!numberIn(arg, o.fps, 1, 10000, "between 1 and 10000")) return std::nullopt;
        } else if (arg == "--size") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            const char* end = v->data() + v->size();
            auto w = std::from_chars(v->data(), end, o.width);
            // The height is read only if the width stopped at an x, and w.ptr is compared with end
            // before it is dereferenced. Any other shape gets an invalid_argument result built by
            // hand, so the one test below covers both halves. "800x600" reads 800, steps over the
            // x and reads 600; "800" fails.
            auto h = w.ec == std::errc{} && w.ptr != end && *w.ptr == 'x' ? std::from_chars(w.ptr + 1, end, o.height)
                                                                          : std::from_chars_result{w.ptr, std::errc::invalid_argument};
            if (h.ec != std::errc{} || h.ptr != end || o.width < 16 || o.height < 16 || o.width > 8192 ||
                o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT between 16 and 8192, not " + quotedWord(*v);
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            // HUGE_VAL leaves the top open. 0 is refused, since in Options it stands for no limit.
            if (!numberIn(arg, o.frames, 1, HUGE_VAL, "at least 1")) return std::nullopt;
        } else if (arg == "--levels") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            if (!readLevels(*v, o.firstLevel, o.lastLevel)) {
                error = "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not " + quotedWord(*v);
                return std::nullopt;
            }
        } else if (arg == "--mistakes") {
            if (!numberIn(arg, o.mistakes, 0, 1, "between 0 and 1")) return std::nullopt;
        } else if (arg == "--wait") {
            if (!numberIn(arg, o.screenshotWait, 0, 3600, "between 0 and 3600 seconds")) return std::nullopt;
        } else {
            error = "unknown option " + quotedWord(arg) + " (try --help)";
            return std::nullopt;
        }
    }
    // Help and version are let through, so that "--headless --help" is not turned down for lack of
    // a script.
    if (o.headless && o.script.empty() && !o.autoplay && !o.help && !o.version) {
        error = "--headless needs --script FILE or --autoplay";
        return std::nullopt;
    }
    if (o.autoplay && (!o.script.empty() || o.screenshot || o.scene)) {
        error = "--autoplay plays from the main menu by itself; it takes no --script, --screenshot or --scene";
        return std::nullopt;
    }
    return o;
}

}  // namespace sip
