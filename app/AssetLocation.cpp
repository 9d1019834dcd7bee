#include "app/AssetLocation.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace {
// shop.json is a few hundred kilobytes; anything far larger is not the game's file.
constexpr std::uintmax_t kMostShopBytes = 16u << 20;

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
  const std::filesystem::path installed =
      (exe.parent_path() / ".." / "share" / "tuftwick").lexically_normal();
  if (HoldsShop(installed)) return installed;
  if (HoldsShop(sourceTree)) return sourceTree;
  error = "cannot find shop.json: looked for " + (installed / "shop.json").string() + " and " +
          (sourceTree / "shop.json").string() + " (point --assets at the folder that holds it)";
  return std::nullopt;
}

bool CheckShopJson(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return false;
  }
  if (size > kMostShopBytes) {
    error = file.string() + " is too large to be the shop's data (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // nlohmann's text leads with its own tag; the line and column after it are what helps.
    std::string where = e.what();
    if (auto cut = where.find("] "); cut != std::string::npos) where = where.substr(cut + 2);
    error = file.string() + " is broken: " + where.substr(0, where.find('\n'));
    return false;
  }
  if (!root.is_object()) {
    error = file.string() + " is broken: its top level is not a JSON object";
    return false;
  }
  return true;
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return std::filesystem::absolute(argv0 ? argv0 : "tuftwick", ec);
}
