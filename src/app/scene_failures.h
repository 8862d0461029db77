#pragma once

#include <iostream>

#include "platform/errors.h"

namespace sip {

// Runs `body` and answers its exit status; a scene file that is wrong, or a scene the
// game cannot run, ends it with one line on standard error and status 2.
template <class Body>
int exitOnSceneFailure(Body&& body) {
    try {
        return body();
    } catch (const SceneFileError& e) {
        std::cerr << e.what() << "\n";
    } catch (const SetupError& e) {
        std::cerr << "sipshop: the scene cannot run: " << e.what() << "\n";
    }
    return 2;
}

}  // namespace sip
