// The settings store's file access: where the per-user configuration folder is, reading
// the file and replacing it atomically. POSIX only (settings_file_posix.cpp); a system
// that keeps settings elsewhere does not build the file store at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform::settings_file {

// A settings file holds a few lines; anything larger is not ours to read.
inline constexpr std::size_t kMaxSize = 1024 * 1024;

// $XDG_CONFIG_HOME when it is an absolute path, else <home>/.config, the home taken from
// $HOME or else from the user's passwd entry. Nothing when no home is known ("/" is
// none: nothing is ever made directly in the root folder).
std::optional<std::string> ConfigHome();
// The same choice from the two variables (null when unset) and a lookup of the passwd
// entry's home, which is asked only when the variables name no folder.
using HomeLookup = std::optional<std::string> (*)();
std::optional<std::string> ConfigHomeFrom(const char* xdgConfigHome, const char* home,
                                          HomeLookup passwdHome);

enum class ReadResult { Missing, Read, Unusable };

// The whole file into `text` when it is a regular file of at most kMaxSize bytes.
// Unusable for anything else (a folder, a pipe, an unreadable or larger file).
ReadResult Read(const std::string& path, std::string& text);

// Replaces the file's content through a temporary file and a rename, so that a reader
// never sees half a file. A symbolic link stays and its file gets the content; the file
// keeps its mode and, where the process may, its owner; a new file is private (0600).
// Creates the application's folder and the configuration folder, but no folder above
// that. FALSE when nothing was written.
bool Write(const std::string& path, const std::string& text);

}  // namespace platform::settings_file
