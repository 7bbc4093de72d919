// Resource lookups: the program's set first, then the framework's own Japanese strings.
#include "platform/resource_registry.h"

#include <algorithm>

#include "platform/layer_strings.h"

namespace platform {
namespace {

// Empty until RegisterResources runs; before that, lookups by ID find nothing of the program's,
// and only the layer's strings are available. The tables are spans, so this holds references to
// the caller's arrays, which must outlive every lookup.
ResourceSet g_program{};

// What a name that is no regular file names instead, with this system's own examples.
#ifdef _WIN32
#define NOT_A_FILE_EXAMPLES "ﾌｫﾙﾀﾞや装置 (CON、NUL など) "
#else
// A macro rather than a constant, because only adjacent string literals are joined by the compiler
// into one message in the table below.
#define NOT_A_FILE_EXAMPLES "ﾌｫﾙﾀﾞやﾊﾟｲﾌﾟ、装置 (/dev/null など) "
#endif

// The fallback texts of LoadStringResource. %1 and %2 are returned as they stand, so whoever shows
// a message has to fill them in; a changed text must keep the same placeholders.
constexpr StringResource kLayerStrings[] = {
    {AFX_IDS_OPENFILE, "ﾌｧｲﾙを開く"},
    {AFX_IDS_SAVEFILE, "名前を付けて保存"},
    {AFX_IDS_ALLFILTER, "すべてのﾌｧｲﾙ (*.*)"},
    {AFX_IDS_UNTITLED, "無題"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "ﾌｧｲﾙ「%1」を開けませんでした。\r\n"
                                 "ﾌｧｲﾙが存在し、読み取りできることを確認してください。"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                                 "保存先のﾌｫﾙﾀﾞに書き込めることを確認してください。"},
    {AFX_IDP_SAVE_READ_ONLY, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                             "このﾌｧｲﾙは読み取り専用です。別の名前で保存するか、"
                             "読み取り専用を解除してください。"},
    {AFX_IDP_SAVE_NOT_A_FILE, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                              "この名前は通常のﾌｧｲﾙではなく、" NOT_A_FILE_EXAMPLES "を指しています。"
                              "別の名前で保存してください。"},
    {AFX_IDP_SAVE_DISK_FULL, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                             "ﾃﾞｨｽｸに空きがありません。不要なﾌｧｲﾙを削除して空きを作るか、"
                             "別の場所に保存してください。"},
    {AFX_IDP_SAVE_LINK_LOOP, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                             "ｼﾝﾎﾞﾘｯｸ ﾘﾝｸが循環しているため、ﾌｧｲﾙにたどり着けません。"
                             "ﾘﾝｸを確認するか、別の名前で保存してください。"},
    {AFX_IDP_SAVE_READ_ONLY_DISK, "ﾌｧｲﾙ「%1」に保存できませんでした。\r\n"
                                  "保存先のﾃﾞｨｽｸは読み取り専用です。別の場所に保存してください。"},
    {AFX_IDP_OPEN_NOT_A_FILE, "ﾌｧｲﾙ「%1」を開けませんでした。\r\n"
                              "この名前は通常のﾌｧｲﾙではなく、" NOT_A_FILE_EXAMPLES "を指しています。"
                              "通常のﾌｧｲﾙを指定してください。"},
    {AFX_IDP_OPEN_LINK_LOOP, "ﾌｧｲﾙ「%1」を開けませんでした。\r\n"
                             "ｼﾝﾎﾞﾘｯｸ ﾘﾝｸが循環しているため、ﾌｧｲﾙにたどり着けません。"
                             "ﾘﾝｸを確認してください。"},
    {AFX_IDP_SETTINGS_TOO_LARGE, "設定ﾌｧｲﾙ「%1」は、書き換えると 1 MiB を超えて次の起動から"
                                 "読み込めなくなるため、変更しませんでした。"},
    {AFX_IDP_ASK_TO_REPLACE_FILE, "ﾌｧｲﾙ「%1」を空のﾄﾞｷｭﾒﾝﾄで上書きすると、"
                                  "今の内容は失われます。\r\n上書き保存しますか?"},
    {AFX_IDP_INVALID_COMMAND_LINE, "ｺﾏﾝﾄﾞ ﾗｲﾝのｵﾌﾟｼｮﾝ「%1」には対応していません。\r\n"
                                   "ｵﾌﾟｼｮﾝを付けずに起動してください。"},
    {AFX_IDP_TOO_MANY_FILES, "ｺﾏﾝﾄﾞ ﾗｲﾝで指定できるﾌｧｲﾙは 1 つだけです。"},
    {AFX_IDP_ASK_TO_REPLACE_LINK_TARGET, "ﾘﾝｸ「%1」が指すﾌｧｲﾙ「%2」を空のﾄﾞｷｭﾒﾝﾄで"
                                         "上書きすると、今の内容は失われます。\r\n上書き保存しますか?"},
    {AFX_IDS_INDICATOR_ON, "%1: オン"},
    {AFX_IDS_INDICATOR_OFF, "%1: オフ"},
    {AFX_IDS_CAPS_LOCK, "Caps Lock"},
    {AFX_IDS_NUM_LOCK, "Num Lock"},
    {AFX_IDS_SCROLL_LOCK, "Scroll Lock"},
    {AFX_IDS_KANA_LOCK, "カナ ロック"},
};
#undef NOT_A_FILE_EXAMPLES

// A linear search, so tables need no sorting, and the first of two entries with the same ID wins.
// The result points into the table the span refers to, not into a copy, and is null for an unknown
// ID.
template <class Resource>
const Resource* FindById(std::span<const Resource> table, UINT id) {
  auto found = std::find_if(table.begin(), table.end(), [id](const Resource& r) { return r.id == id; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Replaces the whole set instead of merging: a second call hides everything registered by the
// first. Pointers handed out earlier still refer to the earlier tables.
void RegisterResources(const ResourceSet& resources) { g_program = resources; }

const MenuResource* FindMenu(UINT id) { return FindById(g_program.menus, id); }
const AcceleratorResource* FindAccelerators(UINT id) { return FindById(g_program.accelerators, id); }
const DialogResource* FindDialog(UINT id) { return FindById(g_program.dialogs, id); }
const IconResource* FindIcon(UINT id) { return FindById(g_program.icons, id); }
// Takes no ID: the first icon in the program's table counts as the application's, so the order of
// that table matters.
const IconResource* FindApplicationIcon() {
  return g_program.icons.empty() ? nullptr : &g_program.icons.front();
}
const VersionResource* FindVersion() { return g_program.version; }

// An entry of the program replaces the layer's text for the same ID, even when the program's text
// is empty. For instance, a program that registers its own AFX_IDS_UNTITLED gets that text instead
// of "無題". An ID in neither table gives an empty view, which callers can't tell from an empty
// string.
std::string_view LoadStringResource(UINT id) {
  if (const StringResource* own = FindById(g_program.strings, id)) return own->text;
  // The span is spelled out because template deduction does not convert an array to a span.
  if (const StringResource* layer = FindById(std::span<const StringResource>(kLayerStrings), id)) {
    return layer->text;
  }
  return {};
}

}  // namespace platform
