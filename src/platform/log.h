#pragma once

#include <string_view>

namespace sip {

// The platform log: one plain line per call, with no prefix, level or time stamp.
class Log {
public:
    virtual ~Log() = default;
    virtual void info(std::string_view line) = 0;
    // The advert manager's package-name complaint is the one line written as an error.
    virtual void error(std::string_view line) = 0;
};

}  // namespace sip
