/*
 * Keeps the folder in one function-local static, filled from SourceTree() on first use; Set()
 * overwrites it in place, so references from Get() see the change.
 */
#include "game/core/AssetDir.h"

namespace {
std::filesystem::path& Current() {
  static std::filesystem::path dir = AssetDir::SourceTree();
  return dir;
}
}  // namespace

const std::filesystem::path& AssetDir::Get() {
  return Current();
}

void AssetDir::Set(const std::filesystem::path& dir) {
  Current() = dir;
}

std::filesystem::path AssetDir::File(std::string_view name) {
  return Current() / name;
}

std::filesystem::path AssetDir::SourceTree() {
  return std::filesystem::path(TUFTWICK_ASSET_DIR);
}
