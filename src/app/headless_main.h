#pragma once

#include "app/options.h"
#include "app/session.h"

namespace sip {

// Runs a headless session from the options' script; answers the exit status.
int runHeadless(const Options& options);

// Runs the options' script on a session that is already made; answers the exit status.
int runScript(Session& session, const Options& options);

}  // namespace sip
