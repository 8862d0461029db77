#pragma once

#include <string>

namespace sip {

// "MM:SS" of whole minutes and whole seconds, each at least two digits: 180 seconds
// read "03:00", 430 read "07:10". Time below zero reads "00:00".
std::string timeText(float seconds);

}  // namespace sip
