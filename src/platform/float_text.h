#pragma once

#include <charconv>
#include <string>

namespace sip {

// The shortest text that reads back as the same float: "500", "179.5", "-0.1550264".
inline std::string floatText(float value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace sip
