/*
 * Saves finished pictures as files named by a 64-bit key and maps them back into memory. store
 * writes a 64-byte header, followed by the pixels unless the picture has one colour; load checks
 * the header and checksum and hands the mapping to a CachedRaster, which unmaps it when destroyed.
 * A successful load renews the file's time, and trim goes by those times when it picks entries to
 * remove, before the first write of a RasterFiles object. Header and pixels are stored as they lie
 * in memory, so the layout of Header is the file format.
 */
#include "sdl/raster_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace sip {

namespace fs = std::filesystem;

namespace {
// load rejects and removes an entry that starts with other bytes, so a changed layout or checksum
// needs a changed value here.
constexpr char kMagic[8] = {'S', 'I', 'P', 'R', 'A', 'S', 'T', '2'};

// The fields leave no padding: unused fills bytes 52 to 55, so that checksum starts at 56, a
// multiple of 8. Padding would have no defined value, yet entrySum hashes every byte before the
// checksum.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t width, height;
    std::uint32_t opaque, uniform;  // 0 or 1
    std::uint32_t colour;           // the one colour, when uniform
    std::uint32_t coreX, coreY, coreW, coreH;
    std::uint32_t unused;
    std::uint64_t checksum;  // of the header before it and the pixels
};
static_assert(sizeof(Header) == 64);

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// A quick check that a file's pixels are the ones written: four running sums of the
// 64-bit words and four sums of those, which catch both changed and moved words.
std::uint64_t checksum(const std::uint32_t* argb, std::size_t count) {
    // Different starting values keep the four lanes apart even when all their words are zero.
    std::uint64_t a[4] = {1, 2, 3, 4}, b[4] = {0, 0, 0, 0};
    const auto* bytes = reinterpret_cast<const unsigned char*>(argb);
    const std::size_t n = count * 4;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, bytes + i, 32);
        // b adds up a after each block, so earlier words weigh more: of three blocks, the first
        // counts three times in b and the last once. Swapping two neighbouring, differing words of
        // a lane leaves a as it was but changes b.
        for (int k = 0; k < 4; ++k) {
            a[k] += w[k];
            b[k] += a[k];
        }
    }
    // The length is mixed in, and the tail shorter than 32 bytes goes byte by byte: 10 pixels are
    // one block and 8 single bytes.
    std::uint64_t h = kFnvOffset ^ n;
    for (; i < n; ++i) h = (h ^ bytes[i]) * kFnvPrime;
    for (int k = 0; k < 4; ++k) h = ((h ^ a[k]) * kFnvPrime ^ b[k]) * kFnvPrime;
    return h;
}
// The checksum an entry carries: of its header before the checksum, and its pixels.
std::uint64_t entrySum(const Header& h, const std::uint32_t* argb, std::size_t count) {
    // Covers the first 56 bytes, so the other fields must be final before this is called. A null
    // argb, for a picture of one colour, leaves the header alone to be summed.
    const std::uint64_t head = contentHash({reinterpret_cast<const char*>(&h), offsetof(Header, checksum)});
    return (head * kFnvPrime) ^ (argb ? checksum(argb, count) : 0);
}
}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
    // Starting from the length gives inputs that differ only by trailing zero bytes different
    // starting states.
    std::uint64_t h = kFnvOffset ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kFnvPrime;
        // Multiplication carries bits only upwards; this brings high bits back down so they affect
        // the low ones too.
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kFnvPrime;
    return h;
}

std::uint64_t rasterKey(std::uint64_t art, int width, int height) {
    // The width takes the upper half, so 200 x 100 and 100 x 200 differ. Going through 32 bits
    // first keeps a negative height from spreading its sign into the width.
    const std::uint64_t size = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32) |
                               static_cast<std::uint32_t>(height);
    // Without the factor of 3, equal values of art and size would cancel out to a key of 0.
    return contentHash({reinterpret_cast<const char*>(&art), 8}) ^ (contentHash({reinterpret_cast<const char*>(&size), 8}) * 3);
}

CachedRaster::CachedRaster(CachedRaster&& o) noexcept
    : map_(o.map_), mapBytes_(o.mapBytes_), argb_(o.argb_), width_(o.width_), height_(o.height_),
      facts_(o.facts_) {
    // The mapping stays at its address, so the copied argb_ remains valid; clearing the source
    // leaves one owner to unmap it.
    o.map_ = nullptr;
}

// Pointers obtained from argb() end with this object.
CachedRaster::~CachedRaster() {
    if (map_) ::munmap(map_, mapBytes_);
}

// A second early: a file's time comes from a coarser clock than this one.
RasterFiles::RasterFiles(fs::path dir, std::uintmax_t budgetBytes)
    : dir_(std::move(dir)), budget_(budgetBytes), runStart_(fs::file_time_type::clock::now() - std::chrono::seconds(1)) {}

// An unset, empty or relative variable is passed over, so the cache never lands relative to the
// working directory.
fs::path RasterFiles::userFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "sipshop/rasters";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".cache/sipshop/rasters";
    return {};
}

fs::path RasterFiles::fileOf(std::uint64_t key) const {
    char name[32];
    // Padded to 16 hex digits: key 255 becomes 00000000000000ff.raster.
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
    return dir_ / name;
}

