// Where the save lives on this machine: the command line first, then the XDG data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// `--save-dir` when given, else `$XDG_DATA_HOME/tuftwick` when that variable holds an absolute
/// path, else `$HOME/.local/share/tuftwick`. The directory is created when missing. Returns an
/// empty path and fills `error` when no directory can be found or created.
std::filesystem::path ResolveSaveDir(const std::optional<std::string>& cliSaveDir, std::string& error);
