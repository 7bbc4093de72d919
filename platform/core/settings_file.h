// The settings store's file access: where the per-user configuration folder is, reading
// the file and replacing it atomically. POSIX only (settings_file_posix.cpp); a system
// that keeps settings elsewhere does not build the file store at all.
#pragma once

#include <chrono>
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

// Replaces the file's content through a temporary file beside it (".<name>.tmp-XXXXXX"),
// written and synced, then renamed over the file, and the folder synced, so that a reader
// never sees half a file and a crash leaves the old or the new one. A symbolic link stays
// and its file gets the content; the file keeps its mode and, where the process may, its
// owner; a new file is private (0600). Creates the folder the file lies in and the
// configuration folder, but no folder above that. FALSE when a step failed: before the
// rename the file is as it was and the temporary file is gone; a failed sync of the
// folder comes after the rename, so the new content is in place but may not survive a
// crash.
bool Write(const std::string& path, const std::string& text);

// A write can take this long at most (it is a few lines and an fsync); a temporary file
// older than that was left by a write that was killed.
inline constexpr std::chrono::minutes kLongestWrite{10};

// Removes what killed writes left beside the file that `path` leads to: temporary files of
// Write's own (named exactly ".<file>.tmp-" and six letters or digits, regular, the
// user's own) last changed longer than kLongestWrite ago, so a write in progress by
// another instance is never touched; nothing else in the folder.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace platform::settings_file
