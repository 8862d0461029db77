// A phone-first layout, read from the real scene files: on a phone held sideways in a
// browser (844 x 390 CSS pixels) every control a player taps, in every scene and every
// popup, takes the pointer over at least 44 x 44 pixels, and no two controls that show
// together take it over the same spot; on every shape of screen every control lies on
// the screen. The customer's order reads at a glance on a 20:9 phone: the glass at
// least a fifth of the screen's height, each part of the drink a fortieth.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adsim/ad_simulator.h"
#include "app/session.h"
#include "platform/world.h"
#include "scene_boxes.h"

namespace sip::testing {
namespace {

using test::Control;
using test::describe;
using test::inside;
using test::overlap;
using test::QuietLog;

constexpr Vec2 kPhone{844, 390};
constexpr float kThumb = 44;  // CSS pixels: the smallest spot a thumb hits reliably

class TouchLayout : public ::testing::TestWithParam<const char*> {
protected:
    World& open(const char* scene, Vec2 screen) {
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        settings.log = &log;
        session = std::make_unique<Session>(settings);
        World& w = session->world();
        w.camera().setScreenSize(screen);
        w.openSceneNow(scene);
        w.tick(1.0 / 60);  // what keeps to the screen's edges has gone there
        return w;
    }
    // The size of a world rectangle on the screen, in its pixels.
    Vec2 pixels(const Rect& r) {
        const float ppu = session->world().camera().pixelsPerUnit();
        return {r.width() * ppu, r.height() * ppu};
    }

    QuietLog log;
    std::unique_ptr<Session> session;
};

std::string nameOf(const Control& c) {
    return c.object->name() + (c.popup ? " (in " + c.popup->name() + ")" : "");
}

TEST_P(TouchLayout, EveryControlIsBigEnoughForAThumbAndNoTwoOverlap) {
    World& w = open(GetParam(), kPhone);
    ASSERT_NEAR(w.camera().pixelsPerUnit(), 39, 0.01f);
    const std::vector<Control> controls = test::controlsOf(w);
    for (const Control& c : controls) {
        if (c.cover) continue;
        const Vec2 size = pixels(c.rect);
        EXPECT_GE(std::min(size.x, size.y), kThumb)
            << nameOf(c) << " takes taps over " << size.x << " x " << size.y << " px at " << describe(c.rect);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (a.popup != b.popup || !overlap(a.rect, b.rect)) continue;
            // A cover lies over the one button it keeps from the pointer, and no other.
            if (a.cover != b.cover) {
                const Control& cover = a.cover ? a : b;
                const Control& under = a.cover ? b : a;
                const auto near = [](float a, float b) { return std::abs(a - b) < 0.1f; };
                const bool its = near(cover.rect.min.x, under.rect.min.x) && near(cover.rect.max.x, under.rect.max.x) &&
                                 near(cover.rect.min.y, under.rect.min.y) && near(cover.rect.max.y, under.rect.max.y);
                EXPECT_TRUE(its) << nameOf(cover) << " " << describe(cover.rect) << " lies over " << nameOf(under)
                                 << " " << describe(under.rect) << " too";
                continue;
            }
            if (a.cover) continue;
            // Two looks of one control in one place (a refill for coins or for a video)
            // never show together.
            if (a.rect == b.rect) continue;
            ADD_FAILURE() << nameOf(a) << " " << describe(a.rect) << " and " << nameOf(b) << " "
                          << describe(b.rect) << " overlap";
        }
}

TEST_P(TouchLayout, EveryControlLiesOnTheScreenAtEveryShape) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        World& w = open(GetParam(), {shape.w, shape.h});
        const Rect screen = w.camera().visibleArea();
        for (const Control& c : test::controlsOf(w)) {
            if (c.cover) continue;
            EXPECT_TRUE(inside(c.rect, screen, 1e-3f)) << nameOf(c) << " " << describe(c.rect) << " is off the screen " << describe(screen);
        }
    }
}

// A popup's backdrop hides and holds back the whole screen, whatever its shape, so
// nothing under a popup shows undimmed or takes a tap.
TEST_P(TouchLayout, EveryPopupsBackdropCoversTheScreenAtEveryShape) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        World& w = open(GetParam(), {shape.w, shape.h});
        const Rect screen = w.camera().visibleArea();
        std::vector<GameObject*> stack(w.roots().begin(), w.roots().end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (GameObject* child : o->children()) stack.push_back(child);
            if (w.kept(*o) || !test::isBackdrop(w, *o)) continue;
            const Rect r = *test::hitRect(w, *o);
            EXPECT_TRUE(inside(screen, r, 1e-3f)) << o->name() << " " << describe(r) << " leaves some of the screen " << describe(screen);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchLayout,
                         ::testing::Values("MainMenu", "Selection", "LoadingScene", "DemoScene", "ShopScene"),
                         [](const auto& info) { return std::string(info.param); });

