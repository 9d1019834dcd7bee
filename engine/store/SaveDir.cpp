/*
 * Picks one directory, from the command line or else the environment, and creates it. If that
 * fails, the caller gets an error; the next candidate is not tried.
 */
#include "engine/store/SaveDir.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset, so an empty HOME cannot yield the relative path
  // .local/share/tuftwick.
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}
}  // namespace

fs::path ResolveSaveDir(const std::optional<std::string>& cliSaveDir, std::string& error) {
  fs::path dir;
  if (cliSaveDir && !cliSaveDir->empty()) {
    dir = *cliSaveDir;
  } else if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    // The base directory rules say a relative value is to be ignored.
    dir = fs::path(*xdg) / "tuftwick";
  } else if (auto home = Env("HOME")) {
    dir = fs::path(*home) / ".local" / "share" / "tuftwick";
  } else {
    error = "no save directory: neither --save-dir, XDG_DATA_HOME nor HOME is set";
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The short circuit keeps a creation error in ec, which is_directory would otherwise overwrite.
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot create save directory " + dir.string() + ": " +
            (ec ? ec.message() : std::string("a file of that name is in the way"));
    return {};
  }
  return dir;
}
