#pragma once

#include <iostream>
#include <string_view>

#include "platform/log.h"

namespace sip {

// Drops the game's log lines, for runs whose output is something else; an error line
// still goes to standard error.
class QuietLog final : public Log {
public:
    void info(std::string_view) override {}
    void error(std::string_view line) override { std::cerr << line << '\n' << std::flush; }
};

}  // namespace sip
