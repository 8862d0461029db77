#pragma once

#include <iostream>
#include <string_view>

#include "platform/log.h"

namespace sip {

// Log lines go to standard output exactly as written; an error line goes to standard
// error as well.
class StdoutLog final : public Log {
public:
    void info(std::string_view line) override { std::cout << line << '\n' << std::flush; }
    void error(std::string_view line) override {
        std::cout << line << '\n' << std::flush;
        std::cerr << line << '\n' << std::flush;
    }
};

}  // namespace sip
