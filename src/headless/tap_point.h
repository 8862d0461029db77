#pragma once

#include "platform/world.h"

namespace sip {

// Where a finger taps an object: the middle of its hit area in world space, or its
// position when it takes no pointer.
Vec3 tapPoint(const World& world, const GameObject& object);

// A press and release at a world point, queued for the next frame: a tap.
void queueTap(World& world, Vec3 worldPoint);

}  // namespace sip
