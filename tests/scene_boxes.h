#pragma once

// Where things of a scene lie, for the tests that check a layout: an object's
// rectangles in world units, whether it is drawn with the screen overlay, and a log
// that keeps nothing.

#include <algorithm>
#include <string_view>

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
inline Rect spriteArea(const World& w, const GameObject& o) {
    const SpriteRenderer& s = o.sprite();
    const Vec2 size = s.size ? *s.size : w.naturalSize(s.sprite);
    return {{-s.pivot.x * size.x, -s.pivot.y * size.y}, {(1 - s.pivot.x) * size.x, (1 - s.pivot.y) * size.y}};
}

// Drawn with the screen overlay: the object or one above it is a canvas.
inline bool inCanvas(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isCanvas()) return true;
    return false;
}

}  // namespace sip::test
