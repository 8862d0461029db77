#pragma once

// The gameplay scene in process: a session on the real scene files and sprites, saved
// progress in memory, every log line recorded, frames of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/assembly/ui_contoller.h"
#include "game/orders/order_generate.h"
#include "game/play/game_play.h"

namespace sip::testing {

class RecordingLog final : public Log {
public:
    void info(std::string_view line) override { lines.emplace_back(line); }
    void error(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// A session on the real scene files and sprites, saved progress in memory, its lines
// going to `log`.
inline SessionSettings realGame(Log& log, std::uint64_t seed = 1) {
    SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.seed = seed;
    settings.log = &log;
    return settings;
}

struct Progress {
    std::optional<int> level{};        // stored "level"; none: a new player
    std::optional<int> activeLevel{};  // stored "ActiveLevel"
    std::optional<int> rate{};
    std::vector<std::pair<std::string, int>> more{};  // any other stored integers
};

class GameplayTest : public ::testing::Test {
protected:
    // Starts a session and opens the gameplay scene as a build's first scene would.
    void open(Progress progress, std::uint64_t seed = 1, std::filesystem::path assets = SIPSHOP_SOURCE_ASSETS) {
        SessionSettings settings = realGame(log, seed);
        settings.assets = std::move(assets);
        session = std::make_unique<Session>(settings);
        if (progress.level) session->store().setInt("level", *progress.level);
        if (progress.activeLevel) session->store().setInt("ActiveLevel", *progress.activeLevel);
        if (progress.rate) session->store().setInt("rate", *progress.rate);
        for (const auto& [key, value] : progress.more) session->store().setInt(key, value);
        world().openSceneNow("DemoScene");
    }

    void run(double seconds) {
        const auto frames = static_cast<long long>(seconds * 60 + 0.5);
        for (long long i = 0; i < frames; ++i) world().tick(1.0 / 60);
    }
    void frame() { world().tick(1.0 / 60); }

    // A tap on the middle of a named object, through the pointer and the hit test.
    void tapAt(const std::string& name) {
        GameObject& target = obj(name);
        const auto area = world().localHitArea(target);
        ASSERT_TRUE(area) << name << " takes no taps";
        const Vec2 middle = target.worldMatrix().apply({(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2});
        const Vec3 screen = world().camera().worldToScreen({middle.x, middle.y, 0});
        world().input().pointerDown({screen.x, screen.y});
        world().input().pointerUp({screen.x, screen.y});
        frame();
    }

    World& world() { return session->world(); }
    GameObject& obj(const std::string& name) { return world().object(name); }
    bool exists(const std::string& name) { return world().find(name) != nullptr; }
    bool active(const std::string& name) { return obj(name).activeSelf(); }
    float alpha(const std::string& name) { return obj(name).sprite().color.a; }
    const std::string& textOf(const std::string& name) { return obj(name).text().text; }
    int storedInt(const char* key) { return session->store().getInt(key, 0); }

    GamePlay& play() { return obj("DemoScene").require<GamePlay>(); }
    OrderGenerate& generator() { return obj("OrderGenerate").require<OrderGenerate>(); }
    UiContoller& station() { return obj("GameUI").require<UiContoller>(); }

    // The player builds exactly the drink ordered.
    void copyOrder() { station().OrderButtonNumbers = generator().orders; }
    // A fresh order at once, as the play loop asks for one: the record empties first.
    const DrinkRecord& nextOrder() {
        generator().orders.fill("");
        generator().GlassMove();
        return generator().orders;
    }

    // Log lines written since `from`.
    std::vector<std::string> linesSince(std::size_t from) const {
        return {log.lines.begin() + static_cast<std::ptrdiff_t>(from), log.lines.end()};
    }

    RecordingLog log;
    std::unique_ptr<Session> session;
};

}  // namespace sip::testing
