#include "runtime/asset_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace sip {

namespace fs = std::filesystem;

namespace {
// Whether `path` is `root` or lies under it; both resolved.
bool within(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}
}  // namespace

std::optional<fs::path> assetFile(const fs::path& folder, const fs::path& relative, std::string& why) {
    return AssetFolder(folder).file(relative, why);
}

std::optional<fs::path> AssetFolder::file(const fs::path& relative, std::string& why) {
    std::error_code ec;
    if (resolved_.empty()) {
        fs::path named = fs::absolute(folder_, ec).lexically_normal();
        if (!named.has_filename()) named = named.parent_path();  // "assets/sprites/"
        const fs::path assets = fs::canonical(named.parent_path(), ec);
        const fs::path base = ec ? fs::path() : fs::canonical(named, ec);
        if (ec) {
            why = "does not exist";
            return std::nullopt;
        }
        named_ = std::move(named);
        resolved_ = base;
        inside_ = within(base, assets);
    }
    const fs::path file = fs::canonical(named_ / relative, ec);
    if (ec) {
        why = "does not exist";
        return std::nullopt;
    }
    if (!inside_ || !within(file, resolved_)) {
        why = "leads out of the assets folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec)) {
        why = "is not a regular file";
        return std::nullopt;
    }
    return file;
}

bool readWholeFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // A stream's characters one by one (`<< rdbuf()`) cost the browser build most of a
    // scene file's reading.
    text.clear();
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    return in.eof() && !in.bad();
}

}  // namespace sip
