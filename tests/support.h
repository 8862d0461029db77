#pragma once

// Shared test helpers: a temporary folder, a world built from test component types and
// scene files written by the test, and a way to run the real sipshop binary.

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "platform/world.h"
#include "runtime/scene_library.h"
#include "store/memory_store.h"

namespace sip::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes `text` to `name` (folders are made as needed); answers the file's path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);

class RecordingLog final : public Log {
public:
    void info(std::string_view line) override { lines.emplace_back(line); }
    void error(std::string_view line) override { lines.push_back("error: " + std::string(line)); }
    // Lines recorded since the last take().
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// Every sprite is 1 by 1 world unit.
class UnitSprites final : public SpriteSizes {
public:
    Vec2 naturalSize(const Sprite&) override { return {1, 1}; }
};

// A test component that reports what happens to it as log lines ("awake A", "tap A"),
// with settings of every kind a scene file can set.
class Probe : public ComponentOf<Probe> {
public:
    static const ComponentType& Type();
    static inline int live = 0;   // Probes in memory right now
    static inline int total = 0;  // class-wide value, for scripts to print

    Probe() { ++live; }
    ~Probe() override { --live; }

    // Settings.
    ObjectRef target;
    std::vector<ObjectRef> friends;
    int count = 0;
    float speed = 0;
    bool flag = false;
    bool unique = false;  // on awake, a second object of the same name destroys itself
    bool loud = false;    // also report each update
    std::string label;
    Color tint;
    Vec3 offset;
    std::vector<Sprite> looks;
    std::vector<Color> shades;
    std::vector<std::string> words;
    std::array<std::string, 3> slots;
    Sprite look;
    // State.
    int updates = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onPointerDown() override { say("down"); }
    void onPointerDrag() override;
    void onPointerUp() override { say("up"); }
    void onTap() override { say("tap"); }
    void onFocus(bool hasFocus) override { say(hasFocus ? "focus" : "blur"); }

    void Ping() { say("ping"); }
    void Add(int n) { say("add " + std::to_string(n)); }
    void Quit();
    void OpenLink();
    void Pause();

    void say(const std::string& what);
};

// A world with Probe registered and scenes read from a temporary folder. The build's
// scenes are "MainMenu", "Alpha" and "Beta"; write them with scene().
struct Lab {
    Lab();
    ~Lab();

    // Writes assets/scenes/NAME.json; `objects` is the JSON text of the objects list.
    void scene(const std::string& name, const std::string& objects);
    GameObject& object(const std::string& name) { return world.object(name); }
    template <class T = Probe>
    T& probe(const std::string& name) { return world.object(name).require<T>(); }
    void frames(int n, double dt = 1.0 / 60);
    // A pointer press and release at a world point, then one frame.
    void tapAt(Vec2 worldPoint);
    Vec2 screenOf(Vec2 worldPoint) const;

    TempDir dir;
    RecordingLog log;
    MemoryStore store;
    AppServices app;
    SilentAudio audio;
    UnitSprites sprites;
    ComponentRegistry registry;
    SceneLibrary scenes;
    World world;
};

// Running the real program.
struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    std::string script;  // the script file runScript made, as errors name it
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;
};

// Runs sipshop with `args`; `env` adds variables ("SIPSHOP_ASSETS=/tmp/x"); `input` is
// its standard input. A run that may hang (waiting on a pipe) gives `hangSeconds`: a run
// still going then is killed, with status -1.
RunResult runSipshop(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                     const std::string& input = "", int hangSeconds = 0);

// Runs a headless script against the real game, with saved progress in `dataDir`.
RunResult runScript(const std::string& script, const std::filesystem::path& dataDir,
                    const std::vector<std::string>& extraArgs = {},
                    const std::vector<std::string>& env = {});

// Float comparisons for transforms: EXPECT_TRUE(near(a, b)).
::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f);
::testing::AssertionResult near(const Affine2& actual, const Affine2& expected, float tolerance = 1e-4f);

std::vector<std::string> splitLines(const std::string& text);

// The lines that start with "> ", for comparing runner answers.
std::vector<std::string> answers(const std::vector<std::string>& lines);

}  // namespace sip::test
