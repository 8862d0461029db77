#include "targets.h"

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

fs::path assets() {
    if (const char* env = std::getenv("SIPSHOP_ASSETS"); env && *env) return env;
    return SIPSHOP_SOURCE_ASSETS;
}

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
    SessionSettings settings;
    settings.assets = assets();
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
