#pragma once

#include "app/options.h"

namespace sip {

// Runs a headless session from the options' script; answers the exit status.
int runHeadless(const Options& options);

}  // namespace sip
