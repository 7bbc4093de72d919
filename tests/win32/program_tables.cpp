/*
 * Builds descriptions of the program's windows from its registered resources. Each public function
 * calls Register() before its first lookup, so tests may call them in any order or alone.
 */
#include "tests/win32/program_tables.h"

#include "app/resource.h"
#include "app/resources.h"
#include "platform/resource_registry.h"

namespace win32_test {
namespace {

void Register() {
  // The initialiser of a static local runs once per process, so repeated calls do not register the
  // tables again.
  static const bool registered = [] {
    platform::RegisterResources(VantorelResources());
    return true;
  }();
  (void)registered;
}

}  // namespace

platform::NativeWindowDesc MainFrame() {
  Register();
  platform::NativeWindowDesc desc{};
  desc.kind = platform::NativeKind::Frame;
  desc.width = 640;
  desc.height = 480;
  desc.title = "無題 - Vantorel";
  desc.menu = platform::FindMenu(IDR_MAINFRAME);
  desc.accelerators = platform::FindAccelerators(IDR_MAINFRAME);
  desc.icon = platform::FindIcon(IDR_MAINFRAME);
  return desc;
}

const platform::DialogResource& AboutBox() {
  Register();
  return *platform::FindDialog(IDD_ABOUTBOX);
}

std::vector<platform::StatusPane> StatusPanes() {
  Register();
  std::vector<platform::StatusPane> panes{
      {std::string(platform::LoadStringResource(AFX_IDS_IDLEMESSAGE)), 0}};
  for (UINT id : {ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
    const std::string text(platform::LoadStringResource(id));
    // The pane starts blank and carries only its room in characters, taken from the indicator's
    // text: "CAP" gives 3. The 0 above marks the message pane.
    panes.push_back({"", static_cast<int>(text.size())});
  }
  return panes;
}

}  // namespace win32_test
