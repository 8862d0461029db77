#pragma once

#include <filesystem>

namespace sip {

// Comfortaa from Debian's fonts-comfortaa: asked of fontconfig, else the package's
// known folder. Empty when neither has it.
std::filesystem::path findFont(bool bold);

}  // namespace sip
