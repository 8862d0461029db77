/*
 * Sets objects moving or pulsing without end, each effect starting one endless tween in start()
 * and needing no per-frame work.
 */
#include "game/play/effects.h"

#include "platform/world.h"

namespace sip {

namespace {
constexpr float kHalfCycle = 0.5f;  // seconds each way

// World-space there and back, from where the object stands now to `offset` away.
void swing(GameObject& o, Vec2 offset) {
    // The position is read once, so both ends of the swing are fixed at the start. The far end has
    // z 0 whatever the object's own z.
    const Vec3 p = o.position();
    o.world().tweens().move(o, {p.x + offset.x, p.y + offset.y, 0}, kHalfCycle).setEase(Ease::OutSine).setEndlessYoyo();
}
}  // namespace

const ComponentType& DownArrowEffect::Type() {
    static const ComponentType type = ComponentType::of<DownArrowEffect>("DownArrowEffect");
    return type;
}

void DownArrowEffect::start() { swing(gameObject(), {0, -0.2f}); }

const ComponentType& LeftArrowEffect::Type() {
    static const ComponentType type = ComponentType::of<LeftArrowEffect>("LeftArrowEffect");
    return type;
}

void LeftArrowEffect::start() { swing(gameObject(), {2, 0}); }

const ComponentType& ScaleBtnEffect::Type() {
    static const ComponentType type = ComponentType::of<ScaleBtnEffect>("ScaleBtnEffect");
    return type;
}

void ScaleBtnEffect::start() {
    // The target is the scale 1.1 itself, not 1.1 times the object's current scale.
    world().tweens().scale(gameObject(), {1.1f, 1.1f, 1.1f}, kHalfCycle).setElastic(0.25f, 0.25f).setEndlessYoyo();
}

}  // namespace sip
