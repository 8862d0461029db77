#include "app/headless_main.h"

#include <fstream>
#include <iostream>

#include "adsim/ad_commands.h"
#include "app/autoplay_main.h"
#include "app/session.h"
#include "headless/script_runner.h"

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

    if (options.script == "-") return runner.run(std::cin, "(standard input)");
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << options.script << ": cannot read the script\n";
        return 2;
    }
    return runner.run(script, options.script);
}

}  // namespace sip
