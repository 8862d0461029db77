#pragma once

// One headless run of the real scene files with the simulated advert network, a log
// that keeps every line and saved progress in memory; for the advertising tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "adsim/ad_simulator.h"
#include "app/session.h"
#include "game/ads/mob_ads_network.h"
#include "platform/log.h"
#include "platform/world.h"

namespace sip::adstest {

class RecordingLog final : public Log {
public:
    void info(std::string_view line) override { lines.emplace_back(line); }
    void error(std::string_view line) override {
        lines.emplace_back(line);
        errors.emplace_back(line);
    }
    std::vector<std::string> lines;   // every line, errors included, in order
    std::vector<std::string> errors;  // the lines written as errors
};

using Lines = std::vector<std::string>;

inline SessionSettings settingsFor(RecordingLog& log, std::ostream& errors, AudioOut* audio = nullptr) {
    SessionSettings s;
    s.audio = audio;
    s.assets = SIPSHOP_SOURCE_ASSETS;
    s.memoryStore = true;
    s.log = &log;
    s.errors = &errors;
    return s;
}

class AdsRun {
public:
    static constexpr int kFps = 60;

    // Sounds go to `audio` when given (it must outlive the run), else nowhere.
    explicit AdsRun(AudioOut* audio = nullptr) : session_(settingsFor(log_, errors_, audio)) {}

    World& world() { return session_.world(); }
    AdSimulator& ads() { return session_.ads(); }
    RecordingLog& log() { return log_; }
    std::string errors() const { return errors_.str(); }

    void open(std::string_view scene) { world().openSceneNow(scene); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world().tick(1.0 / kFps);
    }
    // Whole frames of 1/60 s, as the runner's `wait`.
    void run(double seconds) { frames(static_cast<int>(std::ceil(seconds * kFps - 1e-9))); }

    void online() { world().app().setReachability(Reachability::ViaLocalNetwork); }
    void offline() { world().app().setReachability(Reachability::NotReachable); }

    MobAdsNetwork& manager() {
        if (!MobAdsNetwork::instance) throw std::runtime_error("no advert manager in this run");
        return *MobAdsNetwork::instance;
    }

    // The main menu, its start-up line taken, with the network initialised and every
    // first load finished; log and journal are then empty.
    void initialisedMenu() {
        open("MainMenu");
        manager().InitializeAds();
        run(1.0);
        takeLog();
        takeJournal();
    }

    // Log lines and network calls since the last take.
    Lines takeLog() {
        Lines lines(log_.lines.begin() + static_cast<long>(logTaken_), log_.lines.end());
        logTaken_ = log_.lines.size();
        return lines;
    }
    Lines takeJournal() { return ads().takeJournal(); }
    // Only the calls about one kind of advert ("interstitial" keeps
    // "load interstitial test/interstitial" but not "load rewarded-interstitial ...").
    Lines takeJournal(std::string_view kind) {
        Lines kept;
        for (const std::string& call : takeJournal()) {
            const auto space = call.find(' ');
            if (space == std::string::npos) continue;
            const std::string rest = call.substr(space + 1);
            if (rest.rfind(std::string(kind) + " ", 0) == 0) kept.push_back(call);
        }
        return kept;
    }

    // A tap on the middle of the object's hit area, as the runner's `tap` does.
    void tap(std::string_view name) {
        GameObject& o = world().object(name);
        const auto area = world().localHitArea(o);
        ASSERT_TRUE(area) << name << " takes no pointer";
        const Vec2 mid = o.worldMatrix().apply({(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2});
        const Vec3 s = world().camera().worldToScreen({mid.x, mid.y, 0});
        world().input().pointerDown({s.x, s.y});
        world().input().pointerUp({s.x, s.y});
        frames(1);
    }

    std::string textOf(std::string_view name) { return world().object(name).text().text; }
    bool shown(std::string_view name) {
        const GameObject* o = world().find(name);
        return o && o->activeInHierarchy();
    }

private:
    RecordingLog log_;
    std::ostringstream errors_;
    Session session_;
    std::size_t logTaken_ = 0;
};

inline bool contains(const Lines& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline long countOf(const Lines& lines, std::string_view line) {
    return std::count(lines.begin(), lines.end(), line);
}

}  // namespace sip::adstest
