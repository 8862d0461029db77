/*
 * Turns the edge's name into a direction once, on awake, and from then on shifts the object by the
 * gap between the play area and the safe area on that side. Each shift is counted from the
 * remembered home position and not from the current one, so repeated updates do not add up.
 */
#include "game/menus/screen_edge.h"

#include <utility>

#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

const ComponentType& ScreenEdge::Type() {
    static const ComponentType type = ComponentType::of<ScreenEdge>("ScreenEdge").setting("edge", &ScreenEdge::edge);
    return type;
}

void ScreenEdge::awake() {
    static const std::pair<const char*, Vec2> sides[] = {
        {"left", {-1, 0}},     {"right", {1, 0}},     {"top", {0, 1}},         {"bottom", {0, -1}},
        {"top-left", {-1, 1}}, {"top-right", {1, 1}}, {"bottom-left", {-1, -1}}, {"bottom-right", {1, -1}},
    };
    bool found = false;
    for (const auto& [name, toward] : sides)
        if (edge == name) toward_ = toward, found = true;
    if (!found)
        throw SetupError("ScreenEdge on \"" + gameObject().name() + "\": no edge is called \"" + edge +
                         "\" (left, right, top, bottom or a corner such as top-right)");
    // Has to be read before the first place(): taken later, it would already contain a shift.
    home_ = gameObject().localPosition();
}

void ScreenEdge::place() {
    const Camera& camera = world().camera();
    // With the play area's right side at x = 8 and the safe area's at 9.5, an object at the right
    // gets dx = 1.5. A 0 in toward_ leaves that axis where the scene put it.
    const Rect play = camera.playArea(), safe = camera.safeArea();
    // How far the screen's safe edge lies beyond the play area's, on the chosen sides.
    const float dx = toward_.x < 0 ? safe.min.x - play.min.x : toward_.x > 0 ? safe.max.x - play.max.x : 0;
    const float dy = toward_.y < 0 ? safe.min.y - play.min.y : toward_.y > 0 ? safe.max.y - play.max.y : 0;
    GameObject& o = gameObject();
    const GameObject* parent = o.parent();
    const Affine2 toParent = parent ? parent->worldMatrix().inverse() : Affine2{};
    // The shift is in world units; under a scaled parent it is that parent's units.
    const Vec2 from = toParent.apply({0, 0}), to = toParent.apply({dx, dy});
    // Taking away the mapped origin removes the parent's own position and leaves its scale and
    // rotation. Under a parent at x = 10 with scale 2, 0 maps to -5 and a dx of 3 maps to -3.5, so
    // the object moves 1.5 of the parent's units.
    o.setLocalPosition({home_.x + to.x - from.x, home_.y + to.y - from.y, home_.z});
}

}  // namespace sip
