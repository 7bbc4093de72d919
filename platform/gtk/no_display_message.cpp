#include "platform/gtk/no_display_message.h"

namespace platform::gtk {

std::string NoDisplayMessage(const char* display) {
  std::string text = display && *display
                         ? std::string("X ﾃﾞｨｽﾌﾟﾚｲ「") + display + "」に接続できません。"
                         : std::string("X ﾃﾞｨｽﾌﾟﾚｲがありません (環境変数 DISPLAY が設定されていません)。");
  return text + "\nVantorel の実行には X ﾃﾞｨｽﾌﾟﾚｲが必要です。"
                "Wayland のﾃﾞｽｸﾄｯﾌﾟでは Xwayland が X ﾃﾞｨｽﾌﾟﾚｲを提供します。";
}

std::string LostDisplayMessage(const char* display) {
  return std::string("X ﾃﾞｨｽﾌﾟﾚｲ「") + (display ? display : "") + "」との接続が切れたため、"
         "Vantorel を終了します。";
}

}  // namespace platform::gtk
