#pragma once

#include <cstdint>

namespace sip {

// Frame timing. Game time is real time multiplied by timeScale; a scale of 0 pauses
// every game-time wait, routine, delayed call and tween while real time goes on.
struct Time {
    float timeScale = 1;
    double deltaTime = 0;          // game seconds of this frame
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;               // game seconds since the app started
    double realtime = 0;           // real seconds since the app started
    std::uint64_t frameCount = 0;
};

}  // namespace sip