// A full-screen advert's own button is one for a thumb too.
TEST(TouchLayoutOfAdverts, AFullScreenAdvertsCloseButtonIsBigEnoughForAThumb) {
    QuietLog log;
    SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.log = &log;
    Session session(settings);
    World& w = session.world();
    w.camera().setScreenSize(kPhone);
    w.openSceneNow("Selection");
    session.ads().screen().showFullScreen({"Interstitial", "test/interstitial", "", "Continue to app"}, [] {});
    w.tick(1.0 / 60);
    const GameObject& close = w.object("AdCloseBtn");
    const Rect r = *test::hitRect(w, close);
    const float ppu = w.camera().pixelsPerUnit();
    EXPECT_GE(std::min(r.width(), r.height()) * ppu, kThumb) << describe(r);
    const Rect screen = w.camera().safeArea();
    EXPECT_TRUE(inside(r, screen)) << describe(r) << " is off the screen";
}

// The order on a 20:9 phone (2400 x 1080): at level 20 every part can show, and the
// seeds draw every glass kind and topping.
TEST(OrderAtAGlance, TheGlassAndEveryPartOfTheOrderAreLargeEnoughToRead) {
    constexpr Vec2 kScreen{2400, 1080};
    std::map<std::string, float> smallest;  // part: its smallest drawn size seen, as a share of the screen's height
    const auto see = [&](const std::string& part, float share) {
        auto [it, added] = smallest.try_emplace(part, share);
        if (!added) it->second = std::min(it->second, share);
    };
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        QuietLog log;
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        settings.log = &log;
        settings.seed = seed;
        Session session(settings);
        session.store().setInt("level", 20);
        session.store().setInt("ActiveLevel", 20);
        World& w = session.world();
        w.camera().setScreenSize(kScreen);
        w.openSceneNow("DemoScene");
        for (int i = 0; i < 160; ++i) w.tick(1.0 / 60);  // the start popup goes, the order slides in
        const float screenHeight = kScreen.y / w.camera().pixelsPerUnit();  // in world units
        const auto drawn = [&](const char* name) { return test::worldRect(w.object(name), test::spriteArea(w, w.object(name))); };
        const auto shown = [&](const char* name) {
            const GameObject& o = w.object(name);
            return o.activeInHierarchy() && o.sprite().color.a > 0;
        };
        const auto smaller = [](const Rect& r) { return std::min(r.width(), r.height()); };
        see("glass " + w.object("Glass").sprite().sprite.path, drawn("Glass").height() / screenHeight);
        // The layers overlap from the same floor: each shows as a band of its own.
        const Rect lower = drawn("GlassLiquid0"), upper = drawn("GlassLiquid1");
        see("lower layer", lower.height() / screenHeight);
        see("upper layer", (upper.max.y - lower.max.y) / screenHeight);
        if (shown("OrderFruit")) see("fruit", smaller(drawn("OrderFruit")) / screenHeight);
        if (shown("OrderCream")) see("cream", smaller(drawn("OrderCream")) / screenHeight);
        if (shown("Candy")) see("candy", smaller(drawn("Candy")) / screenHeight);
        if (shown("OrderStraw")) see("straw", drawn("OrderStraw").height() / screenHeight);
        if (shown("OrderSpiralStraw")) see("spiral straw", drawn("OrderSpiralStraw").height() / screenHeight);
        if (shown("OrderIce1")) see("ice", smaller(drawn("OrderIce1")) / screenHeight);
        if (shown("OrderFlavoredIce1")) see("flavoured ice", smaller(drawn("OrderFlavoredIce1")) / screenHeight);
    }
    for (const char* glass : {"glass GamePlay/glass/glass0", "glass GamePlay/glass/glass1", "glass GamePlay/glass/glass2"}) {
        ASSERT_TRUE(smallest.count(glass)) << "no order came in its " << glass;
        EXPECT_GE(smallest[glass], 0.20f) << glass;
    }
    for (const char* part : {"lower layer", "upper layer", "fruit", "cream", "candy", "straw", "spiral straw", "ice",
                             "flavoured ice"}) {
        ASSERT_TRUE(smallest.count(part)) << "no order showed its " << part;
        EXPECT_GE(smallest[part], 0.025f) << part;
    }
}

}  // namespace
}  // namespace sip::testing
