// No advert covers a control: in every scene and on every shape of screen, the banner
// strip and the native advert panel, wherever either can be up there, leave every button
// and every draggable thing of the scene (its popups included) in sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/world.h"
#include "scene_boxes.h"

namespace sip::testing {
namespace {

using test::describe;
using test::inCanvas;
using test::overlap;
using test::QuietLog;
using test::spriteArea;
using test::worldRect;

struct Box {
    std::string name;
    Rect rect;     // world units
    bool canvas;   // drawn with the screen overlay
    int order;
};

std::vector<Box> controls(World& world) {
    std::vector<Box> found;
    for (const test::Control& c : test::controlsOf(world))
        found.push_back({c.object->name(), c.rect, c.canvas, c.order});
    return found;
}

// An advert covers a control when their rectangles meet and the advert is drawn above.
bool covers(const Box& advert, const Box& control) {
    if (!overlap(advert.rect, control.rect)) return false;
    if (!control.canvas) return true;
    return advert.canvas && advert.order >= control.order;
}

struct SceneCase {
    const char* scene;
    bool banner;  // the banner can be up in this scene
};

void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene; }

class AdvertLayout : public ::testing::TestWithParam<SceneCase> {
protected:
    // Starts the adverts as a returning player's main menu does and waits until the
    // banner and the native advert are both up.
    void advertsUp() {
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        settings.log = &log;
        session = std::make_unique<Session>(settings);
        session->store().setInt("Privacy", 1);
        World& w = session->world();
        w.openSceneNow("MainMenu");
        for (int i = 0; i < 120; ++i) w.tick(1.0 / 60);
        for (const char* name : {"AdBanner", "AdNativePanel"})
            if (GameObject* o = w.find(name); !o || !o->activeInHierarchy())
                ADD_FAILURE() << name << " is not up on the main menu";
    }
    // Where the adverts lie now (the banner may be hidden for the while).
    std::vector<Box> adverts() {
        World& w = session->world();
        std::vector<Box> boxes;
        for (const char* name : {"AdBanner", "AdNativePanel"})
            if (GameObject* o = w.find(name))
                boxes.push_back({name, worldRect(*o, spriteArea(w, *o)), inCanvas(*o), o->sprite().order});
        return boxes;
    }

    QuietLog log;
    std::unique_ptr<Session> session;
};

// On every shape of screen: the adverts sit at the screen's edges, the controls where
// their scene puts them.
TEST_P(AdvertLayout, NoAdvertThatCanBeUpCoversAControl) {
    const SceneCase& c = GetParam();
    advertsUp();
    World& w = session->world();
    w.openScene(c.scene);
    w.tick(1.0 / 60);
    ASSERT_EQ(w.sceneName(), c.scene);
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        w.camera().setScreenSize({shape.w, shape.h});
        w.tick(1.0 / 60);
        const std::vector<Box> found = controls(w);
        for (const Box& advert : adverts()) {
            if (advert.name == "AdBanner" && !c.banner) continue;
            for (const Box& control : found)
                EXPECT_FALSE(covers(advert, control))
                    << advert.name << " " << describe(advert.rect) << " covers " << control.name << " "
                    << describe(control.rect);
        }
    }
}

// The banner is up on the menus and the loading screen, and in the mini-game, which the
// main menu opens without the loading screen; the gameplay scene hides it. The native
// panel, once an advert has come, stays up everywhere.
INSTANTIATE_TEST_SUITE_P(EveryScene, AdvertLayout,
                         ::testing::Values(SceneCase{"MainMenu", true}, SceneCase{"Selection", true},
                                           SceneCase{"LoadingScene", true}, SceneCase{"DemoScene", false},
                                           SceneCase{"ShopScene", true}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace sip::testing
