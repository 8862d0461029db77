/*
 * Centres the object on the camera's visible area and gives its sprite and collider that area's
 * size, repeating this on every update so that a change of the screen's shape is followed.
 */
#include "game/menus/fill_screen.h"

#include "platform/world.h"

namespace sip {

const ComponentType& FillScreen::Type() {
    static const ComponentType type = ComponentType::of<FillScreen>("FillScreen");
    return type;
}

void FillScreen::fit() {
    const Rect screen = world().camera().visibleArea();
    GameObject& o = gameObject();
    // An area from x = -4 to 6 gives a centre of 1 and a width of 10; z is kept.
    o.setPosition({(screen.min.x + screen.max.x) / 2, (screen.min.y + screen.max.y) / 2, o.position().z});
    const Vec2 size{screen.width(), screen.height()};
    if (o.hasSprite()) o.sprite().size = size;
    if (o.hasCollider()) o.collider().size = size;
}

}  // namespace sip
