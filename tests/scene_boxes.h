#pragma once

// Where things of a scene lie, for the tests that check a layout: an object's
// rectangles in world units, whether it is drawn with the screen overlay, the scene's
// controls and the popups they belong to, and a log that keeps nothing.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/world.h"

namespace sip::test {

class QuietLog final : public Log {
public:
    void info(std::string_view) override {}
    void error(std::string_view) override {}
};

// The world rectangle that holds a rectangle of the object's own space.
inline Rect worldRect(const GameObject& o, const Rect& local) {
    const Affine2 m = o.worldMatrix();
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 corner : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
        const Vec2 p = m.apply(corner);
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

// What the object's sprite covers, in its own space.
inline Rect spriteArea(const World& w, const GameObject& o) { return w.drawnRect(o.sprite()); }

// Drawn with the screen overlay: the object or one above it is a canvas.
inline bool inCanvas(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isCanvas()) return true;
    return false;
}

// `inner` lies inside `outer`, give or take `slack` world units on each side.
inline bool inside(const Rect& inner, const Rect& outer, float slack = 0) {
    return inner.min.x >= outer.min.x - slack && inner.max.x <= outer.max.x + slack &&
           inner.min.y >= outer.min.y - slack && inner.max.y <= outer.max.y + slack;
}

inline bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline std::string describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")..(" + std::to_string(r.max.x) + ", " +
           std::to_string(r.max.y) + ")";
}

// Where the object takes the pointer, in world units; none when it takes no pointer.
inline std::optional<Rect> hitRect(const World& w, const GameObject& o) {
    const auto area = w.localHitArea(o);
    if (!area) return std::nullopt;
    return worldRect(o, *area);
}

// A backdrop: it takes the pointer over all the play area (a popup's dim).
inline bool isBackdrop(const World& w, const GameObject& o) {
    const auto r = hitRect(w, o);
    const Rect play = w.camera().playArea();
    constexpr float kSlack = 0.1f;  // scene files round the play area's 17.708 to 17.7
    return r && inside(play, *r, kSlack);
}

// The popup an object belongs to: the nearest object above it with a backdrop among its
// children; null for the scene itself. Controls of one popup show together, over the
// scene and over each other popup's.
inline const GameObject* popupOf(const World& w, const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        for (const GameObject* child : p->children())
            if (isBackdrop(w, *child)) return p;
    return nullptr;
}

// Screens from 4:3 to 21:9, in pixels: a tablet, a desktop window, a phone held
// sideways in a browser (CSS pixels), two phones.
struct ScreenShape {
    const char* name;
    float w, h;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 844, 390}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080},
};

struct Control {
    const GameObject* object;
    Rect rect;                 // where it takes the pointer, world units
    bool canvas;               // drawn with the screen overlay
    int order;                 // its sprite's sorting order
    const GameObject* popup;   // null: the scene itself
    bool cover;                // it covers a button (a lock), which it keeps from the pointer
};

inline bool insideAButton(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->hasButton()) return true;
    return false;
}

// The scene's controls, shown now or not (its popups' included, not the adverts' own):
// every button, and every other object that takes the pointer, but for what lies inside
// a button and backdrops. One without a button lying over a button is a cover.
inline std::vector<Control> controlsOf(World& world) {
    std::vector<Control> found;
    std::vector<GameObject*> stack;
    for (GameObject* root : world.roots())
        if (!world.kept(*root)) stack.push_back(root);  // kept: the adverts' own objects
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (GameObject* child : o->children()) stack.push_back(child);
        const auto r = hitRect(world, *o);
        if (!r || (!o->hasButton() && (insideAButton(*o) || isBackdrop(world, *o)))) continue;
        found.push_back({o, *r, inCanvas(*o), o->hasSprite() ? o->sprite().order : 0, popupOf(world, *o), false});
    }
    for (Control& c : found) {
        if (c.object->hasButton()) continue;
        for (const Control& b : found)
            if (b.object->hasButton() && b.popup == c.popup && overlap(b.rect, c.rect)) c.cover = true;
    }
    return found;
}

}  // namespace sip::test
