/*
 * Turns one 64-bit seed into a repeatable stream of numbers, from which range() draws integers and
 * value01() draws fractions.
 */
#include "platform/random.h"

namespace sip {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // The mixing keeps seed 0 from leaving an all-zero state, from which next() would give nothing
    // but 0.
    for (auto& s : state_) s = splitmix(seed);
}

// xoshiro256**: small, fast, and the same sequence on every platform.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// max is left out: range(0, 3) gives 0, 1 or 2, and an empty range gives min without drawing a
// number.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Random::value01() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }

}  // namespace sip