std::optional<CachedRaster> RasterFiles::load(std::uint64_t key) const {
    if (dir_.empty()) return std::nullopt;
    const fs::path file = fileOf(key);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    CachedRaster r;
    // A file too short for a header is not mapped, and so ends as not good below.
    if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(Header))) {
        const auto bytes = static_cast<std::size_t>(st.st_size);
        // The mapping outlives the descriptor, which can be closed at once. The pages are read in
        // now, since the checksum goes over them all anyway.
        void* map = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            r.map_ = map;
            r.mapBytes_ = bytes;
        }
    }
    ::close(fd);
    bool good = r.map_ != nullptr;
    if (good) {
        Header h;
        std::memcpy(&h, r.map_, sizeof h);
        const std::size_t count = static_cast<std::size_t>(h.width) * h.height;
        // A picture of one colour keeps no pixels: its colour says them all.
        const std::size_t pixelBytes = h.uniform ? 0 : count * 4;
        // The length must match exactly before entrySum reads the pixels, or it could run past the
        // mapping. A 100 x 50 picture needs 64 + 20000 = 20064 bytes, or just 64 when it has one
        // colour.
        good = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key && h.width > 0 && h.height > 0 &&
               h.width <= 16384 && h.height <= 16384 && r.mapBytes_ == sizeof h + pixelBytes &&
               h.coreX + h.coreW <= h.width && h.coreY + h.coreH <= h.height;
        if (good && !h.uniform) r.argb_ = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(r.map_) + sizeof h);
        good = good && h.checksum == entrySum(h, r.argb_, count);
        r.width_ = static_cast<int>(h.width);
        r.height_ = static_cast<int>(h.height);
        r.facts_.opaque = h.opaque != 0;
        if (h.uniform) r.facts_.uniform = h.colour;
        r.facts_.coreX = static_cast<int>(h.coreX);
        r.facts_.coreY = static_cast<int>(h.coreY);
        r.facts_.coreW = static_cast<int>(h.coreW);
        r.facts_.coreH = static_cast<int>(h.coreH);
    }
    if (!good) {
        // The name can go while r still maps the file; returning then unmaps it.
        std::error_code ec;
        fs::remove(file, ec);  // damaged: it will be made again
        return std::nullopt;
    }
    ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);  // recently used: trimmed last
    return r;
}

// The facts must describe these very pixels, since load returns them as stored without working
// them out again.
void RasterFiles::store(std::uint64_t key, const Pixels& pixels, const PixelFacts& facts) {
    if (dir_.empty() || pixels.width <= 0 || pixels.height <= 0) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!trimmed_) trim();
    const fs::path file = fileOf(key);
    // The process id keeps two running games that store the same key from writing into one partial
    // file.
    fs::path partial = file;
    partial += "." + std::to_string(::getpid()) + ".part";
    // Zeroed, so that the unused field has a defined value in the checksum.
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.width = static_cast<std::uint32_t>(pixels.width);
    h.height = static_cast<std::uint32_t>(pixels.height);
    h.uniform = facts.uniform.has_value();
    h.colour = facts.uniform.value_or(0);
    h.opaque = facts.opaque;
    h.coreX = static_cast<std::uint32_t>(facts.coreX);
    h.coreY = static_cast<std::uint32_t>(facts.coreY);
    h.coreW = static_cast<std::uint32_t>(facts.coreW);
    h.coreH = static_cast<std::uint32_t>(facts.coreH);
    // Must come last, since it covers all the fields set above.
    h.checksum = entrySum(h, h.uniform ? nullptr : pixels.argb.data(), pixels.argb.size());
    {
        // The enclosing block ends the stream, and so flushes and closes the file, before the
        // rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        if (!h.uniform)
            out.write(reinterpret_cast<const char*>(pixels.argb.data()), static_cast<std::streamsize>(pixels.argb.size() * 4));
        if (!out) {
            out.close();
            fs::remove(partial, ec);
            return;
        }
    }
    fs::rename(partial, file, ec);
    if (ec) fs::remove(partial, ec);
}

// Once a run, before its first write: when the folder is over its budget the oldest
// entries go until it is within three quarters of it. What this run has used stays, even
// when it alone is over the budget (a backdrop drawn on a 4K screen is 60 MB).
void RasterFiles::trim() {
    // Set first, so there is one attempt even if the folder cannot be read.
    trimmed_ = true;
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        std::error_code one;
        const std::uintmax_t bytes = e.file_size(one);
        // The entry may have vanished since it was listed, for instance through another process.
        if (one) continue;
        entries.push_back({e.last_write_time(one), bytes, e.path()});
        total += bytes;
    }
    if (total <= budget_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        // With the default budget of 64 MB, trimming starts above 64 and stops at 48, which leaves
        // room for new entries. The order is oldest first, so once one entry belongs to this run
        // all later ones do too, and the loop can end.
        if (total <= budget_ / 4 * 3 || e.used >= runStart_) break;
        std::error_code one;
        // Only what was really removed counts towards the goal.
        if (fs::remove(e.path, one)) total -= e.bytes;
    }
}

}  // namespace sip
