#include "runtime/svg_sizes.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/float_text.h"
#include "runtime/asset_file.h"
#include "runtime/shown_text.h"

namespace sip {

namespace {
// A number above 0, read without throwing: a damaged sprite file must not end the game.
bool positive(const std::string& text, float& value) {
    return readNumber(text, value) && value > 0 && std::isfinite(value);
}

// Built once: making a std::regex costs more than reading a sprite.
const std::regex& attributePattern(const char* name) {
    static const std::regex width("\\swidth\\s*=\\s*[\"']\\s*([0-9.eE+-]+)\\s*(px)?\\s*[\"']");
    static const std::regex height("\\sheight\\s*=\\s*[\"']\\s*([0-9.eE+-]+)\\s*(px)?\\s*[\"']");
    return std::string_view(name) == "width" ? width : height;
}

bool attribute(const std::string& tag, const char* name, float& value) {
    const std::regex& re = attributePattern(name);
    std::smatch m;
    return std::regex_search(tag, m, re) && positive(m[1].str(), value);
}
}  // namespace

bool svgPixelSize(const std::string& text, Vec2& size) {
    const auto start = text.find("<svg");
    if (start == std::string::npos) return false;
    const auto end = text.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(start, end - start);
    if (attribute(tag, "width", size.x) && attribute(tag, "height", size.y)) return true;
    // Fall back to the view box: "min-x min-y width height".
    std::smatch m;
    static const std::regex viewBox("viewBox\\s*=\\s*[\"']\\s*[-0-9.eE+]+[\\s,]+[-0-9.eE+]+[\\s,]+([0-9.eE+]+)[\\s,]+([0-9.eE+]+)");
    if (!std::regex_search(tag, m, viewBox)) return false;
    return positive(m[1].str(), size.x) && positive(m[2].str(), size.y);
}

std::optional<std::filesystem::path> SvgSizes::fileOf(const Sprite& sprite, std::string& why) {
    auto it = files_.find(sprite.path);
    if (it == files_.end()) {
        Found found;
        found.file = assetFile(dir_, sprite.path + ".svg", found.why);
        it = files_.emplace(sprite.path, std::move(found)).first;
    }
    why = it->second.why;
    return it->second.file;
}

Vec2 SvgSizes::naturalSize(const Sprite& sprite) {
    if (auto it = cache_.find(sprite.path); it != cache_.end()) return it->second;
    Vec2 size{1, 1};
    const std::string shown = shownPath((dir_ / (sprite.path + ".svg")).string());
    std::string why;
    const std::optional<std::filesystem::path> file = fileOf(sprite, why);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file && why == "does not exist") {
        errors_ << shown << ": missing sprite " << quotedWord(sprite.path) << "\n";
    } else if (!file) {
        errors_ << shown << ": sprite " << quotedWord(sprite.path) << " " << why << "\n";
    } else if (!in) {
        errors_ << shown << ": cannot read sprite " << quotedWord(sprite.path) << "\n";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        Vec2 px;
        if (svgPixelSize(text.str(), px)) size = {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit};
        else errors_ << shown << ": sprite has no width and height\n";
    }
    cache_.emplace(sprite.path, size);
    return size;
}

}  // namespace sip
