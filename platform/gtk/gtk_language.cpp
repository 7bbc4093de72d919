// GTK backend: GTK's own texts (file chooser labels and buttons, its questions) in the
// program's language whatever the user's locale, so no dialog mixes two languages. Only
// the message catalogue changes: numbers, character classes and the file-name encoding
// keep the user's locale.
#include "platform/gtk/gtk_platform.h"

#include <clocale>
#include <cstring>

namespace platform::gtk {
namespace {

constexpr WORD kPrimaryLanguageMask = 0x03FF;
constexpr WORD kLanguageJapanese = 0x11;

// gettext's name of the language of the program's version block, or null.
const char* ProgramLanguage() {
  const VersionResource* version = FindVersion();
  if (!version) return nullptr;
  return (version->language & kPrimaryLanguageMask) == kLanguageJapanese ? "ja" : nullptr;
}

bool IsPlainCLocale(const char* name) {
  return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

// NOTE: gettext takes its languages from LANGUAGE, but ignores it while the message
// locale is "C" or "POSIX" (also when the locale asked for is not installed). Such a
// message locale becomes C.UTF-8, which glibc always has and which only opens the way to
// LANGUAGE. GTK would set the locale again in gtk_init, so the program sets it here.
void UseProgramLanguageForToolkitTexts() {
  const char* language = ProgramLanguage();
  if (!language) return;
  gtk_disable_setlocale();
  std::setlocale(LC_ALL, "");
  g_setenv("LANGUAGE", language, TRUE);
  if (IsPlainCLocale(std::setlocale(LC_MESSAGES, nullptr))) std::setlocale(LC_MESSAGES, "C.UTF-8");
}

}  // namespace platform::gtk
