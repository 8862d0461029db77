#pragma once

// The mini-game scene in process: a session on the real ShopScene.json and its sprites,
// saved progress in memory, frames of 1/60 s, and the pointer driven at world points as
// a finger would drive it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session.h"
#include "game/minigame/buttons.h"
#include "game/minigame/drag.h"
#include "game/minigame/shop.h"

namespace sip::testing {

class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        session = std::make_unique<Session>(settings);
        world().openSceneNow("ShopScene");
    }

    World& world() { return session->world(); }
    GameObject& obj(const std::string& name) { return world().object(name); }
    Input& input() { return world().input(); }
    template <class T>
    bool has(const std::string& name) { return obj(name).get<T>() != nullptr; }
    int order(const std::string& name) { return obj(name).sprite().order; }
    Vec2 juiceSize() { return *obj("BlenderJuice").sprite().size; }

    void frame() { world().tick(1.0 / 60); }
    void run(double seconds) {
        const auto frames = static_cast<long long>(seconds * 60 + 0.5);
        for (long long i = 0; i < frames; ++i) frame();
    }

    Vec2 screenOf(Vec3 worldPoint) {
        const Vec3 s = world().camera().worldToScreen(worldPoint);
        return {s.x, s.y};
    }
    Vec3 middleOf(const std::string& name) {
        GameObject& o = obj(name);
        const auto area = world().localHitArea(o);
        if (!area) return o.position();
        const Vec2 m = o.worldMatrix().apply({(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2});
        return {m.x, m.y, 0};
    }
    // Each takes one frame, as a script's press, move and release do.
    void pressAt(Vec3 worldPoint) {
        input().pointerDown(screenOf(worldPoint));
        frame();
    }
    void press(const std::string& name) { pressAt(middleOf(name)); }
    void moveTo(Vec3 worldPoint) {
        input().pointerMove(screenOf(worldPoint));
        frame();
    }
    void release() {
        input().pointerUp(input().pointerPosition());
        frame();
    }
    void tap(const std::string& name) {
        const Vec2 at = screenOf(middleOf(name));
        input().pointerDown(at);
        input().pointerUp(at);
        frame();
    }

    // The sequence, stage by stage. Each leaves the scene as a player would: the held
    // pointer lifted, the animations of the stage over.
    void bowlDraggable() { run(0.6); }
    // The pointer goes straight to the hopper: the bowl's middle lands at (2.6, 1.0).
    void dropBowlOnCrusher() {
        press("Bowl");
        moveTo({2.6f, 1.1f, 0});
        release();
    }
    void bowlPoured() {
        bowlDraggable();
        dropBowlOnCrusher();
        run(3.6);
    }
    // The first bowl is poured first if it has not been: the crusher needs its ice.
    void iceCrushed() {
        if (has<Drag>("Bowl")) {
            dropBowlOnCrusher();
            run(3.6);
        }
        tap("CrushBachineBtn");
        run(2.1);
    }
    void dropBowl2OnBlender() {
        press("Bowl2");
        moveTo({-2.2f, 1.05f, 0});
        release();
    }
    void bowl2Poured() {
        dropBowl2OnBlender();
        run(5.1);
    }
    void juiceFilled() {
        tap("OnBtn");
        run(4);
    }

    std::unique_ptr<Session> session;
};

}  // namespace sip::testing
