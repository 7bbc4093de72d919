// The inspector's view of a window through UI Automation, as a screen reader that speaks
// it reads the element: UiaNodeFromHandle on the window, then UiaGetPropertyValue for each
// property. One line per property:
//   PROPERTY  TEXT            a text (VT_BSTR)
//   PROPERTY  NUMBER          a number (VT_I4) or a truth value (VT_BOOL: 0 or 1)
//   PROPERTY  empty           no value (VT_EMPTY)
//   PROPERTY  other VT        a value of another variant type (the reserved "not
//                             supported" value is an object, VT_UNKNOWN)
//   PROPERTY  failed HRESULT  the call failed
// and "unavailable HRESULT" alone when the system gives no element for the window.
#include "tests/e2e_windows/inspector_automation.h"

#include <oleauto.h>

#include <cstdio>
#include <string>

#include "tests/e2e_windows/inspector_shared.h"

namespace inspector {
namespace {

// uiautomationcore.dll's client calls, as documented (mingw-w64 declares none of them).
using NodeFromHandleCall = HRESULT(WINAPI*)(HWND window, void** node);
using GetPropertyValueCall = HRESULT(WINAPI*)(void* node, int property, VARIANT* value);
using NodeReleaseCall = BOOL(WINAPI*)(void* node);

const struct {
  const char* name;
  int id;
} kProperties[] = {
    {"name", 30005},            // UIA_NamePropertyId
    {"help", 30013},            // UIA_HelpTextPropertyId
    {"type", 30003},            // UIA_ControlTypePropertyId
    {"localized-type", 30004},  // UIA_LocalizedControlTypePropertyId
    {"class", 30012},           // UIA_ClassNamePropertyId
    {"focusable", 30009},       // UIA_IsKeyboardFocusablePropertyId
    {"window", 30020},          // UIA_NativeWindowHandlePropertyId
};

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string Hex(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(result));
  return code;
}

std::string Shown(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR: return Escaped(Narrow(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal))));
    case VT_I4: return std::to_string(value.lVal);
    case VT_BOOL: return value.boolVal ? "1" : "0";
    case VT_EMPTY: return "empty";
    default: return "other\t" + std::to_string(value.vt);
  }
}

template <typename Call>
Call Find(HMODULE module, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

int ShowAutomation(HWND window) {
  if (!window) return 1;
  HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
  const auto nodeFromHandle = module ? Find<NodeFromHandleCall>(module, "UiaNodeFromHandle") : nullptr;
  const auto getProperty = module ? Find<GetPropertyValueCall>(module, "UiaGetPropertyValue") : nullptr;
  const auto release = module ? Find<NodeReleaseCall>(module, "UiaNodeRelease") : nullptr;
  if (!nodeFromHandle || !getProperty || !release) {
    Print("unavailable\tno client calls");
    return 0;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  void* node = nullptr;
  const HRESULT found = nodeFromHandle(window, &node);
  if (FAILED(found) || !node) {
    Print("unavailable\t" + Hex(found));
  } else {
    for (const auto& property : kProperties) {
      VARIANT value;
      VariantInit(&value);
      const HRESULT result = getProperty(node, property.id, &value);
      Print(std::string(property.name) + "\t" + (FAILED(result) ? "failed\t" + Hex(result) : Shown(value)));
      VariantClear(&value);
    }
    release(node);
  }
  CoUninitialize();
  return 0;
}

}  // namespace inspector
