/*
 * Turns the words of an `ads` script line into calls on the simulator. Each verb checks its words
 * first, so a malformed line throws a ScriptError before the simulator is changed. Outcomes and
 * load latency go to the simulator's rules, everything else to the simulator itself. Both
 * callbacks hold the simulator by reference, so it must live as long as the runner may call them.
 */
#include "adsim/ad_commands.h"

#include <cmath>

#include "adsim/ad_simulator.h"
#include "platform/float_text.h"
#include "headless/script_runner.h"
#include "runtime/shown_text.h"

namespace sip {

namespace {
using Words = std::vector<std::string>;

[[noreturn]] void usage(const char* text) { throw ScriptRunner::ScriptError{std::string("usage: ads ") + text}; }

// Zero is allowed; negative, infinite and NaN values are refused along with text that is no
// number.
double seconds(const std::string& text) {
    double v = 0;
    if (!readNumber(text, v) || !std::isfinite(v) || v < 0)
        throw ScriptRunner::ScriptError{"S must be a number of seconds, not " + quotedWord(text)};
    return v;
}

// The words from `first` on, as one text.
std::string rest(const Words& w, std::size_t first) {
    std::string text;
    // The words "fail banner no fill" taken from index 2 give "no fill".
    for (std::size_t i = first; i < w.size(); ++i) text += (i > first ? " " : "") + w[i];
    return text;
}

void run(AdSimulator& ads, const Words& w) {
    const std::string verb = w.empty() ? "" : w[0];
    if (verb == "fill") {
        if (w.size() != 2) usage("fill KIND|UNIT");
        ads.rules().fill(w[1]);
    } else if (verb == "fail") {
        if (w.size() < 3) usage("fail KIND|UNIT TEXT");
        ads.rules().fail(w[1], rest(w, 2));
    } else if (verb == "latency") {
        if (w.size() != 2) usage("latency S");
        // Sets only the default, so a latency set for a kind or unit still wins.
        ads.rules().setLatency(seconds(w[1]));
    } else if (verb == "init-latency") {
        if (w.size() != 2) usage("init-latency S");
        ads.setInitLatency(seconds(w[1]));
    } else if (verb == "watch") {
        if (w.size() != 1) usage("watch");
        ads.watch();
    } else if (verb == "close") {
        if (w.size() != 1) usage("close");
        ads.close();
    } else if (verb == "fail-show") {
        if (w.size() < 2) usage("fail-show TEXT");
        ads.failNextShow(rest(w, 1));
    } else if (verb == "clock") {
        // The length test refuses a lone "+" before its number is read; "+2.5" passes 2.5 on.
        if (w.size() != 2 || w[1].size() < 2 || w[1][0] != '+') usage("clock +S");
        ads.moveClock(seconds(w[1].substr(1)));
    } else {
        usage("fill|fail|latency|init-latency|watch|close|fail-show|clock ...");
    }
}
}  // namespace

void addAdCommands(ScriptRunner& runner, AdSimulator& ads) {
    runner.addCommand("ads", [&ads](const Words& words, std::ostream&) { run(ads, words); });
    runner.addPrint("ads", [&ads](std::ostream& out) {
        for (const std::string& call : ads.takeJournal()) out << "> ads " << call << "\n";
    });
}

}  // namespace sip
