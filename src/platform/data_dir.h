#pragma once
// The persistent data directory: where the save file and settings live.
#include <filesystem>

namespace gb {

/// On a phone, the app's private folder (SDL's preferences path). On a desktop,
/// $XDG_DATA_HOME/gatebreaker when that variable holds an absolute path, else
/// ~/.local/share/gatebreaker (the home folder from $HOME, else the user database).
std::filesystem::path DefaultDataDirectory();

/// Puts `dir` in place of the default (`--data-dir`); an empty path restores the default.
void SetDataDirectory(const std::filesystem::path& dir);

/// The directory in force, as it is: not created when missing.
std::filesystem::path DataDirectoryPath();

/// The directory in force, created with its parents when missing. A failure to create it is
/// logged, and the path is returned all the same: the file operations in it then fail in turn.
std::filesystem::path DataDirectory();

}  // namespace gb
