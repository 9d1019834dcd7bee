/*
 * Picks the folder that holds shop.json by probing candidates in a fixed order, and works out the
 * binary's own path, from which the installed candidate is derived. Filesystem errors are taken as
 * error codes, so a failed probe just moves on to the next choice.
 */
#include "app/AssetLocation.h"

#include <system_error>

namespace {
bool HoldsShop(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "shop.json", ec);
}
}  // namespace

std::optional<std::filesystem::path> FindAssetDir(const std::optional<std::string>& chosen,
                                                  const std::filesystem::path& exe,
                                                  const std::filesystem::path& sourceTree,
                                                  std::string& error) {
  if (chosen) return std::filesystem::path(*chosen);
  // Purely textual, so the folder need not exist: /opt/game/bin/tuftwick gives
  // /opt/game/share/tuftwick.
  const std::filesystem::path installed =
      (exe.parent_path() / ".." / "share" / "tuftwick").lexically_normal();
  if (HoldsShop(installed)) return installed;
  if (HoldsShop(sourceTree)) return sourceTree;
  error = "cannot find shop.json: looked for " + (installed / "shop.json").string() + " and " +
          (sourceTree / "shop.json").string() + " (point --assets at the folder that holds it)";
  return std::nullopt;
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  // A null argv0 still yields a path, built on the working directory.
  return std::filesystem::absolute(argv0 ? argv0 : "tuftwick", ec);
}
