// The settings file: read whole and parsed; a missing group is added and the file
// rewritten (settings_file.h says where it lives and how it is replaced).
#include "platform/settings_store.h"

#include <charconv>

#include "platform/core/display_name.h"
#include "platform/core/ini_file.h"
#include "platform/core/settings_file.h"
#include "platform/win_app.h"
#include "platform/layer_strings.h"
#include "platform/resource_registry.h"

namespace platform {
namespace {

enum class FileState { Missing, Parsed, Unusable };

// Reads and parses the file; anything but a readable regular file in the format is unusable.
FileState Load(const std::string& path, IniFile& file) {
  std::string text;
  const auto result = settings_file::Read(path, text);
  if (result != settings_file::ReadResult::Read) {
    return result == settings_file::ReadResult::Missing ? FileState::Missing : FileState::Unusable;
  }
  auto parsed = IniFile::Parse(text);
  if (!parsed) return FileState::Unusable;
  file = std::move(*parsed);
  return FileState::Parsed;
}

// Writes the file's new text, unless it is larger than the reader accepts: the file would
// then be out of reach of every later start, so it stays as it is and standard error
// says why.
bool Rewrite(const std::string& path, const IniFile& file) {
  const std::string text = file.Serialize();
  if (text.size() > settings_file::kMaxSize) {
    ReportOnStandardError(FormatString1(LoadStringResource(AFX_IDP_SETTINGS_TOO_LARGE), DisplayName(path)));
    return false;
  }
  return settings_file::Write(path, text);
}

}  // namespace

SettingsStore::SettingsStore(std::string company, std::string application)
    : m_company(std::move(company)), m_application(std::move(application)) {}

std::optional<std::string> SettingsStore::FilePath() const {
  const auto configHome = settings_file::ConfigHome();
  if (!configHome) return std::nullopt;
  return *configHome + "/" + m_company + "/" + m_application + ".conf";
}

std::optional<std::string> SettingsStore::FilePathInUse() {
  auto path = FilePath();
  if (path && !m_leftoversCleared) settings_file::RemoveStaleTemporaries(*path);
  m_leftoversCleared = true;
  return path;
}

// A missing value is looked up like the registry opens its key: the group is created.
std::optional<std::string> SettingsStore::ReadCreatingGroup(const std::string& group,
                                                            const std::string& key) {
  const auto path = FilePathInUse();
  if (!path) return std::nullopt;
  IniFile file = *IniFile::Parse("");
  const FileState state = Load(*path, file);
  if (state == FileState::Unusable) return std::nullopt;
  if (auto value = file.Get(group, key)) return value;
  if (state == FileState::Missing || !file.HasGroup(group)) {
    file.AddGroup(group);
    Rewrite(*path, file);
  }
  return std::nullopt;
}

int SettingsStore::GetIntCreatingGroup(const std::string& group, const std::string& key,
                                       int fallback) {
  const auto value = ReadCreatingGroup(group, key);
  if (!value) return fallback;
  int number = 0;
  const char* end = value->data() + value->size();
  const auto [last, error] = std::from_chars(value->data(), end, number);
  return error == std::errc() && last == end ? number : fallback;
}

std::string SettingsStore::GetString(const std::string& group, const std::string& key,
                                     const std::string& fallback) {
  return ReadCreatingGroup(group, key).value_or(fallback);
}

bool SettingsStore::SetString(const std::string& group, const std::string& key,
                              const std::string& value) {
  const auto path = FilePathInUse();
  IniFile file = *IniFile::Parse("");
  if (!path || Load(*path, file) == FileState::Unusable) return false;
  if (!file.Set(group, key, value)) return true;  // the file already says so
  return Rewrite(*path, file);
}

bool SettingsStore::SetInt(const std::string& group, const std::string& key, int value) {
  return SetString(group, key, std::to_string(value));
}

}  // namespace platform
