/*
 * Answers questions about named objects by looking them up in the world on each call, keeping
 * nothing between calls. A name that is not found reads as not shown, no number or height 0.
 */
#include "autoplay/screen.h"

#include <charconv>

namespace sip {

bool shown(const World& world, std::string_view name) {
    const GameObject* o = world.find(name);
    if (!o || !o->activeInHierarchy()) return false;
    // An active object without a sprite, such as a bare label, counts as shown.
    return !o->hasSprite() || o->sprite().color.a > 0;
}

std::optional<int> numberShown(const World& world, std::string_view name) {
    const GameObject* o = world.find(name);
    if (!o || !o->hasText()) return std::nullopt;
    const std::string& text = o->text().text;
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole label must be the number: "12" gives 12, while "12/20", "+5" and an empty label
    // give none.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool showsPicture(const GameObject& object, const Sprite& sprite) {
    for (const GameObject* child : object.children())
        if (child->hasSprite() && child->sprite().sprite == sprite) return true;
    return false;
}

float levelShown(const World& world, std::string_view name) {
    const GameObject* o = world.find(name);
    if (!o || !o->hasSprite() || !o->sprite().size) return 0;
    return o->sprite().size->y;
}

}  // namespace sip
