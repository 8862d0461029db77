#pragma once

// What each fuzz target does with one input: shared by the libFuzzer programs and by
// the test that replays every input that once crashed one of them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sip::fuzz {

// The bytes as a scene file, read and checked with the game's component types.
void sceneFile(const std::uint8_t* data, std::size_t size);
// The bytes as a headless script, run against the real game for at most a few
// thousand frames.
void script(const std::uint8_t* data, std::size_t size);
// The bytes as a store file: opened, read, written and closed.
void store(const std::uint8_t* data, std::size_t size);

}  // namespace sip::fuzz
