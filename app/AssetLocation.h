// Finds the folder the game reads shop.json from (whether the file in it can be used is for its
// reader, ShopData, to say).
// An installed game reads ../share/tuftwick beside its binary; a build folder falls back to the
// source tree it was built from; --assets overrides both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The folder to use: `chosen` when given (no fallback: the player asked for it), else
/// `<exe's folder>/../share/tuftwick` when it holds shop.json, else `sourceTree`. Returns
/// nullopt with `error` naming the files looked for when no candidate holds shop.json.
std::optional<std::filesystem::path> FindAssetDir(const std::optional<std::string>& chosen,
                                                  const std::filesystem::path& exe,
                                                  const std::filesystem::path& sourceTree,
                                                  std::string& error);

/// The running binary's path (/proc/self/exe, else `argv0`).
std::filesystem::path ExecutablePath(const char* argv0);
