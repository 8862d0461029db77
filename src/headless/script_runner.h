#pragma once

// Runs the game with no window, in frames of 1/fps seconds, driven by a script of one
// command per line. The runner's answers start with "> "; log lines appear as the game
// writes them. A bad line stops the run with "FILE:LINE: message" and exit status 2.

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/world.h"

namespace sip {

class ScriptRunner {
public:
    // Extra commands (the advert simulator adds "ads ..."): handed the words of the line
    // after the command word; they answer on `out` and throw ScriptError on a bad line.
    using Command = std::function<void(const std::vector<std::string>& words, std::ostream& out)>;

    struct ScriptError {
        std::string message;
    };

    // A line and a script are bounded, so that one that never ends (a device, a stream
    // with no newline) stops the run with one line instead of taking the memory.
    static constexpr std::size_t kLongestLine = 64 * 1024;
    static constexpr std::size_t kLargestScript = 16 * 1024 * 1024;

    ScriptRunner(World& world, std::ostream& out, int fps);

    // `print NAME` as a short way to print a string-array field: "orders" for
    // "OrderGenerate.orders".
    void addPrintAlias(std::string name, std::string classField);
    void addCommand(std::string word, Command command);
    // Extra `print NAME` (the advert simulator adds "print ads"): it answers on `out`.
    using Print = std::function<void(std::ostream& out)>;
    void addPrint(std::string name, Print print);
    // Ends the run as a quit would once this many frames have run (0: no end).
    void setFrameLimit(long long frames) { frameLimit_ = frames; }
    // The first scene, opened before any command that needs one.
    void setFirstScene(std::string name) { firstScene_ = std::move(name); }

    // Answers the exit status: 0 at the end of the script or when the game quits, 2 on a
    // bad line (a line past kLongestLine bytes, a script past kLargestScript) or a scene
    // that cannot be run.
    int run(std::istream& script, const std::string& fileName);

private:
    void execute(const std::vector<std::string>& words, const std::string& line);
    void needScene();
    void frames(long long count);
    GameObject& objectNamed(const std::string& name);
    Vec2 screenAt(Vec3 world) const;
    void printObject(const std::string& name);
    void printValue(const std::string& classField);
    void callOperation(const std::vector<std::string>& words);

    World& world_;
    std::ostream& out_;
    int fps_;
    std::string firstScene_ = "MainMenu";
    bool sceneOpen_ = false;
    long long frameLimit_ = 0;
    long long framesRun_ = 0;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Print> prints_;
};

}  // namespace sip
