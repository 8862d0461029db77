#pragma once

#include <optional>

namespace sip {

// A plain class with one shared instance, made on first use. Of its fields the game
// uses only addcount: 1 when made, raised by 1 at every gameplay start.
class GameManager {
public:
    static GameManager& Instance();
    static void reset();  // the next Instance() makes a new one
    int addcount = 1;
};

}  // namespace sip
