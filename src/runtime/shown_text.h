#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sip {

// Outside text (a word of a script, a name in a file, a library's message) made fit to
// stand inside one line of a message: control characters become \xNN, and past `limit`
// bytes it is cut (at a whole character) and ends in "...".
std::string shownText(std::string_view text, std::size_t limit = 80);

// The same, cut at 60 bytes, in double quotes: for a word echoed in a message.
std::string quotedWord(std::string_view text);

// A file's name as it heads a message ("FILE: what is wrong"): whole, never cut, with
// control characters (a newline in a name given on the command line) as \xNN.
std::string shownPath(std::string_view path);

}  // namespace sip
