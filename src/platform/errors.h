#pragma once

#include <stdexcept>
#include <string>

namespace sip {

// The scene lacks something the game needs (an object, a part, a component). The
// game looks objects up by name with no test that they exist, so instead of crashing
// the runtime turns the slip into one clear line and exit status 2.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene file that cannot be loaded: "FILE: OBJECT: what is wrong".
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sip
