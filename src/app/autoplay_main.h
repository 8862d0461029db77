#pragma once

#include "app/options.h"
#include "autoplay/autoplayer.h"

namespace sip {

class Session;

// The autoplayer's settings from the command line, its choices seeded with `seed`.
AutoplaySettings autoplaySettings(const Options& options, std::uint64_t seed);

struct SessionSettings;

// An autoplayed run's session: the game's log lines are not shown (the level lines are
// the output), and without a folder of its own the run keeps its progress in memory,
// leaving the player's saved game as it was.
void prepareAutoplay(const Options& options, SessionSettings& settings);

// Prints the line of a level that has ended, at once.
void printLevelLine(const LevelResult& result);

// Plays the options' levels headless, frame after frame with no waiting, from the
// build's first scene; answers the exit status: 0 when every level was completed, 1
// when one was not or the player got stuck, 2 when a scene cannot be run.
int runAutoplay(const Options& options);

}  // namespace sip
