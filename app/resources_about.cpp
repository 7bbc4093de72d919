// About dialog template IDD_ABOUTBOX, in dialog units. Each control carries the full
// style of its template entry: a visible child, the kind's own style and the extras.
// The controls' order is also the tab order.
#include "app/resource.h"
#include "app/resource_tables.h"
#include "app/version.h"

namespace vantorel::res {
namespace {

using Control = platform::DialogControl;
constexpr int kStatic = -1;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(kAboutStyle == 0x80C800C0);

constexpr Control kAboutControls[] = {
    {Control::Kind::Icon, kStatic, {}, IDR_MAINFRAME, 11, 17, 20, 20, kChild | SS_ICON},
    {Control::Kind::StaticText, kStatic, "Vantorel Version " VANTOREL_VERSION, 0, 40, 10, 119, 8,
     kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX},
    {Control::Kind::StaticText, kStatic, kRightsNotice, 0, 40, 25, 119, 8,
     kChild | SS_LEFT | WS_GROUP},
    {Control::Kind::DefPushButton, IDOK, "OK", 0, 178, 7, 50, 14,
     kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
};

constexpr platform::DialogResource kDialogs[] = {
    {IDD_ABOUTBOX, 0, 0, 235, 55, kAboutStyle, "Vantorelのﾊﾞｰｼﾞｮﾝ情報", 9, "ＭＳ Ｐゴシック",
     kAboutControls},
};

}  // namespace

std::span<const platform::DialogResource> Dialogs() { return kDialogs; }

}  // namespace vantorel::res
