// Main menu and accelerator table: structure, and how they meet the string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/resource.h"
#include "resource_lookup.h"

namespace {

using platform::MenuItem;
using resource_lookup::CommandItems;
using resource_lookup::FindById;

// Checks the main menu and the accelerator table, and that the two agree with each other and with
// the string table. Most menu tests flatten the popups with CommandItems and then follow each
// command id to its prompt row or its key entry. Accelerator tests read the table through
// MainAccelerators and look up exact flag, key and command triples with HasEntry. Both tables are
// found under the same id, IDR_MAINFRAME.
const platform::MenuResource& MainMenu() {
  const auto* menu = FindById(VantorelResources().menus, IDR_MAINFRAME);
  EXPECT_NE(menu, nullptr);
  return *menu;
}

// The order matters to the tests too: the shading test takes popups[2] as the view menu.
TEST(MainMenu, HasFilesEditViewHelpPopupsInThatOrder) {
  const auto& popups = MainMenu().popups;
  ASSERT_EQ(popups.size(), 4u);
  EXPECT_EQ(popups[0].text, "ﾌｧｲﾙ(&F)");
  EXPECT_EQ(popups[1].text, "編集(&E)");
  EXPECT_EQ(popups[2].text, "表示(&V)");
  EXPECT_EQ(popups[3].text, "ﾍﾙﾌﾟ(&H)");
}

TEST(MainMenu, EveryCommandHasAStatusBarPrompt) {
  for (const MenuItem& item : CommandItems(MainMenu())) {
    SCOPED_TRACE(std::string(item.text));
    const auto row = resource_lookup::StringRow(item.id);
    ASSERT_TRUE(row.has_value());
    // A row without a line feed counts as prompt in full, so this fails only for an empty row or
    // one that starts with a line feed.
    EXPECT_FALSE(resource_lookup::Prompt(*row).empty());
  }
}

TEST(MainMenu, CommandIdsAreUniqueAndNonZero) {
  auto items = CommandItems(MainMenu());
  std::vector<UINT> ids;
  for (const auto& item : items) ids.push_back(item.id);
  // Sorting makes equal ids neighbours for adjacent_find and puts the smallest first, so a
  // non-zero front proves that no id is zero.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_NE(ids.front(), 0u);
}

TEST(MainMenu, SeparatorsCarryNoTextOrCommand) {
  // The count keeps the test from passing when the loop meets no separator at all.
  int separators = 0;
  for (const auto& popup : MainMenu().popups) {
    for (const auto& item : popup.items) {
      if (item.kind != MenuItem::Kind::Separator) continue;
      ++separators;
      EXPECT_TRUE(item.text.empty());
      EXPECT_EQ(item.id, 0u);
      EXPECT_FALSE(item.checked);
    }
  }
  EXPECT_EQ(separators, 3);  // after Save As, after Undo, before Status bar
}

TEST(MainMenu, ShadingItemsShowTheirNamesAndTheirOwnPrompts) {
  struct Case {
    UINT id;
    std::string_view itemText;
    std::string_view prompt;
  };
  // Item text and prompt are separate columns because the two strings of the flat row differ.
  const Case cases[] = {
      {ID_VIEW_FLAT, "フラットシェーディング", "フラットシェーデング"},
      {ID_VIEW_GOURAUD, "グーロシェーディング", "グーロシェーディング"},
      {ID_VIEW_PHONG, "フォンシェーディング", "フォンシェーディング"},
  };
  const auto& view = MainMenu().popups[2];
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].id);
    ASSERT_GT(view.items.size(), i);
    EXPECT_EQ(view.items[i].id, cases[i].id);
    EXPECT_EQ(view.items[i].text, cases[i].itemText);
    // Compares the whole row, not just its prompt part, so these rows must have no tooltip; a
    // missing row is an empty optional and never equals the text.
    EXPECT_EQ(resource_lookup::StringRow(cases[i].id), cases[i].prompt);
  }
}

TEST(MainMenu, OnlyThePhongItemStartsChecked) {
  std::vector<UINT> checked;
  for (const auto& item : CommandItems(MainMenu())) {
    if (item.checked) checked.push_back(item.id);
  }
  // Comparing the whole list fails when nothing is checked, when another item is, and when a
  // second one joins Phong.
  EXPECT_EQ(checked, std::vector<UINT>{ID_VIEW_PHONG});
}

