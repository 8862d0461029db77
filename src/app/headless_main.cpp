/*
 * Runs the game without a window, as autoplay or from a script. runScript() sets up the runner
 * first, then checks the script's source and refuses an unsuitable one with status 2 before
 * running any of it.
 */
#include "app/headless_main.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "adsim/ad_commands.h"
#include "app/autoplay_main.h"
#include "app/session.h"
#include "headless/script_runner.h"
#include "runtime/shown_text.h"

namespace sip {

int runHeadless(const Options& options) {
    if (options.autoplay) return runAutoplay(options);
    Session session(sessionSettings(options));
    return runScript(session, options);
}

int runScript(Session& session, const Options& options) {
    ScriptRunner runner(session.world(), std::cout, options.fps);
    runner.addPrintAlias("orders", "OrderGenerate.orders");
    runner.addPrintAlias("drink", "UiContoller.OrderButtonNumbers");
    addAdCommands(runner, session.ads());
    if (options.scene) runner.setFirstScene(*options.scene);
    runner.setFrameLimit(options.frames);

    // Tested before the file system is asked, so "-" never counts as a file name.
    if (options.script == "-") return runner.run(std::cin, "(standard input)");
    // A pipe is read as it comes; anything else but a file (a device) may never end.
    namespace fs = std::filesystem;
    // With an error code, status() reports a missing file through its result instead of throwing,
    // and the refusal below handles it.
    std::error_code ec;
    const fs::file_status kind = fs::status(options.script, ec);
    const auto refuse = [&](const std::string& why) {
        std::cerr << shownPath(options.script) << ": " << why << "\n";
        return 2;
    };
    if (!fs::is_regular_file(kind) && !fs::is_fifo(kind)) {
        return fs::exists(kind) && !fs::is_directory(kind)
                   ? refuse("cannot read the script (it is not a regular file or a pipe)")
                   : refuse("cannot read the script");
    }
    // The size is checked for regular files alone, as a pipe has no length to ask for beforehand.
    // The shift turns bytes into MB: 8388608 >> 20 is 8.
    if (fs::is_regular_file(kind) && fs::file_size(options.script, ec) > ScriptRunner::kLargestScript)
        return refuse("the script is larger than " + std::to_string(ScriptRunner::kLargestScript >> 20) + " MB");
    std::ifstream script(options.script);
    if (!script) return refuse("cannot read the script");
    return runner.run(script, options.script);
}

}  // namespace sip
