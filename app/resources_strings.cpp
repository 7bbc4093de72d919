// String table, in ascending ID order. A command's row is its status-bar prompt, then,
// after a line feed, its tooltip text. Row 128 is the document template string: window
// title, document name, file-new name, filter name, filter extension, registry file type
// and registry type name.
#include "app/resource.h"
#include "app/resource_tables.h"

namespace vantorel::res {
namespace {

// Standard framework IDs that only the string table names.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;  // ..57631, sixteen recent-file entries
// In MFC's numbering the holes among these Edit IDs belong to copy (57634), cut (57635), paste
// (57637) and undo (57643), which come from platform/types.h. A new constant here must not reuse
// those values.
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
// Neither the main menu nor the accelerator table names this command; here the ID just keys a
// prompt and tooltip row.
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
// One above undo's 57643, so the redo row follows the undo row in the ascending table.
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_WINDOW_SPLIT = 57653;
// MFC looks up a system command's prompt at 61184 + (command - 0xF000) / 16, so these values
// cannot be renumbered freely. SC_SIZE is 0xF000 and gives 61184; SC_MOVE is 0xF010 and gives
// 61185.
constexpr UINT AFX_IDS_SCSIZE = 61184;  // prompts of the system-menu commands
constexpr UINT AFX_IDS_SCMOVE = 61185;
constexpr UINT AFX_IDS_SCMINIMIZE = 61186;
constexpr UINT AFX_IDS_SCMAXIMIZE = 61187;
constexpr UINT AFX_IDS_SCNEXTWINDOW = 61188;
constexpr UINT AFX_IDS_SCPREVWINDOW = 61189;
constexpr UINT AFX_IDS_SCCLOSE = 61190;
// The jump from 61190 follows the command codes: SC_RESTORE is 0xF120, 0x120 / 16 is 18, and 61184
// + 18 is 61202. Codes in between, such as SC_VSCROLL, have no row here.
constexpr UINT AFX_IDS_SCRESTORE = 61202;
constexpr UINT AFX_IDS_SCTASKLIST = 61203;

// Shared by the sixteen recent-file rows, which differ only in ID. It holds no line feed, so those
// rows give a prompt but no tooltip text.
constexpr std::string_view kRecentFilePrompt = "指定のﾌｧｲﾙを開く";

// Fields are found by position, so an empty one still needs its line feed. Row 128 splits into
// "Vantorel", empty, "Vantor", empty, empty, "Vantorel.Document" and "Vantor Document"; dropping
// one feed would move each later field up a place. The shading descriptions are two adjacent
// literals that the compiler joins with nothing between them.
constexpr platform::StringResource kStrings[] = {
    {IDR_MAINFRAME, "Vantorel\n\nVantor\n\n\nVantorel.Document\nVantor Document"},
    {IDS_PIXEL_FORMAT_FAILED, "OpenGL のﾋﾟｸｾﾙ ﾌｫｰﾏｯﾄの設定に失敗しました。"},
    {IDS_GL_CONTEXT_FAILED, "OpenGL のﾚﾝﾀﾞﾘﾝｸﾞ ｺﾝﾃｷｽﾄの作成に失敗しました。"},
    {IDS_VIEW_NAME_FLAT, "3D ビュー (フラットシェーディング)"},
    {IDS_VIEW_NAME_GOURAUD, "3D ビュー (グーロシェーディング)"},
    {IDS_VIEW_NAME_PHONG, "3D ビュー (フォンシェーディング)"},
    {IDS_VIEW_DESCRIPTION_FLAT, "青い大きな球と赤い小さな球を、周りを回る光源が照らしています。"
                                "フラットシェーディング: 面ごとに一色で塗っています。"},
    {IDS_VIEW_DESCRIPTION_GOURAUD, "青い大きな球と赤い小さな球を、周りを回る光源が照らしています。"
                                   "グーロシェーディング: 頂点ごとの明るさをなめらかにつないでいます。"},
    {IDS_VIEW_DESCRIPTION_PHONG, "青い大きな球と赤い小さな球を、周りを回る光源が照らしています。"
                                 "フォンシェーディング: 画素ごとに光を計算し、つやのある光り方をしています。"},
    {ID_VIEW_FLAT, "フラットシェーデング"},
    {ID_VIEW_GOURAUD, "グーロシェーディング"},
    {ID_VIEW_PHONG, "フォンシェーディング"},
    {AFX_IDS_APP_TITLE, "Vantorel"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_CLOSE, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"},
    {ID_FILE_MRU_FILE1 + 0, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 1, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 2, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 3, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 4, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 5, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 6, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 7, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 8, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 9, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 10, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 11, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 12, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 13, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 14, kRecentFilePrompt},
    {ID_FILE_MRU_FILE1 + 15, kRecentFilePrompt},
    {ID_EDIT_CLEAR, "選択範囲を消去\n消去"},
    {ID_EDIT_CLEAR_ALL, "すべて消去\nすべて消去"},
    {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
    {ID_EDIT_CUT, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
    {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
    {ID_EDIT_PASTE, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
    {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
    {ID_EDIT_SELECT_ALL, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
    {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    {ID_EDIT_REDO, "直前に行った動作を繰り返す\n繰り返す"},
    {ID_WINDOW_SPLIT, "作業中のｳｨﾝﾄﾞｳを分割\n分割"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_NEXT_PANE, "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ"},
    {ID_PREV_PANE, "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "上書"},
    {ID_INDICATOR_REC, "記録"},
    {ID_INDICATOR_KANA, "ｶﾅ"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},
    {AFX_IDS_SCSIZE, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {AFX_IDS_SCMOVE, "ｳｨﾝﾄﾞｳの位置を変更"},
    {AFX_IDS_SCMINIMIZE, "ｳｨﾝﾄﾞｳを最小化する"},
    {AFX_IDS_SCMAXIMIZE, "ｳｨﾝﾄﾞｳを最大化する"},
    {AFX_IDS_SCNEXTWINDOW, "次のｳｨﾝﾄﾞｳに切り替える"},
    {AFX_IDS_SCPREVWINDOW, "前のｳｨﾝﾄﾞｳに切り替える"},
    {AFX_IDS_SCCLOSE, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {AFX_IDS_SCRESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {AFX_IDS_SCTASKLIST, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
};

}  // namespace

// The span points at a constant array with static storage, so it stays valid for the whole run.
std::span<const platform::StringResource> Strings() { return kStrings; }

}  // namespace vantorel::res
