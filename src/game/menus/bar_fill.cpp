/*
 * Sets a sprite's width each frame from the distance between its own position and the head's,
 * keeping its height.
 */
#include "game/menus/bar_fill.h"

#include <algorithm>

#include "platform/world.h"

namespace sip {

const ComponentType& BarFill::Type() {
    static const ComponentType type = ComponentType::of<BarFill>("BarFill").setting("head", &BarFill::head);
    return type;
}

void BarFill::update() {
    SpriteRenderer& sprite = gameObject().sprite();
    const float height = sprite.size ? sprite.size->y : 1.0f;
    // A head at 1.5 and a fill at -2 give 3.5; a head left of the fill gives 0.
    const float width = std::max(0.0f, head->localPosition().x - gameObject().localPosition().x);
    sprite.size = Vec2{width, height};
}

}  // namespace sip
