#include "targets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/headless_main.h"
#include "app/session.h"
#include "game/game.h"
#include "headless/script_runner.h"
#include "platform/errors.h"
#include "runtime/quiet_log.h"
#include "runtime/scene_library.h"
#include "store/sqlite_store.h"

namespace sip::fuzz {

namespace {

namespace fs = std::filesystem;

// Swallows what is written to it, cheaply.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Quiet {
    NullBuffer buffer;
    std::ostream stream{&buffer};
    std::streambuf* oldErr = std::cerr.rdbuf(&buffer);
    ~Quiet() { std::cerr.rdbuf(oldErr); }
};

// The game's assets, copied once into a scratch folder and given what a script must not
// reach through them: a scene file and a sprite folder linked from outside, pipes for a
// scene file and a sprite (a pipe opened would hold the run up for ever), a scene naming
// each of those sprites, a scene with a number no double holds, and a pipe outside the
// assets a path in a scene name could lead to ("open ../outside/Pipe").
class FuzzAssets {
public:
    FuzzAssets() {
        const char* env = std::getenv("SIPSHOP_ASSETS");
        const fs::path source = env && *env ? fs::path(env) : fs::path(SIPSHOP_SOURCE_ASSETS);
        fs::remove_all(root_);
        fs::create_directories(root_ / "outside");
        fs::copy(source, root_ / "assets", fs::copy_options::recursive);
        const fs::path scenes = root_ / "assets/scenes", sprites = root_ / "assets/sprites";
        const auto sceneNaming = [](const std::string& sprite) {
            return "{\"objects\": [{\"name\": \"Art\", \"sprite\": {\"image\": \"" + sprite + "\"}}]}";
        };
        std::ofstream(root_ / "outside/LinkOut.json") << sceneNaming("UI/icon");
        std::ofstream(root_ / "outside/far.svg") << R"(<svg width="900" height="900"></svg>)";
        fs::create_symlink(root_ / "outside/LinkOut.json", scenes / "LinkOut.json");
        fs::create_symlink(root_ / "outside", sprites / "Linked");
        fs::create_symlink(root_ / "outside/far.svg", sprites / "LinkOut.svg");
        mkfifo((scenes / "Pipe.json").c_str(), 0600);
        mkfifo((sprites / "Pipe.svg").c_str(), 0600);
        mkfifo((root_ / "outside/Pipe.json").c_str(), 0600);
        std::ofstream(scenes / "LinkedFolder.json") << sceneNaming("Linked/far");
        std::ofstream(scenes / "LinkedSprite.json") << sceneNaming("LinkOut");
        std::ofstream(scenes / "PipeSprite.json") << sceneNaming("Pipe");
        std::ofstream(scenes / "HugeNumber.json") << "{\"objects\": [{\"name\": \"Far\", \"position\": [1e400, 0]}]}";
    }
    ~FuzzAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path path() const { return root_ / "assets"; }

private:
    fs::path root_ = fs::temp_directory_path() / ("sipshop-fuzz-assets-" + std::to_string(getpid()));
};

}  // namespace

void sceneFile(const std::uint8_t* data, std::size_t size) {
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerGame(r);
        return r;
    }();
    try {
        parseSceneFile(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", "Fuzz", registry);
    } catch (const SceneFileError&) {
    }
}

void script(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    QuietLog log;
    static const FuzzAssets assets;
    SessionSettings settings;
    settings.assets = assets.path();
    settings.memoryStore = true;
    settings.log = &log;
    settings.errors = &quiet.stream;
    Session session(settings);
    Options options;
    options.frames = 3000;
    options.script = "-";
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::streambuf* oldIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(&quiet.buffer);
    runScript(session, options);
    std::cout.rdbuf(oldOut);
    std::cin.rdbuf(oldIn);
}

void store(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        std::error_code ec;
        const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
        return base / ("sipshop-fuzz-store-" + std::to_string(getpid()));
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Quiet quiet;
    if (auto s = SqliteStore::open(file, quiet.stream)) {
        s->getInt("level", 0);
        s->getFloat("MangoJuice", 0);
        s->setInt("level", s->getInt("level", 0) + 1);
        s->setFloat("MangoJuice", 0.5f);
    }
    fs::remove_all(folder);
}

}  // namespace sip::fuzz
