// The frame's menu bar and accelerator table, built at run time from the program's tables.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/program_tables.h"

namespace win32_test {
namespace {

// Looks items up by position, because the popups on the bar have no command id to find them by.
// Text beyond 255 characters would be cut.
std::wstring MenuText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return text;
}

using MenuTest = Win32Test;

TEST_F(MenuTest, MenuBarHoldsThePopupsAndItemsOfTheTable) {
  HWND frame = CreateMainFrame();
  ASSERT_TRUE(frame);
  const std::span<const MenuPopup> popups = MainFrame().menu->popups;
  HMENU bar = GetMenu(frame);
  // The counts are asserted, not just expected, since the loops use one index for both the table
  // and the real menu.
  ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(popups.size()));
  for (std::size_t p = 0; p < popups.size(); ++p) {
    EXPECT_EQ(Narrow(MenuText(bar, static_cast<UINT>(p))), popups[p].text);
    HMENU popup = GetSubMenu(bar, static_cast<int>(p));
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(popups[p].items.size()));
    for (std::size_t i = 0; i < popups[p].items.size(); ++i) {
      const MenuItem& item = popups[p].items[i];
      const bool separator = item.kind == MenuItem::Kind::Separator;
      const UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
      EXPECT_EQ((state & MF_SEPARATOR) != 0, separator) << item.text;
      // A separator has only its place to compare; the id, text and check mark are meaningful for
      // the other items.
      if (separator) continue;
      EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), item.id);
      EXPECT_EQ(Narrow(MenuText(popup, static_cast<UINT>(i))), item.text);
      EXPECT_EQ((state & MF_CHECKED) != 0, item.checked) << item.text;
    }
  }
}

TEST_F(MenuTest, TheCoreSetsChecksAndEnabling) {
  HWND frame = CreateMainFrame();
  const NativeHandle handle = ToHandle(frame);
  constexpr unsigned kFlat = 32771, kPhong = 32773, kUndo = 57643;
  // The first flag enables the item and the second checks it, as the states read back below show.
  system->SetMenuItemState(handle, kFlat, true, true);
  system->SetMenuItemState(handle, kPhong, true, false);
  system->SetMenuItemState(handle, kUndo, false, false);
  HMENU bar = GetMenu(frame);
  // With MF_BYCOMMAND the search goes down from the bar into its popups, so the test need not know
  // which popup holds an item.
  EXPECT_TRUE(GetMenuState(bar, kFlat, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, kPhong, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(bar, kUndo, MF_BYCOMMAND) & MF_GRAYED);
  // Undo is enabled again to show that the call clears the grayed state as well as setting it.
  system->SetMenuItemState(handle, kUndo, true, false);
  EXPECT_FALSE(GetMenuState(bar, kUndo, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MenuTest, MenuMessagesAreReportedWithPopupIndexAndCommand) {
  HWND frame = CreateMainFrame();
  const NativeHandle handle = ToHandle(frame);
  HMENU view = GetSubMenu(GetMenu(frame), 2);
  // The low word of lParam is the popup's position on the bar, here 2, and the high word is FALSE
  // because this is not the window menu.
  SendMessageW(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(2, FALSE));
  SendMessageW(frame, WM_MENUSELECT, MAKEWPARAM(32772, MF_STRING), reinterpret_cast<LPARAM>(view));
  // Flags of 0xFFFF with a null menu are how Windows says that the menu has closed. This is
  // expected as a selection of command 0.
  SendMessageW(frame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // The messages above are sent and so handled at once, while this one waits in the queue for
  // Drain. Its report therefore comes last in the expected list.
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(32772, 0), 0);
  Drain();
  std::vector<Report> menu;
  for (const Report& r : events.reports) {
    // Creating and draining a frame also brings layout and paint reports, which are left out so
    // that the exact comparison covers the menu's reports alone.
    if (r.kind != "Resized" && r.kind != "Damaged") menu.push_back(r);
  }
  const std::vector<Report> expected{{"MenuPopupOpening", handle, 2},
                                     {"MenuItemSelected", handle, 32772},
                                     {"MenuItemSelected", handle, 0},
                                     {"Command", handle, 32772}};
  EXPECT_EQ(menu, expected);
}

TEST_F(MenuTest, AcceleratorTableHoldsTheTableEntries) {
  const NativeWindowDesc frame = MainFrame();
  const std::span<const Accelerator> table = frame.accelerators->entries;
  HACCEL accelerators = CreateAcceleratorTableFor(frame.accelerators);
  ASSERT_TRUE(accelerators);
  // Called without a buffer, CopyAcceleratorTableW returns the number of entries, which sizes the
  // vector for the second call.
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(accelerators, nullptr, 0)));
  CopyAcceleratorTableW(accelerators, entries.data(), static_cast<int>(entries.size()));
  ASSERT_EQ(entries.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(entries[i].fVirt & ~0x80, table[i].flags) << i;  // 0x80 marks the last entry
    EXPECT_EQ(entries[i].key, table[i].key) << i;
    EXPECT_EQ(entries[i].cmd, table[i].command) << i;
  }
  // The table was created directly by this test and given to no window, so the test destroys it.
  DestroyAcceleratorTable(accelerators);
}

// Ctrl+N typed into the frame: the event loop translates it into the New command.
TEST_F(MenuTest, ControlNTypedIntoTheFrameIsTheNewCommand) {
  HWND frame = CreateMainFrame();
  ShowWindow(frame, SW_SHOW);
  Drain();
  events.reports.clear();
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // A posted WM_KEYDOWN does not change the thread's keyboard state, and accelerator translation
  // reads Ctrl from there. The high bit, 0x80, means that the key is down.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(frame, WM_KEYDOWN, 'N', 1);
  Drain();
  // Ctrl is released before the checks, so that later tests on this thread do not see it held.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(events.Count("Command"), 1);
  for (const Report& r : events.reports) {
    if (r.kind == "Command") {
      EXPECT_EQ(r.a, 57600);
    }
  }
}

}  // namespace
}  // namespace win32_test
