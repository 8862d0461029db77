#pragma once

#include <string>

#include "app/options.h"
#include "app/session.h"
#include "sdl/pixels.h"

namespace sip {

// Opens `scene`, runs it for `seconds` in frames of 1/60 s and draws it with SDL's
// software renderer into a width x height picture: no display is needed. Throws
// SceneFileError or SetupError as the scene does.
Pixels renderScene(Session& session, const std::string& scene, double seconds, int width, int height);
// Draws the world as it stands.
Pixels renderWorld(Session& session, int width, int height);

// `--screenshot FILE`: writes the picture of the options' scene as a PNG; answers the
// exit status. With `--script FILE` the script runs first and the picture shows the
// world as it leaves it.
int runScreenshot(const Options& options);

}  // namespace sip
