// Basic window-system types, message numbers and constants that the program's classes are
// written against. Values follow the numbering the program's resources and handlers use.
#pragma once

#include <cstdint>

using BOOL = int;
// BOOL is a plain int, so any nonzero result counts as true in a condition, while a comparison
// with TRUE matches 1 alone. Test such results directly or against FALSE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCTSTR = const char*;  // texts are UTF-8 throughout

// Opaque handles. Their records live in the toolkit-free core; nothing outside the layer
// looks inside them.
struct WindowRecord;
using HWND = WindowRecord*;
// Left incomplete here, so an HDC can be passed, compared and tested for null but not
// dereferenced. Because each handle kind points to its own struct, the compiler rejects an HDC
// where an HWND or HGLRC is expected.
struct DeviceContextRecord;
using HDC = DeviceContextRecord*;
struct GLContextRecord;
using HGLRC = GLContextRecord*;

// Edges are signed, as a rectangle may start left of or above its origin. By Windows convention
// right and bottom lie just outside, so the width is right - left with no 1 added.
struct RECT {
  LONG left, top, right, bottom;
};
using LPRECT = RECT*;

// Both parameters are pointer-wide and so can carry an address as well as packed 16-bit halves;
// wParam is unsigned and lParam signed.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_USER = 0x0400;

// WM_SIZE types.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
// Uses bit 31, so styles must stay in an unsigned DWORD; held in a 32-bit signed int the value
// would be negative.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
// Two bits, 0x00800000 and 0x00400000: a window has a caption only if (style & WS_CAPTION) ==
// WS_CAPTION, since a nonzero result may come from one of them.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. Controls read the
// bits one way and framed windows the other, so a style means nothing without the kind of window.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000. WS_OVERLAPPED is zero and adds no bit, so it can't be tested for with &.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// Contains 0x00008000, the bit of FWS_ADDTOTITLE: one belongs to control bars, the other to
// frames, and they must not be mixed in one style word.
inline constexpr DWORD CBRS_BOTTOM = 0x00008200;
inline constexpr DWORD DS_SETFONT = 0x00000040;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;
inline constexpr DWORD SS_LEFT = 0x00000000;
inline constexpr DWORD SS_ICON = 0x00000003;
inline constexpr DWORD SS_NOPREFIX = 0x00000080;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
// The smallest int, -2147483648, which serves as a marker and not as a coordinate. Check for it
// before doing arithmetic on a position or size.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Message boxes.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_YESNO = 0x00000004;
// Equals MB_ICONQUESTION | MB_ICONSTOP in bits, so icon codes are numbers in a field and not
// separate flags. Mask with MB_ICONMASK and compare for equality.
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Accelerator flags and virtual keys used by accelerator tables.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F6 = 0x75;

// Standard command and control-bar IDs of the framework.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_NEXT_PANE = 57680;
inline constexpr UINT ID_PREV_PANE = 57681;
inline constexpr UINT ID_INDICATOR_EXT = 59136;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICATOR_OVR = 59140;
inline constexpr UINT ID_INDICATOR_REC = 59141;
inline constexpr UINT ID_INDICATOR_KANA = 59142;
// The same number as AFX_IDW_STATUS_BAR, so the command that toggles the bar also names the bar's
// window. Change both or neither.
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
inline constexpr UINT AFX_IDW_STATUS_BAR = 59393;
inline constexpr UINT AFX_IDW_PANE_FIRST = 59648;
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

// --- additions used by the framework classes ----------------------------------------------
using HMENU = UINT_PTR;  // menus live in the frame; a child window's slot carries its ID
using LPVOID = void*;
using INT_PTR = std::intptr_t;

inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;  // the buttons
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFMASK = 0x00000F00;   // the default button

// PeekMessage flags.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

inline constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31, not the top half of a 64-bit value. Like LOWORD it returns an unsigned
// word: a packed -1 comes back as 65535 and needs a cast to a signed 16-bit type.
inline constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr LPARAM MAKELPARAM(int low, int high) {
  // Each half is masked first, or the sign bits of a negative low would overwrite high. The shift
  // is done in DWORD because a high of 0x8000 or more would not fit a signed int. For low 640 and
  // high 480 the result is 0x01E00280.
  return static_cast<LPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) |
                             static_cast<DWORD>(low & 0xFFFF));
}
