/*
 * Builds the Win32 backend each test drives and connects it to a recorder, so a test can call it
 * and then count what it reported. SetUp has to succeed before the window helpers run, since they
 * go through `system`. LoopRunning supplies the loop for RunDialog and RunMessageBox: the test's
 * step, then one Wait, until `done` turns true or 2000 rounds have passed.
 */
#include "tests/win32/backend_fixture.h"

#include "platform/win32/win32_backend.h"
#include "tests/win32/program_tables.h"

namespace win32_test {

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  // GetIconInfo creates both bitmaps for the caller, so each call would leak them without these
  // deletes.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

int RecordingEvents::Count(const std::string& kind) const {
  int count = 0;
  for (const Report& report : reports) count += report.kind == kind;
  return count;
}

void Win32Test::SetUp() {
  std::string error;
  std::unique_ptr<Backend> created = CreateWin32Backend(error);
  ASSERT_TRUE(created) << error;
  system.reset(static_cast<Win32Backend*>(created.release()));
  system->SetEvents(&events);
}

void Win32Test::TearDown() { system.reset(); }

void Win32Test::Drain(int limit) {
  for (int i = 0; i < limit && system->HasPendingInput(); ++i) system->DispatchInput();
}

HWND Win32Test::CreateMainFrame() {
  const NativeHandle frame = system->CreateNativeWindow(MainFrame());
  return ToHwnd(frame);
}

NativeHandle Win32Test::CreateChild(NativeKind kind, HWND frame) {
  NativeWindowDesc desc{};
  desc.kind = kind;
  desc.parent = ToHandle(frame);
  return system->CreateNativeWindow(desc);
}

ModalLoop Win32Test::LoopRunning(std::function<void()> step) {
  return [this, step](const bool& done) {
    for (int round = 0; round < 2000 && !done; ++round) {
      step();
      // The step itself may have ended the dialog, hence the second look at `done`.
      if (!done) system->Wait(10);
    }
  };
}

}  // namespace win32_test
