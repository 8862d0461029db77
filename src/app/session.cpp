/*
 * Builds and tears down one run of the game, and works out its settings. The constructor goes in
 * order of need: component types, log and audio, saved progress, sprites, scenes, then the world,
 * which is handed pointers to the services. Members are destroyed in reverse order of declaration,
 * so what the world points to outlives it.
 */
#include "app/session.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "adsim/ad_simulator.h"
#include "game/game.h"
#include "runtime/stdout_log.h"
#include "runtime/svg_sizes.h"
#include "store/memory_store.h"

namespace sip {

Session::Session(SessionSettings settings) : settings_(std::move(settings)) {
    registerGame(registry_);
    registry_.resetClassWideValues();  // class-wide values start afresh with each run
    Log* log = settings_.log;
    if (!log) {
        ownLog_ = std::make_unique<StdoutLog>();
        log = ownLog_.get();
    }
    AudioOut* audio = settings_.audio;
    if (!audio) {
        ownAudio_ = std::make_unique<SilentAudio>();
        audio = ownAudio_.get();
    }
    if (settings_.memoryStore) store_ = std::make_unique<MemoryStore>();
    else store_ = openSavedProgress(settings_);
    if (settings_.offline) app_.setReachability(Reachability::NotReachable);
    auto sizes = std::make_unique<SvgSizes>(settings_.assets / "sprites", *settings_.errors);
    // The check borrows a raw pointer, taken before the unique_ptr moves into sprites_; the object
    // itself stays put. scenes_ is declared after sprites_ and so dies first. An empty answer
    // means the sprite's file was found.
    SceneLibrary::SpriteCheck spriteCheck = [sizes = sizes.get()](const std::string& path) {
        std::string why;
        return sizes->fileOf({path}, why) ? std::string() : why;
    };
    sprites_ = std::move(sizes);
    scenes_ = std::make_unique<SceneLibrary>(settings_.assets / "scenes", registry_, buildScenes(), std::move(spriteCheck));
    Services services;
    services.log = log;
    services.store = store_.get();
    services.app = &app_;
    services.audio = audio;
    services.sprites = sprites_.get();
    ads_ = std::make_unique<AdSimulator>();
    services.ads = ads_.get();
    world_ = std::make_unique<World>(services, registry_, *scenes_, settings_.seed);
    // The world needs the advert service at construction and the simulator needs the world, so the
    // link back is made here, before prepareWorld.
    ads_->attach(*world_);
    prepareWorld(*world_);
}

// Class-wide values may hold adverts and handlers of this run; they go with it.
Session::~Session() {
    world_.reset();
    registry_.resetClassWideValues();
}

std::filesystem::path findAssets() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; any other value is taken without a look at the disk.
    if (const char* env = std::getenv("SIPSHOP_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / SIPSHOP_ASSETS_BESIDE_PROGRAM).lexically_normal();
        if (fs::is_directory(installed / "scenes", ec)) return installed;
    }
    if (fs::is_directory(fs::path(SIPSHOP_SOURCE_ASSETS) / "scenes", ec)) return SIPSHOP_SOURCE_ASSETS;
    return SIPSHOP_INSTALL_ASSETS;
}

SessionSettings sessionSettings(const Options& options) {
    SessionSettings settings;
    settings.assets = findAssets();
    settings.dataDir = options.dataDir;
    settings.seed = options.seed ? *options.seed : freshSeed();
    settings.offline = options.offline;
    return settings;
}

std::uint64_t freshSeed() {
    std::random_device device;
    // Two draws fill the upper and lower 32 bits; the clock still varies the seed if the device
    // repeats its sequence.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace sip
