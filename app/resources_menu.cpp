// Main menu IDR_MAINFRAME. Texts carry their mnemonic and, after a tab, the accelerator's
// key text; the shading items have neither. Only the Phong item starts checked; after the
// first display the view's update handlers set the marks. The shading items are one group
// of choices; ｽﾃｰﾀｽ ﾊﾞｰ toggles; the other commands carry no mark.
#include "app/resource.h"
#include "app/resource_tables.h"

namespace vantorel::res {
namespace {

using Item = platform::MenuItem;
constexpr Item Command(std::string_view text, UINT id, Item::Mark mark = Item::Mark::Plain,
                       bool checked = false) {
  return {Item::Kind::Command, text, id, checked, mark};
}
constexpr Item Choice(std::string_view text, UINT id, bool checked = false) {
  return Command(text, id, Item::Mark::Radio, checked);
}
constexpr Item kSeparator{Item::Kind::Separator, {}, 0, false};

constexpr Item kFileItems[] = {
    Command("新規作成(&N)\tCtrl+N", ID_FILE_NEW),
    Command("開く(&O)...\tCtrl+O", ID_FILE_OPEN),
    Command("上書き保存(&S)\tCtrl+S", ID_FILE_SAVE),
    Command("名前を付けて保存(&A)...", ID_FILE_SAVE_AS),
    kSeparator,
    Command("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT),
};

constexpr Item kEditItems[] = {
    Command("元に戻す(&U)\tCtrl+Z", ID_EDIT_UNDO),
    kSeparator,
    Command("切り取り(&T)\tCtrl+X", ID_EDIT_CUT),
    Command("ｺﾋﾟｰ(&C)\tCtrl+C", ID_EDIT_COPY),
    Command("貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE),
};

constexpr Item kViewItems[] = {
    Choice("フラットシェーディング", ID_VIEW_FLAT),
    Choice("グーロシェーディング", ID_VIEW_GOURAUD),
    Choice("フォンシェーディング", ID_VIEW_PHONG, true),
    kSeparator,
    Command("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR, Item::Mark::Check),
};

constexpr Item kHelpItems[] = {
    Command("Vantorel のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT),
};

constexpr platform::MenuPopup kMainPopups[] = {
    {"ﾌｧｲﾙ(&F)", kFileItems},
    {"編集(&E)", kEditItems},
    {"表示(&V)", kViewItems},
    {"ﾍﾙﾌﾟ(&H)", kHelpItems},
};

constexpr platform::MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainPopups},
};

}  // namespace

std::span<const platform::MenuResource> Menus() { return kMenus; }

}  // namespace vantorel::res
