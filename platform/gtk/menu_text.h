// Menu texts of the resources in GTK's terms: the "&" mnemonic marker becomes GTK's "_",
// and the accelerator text after a tab is split off to be shown right-aligned. Pure
// string work, so it is tested without a display.
#pragma once

#include <string>
#include <string_view>

namespace platform::gtk {

struct MenuText {
  std::string label;        // with GTK mnemonic markup ("_F"); literal "_" doubled
  std::string accelerator;  // text after the first tab, "" when there is none
};

// "新規作成(&N)\tCtrl+N" -> {"新規作成(_N)", "Ctrl+N"}; "&&" stands for a literal "&".
MenuText ConvertMenuText(std::string_view text);

// The same conversion for a text without accelerator part (buttons, popup titles).
std::string ConvertMnemonic(std::string_view text);

}  // namespace platform::gtk
