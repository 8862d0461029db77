/*
 * Gives tests two ways to exercise the game: a World that lives in the test process, and the
 * sipshop binary run as a child process. Lab owns a temporary folder, writes scene JSON into it
 * and ticks a World whose services are Lab's own members; Probe components in those scenes turn
 * their callbacks into log lines, which a test reads back from Lab's log. For the binary,
 * runScript saves the script to a file and hands over to runSipshop, which routes the standard
 * streams through files and returns their text with the exit status.
 */
#include "support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program that uses it.
extern char** environ;

namespace sip::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // Shared by every TempDir in the process, and raised on each attempt, so no two objects try
    // the same name. The process id in the name keeps test programs running side by side apart.
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        path_ = base / ("sipshop-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // With an error code, create_directory answers false both for a folder that already exists
        // and for a real failure. Either way the next number is tried; the limit ends the loop
        // when the base folder cannot be written at all.
        if (fs::create_directory(path_, ec)) return;
        if (attempt > 100) throw std::runtime_error("cannot make a temporary folder in " + base.string());
    }
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    // A name may hold folders: "scenes/Alpha.json" makes "scenes" first, since ofstream does not
    // create folders.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string readFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, with no error raised.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Probe ---------------------------------------------------------------------------

const ComponentType& Probe::Type() {
    // Built on the first call and shared from then on. The strings are the names under which the
    // registry's users reach these members, so renaming one here breaks scenes and scripts that
    // use it.
    static const ComponentType type = ComponentType::of<Probe>("Probe")
                                          .op("Ping", &Probe::Ping)
                                          .op("Add", &Probe::Add)
                                          .op("Quit", &Probe::Quit)
                                          .op("OpenLink", &Probe::OpenLink)
                                          .op("Pause", &Probe::Pause)
                                          .setting("target", &Probe::target)
                                          .setting("friends", &Probe::friends)
                                          .setting("count", &Probe::count)
                                          .setting("speed", &Probe::speed)
                                          .setting("flag", &Probe::flag)
                                          .setting("unique", &Probe::unique)
                                          .setting("loud", &Probe::loud)
                                          .setting("label", &Probe::label)
                                          .setting("tint", &Probe::tint)
                                          .setting("offset", &Probe::offset)
                                          .setting("looks", &Probe::looks)
                                          .setting("shades", &Probe::shades)
                                          .setting("words", &Probe::words)
                                          .setting("slots", &Probe::slots)
                                          .setting("look", &Probe::look)
                                          .state("updates", &Probe::updates)
                                          .classWide("total", &Probe::total);
    return type;
}

void Probe::say(const std::string& what) { world().log().info(what + " " + gameObject().name()); }

void Probe::awake() {
    if (unique) {
        GameObject* first = world().find(gameObject().name());
        // The lookup by name may find this very object, which is then the first of its name and
        // stays.
        if (first && first != &gameObject()) {
            // Logged before the object is destroyed, because say() reads the object's name. The
            // return then keeps this Probe from touching itself afterwards and from reporting
            // "awake".
            say("duplicate");
            world().destroyNow(gameObject());
            return;
        }
    }
    say("awake");
    // A target that was never set logs nothing; one that was set but whose object no longer lives
    // logs "target gone".
    if (target.isSet()) say(target.alive() ? "sees target" : "target gone");
}

void Probe::start() { say("start"); }

void Probe::update() {
    ++updates;
    if (loud) say("update");
    if (world().input().backKey()) say("back");
}

void Probe::onPointerDrag() {
    // The pointer position is in screen pixels, while the log line gives world units to two
    // decimals, such as "drag 1.50 -0.25 Cup".
    const Vec3 p = world().camera().screenToWorld({world().input().pointerPosition().x,
                                                   world().input().pointerPosition().y, 0});
    char buf[64];
    std::snprintf(buf, sizeof buf, "drag %.2f %.2f", p.x, p.y);
    say(buf);
}

void Probe::Quit() { world().app().quit(); }

void Probe::OpenLink() { world().app().openLink("market://details?id=" + world().app().packageIdentifier()); }

void Probe::Pause() { world().time().timeScale = 0; }

// ---- Lab -----------------------------------------------------------------------------

namespace {
// Hands the registry back so that Lab can register Probe inside its initializer list, before the
// scene library receives it.
ComponentRegistry& withProbe(ComponentRegistry& registry) {
    registry.add(Probe::Type());
    return registry;
}

// Passes pointers to Lab's own members. World is declared last in Lab, so these members are built
// before it and destroyed after it.
Services servicesOf(Lab& lab) {
    Services s;
    s.log = &lab.log;
    s.store = &lab.store;
    s.app = &lab.app;
    s.audio = &lab.audio;
    s.sprites = &lab.sprites;
    return s;
}
}  // namespace

