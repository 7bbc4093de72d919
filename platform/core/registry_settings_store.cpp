// The per-user settings on Windows: the registry, as the program's class library keeps
// them, under HKEY_CURRENT_USER\Software\<company>\<application>\<group>. Reading a value
// opens its group key with RegCreateKeyEx, so a missing group is created (without a
// value); integers are REG_DWORD and strings REG_SZ. A value of another type or size is
// left as it is and the fallback is used.
#include "platform/settings_store.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/core/utf16.h"

namespace platform {
namespace {

using win32::Widen;

// The path is relative to HKEY_CURRENT_USER. A backslash inside a part would act as a separator
// and add a key level.
std::wstring KeyPath(const std::string& company, const std::string& application,
                     const std::string& group) {
  return L"Software\\" + Widen(company) + L"\\" + Widen(application) + L"\\" + Widen(group);
}

// The group's key, created when missing; null when the registry refuses.
HKEY OpenGroup(const std::wstring& path) {
  HKEY key = nullptr;
  // Read and write access are requested together because getters and setters share this function.
  // A key the user may only read therefore counts as refused, and a getter then returns its
  // fallback.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// A value as stored: callers check the type before they interpret the bytes.
struct RawValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Asks twice: the first call, without a buffer, yields the size in bytes, the second fills a
// buffer of that size. A value that grows between the calls makes the second fail and is reported
// like a missing one.
std::optional<RawValue> QueryValue(HKEY key, const std::wstring& name) {
  RawValue value;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  value.data.resize(size);
  if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The second call sets size to the bytes really delivered, fewer if the value shrank in between.
  value.data.resize(size);
  return value;
}

bool SetValue(HKEY key, const std::wstring& name, DWORD type, const void* data, DWORD size) {
  return RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

// Owns the group's handle for one call of the store. Copying is deleted because two copies would
// close the same handle twice. The handle may be null, so users test get() first.
class GroupKey {
 public:
  explicit GroupKey(const std::wstring& path) : key_(OpenGroup(path)) {}
  ~GroupKey() {
    if (key_) RegCloseKey(key_);
  }
  GroupKey(const GroupKey&) = delete;
  GroupKey& operator=(const GroupKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_;
};

}  // namespace

SettingsStore::SettingsStore(std::string company, std::string application)
    : m_company(std::move(company)), m_application(std::move(application)) {}

// There is no file here, so the registry key above the groups is named instead; the result is
// never empty.
std::optional<std::string> SettingsStore::FilePath() const {
  return "HKEY_CURRENT_USER\\Software\\" + m_company + "\\" + m_application;
}

int SettingsStore::GetIntCreatingGroup(const std::string& group, const std::string& key, int fallback) {
  GroupKey groupKey(KeyPath(m_company, m_application, group));
  if (!groupKey.get()) return fallback;
  const auto value = QueryValue(groupKey.get(), Widen(key));
  if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD)) return fallback;
  DWORD number = 0;
  std::memcpy(&number, value->data.data(), sizeof number);
  // Reverses the cast in SetInt: -1 is stored as 0xFFFFFFFF and comes back as -1.
  return static_cast<int>(number);
}

std::string SettingsStore::GetString(const std::string& group, const std::string& key,
                                     const std::string& fallback) {
  GroupKey groupKey(KeyPath(m_company, m_application, group));
  if (!groupKey.get()) return fallback;
  const auto value = QueryValue(groupKey.get(), Widen(key));
  // REG_EXPAND_SZ is accepted too, but its %NAME% parts are returned unexpanded.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return fallback;
  // The division drops an odd trailing byte: 7 bytes give 3 characters, and the copy below takes
  // only 6. Terminators are stripped afterwards since stored strings may have none or several.
  std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), value->data.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return win32::Narrow(text);
}

bool SettingsStore::SetInt(const std::string& group, const std::string& key, int value) {
  GroupKey groupKey(KeyPath(m_company, m_application, group));
  const DWORD number = static_cast<DWORD>(value);
  return groupKey.get() && SetValue(groupKey.get(), Widen(key), REG_DWORD, &number, sizeof number);
}

bool SettingsStore::SetString(const std::string& group, const std::string& key,
                              const std::string& value) {
  GroupKey groupKey(KeyPath(m_company, m_application, group));
  const std::wstring text = Widen(value);
  // The size is in bytes and includes the terminator: "ab" is stored as (2 + 1) * 2 = 6 bytes.
  return groupKey.get() &&
         SetValue(groupKey.get(), Widen(key), REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace platform
