// No advert covers a control: in every scene, the banner strip and the native advert
// panel, wherever either can be up there, leave every button and every draggable thing
// of the scene (its popups included) in sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/world.h"
#include "scene_boxes.h"

namespace sip::testing {
namespace {

using test::inCanvas;
using test::QuietLog;
using test::spriteArea;
using test::worldRect;

struct Box {
    std::string name;
    Rect rect;     // world units
    bool canvas;   // drawn with the screen overlay
    int order;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")..(" + std::to_string(r.max.x) + ", " +
           std::to_string(r.max.y) + ")";
}

bool insideAButton(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->hasButton()) return true;
    return false;
}

// The scene's controls, shown now or not: every button, and every other object that
// takes the pointer except covers over a button and backdrops over the whole screen.
std::vector<Box> controls(World& world) {
    std::vector<Box> found;
    const float screenArea = world.camera().worldWidth() * world.camera().worldHeight();
    std::vector<GameObject*> stack;
    for (GameObject* root : world.roots())
        if (!world.kept(*root)) stack.push_back(root);  // kept: the adverts' own objects
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (GameObject* child : o->children()) stack.push_back(child);
        const auto area = world.localHitArea(*o);
        if (!area) continue;
        const Rect r = worldRect(*o, *area);
        if (!o->hasButton() && (insideAButton(*o) || (r.max.x - r.min.x) * (r.max.y - r.min.y) > 0.9f * screenArea))
            continue;
        found.push_back({o->name(), r, inCanvas(*o), o->hasSprite() ? o->sprite().order : 0});
    }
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
    // banner and the native advert are both up; answers their boxes.
    std::vector<Box> advertsUp() {
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        settings.log = &log;
        session = std::make_unique<Session>(settings);
        session->store().setInt("Privacy", 1);
        World& w = session->world();
        w.openSceneNow("MainMenu");
        for (int i = 0; i < 120; ++i) w.tick(1.0 / 60);
        std::vector<Box> boxes;
        for (const char* name : {"AdBanner", "AdNativePanel"}) {
            GameObject* o = w.find(name);
            if (!o || !o->activeInHierarchy()) {
                ADD_FAILURE() << name << " is not up on the main menu";
                continue;
            }
            boxes.push_back({name, worldRect(*o, spriteArea(w, *o)), inCanvas(*o), o->sprite().order});
        }
        return boxes;
    }

    QuietLog log;
    std::unique_ptr<Session> session;
};

TEST_P(AdvertLayout, NoAdvertThatCanBeUpCoversAControl) {
    const SceneCase& c = GetParam();
    const std::vector<Box> adverts = advertsUp();
    World& w = session->world();
    w.openScene(c.scene);
    w.tick(1.0 / 60);
    ASSERT_EQ(w.sceneName(), c.scene);
    const std::vector<Box> found = controls(w);
    for (const Box& advert : adverts) {
        if (advert.name == "AdBanner" && !c.banner) continue;
        for (const Box& control : found)
            EXPECT_FALSE(covers(advert, control))
                << advert.name << " " << describe(advert.rect) << " covers " << control.name << " "
                << describe(control.rect);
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