// Initialization follows the order of declaration in Lab: dir and registry come before scenes, and
// scenes before world. Moving a member in the header can break this.
Lab::Lab()
    : scenes(dir / "scenes", withProbe(registry), {"MainMenu", "Alpha", "Beta"}),
      world(servicesOf(*this), registry, scenes, 1) {
    scene("MainMenu", R"([{"name": "Menu"}])");
}

Lab::~Lab() = default;

void Lab::scene(const std::string& name, const std::string& objects) {
    dir.write("scenes/" + name + ".json", "{\"objects\": " + objects + "}");
}

void Lab::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world.tick(dt);
}

Vec2 Lab::screenOf(Vec2 p) const {
    const Vec3 s = world.camera().worldToScreen({p.x, p.y, 0});
    return {s.x, s.y};
}

void Lab::tapAt(Vec2 worldPoint) {
    // Press and release both arrive before the single tick, so the whole tap falls within one
    // frame.
    world.input().pointerDown(screenOf(worldPoint));
    world.input().pointerUp(screenOf(worldPoint));
    world.tick(1.0 / 60);
}

// ---- comparisons -----------------------------------------------------------------------

namespace {
std::string text(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}
std::string text(const Affine2& m) {
    std::ostringstream out;
    out << "[a=" << m.a << " b=" << m.b << " c=" << m.c << " d=" << m.d << " tx=" << m.tx << " ty=" << m.ty << "]";
    return out.str();
}
}  // namespace

::testing::AssertionResult near(Vec3 a, Vec3 e, float tol) {
    // The bound is inclusive, so a tolerance of 0 asks for exact equality.
    if (std::abs(a.x - e.x) <= tol && std::abs(a.y - e.y) <= tol && std::abs(a.z - e.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text(a) << " is not " << text(e);
}

::testing::AssertionResult near(const Affine2& a, const Affine2& e, float tol) {
    const float diffs[] = {a.a - e.a, a.b - e.b, a.c - e.c, a.d - e.d, a.tx - e.tx, a.ty - e.ty};
    for (float d : diffs)
        if (std::abs(d) > tol) return ::testing::AssertionFailure() << text(a) << " is not " << text(e);
    return ::testing::AssertionSuccess();
}

// ---- running the program ---------------------------------------------------------------

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the end adds no empty last line, but empty lines in between are kept:
    // "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> answers(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("> ", 0) == 0) out.push_back(l);
    return out;
}

std::vector<std::string> RunResult::outLines() const { return splitLines(out); }
std::vector<std::string> RunResult::errLines() const { return splitLines(err); }

RunResult runSipshop(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::string& input, int hangSeconds) {
    // Files stand in for pipes here, so a child that writes a lot cannot block on a full pipe
    // while this process waits for it. The folder goes when the function returns, after both
    // outputs are read.
    TempDir io;
    const std::string outPath = (io / "out").string(), errPath = (io / "err").string();
    const std::string inPath = io.write("in", input).string();

    std::vector<std::string> argStrings{SIPSHOP_BINARY};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into argStrings, which must not grow or change from here until the spawn; envp
    // relies on envStrings in the same way.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The caller's environment with `env` laid over it.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // Keyed by the name before '=', with the whole "NAME=value" as the value, so an entry of
        // `env` replaces the inherited one instead of adding a second.
        vars[kv.substr(0, kv.find('='))] = kv;
    }
    for (const auto& kv : env) vars[kv.substr(0, kv.find('='))] = kv;
    std::vector<std::string> envStrings;
    for (auto& [k, kv] : vars) envStrings.push_back(kv);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so SIPSHOP_BINARY has to be a usable path.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error(std::string("cannot start ") + SIPSHOP_BINARY);

    int status = 0;
    if (hangSeconds > 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(hangSeconds);
        // waitpid answers 0 while the child still runs. After the deadline the kill does not end
        // the loop: it goes on until the child is reaped, which leaves no zombie and fills in
        // status.
        for (pid_t got; (got = waitpid(pid, &status, WNOHANG)) == 0 || (got < 0 && errno == EINTR);) {
            if (std::chrono::steady_clock::now() > end) kill(pid, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        while (waitpid(pid, &status, 0) < 0) {
        }
    }
    RunResult r;
    // A child ended by a signal, including the kill above, has no exit code and gets -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

RunResult runScript(const std::string& script, const fs::path& dataDir,
                    const std::vector<std::string>& extraArgs, const std::vector<std::string>& env) {
    TempDir scriptDir;
    const fs::path file = scriptDir.write("script.txt", script);
    std::vector<std::string> args{"--headless", "--script", file.string(), "--data-dir", dataDir.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // No time limit is passed, so this waits for as long as the script runs.
    RunResult r = runSipshop(args, env);
    // The script's folder is removed on return, so the path serves for matching error messages,
    // not for opening the file.
    r.script = file.string();
    return r;
}

}  // namespace sip::test
