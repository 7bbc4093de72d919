/*
 * Builds the Japanese texts for a display that could not be opened and for one whose connection
 * broke, treating a null name and an empty one alike as unset.
 */
#include "platform/gtk/no_display_message.h"

namespace platform::gtk {
namespace {

bool Set(const char* value) { return value && *value; }

// libwayland's default socket name, which GDK connects to when WAYLAND_DISPLAY is unset.
constexpr char kDefaultWaylandSocket[] = "wayland-0";

std::string WaylandLine(const char* name) {
  // Without a name the line shows the default socket and adds that the variable is unset; the X
  // line below has no default to show.
  return Set(name) ? std::string("Wayland ﾃﾞｨｽﾌﾟﾚｲ「") + name + "」に接続できません。"
                   : std::string("Wayland ﾃﾞｨｽﾌﾟﾚｲ「") + kDefaultWaylandSocket +
                         "」に接続できません (環境変数 WAYLAND_DISPLAY が設定されていません)。";
}

std::string XLine(const char* name) {
  return Set(name) ? std::string("X ﾃﾞｨｽﾌﾟﾚｲ「") + name + "」に接続できません。"
                   : std::string("X ﾃﾞｨｽﾌﾟﾚｲがありません (環境変数 DISPLAY が設定されていません)。");
}

}  // namespace

std::string NoDisplayMessage(const DisplaysTried& tried) {
  std::string text;
  if (tried.wayland) text += WaylandLine(tried.waylandName) + "\n";
  if (tried.x11) text += XLine(tried.xName) + "\n";
  // The closing sentence follows from what was tried: both, Wayland alone, or otherwise X, which
  // also covers neither.
  if (tried.wayland && tried.x11)
    return text + "Vantorel の実行には Wayland ﾃﾞｨｽﾌﾟﾚｲか X ﾃﾞｨｽﾌﾟﾚｲが必要です。";
  if (tried.wayland)
    return text + "Vantorel の実行には Wayland ﾃﾞｨｽﾌﾟﾚｲが必要です (GDK_BACKEND が X を除いています)。";
  return text + "Vantorel の実行には X ﾃﾞｨｽﾌﾟﾚｲが必要です。"
                "Wayland のﾃﾞｽｸﾄｯﾌﾟでは Xwayland が X ﾃﾞｨｽﾌﾟﾚｲを提供します。";
}

std::string LostDisplayMessage(DisplayKind kind, const char* name) {
  const std::string display = kind == DisplayKind::Wayland ? "Wayland ﾃﾞｨｽﾌﾟﾚｲ" : "X ﾃﾞｨｽﾌﾟﾚｲ";
  // An unset name leaves the brackets empty, and a null pointer never reaches the string.
  return display + "「" + (Set(name) ? name : "") + "」との接続が切れました。";
}

}  // namespace platform::gtk
