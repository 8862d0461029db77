#include "runtime/asset_file.h"

#include <algorithm>
#include <cstdio>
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
    // C's stdio reads a large block straight into the string; a stream's characters one
    // by one (`<< rdbuf()`), or its buffer copied piece by piece, cost the browser build
    // most of a scene file's reading.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    text.clear();
    std::size_t got = 0;
    do {
        text.resize(got + 65536);
        got += std::fread(text.data() + got, 1, text.size() - got, in);
    } while (got == text.size());
    text.resize(got);
    const bool read = std::ferror(in) == 0;
    std::fclose(in);
    return read;
}

}  // namespace sip
