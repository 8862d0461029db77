#pragma once

// What the engine needs to know of the game: its component types, how a new world is
// prepared, and its scenes.

#include <string>
#include <vector>

#include "platform/component.h"

namespace sip {

class World;

void registerGame(ComponentRegistry& registry);

// What the game sets up in a new world before its first scene opens: the player's
// stored sound and music switches take effect.
void prepareWorld(World& world);

// Scene names by build number; the first opens when the game starts.
const std::vector<std::string>& buildScenes();

}  // namespace sip
