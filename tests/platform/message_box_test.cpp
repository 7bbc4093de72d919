// The class library's message boxes: the icon it adds when the call names none.
#include "fixture.h"

namespace {

class MessageBoxIconTest : public PlatformTest {};

TEST_F(MessageBoxIconTest, AfxMessageBoxAddsTheIconForItsButtons) {
  const struct {
    UINT asked;
    UINT shown;
  } cases[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION},
      {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
      {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
      {MB_YESNO | MB_ICONEXCLAMATION, MB_YESNO | MB_ICONEXCLAMATION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    fake.messageBoxes.clear();
    AfxMessageBox("text", c.asked);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].type, c.shown);
    EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
  }
}

// The window's own MessageBox is the system's: it shows what the call asks for.
TEST_F(MessageBoxIconTest, TheSystemBoxAddsNothing) {
  ::MessageBox(nullptr, "text", "Vantorel", MB_OK);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].type, MB_OK);
}

}  // namespace
