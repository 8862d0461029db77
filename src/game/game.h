#pragma once

// What the engine needs to know of the game: its component types and its scenes.

#include <string>
#include <vector>

#include "platform/component.h"

namespace sip {

void registerGame(ComponentRegistry& registry);

// Scene names by build number; the first opens when the game starts.
const std::vector<std::string>& buildScenes();

}  // namespace sip
