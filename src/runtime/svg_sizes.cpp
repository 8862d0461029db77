#include "runtime/svg_sizes.h"

#include <cmath>
#include <string_view>

#include "platform/float_text.h"
#include "runtime/asset_file.h"
#include "runtime/shown_text.h"

namespace sip {

namespace {
// A number above 0, read without throwing: a damaged sprite file must not end the game.
bool positive(std::string_view text, float& value) {
    return readNumber(text, value) && value > 0 && std::isfinite(value);
}

// The root tag is read by hand: std::regex cost the browser build a third of the first
// frame's step (each pattern built, then run, in code run for the first time).
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool numberPart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+'; }
bool signedPart(char c) { return numberPart(c) || c == '-'; }
bool quote(char c) { return c == '"' || c == '\''; }

// Reads through `tag` from `at`; each step answers whether it found what it looks for.
struct Scan {
    std::string_view tag;
    std::size_t at;
    bool more() const { return at < tag.size(); }
    void spaces() {
        while (more() && space(tag[at])) ++at;
    }
    bool one(bool (*is)(char)) {
        if (!more() || !is(tag[at])) return false;
        ++at;
        return true;
    }
    bool word(std::string_view w) {
        if (tag.substr(at, w.size()) != w) return false;
        at += w.size();
        return true;
    }
    // At least one character of the kind; the run is put in `run`.
    bool run(bool (*is)(char), std::string_view& out) {
        const std::size_t from = at;
        while (more() && is(tag[at])) ++at;
        out = tag.substr(from, at - from);
        return at > from;
    }
    // ` = "` or ` = '`, with any spaces between.
    bool opens() {
        spaces();
        if (!word("=")) return false;
        spaces();
        if (!one(quote)) return false;
        spaces();
        return true;
    }
};

// The first ` NAME = "NUMBER px"` in the tag (px optional), as a size above 0.
bool attribute(std::string_view tag, std::string_view name, float& value) {
    for (std::size_t i = 0; i + 1 + name.size() <= tag.size(); ++i) {
        if (!space(tag[i]) || tag.substr(i + 1, name.size()) != name) continue;
        Scan s{tag, i + 1 + name.size()};
        std::string_view number;
        if (!s.opens() || !s.run(signedPart, number)) continue;
        s.spaces();
        s.word("px");
        s.spaces();
        if (!s.one(quote)) continue;
        return positive(number, value);
    }
    return false;
}

// The view box's width and height: `viewBox = "MIN-X MIN-Y WIDTH HEIGHT"`, the numbers
// apart by spaces or commas.
bool viewBoxSize(std::string_view tag, std::string_view& w, std::string_view& h) {
    const auto apart = [](char c) { return space(c) || c == ','; };
    for (std::size_t i = tag.find("viewBox"); i != std::string_view::npos; i = tag.find("viewBox", i + 1)) {
        Scan s{tag, i + 7};
        std::string_view skip;
        if (s.opens() && s.run(signedPart, skip) && s.run(apart, skip) && s.run(signedPart, skip) &&
            s.run(apart, skip) && s.run(numberPart, w) && s.run(apart, skip) && s.run(numberPart, h))
            return true;
    }
    return false;
}
}  // namespace

bool svgPixelSize(const std::string& text, Vec2& size) {
    const auto start = text.find("<svg");
    if (start == std::string::npos) return false;
    const auto end = text.find('>', start);
    if (end == std::string::npos) return false;
    const std::string_view tag = std::string_view(text).substr(start, end - start);
    if (attribute(tag, "width", size.x) && attribute(tag, "height", size.y)) return true;
    // Fall back to the view box.
    std::string_view w, h;
    return viewBoxSize(tag, w, h) && positive(w, size.x) && positive(h, size.y);
}

std::optional<std::filesystem::path> SvgSizes::fileOf(const Sprite& sprite, std::string& why) {
    auto it = files_.find(sprite.path);
    if (it == files_.end()) {
        Found found;
        found.file = folder_.file(sprite.path + ".svg", found.why);
        it = files_.emplace(sprite.path, std::move(found)).first;
    }
    why = it->second.why;
    return it->second.file;
}

Vec2 SvgSizes::naturalSize(const Sprite& sprite) {
    if (auto it = cache_.find(sprite.path); it != cache_.end()) return it->second;
    Vec2 size{1, 1};
    const std::string shown = shownPath((folder_.path() / (sprite.path + ".svg")).string());
    std::string why;
    const std::optional<std::filesystem::path> file = fileOf(sprite, why);
    std::string text;
    if (!file && why == "does not exist") {
        errors_ << shown << ": missing sprite " << quotedWord(sprite.path) << "\n";
    } else if (!file) {
        errors_ << shown << ": sprite " << quotedWord(sprite.path) << " " << why << "\n";
    } else if (!readWholeFile(*file, text)) {
        errors_ << shown << ": cannot read sprite " << quotedWord(sprite.path) << "\n";
    } else {
        Vec2 px;
        if (svgPixelSize(text, px)) size = {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit};
        else errors_ << shown << ": sprite has no width and height\n";
    }
    cache_.emplace(sprite.path, size);
    return size;
}

}  // namespace sip
