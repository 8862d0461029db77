#pragma once

// The page hands the game a command line as one string, an argument a line; this reads
// it with the desktop's own option parser.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace sip {

inline std::optional<Options> optionsFromLines(const char* lines, std::string& error) {
    std::vector<std::string> words{"sipshop"};
    std::istringstream in(lines);
    for (std::string w; std::getline(in, w);) words.push_back(w);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace sip
