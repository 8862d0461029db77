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

}  // namespace sip
