// The framework's own strings (61440 and up). The program's string table may override
// them; platform/resource_registry.h falls back to these texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/types.h"

inline constexpr UINT AFX_IDS_OPENFILE = 61440;          // open dialog title
inline constexpr UINT AFX_IDS_SAVEFILE = 61441;          // save-as dialog title
inline constexpr UINT AFX_IDS_ALLFILTER = 61442;         // all-files filter name
inline constexpr UINT AFX_IDS_UNTITLED = 61443;          // name of a new document
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61704;
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61705;    // %1: the path
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61706;    // %1: the path
inline constexpr UINT AFX_IDP_ASK_TO_REPLACE_FILE = 61707;   // %1: the path
inline constexpr UINT AFX_IDP_INVALID_COMMAND_LINE = 61708;  // %1: the argument
inline constexpr UINT AFX_IDP_TOO_MANY_FILES = 61709;        // more than one file named
inline constexpr UINT AFX_IDP_ASK_TO_REPLACE_LINK_TARGET = 61710;  // %1: the link, %2: its file
inline constexpr UINT AFX_IDP_SAVE_READ_ONLY = 61711;    // %1: the path
inline constexpr UINT AFX_IDP_SAVE_NOT_A_FILE = 61712;   // %1: the path
inline constexpr UINT AFX_IDP_OPEN_NOT_A_FILE = 61713;   // %1: the path
inline constexpr UINT AFX_IDP_OPEN_LINK_LOOP = 61714;    // %1: the path
inline constexpr UINT AFX_IDP_SAVE_DISK_FULL = 61715;    // %1: the path
inline constexpr UINT AFX_IDP_SAVE_LINK_LOOP = 61716;    // %1: the path
inline constexpr UINT AFX_IDP_SAVE_READ_ONLY_DISK = 61717;  // %1: the path
// On standard error: a rewrite of the settings file that was not made (%1: its path).
inline constexpr UINT AFX_IDP_SETTINGS_TOO_LARGE = 61718;
// What assistive technologies call a status-bar indicator: the lock it shows (%1) and
// whether it is on.
inline constexpr UINT AFX_IDS_INDICATOR_ON = 61730;   // %1: the lock's name
inline constexpr UINT AFX_IDS_INDICATOR_OFF = 61731;  // %1: the lock's name
inline constexpr UINT AFX_IDS_CAPS_LOCK = 61732;
inline constexpr UINT AFX_IDS_NUM_LOCK = 61733;
inline constexpr UINT AFX_IDS_SCROLL_LOCK = 61734;
inline constexpr UINT AFX_IDS_KANA_LOCK = 61735;

namespace platform {
// The text with every "%1" replaced by the argument.
std::string FormatString1(std::string_view format, std::string_view argument);
// The text with every "%n" (n from 1 to 9) replaced by the n-th argument.
std::string FormatString(std::string_view format, std::initializer_list<std::string_view> arguments);
}  // namespace platform
