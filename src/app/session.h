#pragma once

// One run of the game: the services the world reaches (log, saved progress, device,
// audio, sprite sizes, the advert network), the component types and scene files, and
// the world itself.
// The headless runner, the window and the tests each make one.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/options.h"
#include "platform/world.h"
#include "runtime/scene_library.h"

namespace sip {

class AdSimulator;

struct SessionSettings {
    std::filesystem::path assets;
    // Where saved progress lives; none means the XDG data folder.
    std::optional<std::filesystem::path> dataDir;
    bool memoryStore = false;  // keep nothing on disk (tests)
    std::uint64_t seed = 1;
    bool offline = false;
    Log* log = nullptr;       // none: standard output
    AudioOut* audio = nullptr;  // none: silent
    std::ostream* errors = &std::cerr;
};

class Session {
public:
    explicit Session(SessionSettings settings);
    ~Session();

    World& world() { return *world_; }
    SceneLibrary& scenes() { return *scenes_; }
    KeyValueStore& store() { return *store_; }
    AppServices& app() { return app_; }
    AdSimulator& ads() { return *ads_; }
    const ComponentRegistry& registry() const { return registry_; }
    const std::filesystem::path& assets() const { return settings_.assets; }

private:
    SessionSettings settings_;
    ComponentRegistry registry_;
    std::unique_ptr<Log> ownLog_;
    std::unique_ptr<AudioOut> ownAudio_;
    std::unique_ptr<KeyValueStore> store_;
    AppServices app_;
    std::unique_ptr<SpriteSizes> sprites_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::unique_ptr<AdSimulator> ads_;
    std::unique_ptr<World> world_;
};

// Saved progress for a session that does not keep it in memory: each build links the
// one of its platform (a SQLite file on the desktop, the browser's storage on the web).
std::unique_ptr<KeyValueStore> openSavedProgress(const SessionSettings& settings);

// A run's settings from its command line: the assets found, the data folder given, the
// seed given (else a fresh one), offline or not.
SessionSettings sessionSettings(const Options& options);

// The assets folder: $SIPSHOP_ASSETS, else the installed one beside the program, else
// the source tree's.
std::filesystem::path findAssets();

// A seed for a run that was not given one.
std::uint64_t freshSeed();

}  // namespace sip
