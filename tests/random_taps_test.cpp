// Random play: each scene tapped, dragged and waited on at random, left and come back
// to, with random stored progress, advert outcomes and network changes, over many seeds. A run fails when the
// game ends by an error or writes an error line; quitting from the exit popup ends a run
// as a player would.
//
// SIPSHOP_RANDOM_TAP_RUNS=N plays N seeds per scene (a few by default, so CI stays
// quick); SIPSHOP_RANDOM_TAP_SEED=S starts at seed S, to replay a failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adsim/ad_simulator.h"
#include "app/session.h"
#include "game/assembly/ui_contoller.h"
#include "game/orders/order_generate.h"
#include "headless/tap_point.h"
#include "platform/random.h"
#include "scene_boxes.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

class ErrorLog final : public Log {
public:
    void info(std::string_view) override {}
    void error(std::string_view line) override { errors.emplace_back(line); }
    std::vector<std::string> errors;
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

constexpr const char* kScenes[] = {"MainMenu", "Selection", "DemoScene", "LoadingScene", "ShopScene"};
constexpr const char* kAdKinds[] = {"banner", "interstitial", "rewarded", "rewarded-interstitial", "native", "app-open"};
constexpr int kStepsPerRun = 400;
constexpr double kFrame = 1.0 / 60;

class RandomPlayer {
public:
    RandomPlayer(const std::string& scene, std::uint64_t seed) : scene_(scene), seed_(seed), pick_(seed * 7919 + 17) {
        session_ = std::make_unique<Session>(realGame(log_, seed));
        KeyValueStore& store = session_->store();
        if (chance(0.8)) store.setInt("level", pick_.range(1, 21));
        if (chance(0.8)) store.setInt("ActiveLevel", pick_.range(1, 21));
        if (chance(0.6)) store.setInt("Privacy", 1);
        if (chance(0.3)) store.setInt("rate", pick_.range(0, 3));
    }

    // Plays the run; answers what went wrong, or nothing.
    std::string play() {
        try {
            // Half the runs come from the main menu, which brings the advert manager.
            if (scene_ != "MainMenu" && chance(0.5)) {
                note("open MainMenu");
                world().openSceneNow("MainMenu");
                frames(pick_.range(1, 120));
                world().openScene(scene_);
            } else {
                world().openSceneNow(scene_);
            }
            note("open " + scene_);
            int away = 0;
            for (int step = 0; step < kStepsPerRun && !session_->app().quitRequested(); ++step) {
                // A run that has wandered off comes back to its scene after a while.
                away = world().sceneName() == scene_ ? 0 : away + 1;
                if (away > 25) {
                    note("back to " + scene_);
                    world().openScene(scene_);
                    frames(1);
                    away = 0;
                }
                act();
                if (!log_.errors.empty()) return failure("the game wrote the error \"" + log_.errors.front() + "\"");
            }
        } catch (const std::exception& e) {
            return failure(std::string("the game ended: ") + e.what());
        }
        return {};
    }

private:
    World& world() { return session_->world(); }
    bool chance(double p) { return pick_.value01() < p; }

    void note(std::string what) {
        recent_.push_back(std::move(what));
        if (recent_.size() > 30) recent_.pop_front();
    }

    std::string failure(const std::string& what) const {
        std::ostringstream out;
        out << scene_ << ", seed " << seed_ << ": " << what << "\n  in scene " << session_->world().sceneName()
            << ", after:";
        for (const std::string& line : recent_) out << "\n    " << line;
        return out.str();
    }

    void frames(int n) {
        for (int i = 0; i < n && !session_->app().quitRequested(); ++i) world().tick(kFrame);
    }

    // Every object that takes the pointer and is on screen now.
    std::vector<GameObject*> targets() {
        std::vector<GameObject*> found;
        std::vector<GameObject*> stack(world().roots().rbegin(), world().roots().rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            if (o->hasButton() || o->hasCollider()) found.push_back(o);
            for (GameObject* child : o->children()) stack.push_back(child);
        }
        return found;
    }

    // The buttons that put in the next parts the customer's order asks for: the glass,
    // then each juice in turn, then any topping still missing. A player who copies the
    // order taps these, so random play reaches served drinks and what follows them.
    std::set<std::string> wanted() {
        std::set<std::string> names;
        GameObject* generator = world().find("OrderGenerate");
        GameObject* ui = world().find("GameUI");
        OrderGenerate* orders = generator ? generator->get<OrderGenerate>() : nullptr;
        UiContoller* station = ui ? ui->get<UiContoller>() : nullptr;
        if (!orders || !station) return names;
        const DrinkRecord& order = orders->orders;
        const DrinkRecord& drink = station->OrderButtonNumbers;
        const auto want = [&](std::size_t s) {
            if (!order[s].empty()) names.insert(buttonFor(order[s]));
        };
        if (drink[slot::kGlass].empty()) want(slot::kGlass);
        else if (drink[slot::kJuice0].empty()) want(slot::kJuice0);
        else if (drink[slot::kJuice1].empty()) want(slot::kJuice1);
        else
            for (std::size_t s : {slot::kFruit, slot::kCream, slot::kCandy, slot::kIce, slot::kStraw})
                if (drink[s] != order[s]) want(s);
        return names;
    }

    // A target a tap reaches and that would answer it.
    bool open(const GameObject& o) {
        // A cover or a backdrop takes taps and does nothing with them.
        const bool answers = o.hasButton() ? o.button().interactable : !o.components().empty();
        return answers && world().hitTest(middleOf(o)) == &o;
    }

