// Version block: the program's file and product version (app/version.h) of an application
// for 32-bit Windows, one Japanese string table (language 0x0411, code page 1200).
#include "app/resource_tables.h"
#include "app/version.h"

namespace vantorel::res {
namespace {

constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

constexpr platform::VersionString kVersionStrings[] = {
    {"Comments", ""},
    {"CompanyName", ""},
    {"FileDescription", "Vantorel MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
    {"FileVersion", VANTOREL_VERSION_COMMAS},
    {"InternalName", "Vantorel"},
    {"LegalCopyright", kRightsNotice},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Vantorel.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Vantorel ｱﾌﾟﾘｹｰｼｮﾝ"},
    {"ProductVersion", VANTOREL_VERSION_COMMAS},
    {"SpecialBuild", ""},
};

constexpr platform::VersionResource kVersion{
    .fileVersion = {VANTOREL_VERSION_NUMBERS},
    .productVersion = {VANTOREL_VERSION_NUMBERS},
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
