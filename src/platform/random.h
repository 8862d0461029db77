#pragma once

#include <cstdint>

namespace sip {

// The one random source of a run; the same seed gives the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [0, 1).
    float value01();

private:
    std::uint64_t next();
    std::uint64_t state_[4] = {};
};

}  // namespace sip