    // A target to tap: mostly an open one, now and then any at all. The screen overlay
    // (pause, popups) is tapped less often than the scene under it, so that runs stay
    // long enough in a level to serve drinks.
    GameObject* chooseTarget() {
        const std::vector<GameObject*> all = targets();
        if (all.empty()) return nullptr;
        std::vector<GameObject*> open;
        for (GameObject* o : all)
            if (this->open(*o) && (!test::inCanvas(*o) || chance(0.08))) open.push_back(o);
        const std::vector<GameObject*>& from = open.empty() || chance(0.15) ? all : open;
        return from[static_cast<std::size_t>(pick_.range(0, static_cast<int>(from.size())))];
    }

    // An open button that puts in a part the customer's order asks for next, if any.
    GameObject* wantedTarget() {
        for (const std::string& name : wanted())
            if (GameObject* o = world().find(name); o && o->activeInHierarchy() && open(*o)) return o;
        return nullptr;
    }

    Vec2 screenOf(Vec2 worldPoint) {
        const Vec3 s = world().camera().worldToScreen({worldPoint.x, worldPoint.y, 0});
        return {s.x, s.y};
    }

    Vec2 middleOf(const GameObject& o) {
        const Vec3 p = tapPoint(world(), o);
        return {p.x, p.y};
    }

    Vec2 anywhere() {
        const Camera& c = world().camera();
        return {c.position.x + (pick_.value01() - 0.5f) * c.worldWidth(),
                c.position.y + (pick_.value01() - 0.5f) * c.worldHeight()};
    }

    void tap(Vec2 at) {
        const Vec2 s = screenOf(at);
        world().input().pointerDown(s);
        world().input().pointerUp(s);
        frames(1);
    }

    void drag(Vec2 from, Vec2 to, int steps) {
        world().input().pointerDown(screenOf(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            world().input().pointerMove(screenOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            frames(1);
        }
        world().input().pointerUp(screenOf(to));
        frames(1);
    }

    void act() {
        AdSimulator& ads = session_->ads();
        if (GameObject* next = wantedTarget(); next && chance(skill_)) {
            note("tap " + next->name() + " (the order asks for it)");
            return tap(middleOf(*next));
        }
        const int roll = pick_.range(0, 100);
        if (roll < 45) {
            GameObject* target = chooseTarget();
            if (!target) return frames(1);
            note("tap " + target->name());
            tap(middleOf(*target));
        } else if (roll < 52) {
            const Vec2 at = anywhere();
            note("tap at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
            tap(at);
        } else if (roll < 62) {
            GameObject* target = chooseTarget();
            if (!target) return frames(1);
            const Vec2 to = anywhere();
            const int steps = pick_.range(1, 40);
            note("drag " + target->name() + " to (" + std::to_string(to.x) + ", " + std::to_string(to.y) + ") in " +
                 std::to_string(steps) + " frames");
            drag(middleOf(*target), to, steps);
        } else if (roll < 78) {
            const int n = chance(0.7) ? pick_.range(1, 40) : pick_.range(40, 200);
            note("wait " + std::to_string(n) + " frames");
            frames(n);
        } else if (roll < 80) {
            // The player leaves the game for a while and comes back.
            const int n = pick_.range(1, 120);
            note("focus off for " + std::to_string(n) + " frames");
            world().setFocus(false);
            frames(n);
            world().setFocus(true);
            frames(1);
        } else if (roll < 84) {
            note("back");
            world().input().setBackKey(true);
            frames(1);
            world().input().setBackKey(false);
        } else if (roll < 90) {
            if (chance(0.5)) {
                note("ads watch");
                ads.watch();
            } else {
                note("ads close");
                ads.close();
            }
            frames(1);
        } else if (roll < 96) {
            const std::string kind = kAdKinds[pick_.range(0, 6)];
            if (chance(0.5)) {
                note("ads fill " + kind);
                ads.rules().fill(kind);
            } else {
                note("ads fail " + kind);
                ads.rules().fail(kind, "No fill");
            }
            if (chance(0.2)) {
                note("ads fail-show");
                ads.failNextShow("The ad could not be shown");
            }
            if (chance(0.2)) ads.rules().setLatency(pick_.value01() * 3);
        } else {
            const Reachability r[] = {Reachability::NotReachable, Reachability::ViaCarrierData,
                                      Reachability::ViaLocalNetwork};
            const int i = pick_.range(0, 3);
            note(std::string("net ") + (i == 0 ? "none" : i == 1 ? "carrier" : "lan"));
            session_->app().setReachability(r[i]);
        }
    }

    std::string scene_;
    std::uint64_t seed_;
    Random pick_;
    // How often this player copies the order when the next part of it can be put in:
    // some runs serve drink after drink, others mostly wander.
    double skill_ = 0.3 + 0.65 * pick_.value01();
    ErrorLog log_;
    std::unique_ptr<Session> session_;
    std::deque<std::string> recent_;
};

class RandomTaps : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomTaps, NoRunEndsTheGameOrWritesAnError) {
    const std::uint64_t runs = fromEnvironment("SIPSHOP_RANDOM_TAP_RUNS", 25);
    const std::uint64_t first = fromEnvironment("SIPSHOP_RANDOM_TAP_SEED", 1);
    for (std::uint64_t seed = first; seed < first + runs; ++seed) {
        const std::string failure = RandomPlayer(GetParam(), seed).play();
        EXPECT_TRUE(failure.empty()) << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomTaps, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace sip::testing