// Items with a key text after the tab; the shading items have neither key nor mnemonic.
TEST(MainMenu, AcceleratorTextsFollowATab) {
  for (const MenuItem& item : CommandItems(MainMenu())) {
    const auto tab = item.text.find('\t');
    // Every id from ID_VIEW_FLAT to ID_VIEW_PHONG counts as shading; a command added with an id in
    // between would be expected to have no mnemonic.
    const bool shading = item.id >= ID_VIEW_FLAT && item.id <= ID_VIEW_PHONG;
    // Equality of two conditions checks both directions: shading items must lack '&', and all
    // other commands must have one.
    EXPECT_EQ(item.text.find('&') == std::string_view::npos, shading) << item.text;
    if (tab != std::string_view::npos) {
      EXPECT_EQ(item.text.substr(tab + 1, 5), "Ctrl+");
    }
  }
  const auto items = CommandItems(MainMenu());
  EXPECT_EQ(items.front().text, "新規作成(&N)\tCtrl+N");
  EXPECT_EQ(items.back().text, "Vantorel のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

TEST(Accelerators, ThirteenVirtualKeyEntriesForMenuCommandsOrPaneSwitching) {
  const auto* table = FindById(VantorelResources().accelerators, IDR_MAINFRAME);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 13u);
  const auto items = CommandItems(MainMenu());
  for (const auto& entry : table->entries) {
    SCOPED_TRACE(entry.command);
    EXPECT_TRUE(entry.flags & FVIRTKEY);
    // Clearing the four known flags must leave nothing, so a stray bit in an entry shows up here.
    EXPECT_EQ(entry.flags & ~(FVIRTKEY | FCONTROL | FSHIFT | FALT), 0);
    const bool inMenu = std::any_of(items.begin(), items.end(),
                                    [&](const MenuItem& item) { return item.id == entry.command; });
    // The pane commands are the only ones allowed without a menu item, since they are reached by
    // key alone.
    EXPECT_TRUE(inMenu || entry.command == ID_NEXT_PANE || entry.command == ID_PREV_PANE);
  }
}

const std::span<const platform::Accelerator> MainAccelerators() {
  return FindById(VantorelResources().accelerators, IDR_MAINFRAME)->entries;
}

// Flags must match exactly, not just contain the wanted bits: an entry for Ctrl+Shift+N does not
// satisfy a search for Ctrl+N.
bool HasEntry(BYTE flags, WORD key, UINT command) {
  const auto entries = MainAccelerators();
  return std::any_of(entries.begin(), entries.end(), [&](const platform::Accelerator& entry) {
    return entry.flags == flags && entry.key == key && entry.command == command;
  });
}

// "Ctrl+N" after an item's tab is the entry Ctrl + 'N' for that item's command.
TEST(Accelerators, MenuKeyTextsNameTheirEntries) {
  int keyTexts = 0;
  for (const MenuItem& item : CommandItems(MainMenu())) {
    const auto tab = item.text.find('\t');
    if (tab == std::string_view::npos) continue;
    ++keyTexts;
    const auto keyText = item.text.substr(tab + 1);
    // Five characters of "Ctrl+" and one letter make six. The last character can then serve as the
    // key, because the virtual-key code of a letter is its upper-case ASCII code; a longer name
    // such as "Ctrl+F4" would be misread as '4'.
    ASSERT_EQ(keyText.size(), 6u) << keyText;
    EXPECT_TRUE(HasEntry(FVIRTKEY | FCONTROL, WORD(keyText.back()), item.id)) << keyText;
  }
  EXPECT_EQ(keyTexts, 7);
}

TEST(Accelerators, ClassicEditKeysAndPaneKeys) {
  struct Case {
    const char* name;
    BYTE flags;
    WORD key;
    UINT command;
  };
  const Case cases[] = {
      {"Alt+Backspace", FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
      {"Shift+Delete", FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
      {"Ctrl+Insert", FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
      {"Shift+Insert", FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
      {"F6", FVIRTKEY, VK_F6, ID_NEXT_PANE},
      {"Shift+F6", FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
  };
  for (const Case& c : cases) EXPECT_TRUE(HasEntry(c.flags, c.key, c.command)) << c.name;
}

TEST(Accelerators, NoKeyIsBoundTwice) {
  const auto entries = MainAccelerators();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      // Only the pair of flags and key must be unique: VK_INSERT appears with Ctrl and with Shift,
      // and two keys may share one command.
      EXPECT_FALSE(entries[i].flags == entries[j].flags && entries[i].key == entries[j].key)
          << "entries " << i << " and " << j;
    }
  }
}

// The Ctrl+letter entries come first, in menu order, then the classic keys.
TEST(Accelerators, KeepTheirOrder) {
  const auto entries = MainAccelerators();
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries.front().key, 'N');
  // Seven Ctrl+letter entries fill indexes 0 to 6 and the six classic and pane keys fill 7 to 12,
  // which gives the thirteen.
  EXPECT_EQ(entries[6].key, 'V');
  EXPECT_EQ(entries[7].key, VK_BACK);
  EXPECT_EQ(entries.back().command, ID_PREV_PANE);
}

}  // namespace
