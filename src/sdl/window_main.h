#pragma once

#include "app/options.h"

namespace sip {

// Opens the game's window and plays until it is closed or the game quits; answers the
// exit status (1 when no window can be opened).
int runWindow(const Options& options);

}  // namespace sip
