#pragma once

// Looking at the screen as a player does: what is shown, what a label says, which
// picture a button carries. Nothing here changes the world.

#include <optional>
#include <string_view>

#include "platform/world.h"

namespace sip {

// The object is on screen: it exists, it and its parents are active, and its sprite,
// if it has one, is not fully transparent.
bool shown(const World& world, std::string_view name);

// The number a text label shows, or none when it shows something else.
std::optional<int> numberShown(const World& world, std::string_view name);

// A child of the object (its icon) shows the sprite.
bool showsPicture(const GameObject& object, const Sprite& sprite);

// The height of the liquid a sprite drawn at a set size shows; 0 when it has none.
float levelShown(const World& world, std::string_view name);

}  // namespace sip
