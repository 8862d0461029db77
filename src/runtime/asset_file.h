#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sip {

// Where a file the game reads from its assets really is. `folder` is one of the assets
// folder's own folders (assets/scenes, assets/sprites, assets/sounds) and `relative` a
// name under it. Every link is resolved first: the file must then lie inside `folder`,
// `folder` inside the assets folder, and the file must be a regular file (a pipe would
// hold the game up, a device never end). Otherwise nothing, and `why` says which:
// "does not exist", "leads out of the assets folder", "is not a regular file".
std::optional<std::filesystem::path> assetFile(const std::filesystem::path& folder,
                                               const std::filesystem::path& relative, std::string& why);

// assetFile for many files of one folder: the folder and the assets folder are resolved
// once, on the first look that finds them, and each file's own links on every look. (A
// folder later moved elsewhere only makes its files fail the check.)
class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::filesystem::path> file(const std::filesystem::path& relative, std::string& why);
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path named_;     // folder_ made absolute, once resolved
    std::filesystem::path resolved_;  // its links resolved
    bool inside_ = false;             // whether it lies in the assets folder
};

// The whole of `file` into `text`, read in large blocks; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& text);

}  // namespace sip
