#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "platform/world.h"
#include "runtime/asset_file.h"

namespace sip {

// Natural sizes of sprites, read from the width and height of each SVG file under
// the sprite folder, at 100 pixels to the world unit. A missing or unreadable sprite,
// or one that is no regular file in the sprite folder (see assetFile), gets one line
// on `errors` and counts as 1 by 1.
class SvgSizes final : public SpriteSizes {
public:
    static constexpr float kPixelsPerUnit = 100;

    SvgSizes(std::filesystem::path spriteDir, std::ostream& errors)
        : folder_(std::move(spriteDir)), errors_(errors) {}
    Vec2 naturalSize(const Sprite& sprite) override;
    // The sprite's SVG file, links resolved; nothing, with `why`, when it cannot be read.
    // Looked up once a path: a scene names most sprites many times.
    std::optional<std::filesystem::path> fileOf(const Sprite& sprite, std::string& why);

private:
    AssetFolder folder_;
    std::ostream& errors_;
    std::map<std::string, Vec2, std::less<>> cache_;
    struct Found {
        std::optional<std::filesystem::path> file;
        std::string why;
    };
    std::map<std::string, Found, std::less<>> files_;
};

// Width and height, in pixels, from the root element of SVG text; false when absent.
bool svgPixelSize(const std::string& text, Vec2& size);

}  // namespace sip
