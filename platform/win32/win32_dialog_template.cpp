// Win32 backend: dialog templates in memory, laid out as DLGTEMPLATE and DLGITEMTEMPLATE
// records are: the dialog's header, its caption and font, then one DWORD-aligned item per
// control with a predefined class (button or static). The system converts the dialog
// units with the metrics of the template's font when it creates the dialog.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {
namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(std::string_view text) {
    for (wchar_t c : Widen(text)) Word(static_cast<WORD>(c));
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

WORD ClassAtom(DialogControl::Kind kind) {
  return kind == DialogControl::Kind::PushButton || kind == DialogControl::Kind::DefPushButton
             ? kButtonAtom
             : kStaticAtom;
}

}  // namespace

std::vector<WORD> BuildDialogTemplate(const DialogResource& dialog) {
  TemplateWriter out;
  const bool hasFont = !dialog.faceName.empty();
  out.Dword((dialog.style & ~WS_VISIBLE) | (hasFont ? DS_SETFONT : 0));
  out.Dword(0);
  out.Word(static_cast<WORD>(dialog.controls.size()));
  for (short value : {short{0}, short{0}, dialog.cx, dialog.cy}) out.Word(static_cast<WORD>(value));
  out.Word(0);  // no menu
  out.Word(0);  // the system's dialog class
  out.Text(dialog.caption);
  if (hasFont) {
    out.Word(static_cast<WORD>(dialog.pointSize));
    out.Text(dialog.faceName);
  }
  for (const DialogControl& control : dialog.controls) {
    out.AlignToDword();
    out.Dword(control.style | WS_CHILD | WS_VISIBLE);
    out.Dword(0);
    for (short value : {control.x, control.y, control.cx, control.cy})
      out.Word(static_cast<WORD>(value));
    out.Word(static_cast<WORD>(control.id));
    out.Word(0xFFFF);
    out.Word(ClassAtom(control.kind));
    out.Text(control.kind == DialogControl::Kind::Icon ? std::string_view{} : control.text);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace platform::win32
