// The main menu's bottom strip, read from its scene file: each of its controls (the
// privacy button and the three switches, with their words) lies inside a panel of the
// strip, the native advert sits at the strip's height, and "Rate us" and the mini-game
// button stand on the counter above the strip instead of on its edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/world.h"
#include "scene_boxes.h"

namespace sip::testing {
namespace {

using test::describe;
using test::inside;
using test::QuietLog;
using test::spriteArea;
using test::worldRect;

Rect joined(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

class MenuStrip : public ::testing::Test {
protected:
    MenuStrip() {
        SessionSettings settings;
        settings.assets = SIPSHOP_SOURCE_ASSETS;
        settings.memoryStore = true;
        settings.log = &log;
        session = std::make_unique<Session>(settings);
        session->world().openSceneNow("MainMenu");
    }
    World& world() { return session->world(); }
    Rect pictureOf(const char* name) {
        const GameObject& o = world().object(name);
        return worldRect(o, spriteArea(world(), o));
    }
    // The control's picture with its words (a label's box is about its letters' height
    // high and as wide as its words need, about half a letter height per letter).
    Rect withLabel(const char* control, const char* label) {
        const GameObject& l = world().object(label);
        const TextLabel& t = l.text();
        const Vec3 at = l.position();
        const float scale = std::hypot(l.worldMatrix().c, l.worldMatrix().d);
        const float w = 0.6f * t.size * scale * static_cast<float>(t.text.size()), h = t.size * scale;
        const float x0 = t.align == TextAlign::Left ? at.x : t.align == TextAlign::Right ? at.x - w : at.x - w / 2;
        return joined(pictureOf(control), {{x0, at.y - h / 2}, {x0 + w, at.y + h / 2}});
    }
    // The pictures drawn under the control that are not the screen's backdrop: its panels.
    std::vector<Rect> panelsUnder(const char* name) {
        const GameObject& control = world().object(name);
        const Rect play = world().camera().playArea();
        std::vector<Rect> found;
        for (GameObject* o : world().drawOrder()) {
            if (!o->hasSprite() || o == &control || o->sprite().order >= control.sprite().order) continue;
            const Rect r = worldRect(*o, spriteArea(world(), *o));
            if (r.width() >= play.width() - 0.1f) continue;  // the backdrop
            found.push_back(r);
        }
        return found;
    }

    QuietLog log;
    std::unique_ptr<Session> session;
};

TEST_F(MenuStrip, EachControlOfTheStripLiesInsideAPanel) {
    struct Control {
        const char* name;
        const char* label;
    } controls[] = {{"PrivacyBtn", "PrivacyText"},
                    {"SoundSwitch", "SoundLabel"},
                    {"MusicSwitch", "MusicLabel"},
                    {"ColourAidSwitch", "ColourAidLabel"}};
    float stripTop = -1e9f, stripBottom = 1e9f;
    for (const Control& c : controls) {
        const Rect drawn = withLabel(c.name, c.label);
        bool held = false;
        for (const Rect& panel : panelsUnder(c.name))
            if (inside(drawn, panel)) {
                held = true;
                stripTop = std::max(stripTop, panel.max.y);
                stripBottom = std::min(stripBottom, panel.min.y);
            }
        EXPECT_TRUE(held) << c.name << " with its words " << describe(drawn) << " lies in no panel of the strip";
    }
    ASSERT_FALSE(HasFailure());
    // The native advert lies along the strip; the two buttons stand clear above it.
    const Rect advert = pictureOf("AdNativePanel");
    const float middle = (advert.min.y + advert.max.y) / 2;
    EXPECT_TRUE(middle > stripBottom && middle < stripTop) << "the native advert " << describe(advert);
    for (const char* button : {"RateBtn", "ShopBtn"})
        EXPECT_GT(pictureOf(button).min.y, stripTop + 0.2f) << button << " " << describe(pictureOf(button));
}

}  // namespace
}  // namespace sip::testing
