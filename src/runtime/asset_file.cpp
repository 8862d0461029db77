#include "runtime/asset_file.h"

#include <algorithm>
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
    std::error_code ec;
    fs::path named = fs::absolute(folder, ec).lexically_normal();
    if (!named.has_filename()) named = named.parent_path();  // "assets/sprites/"
    const fs::path assets = fs::canonical(named.parent_path(), ec);
    const fs::path base = ec ? fs::path() : fs::canonical(named, ec);
    const fs::path file = ec ? fs::path() : fs::canonical(named / relative, ec);
    if (ec) {
        why = "does not exist";
        return std::nullopt;
    }
    if (!within(base, assets) || !within(file, base)) {
        why = "leads out of the assets folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec)) {
        why = "is not a regular file";
        return std::nullopt;
    }
    return file;
}

}  // namespace sip
