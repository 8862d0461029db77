/*
 * Makes outside text fit for one line by cutting first and escaping after, so the limit counts
 * input bytes and the result can come out longer.
 */
#include "runtime/shown_text.h"

namespace sip {

std::string shownText(std::string_view text, std::size_t limit) {
    bool cut = false;
    if (text.size() > limit) {
        std::size_t end = limit;
        // Never split a UTF-8 character: back up over its continuation bytes.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High half of the byte first, then the low: a newline, 0x0a, becomes \x0a.
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
    if (cut) out += "...";
    return out;
}

std::string quotedWord(std::string_view text) { return "\"" + shownText(text, 60) + "\""; }

// A limit equal to the text's own size means the cut never happens.
std::string shownPath(std::string_view path) { return shownText(path, path.size()); }

}  // namespace sip
