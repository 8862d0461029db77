#pragma once

#include "app/options.h"

namespace sip {

class Session;

// Runs a headless session from the options' script; answers the exit status.
int runHeadless(const Options& options);

// Runs the options' script on a session that already stands, with the game's own
// commands; answers the exit status.
int runScript(Session& session, const Options& options);

}  // namespace sip
