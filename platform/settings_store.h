// Per-user settings, the stand-in for the registry: one INI-style file per application,
//   $XDG_CONFIG_HOME (default ~/.config) / <company> / <application>.conf
// with one group per key path below the application ("[Settings]").
#pragma once

#include <optional>
#include <string>

namespace platform {

class SettingsStore {
 public:
  SettingsStore(std::string company, std::string application);

  // Where the file lives for the current environment; nothing when the user has no home,
  // and then every value is its fallback and nothing is written.
  std::optional<std::string> FilePath() const;

  // The integer value, or `fallback` when it is missing or not an integer. Reading a
  // missing value creates its group (without a value) and rewrites the file atomically.
  // A file that cannot be read, is not a regular file, is larger than a settings file
  // can be or cannot be parsed is left as it is, and the fallback is used; so is one that
  // the new group would make larger than that (standard error says so).
  int GetIntCreatingGroup(const std::string& group, const std::string& key, int fallback);
  std::string GetString(const std::string& group, const std::string& key,
                        const std::string& fallback);
  // Stores the value (atomically; a file that already holds it is not rewritten); FALSE
  // when the file cannot be parsed or written.
  bool SetInt(const std::string& group, const std::string& key, int value);
  bool SetString(const std::string& group, const std::string& key, const std::string& value);

 private:
  std::optional<std::string> ReadCreatingGroup(const std::string& group, const std::string& key);
  // FilePath(); at the store's first use it also clears what killed writes left behind.
  std::optional<std::string> FilePathInUse();
  std::string m_company;
  std::string m_application;
  bool m_leftoversCleared = false;
};

}  // namespace platform
