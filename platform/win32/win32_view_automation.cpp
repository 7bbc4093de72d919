// Win32 backend: the view's element for UI Automation. The view is a picture whose name
// (its window text, which MSAA's standard object reads as well) says the shading; a
// screen reader that speaks UI Automation asks the window for its element (WM_GETOBJECT
// with UiaRootObjectId) and gets from this provider the name, the description as help text
// and the control type (an image). Bounds, focus and the rest come from the host provider
// of the window. uiautomationcore.dll is loaded when the first client asks.
#include "platform/win32/win32_platform.h"

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <atomic>

namespace platform::win32 {
namespace {

// NOTE: mingw-w64's uiautomationcoreapi.h does not compile as C++ (a parameter named
// `new`), and its headers do not name the control types: the documented values.
constexpr long kUiaRootObjectId = -25;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);  // UIA_E_ELEMENTNOTAVAILABLE
constexpr long kImageControlType = 50006;                                 // UIA_ImageControlTypeId

// The calls of uiautomationcore.dll the provider needs (mingw-w64 has no import library).
struct UiaCalls {
  LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;  // Windows 8 on
};

template <typename Call>
void Find(HMODULE module, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

const UiaCalls& Uia() {
  static const UiaCalls calls = [] {
    UiaCalls found;
    if (HMODULE module = LoadLibraryW(L"uiautomationcore.dll")) {
      Find(module, "UiaReturnRawElementProvider", found.returnRawElementProvider);
      Find(module, "UiaHostProviderFromHwnd", found.hostProviderFromHwnd);
      Find(module, "UiaDisconnectProvider", found.disconnectProvider);
    }
    return found;
  }();
  return calls;
}

VARIANT Text(const std::wstring& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return value;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// The element itself: a COM object that UI Automation may hold after the view is gone;
// it then answers that the element is not available.
class ViewElement final : public IRawElementProviderSimple {
 public:
  explicit ViewElement(HWND pane) : pane_(pane) {}

  void Disconnect() { pane_ = nullptr; }
  void SetDescription(std::wstring description) { description_ = std::move(description); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple)) {
      *object = static_cast<IRawElementProviderSimple*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // Called on the view's thread: UI Automation carries the calls there.
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    if (!options) return E_POINTER;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
    if (!pattern) return E_POINTER;
    *pattern = nullptr;  // nothing to invoke, select or scroll
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    if (!pane_) return kElementNotAvailable;
    switch (property) {
      case UIA_NamePropertyId: *value = Text(WindowText(pane_)); break;
      case UIA_HelpTextPropertyId: *value = Text(description_); break;
      case UIA_ControlTypePropertyId:
        value->vt = VT_I4;
        value->lVal = kImageControlType;
        break;
      default: break;  // VT_EMPTY: the host provider's, or the default
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    if (!host) return E_POINTER;
    *host = nullptr;
    if (!pane_) return kElementNotAvailable;
    return Uia().hostProviderFromHwnd ? Uia().hostProviderFromHwnd(pane_, host) : S_OK;
  }

 private:
  ~ViewElement() = default;

  std::atomic<ULONG> references_{1};
  HWND pane_;
  std::wstring description_;
};

ViewAutomation::ViewAutomation(HWND pane) : pane_(pane), element_(new ViewElement(pane)) {}

// UI Automation is told that the element is gone while the window still exists.
ViewAutomation::~ViewAutomation() {
  element_->Disconnect();
  if (asked_ && Uia().returnRawElementProvider) Uia().returnRawElementProvider(pane_, 0, 0, nullptr);
  if (asked_ && Uia().disconnectProvider) Uia().disconnectProvider(element_);
  element_->Release();
}

void ViewAutomation::SetDescription(const std::string& description) {
  element_->SetDescription(Widen(description));
}

std::optional<LRESULT> ViewAutomation::Answer(WPARAM wParam, LPARAM lParam) {
  if (static_cast<long>(lParam) != kUiaRootObjectId || !Uia().returnRawElementProvider) return std::nullopt;
  asked_ = true;
  return Uia().returnRawElementProvider(pane_, wParam, lParam, element_);
}

}  // namespace platform::win32
