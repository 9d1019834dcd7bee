// Where the game's data files (shop.json and what sits beside it) are read from. main() settles
// it once at start, before any scene is built; loaders only ask. Not a search itself: finding an
// installed or source-tree folder is the executable's business.
#pragma once

#include <filesystem>
#include <string_view>

namespace AssetDir {
/// The folder in use: the one last given to Set(), else the source tree's assets/ of this build.
const std::filesystem::path& Get();
/// Points every later load at `dir`. Call before building the shop; not thread-safe.
void Set(const std::filesystem::path& dir);
/// `Get() / name`.
std::filesystem::path File(std::string_view name);
/// The source tree's assets/ this binary was built from (a build folder's fallback).
std::filesystem::path SourceTree();
}  // namespace AssetDir
