// The settings store on Windows: the registry key of the application's group.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/settings_store.h"

namespace {

// Each test has a company of its own, so tests in parallel never share a key.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart test programs that run at the same time, the test's name the
    // cases within one of them.
    company = "vantorel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Widening char by char is right only for ASCII, which the prefix, the digits and the test
    // names are.
    root = L"Software\\" + std::wstring(company.begin(), company.end());
    // This has to match the path the store builds from the company, "Vantorel" and the group
    // "Settings", or the helpers below would look at another key.
    group = root + L"\\Vantorel\\Settings";
  }
  // Deletes the test's whole subtree, also after a failed check; a key that was never created only
  // gives an ignored error.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str()); }

  bool GroupExists() const {
    HKEY key = nullptr;
    // Opening, unlike creating, leaves a missing key missing, so the question does not change the
    // answer.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, group.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    // RegSetKeyValueW creates the key when it is missing, so a value can be put before the store
    // has touched the group. A failed ASSERT here leaves this helper only; the test goes on.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, group.c_str(), name, type, data, size), ERROR_SUCCESS);
  }
  DWORD TypeOf(const wchar_t* name) const {
    DWORD type = REG_NONE;
    // With no buffer only the type is asked for. A missing value leaves REG_NONE in place.
    RegGetValueW(HKEY_CURRENT_USER, group.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr);
    return type;
  }

  std::string company;
  std::wstring root;
  std::wstring group;
};

TEST_F(RegistrySettingsTest, AFreshUserGetsTheFallbackAndTheGroupKey) {
  platform::SettingsStore store(company, "Vantorel");
  EXPECT_EQ(store.FilePath(), "HKEY_CURRENT_USER\\Software\\" + company + "\\Vantorel");
  // This must come before the read below, which creates the key.
  EXPECT_FALSE(GroupExists());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 3), 3);
  EXPECT_TRUE(GroupExists()) << "reading opens the group as the registry does: created";
  EXPECT_EQ(TypeOf(L"PreviewPages"), static_cast<DWORD>(REG_NONE)) << "no value is written";
  EXPECT_EQ(store.GetString("Settings", "Name", "x"), "x");
}

TEST_F(RegistrySettingsTest, ExistingValuesAreReadAndWrittenWithTheirTypes) {
  platform::SettingsStore store(company, "Vantorel");
  const DWORD four = 4;
  Put(L"PreviewPages", REG_DWORD, &four, sizeof four);
  const wchar_t name[] = L"球体";
  // The size is in bytes with the terminator: two characters and the null make 6.
  Put(L"Name", REG_SZ, name, sizeof name);
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 4);
  EXPECT_EQ(store.GetString("Settings", "Name", ""), "球体");
  // A negative number shows that the sign survives the unsigned DWORD: -2 is kept as 0xFFFFFFFE.
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", -2));
  EXPECT_EQ(TypeOf(L"PreviewPages"), static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), -2);
  EXPECT_TRUE(store.SetString("Settings", "Name", "ｶﾅ"));
  EXPECT_EQ(TypeOf(L"Name"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(store.GetString("Settings", "Name", ""), "ｶﾅ");
}

TEST_F(RegistrySettingsTest, ValuesOfAnotherTypeOrSizeGiveTheFallbackAndStayAsTheyAre) {
  platform::SettingsStore store(company, "Vantorel");
  const wchar_t text[] = L"12";
  Put(L"AsText", REG_SZ, text, sizeof text);
  const BYTE shortBinary[2] = {1, 2};
  Put(L"Short", REG_BINARY, shortBinary, sizeof shortBinary);
  const unsigned long long wide = 5;
  Put(L"Wide", REG_QWORD, &wide, sizeof wide);
  const DWORD number = 7;
  Put(L"Number", REG_DWORD, &number, sizeof number);
  // None of the three is a four-byte REG_DWORD: a text that looks like a number, 2 bytes of
  // binary, and 8 bytes whose value would fit.
  for (const char* name : {"AsText", "Short", "Wide"})
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", name, 9), 9) << name;
  EXPECT_EQ(store.GetString("Settings", "Number", "fallback"), "fallback");
  EXPECT_EQ(TypeOf(L"AsText"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(TypeOf(L"Short"), static_cast<DWORD>(REG_BINARY));
}

}  // namespace
