#pragma once

// One SVG file, parsed once with librsvg and rasterised with cairo at any pixel size.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/vec.h"
#include "sdl/pixels.h"

namespace sip {

class SvgDocument {
public:
    // Null with `error` set when the file is missing or not an SVG.
    static std::unique_ptr<SvgDocument> open(const std::filesystem::path& file, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    Vec2 pixelSize() const { return size_; }  // its own width and height
    // The whole picture stretched to width x height pixels.
    Pixels rasterise(int width, int height) const;

private:
    SvgDocument() = default;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    Vec2 size_;
};

}  // namespace sip
