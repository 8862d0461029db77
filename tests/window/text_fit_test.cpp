// Every text of every scene, the adverts' included, lies inside its box with a margin at
// every window size, measured in the game's own font as the window draws it; and the
// buttons of a popup lie inside its card.
//
// A text's box is the picture drawn right beneath it that holds its anchor (a button
// under its label, a card under its line), else the screen. Texts the game writes at run
// time are measured at the widest they get.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "adsim/ad_simulator.h"
#include "../scene_boxes.h"
#include "scratch_assets.h"
#include "sdl/text_textures.h"
#include "sdl/world_renderer.h"

namespace sip::test {
namespace {

// The widest each run-time text gets.
const std::map<std::string, std::string> kWidest = {
    {"Timer", "88:88"},     {"PopupTime", "88:88"},      {"Coins", "888"},
    {"PopupCoins", "888"},  {"CoinTarget", "/ 888"},     {"LevelNumber", "Level 88"},
    {"RewardedVideoText", "Thanks for watching!"}, {"StarsTotal", "60 / 60"}, {"FinaleStars", "60 / 60"},
    {"LevelPopupLine1", "Well done! Faster still for three."}};

constexpr int kWindowHeights[] = {360, 540, 720, 1080, 1440, 2160};

struct Drawn {
    GameObject* object;
    Rect rect;  // world units
    bool canvas;
    int order;
    int index;  // hierarchy order
};

float area(const Rect& r) { return (r.max.x - r.min.x) * (r.max.y - r.min.y); }
bool holds(const Rect& r, Vec2 p) { return p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y; }

// The part of a box a text or a button may use: clear of its rim (a card's frame, a
// button's rounded ends) by a margin.
Rect usable(const Rect& box) {
    const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
    const float dx = 0.12f + std::min(0.04f * w, 0.3f), dy = 0.03f + 0.06f * h;
    return {{box.min.x + dx, box.min.y + dy}, {box.max.x - dx, box.max.y - dy}};
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s.precision(3);
    s << "(" << r.min.x << ", " << r.min.y << ")..(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    // The scene as a player meets it with every advert up: the banner and the native
    // advert from the main menu, and a full-screen advert over it all.
    World& openWithAdverts(const std::string& scene) {
        SessionSettings s = realGameSettings(errors);
        s.log = &log;
        session = std::make_unique<Session>(s);
        session->store().setInt("Privacy", 1);
        session->store().setInt("level", 20);
        session->store().setInt("ActiveLevel", 20);
        World& w = session->world();
        w.openSceneNow("MainMenu");
        for (int i = 0; i < 120; ++i) w.tick(1.0 / 60);
        if (scene != "MainMenu") {
            w.openScene(scene);
            w.tick(1.0 / 60);
            w.tick(1.0 / 60);  // what the start destroyed (the open levels' locks) is gone
        }
        session->ads().screen().showFullScreen(
            {"Rewarded interstitial", "test/rewarded-interstitial", "Ends in 5 s", "Continue to app"}, [] {});
        return w;
    }

    // Every sprite of the scene, shown now or not, in hierarchy order.
    std::vector<Drawn> pictures(World& w) {
        std::vector<Drawn> found;
        int index = 0;
        const auto visit = [&](auto&& self, const std::vector<GameObject*>& nodes) -> void {
            for (GameObject* o : nodes) {
                ++index;
                if (o->hasSprite())
                    found.push_back({o, worldRect(*o, spriteArea(w, *o)), inCanvas(*o), o->sprite().order, index});
                self(self, o->children());
            }
        };
        visit(visit, w.roots());
        return found;
    }

    bool fullScreen(World& w, const Drawn& d) {
        return area(d.rect) > 0.9f * w.camera().worldWidth() * w.camera().worldHeight();
    }
    static bool beneath(const Drawn& d, int order, int index) {
        return d.order < order || (d.order == order && d.index < index);
    }

    static bool within(const GameObject* o, const GameObject* group) {
        for (; o; o = o->parent())
            if (o == group) return true;
        return false;
    }

    // The picture right beneath a thing drawn at (canvas, order, index) that holds `at`;
    // the screen when none does. A backdrop over the whole screen hides whatever
    // lies under it, and is no box itself: a popup's box is a picture of the popup.
    struct Box {
        Rect rect;
        const Drawn* picture = nullptr;  // none: the screen
        const Drawn* floor = nullptr;    // the backdrop it lies on, if any
    };
    Box boxFor(World& w, const std::vector<Drawn>& all, const GameObject& self, Vec2 at, bool canvas, int order,
               int index) {
        const Camera& c = w.camera();
        const Rect screen{{c.position.x - c.worldWidth() / 2, c.position.y - c.worldHeight() / 2},
                          {c.position.x + c.worldWidth() / 2, c.position.y + c.worldHeight() / 2}};
        const Drawn* floor = nullptr;
        for (const Drawn& d : all)
            if (d.canvas == canvas && fullScreen(w, d) && beneath(d, order, index) &&
                (!d.object->parent() || within(&self, d.object->parent())) &&
                (!floor || beneath(*floor, d.order, d.index)))
                floor = &d;
        const Drawn* best = nullptr;
        for (const Drawn& d : all) {
            if (d.object == &self || d.canvas != canvas || fullScreen(w, d) || !beneath(d, order, index)) continue;
            if (floor && (beneath(d, floor->order, floor->index) ||
                          (floor->object->parent() && !within(d.object, floor->object->parent()))))
                continue;
            if (!holds(d.rect, at)) continue;
            if (!best || beneath(*best, d.order, d.index)) best = &d;
        }
        return {best ? best->rect : screen, best, floor};
    }

    // The popup (or advert) an object belongs to: the nearest group holding a backdrop
    // over the whole screen; none for the scene itself.
    const GameObject* groupOf(World& w, const std::vector<Drawn>& all, const GameObject& o) {
        for (const GameObject* g = o.parent(); g; g = g->parent())
            for (const Drawn& d : all)
                if (d.object->parent() == g && fullScreen(w, d)) return g;
        return nullptr;
    }

    // Another picture or text on screen now, of the same layer and popup, over a text on
    // screen, not its box nor its own button: the name of the first, or nothing.
    std::string overlapping(World& w, const std::vector<Drawn>& all, const std::vector<Drawn>& texts,
                            const Drawn& text, const Box& box) {
        const Rect r{{text.rect.min.x + 0.02f, text.rect.min.y + 0.02f},
                     {text.rect.max.x - 0.02f, text.rect.max.y - 0.02f}};
        const GameObject* group = groupOf(w, all, *text.object);
        if (!text.object->activeInHierarchy()) return {};
        const auto counts = [&](const Drawn& d) {
            if (!d.object->activeInHierarchy()) return false;
            if (d.object == text.object || &d == box.picture || d.canvas != text.canvas || fullScreen(w, d)) return false;
            if (box.picture && beneath(d, box.picture->order, box.picture->index)) return false;
            if (groupOf(w, all, *d.object) != group) return false;
            for (const Drawn& f : all)  // a backdrop between them hides the one from the other
                if (f.canvas == text.canvas && fullScreen(w, f) && beneath(text, f.order, f.index) &&
                    beneath(f, d.order, d.index))
                    return false;
            for (const GameObject* p = text.object->parent(); p; p = p->parent())
                if (p == d.object) return false;
            return r.min.x < d.rect.max.x && d.rect.min.x < r.max.x && r.min.y < d.rect.max.y && d.rect.min.y < r.max.y;
        };
        for (const Drawn& d : all)
            if (counts(d)) return d.object->name();
        for (const Drawn& d : texts)
            if (d.object->text().text != text.object->text().text && counts(d)) return d.object->name();
        return {};
    }

    // Where a label is drawn in a window `height` pixels high, at its widest.
    Rect drawnAt(World& w, TextTextures& texts, const GameObject& o, int height) {
        TextLabel label = o.text();
        if (auto widest = kWidest.find(o.name()); widest != kWidest.end()) label.text = widest->second;
        const Affine2 m = o.worldMatrix();
        const float pixelsPerUnit = height / w.camera().worldHeight() * std::hypot(m.c, m.d);
        const TextTexture t =
            texts.get(label.text, label.size * pixelsPerUnit, label.bold, label.align, {255, 255, 255, 255});
        EXPECT_NE(t.texture, nullptr) << "no font for \"" << label.text << "\"";
        return worldRect(o, textRect(label, t));
    }

    QuietLog log;
    std::ostringstream errors;
    std::unique_ptr<Session> session;
};

TEST_P(TextFit, EveryTextFitsItsBoxAtEveryWindowSize) {
    World& w = openWithAdverts(GetParam());
    TextTextures texts(errors);
    const std::vector<Drawn> all = pictures(w);
    const auto drawnAt = [&](const GameObject& o, int height) { return this->drawnAt(w, texts, o, height); };
    std::vector<Drawn> labels;
    int index = 0;
    const auto visit = [&](auto&& self, const std::vector<GameObject*>& nodes) -> void {
        for (GameObject* o : nodes) {
            ++index;
            if (o->hasText() && (!o->text().text.empty() || kWidest.contains(o->name())))
                labels.push_back({o, drawnAt(*o, 720), inCanvas(*o), o->text().order, index});
            self(self, o->children());
        }
    };
    visit(visit, w.roots());
    ASSERT_FALSE(labels.empty());

    for (const Drawn& label : labels) {
        const GameObject& o = *label.object;
        const Box found = boxFor(w, all, o, o.worldMatrix().apply({0, 0}), label.canvas, label.order, label.index);
        const Rect box = usable(found.rect);
        for (int height : kWindowHeights) {
            const Rect drawn = drawnAt(o, height);
            if (!inside(drawn, box)) {
                ADD_FAILURE() << o.name() << " " << describe(drawn) << " leaves its box " << describe(box)
                              << " in a window " << height << " pixels high";
                break;
            }
        }
        const std::string over = overlapping(w, all, labels, label, found);
        EXPECT_TRUE(over.empty()) << o.name() << " " << describe(label.rect) << " runs into " << over;
    }
}

TEST_P(TextFit, APopupsButtonsLieInsideItsCard) {
    World& w = openWithAdverts(GetParam());
    const std::vector<Drawn> all = pictures(w);
    for (const Drawn& d : all) {
        if (!d.canvas || !d.object->hasButton()) continue;
        const Vec2 middle{(d.rect.min.x + d.rect.max.x) / 2, (d.rect.min.y + d.rect.max.y) / 2};
        const Rect box = boxFor(w, all, *d.object, middle, true, d.order, d.index).rect;
        const Camera& c = w.camera();
        if (area(box) >= c.worldWidth() * c.worldHeight() - 1e-3f) continue;  // on no card
        EXPECT_TRUE(inside(d.rect, usable(box)))
            << d.object->name() << " " << describe(d.rect) << " leaves its card " << describe(usable(box));
    }
}

// The board's counts keep clear of the icons and words beside them, at their widest and
// at every window size: the coins never touch the coin.
TEST_F(TextFit, TheBoardsCountsKeepClearOfWhatIsBesideThem) {
    World& w = openWithAdverts("DemoScene");
    TextTextures texts(errors);
    constexpr float kGap = 0.06f;  // world units: about a sixth of the letters' height
    struct Pair {
        const char* left;
        const char* right;
    } pairs[] = {{"TimerIcon", "Timer"}, {"CoinsIcon", "Coins"}, {"Coins", "CoinTarget"}, {"LevelStar", "LevelNumber"}};
    const auto rectOf = [&](const GameObject& o, int height) {
        return o.hasText() ? drawnAt(w, texts, o, height) : worldRect(o, spriteArea(w, o));
    };
    for (const Pair& p : pairs)
        for (int height : kWindowHeights) {
            const Rect left = rectOf(w.object(p.left), height), right = rectOf(w.object(p.right), height);
            EXPECT_GE(right.min.x - left.max.x, kGap) << p.left << " " << describe(left) << " and " << p.right << " "
                                                      << describe(right) << " in a window " << height << " pixels high";
        }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TextFit,
                         ::testing::Values("MainMenu", "Selection", "LoadingScene", "DemoScene", "ShopScene"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sip::test
