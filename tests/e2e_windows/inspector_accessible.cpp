// The inspector's view of a window through the system's accessibility (MSAA), as a screen
// reader on Windows reads it: AccessibleObjectFromWindow on the window's client, then on
// each child window's client. One line per object:
//   object  ROLE  STATE  NAME    the window
//   child   ROLE  STATE  NAME    each child window, in z order
// ROLE and STATE are the numbers MSAA reports (ROLE_SYSTEM_*, STATE_SYSTEM_* bits);
// "unavailable" in place of all three when the system gives no object.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

#include "tests/e2e_windows/inspector_accessible.h"
#include "tests/e2e_windows/inspector_shared.h"

namespace inspector {
namespace {

std::string Describe(HWND window) {
  IAccessible* object = nullptr;
  // NOTE: __uuidof, since the IID_IAccessible that mingw-w64's static libraries give is
  // not the interface's id, and every object then answers E_NOINTERFACE.
  const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                    __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  if (FAILED(result) || !object) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(result));
    return std::string("unavailable\t") + code;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VARIANT state;
  VariantInit(&role);
  VariantInit(&state);
  BSTR name = nullptr;
  object->get_accRole(self, &role);
  object->get_accState(self, &state);
  object->get_accName(self, &name);
  std::string line = std::to_string(role.vt == VT_I4 ? role.lVal : -1) + "\t" +
                     std::to_string(state.vt == VT_I4 ? state.lVal : -1) + "\t" +
                     Escaped(Narrow(name ? std::wstring_view(name, SysStringLen(name)) : std::wstring_view()));
  if (name) SysFreeString(name);
  VariantClear(&role);
  VariantClear(&state);
  object->Release();
  return line;
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent) {
  if (GetParent(child) == reinterpret_cast<HWND>(parent) && IsWindowVisible(child))
    Print("child\t" + Describe(child));
  return TRUE;
}

}  // namespace

int ShowAccessible(HWND window) {
  if (!window) return 1;
  CoInitialize(nullptr);
  Print("object\t" + Describe(window));
  EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
  CoUninitialize();
  return 0;
}

}  // namespace inspector
