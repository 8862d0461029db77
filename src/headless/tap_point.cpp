/*
 * Finds the world point at which to tap an object, and queues a tap as pointer input.
 */
#include "headless/tap_point.h"

namespace sip {

Vec3 tapPoint(const World& world, const GameObject& object) {
    const auto area = world.localHitArea(object);
    if (!area) return object.position();
    const Vec2 centre{(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2};
    // The hit area is in the object's own coordinates, so its centre needs the world matrix.
    const Vec2 p = object.worldMatrix().apply(centre);
    return {p.x, p.y, 0};
}

void queueTap(World& world, Vec3 worldPoint) {
    const Vec3 s = world.camera().worldToScreen(worldPoint);
    world.input().pointerDown({s.x, s.y});
    world.input().pointerUp({s.x, s.y});
}

}  // namespace sip
