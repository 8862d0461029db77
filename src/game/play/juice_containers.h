#pragma once

// The six juice containers, by container index (which is also the juice number):
// 0 mango, 1 carrot, 2 orange, 3 strawberry, 4 coffee, 5 milk. The drawn height of a
// container's sprite is the juice left in it.

#include <array>

#include "platform/game_object.h"

namespace sip {

inline constexpr std::array<const char*, 6> kJuiceContainers = {"mango", "Carrot", "Orange",
                                                                "Strawberry", "Coffee", "Milk"};
inline constexpr Vec2 kFullContainer{1.02f, 1.471087f};

// Empty once the drawn height is 0 or less.
inline bool containerEmpty(const GameObject& container) {
    const SpriteRenderer& s = container.sprite();
    return s.size && s.size->y <= 0;
}

}  // namespace sip
