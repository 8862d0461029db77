#pragma once

// Rasters kept between runs in the user's cache folder, so a second start shows its
// first frame without drawing any SVG or text. An entry is named by a key made of
// everything its picture depends on (the art's content and the pixel size, or the font,
// the text and its size); its header repeats the key and carries a checksum of the
// pixels, so a damaged or foreign file is never shown: it reads as missing and is made
// again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "sdl/pixels.h"

namespace sip {

// A 64-bit hash of some bytes (FNV-1a, eight bytes a step).
std::uint64_t contentHash(std::string_view bytes);
// The key of `art` (a content hash) drawn at width x height.
std::uint64_t rasterKey(std::uint64_t art, int width, int height);

// A raster read back from the cache folder, its pixels mapped from the file.
class CachedRaster {
public:
    CachedRaster(CachedRaster&& other) noexcept;
    CachedRaster& operator=(CachedRaster&&) = delete;
    ~CachedRaster();

    int width() const { return width_; }
    int height() const { return height_; }
    // As in Pixels; null for a picture of one colour, whose colour is facts().uniform.
    const std::uint32_t* argb() const { return argb_; }
    const PixelFacts& facts() const { return facts_; }

private:
    friend class RasterFiles;
    CachedRaster() = default;
    void* map_ = nullptr;
    std::size_t mapBytes_ = 0;
    const std::uint32_t* argb_ = nullptr;
    int width_ = 0, height_ = 0;
    PixelFacts facts_;
};

class RasterFiles {
public:
    // Keeps nothing when `dir` is empty. The folder is trimmed to about `budgetBytes`,
    // the least recently used entries first, but never of what this run has used.
    explicit RasterFiles(std::filesystem::path dir = {}, std::uintmax_t budgetBytes = 64u * 1024 * 1024);

    // $XDG_CACHE_HOME/sipshop/rasters, else ~/.cache/sipshop/rasters; empty when neither
    // is known.
    static std::filesystem::path userFolder();

    std::optional<CachedRaster> load(std::uint64_t key) const;
    // Writes beside the entry and renames it into place, so a reader never sees half of
    // one. Failures are silent: the cache only saves time.
    void store(std::uint64_t key, const Pixels& pixels, const PixelFacts& facts);

    std::filesystem::path fileOf(std::uint64_t key) const;

private:
    void trim();

    std::filesystem::path dir_;
    std::uintmax_t budget_;
    // Entries used since then (each use renews an entry's time) are this run's.
    std::filesystem::file_time_type runStart_;
    bool trimmed_ = false;
};

}  // namespace sip
