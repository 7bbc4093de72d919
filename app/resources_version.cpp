// Version block: file and product version 1.0.0.1 of an application for 32-bit Windows,
// one Japanese string table (language 0x0411, code page 1200).
#include "app/resource_tables.h"

namespace vantorel::res {
namespace {

constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

constexpr platform::VersionString kVersionStrings[] = {
    {"Comments", ""},
    {"CompanyName", ""},
    {"FileDescription", "Vantorel MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Vantorel"},
    {"LegalCopyright", kRightsNotice},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Vantorel.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Vantorel ｱﾌﾟﾘｹｰｼｮﾝ"},
    {"ProductVersion", "1, 0, 0, 1"},
    {"SpecialBuild", ""},
};

constexpr platform::VersionResource kVersion{
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .fileOS = VOS__WINDOWS32,
    .fileType = VFT_APP,
    .fileFlags = 0,
    .language = 0x0411,
    .codePage = 1200,
    .strings = kVersionStrings,
};

}  // namespace

const platform::VersionResource& Version() { return kVersion; }

}  // namespace vantorel::res
