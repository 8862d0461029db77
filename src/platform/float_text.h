#pragma once

#include <string>
#include <string_view>

namespace sip {

// The shortest text that reads back as the same float: "500", "179.5", "-0.1550264",
// "1e-05". The same text on every build, whatever its standard library offers.
std::string floatText(float value);

// Reads the whole of `text` as a decimal number ("2.5", "-.5", "1e3", "inf"); answers
// false, leaving `value` alone, when any of it is not part of one or it is out of range.
bool readNumber(std::string_view text, double& value);
bool readNumber(std::string_view text, float& value);

}  // namespace sip
