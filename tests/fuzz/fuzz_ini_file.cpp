// IniFile, the settings file's reader and writer: whatever it parses it writes back byte
// for byte; adding a group and setting a value change nothing that was there, added lines
// end as the file's first line does, and what is written parses again to the same values.
//
// Input: the whole input is the file's text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/ini_file.h"

namespace {

void Check(bool condition, const char* what, const std::string& text) {
  if (condition) return;
  std::fprintf(stderr, "IniFile property failed: %s\n  text: \"%s\"\n", what, text.c_str());
  std::abort();
}

// `changed` keeps `text` as its start, with at most a line end added to its last line
// when something follows.
bool KeepsAsStart(const std::string& changed, const std::string& text) {
  if (changed.compare(0, text.size(), text) != 0) return false;
  if (text.empty() || text.back() == '\n') return true;
  const std::string rest = changed.substr(text.size());
  return rest.empty() || rest.rfind("\n", 0) == 0 || rest.rfind("\r\n", 0) == 0;
}

// The line end of the file's first line ("\n" when it has none), which added lines take.
std::string FirstLineEnd(const std::string& text) {
  const auto end = text.find('\n');
  return end != std::string::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

// Every line end in `added` is `end`.
bool EveryLineEndIs(const std::string& added, const std::string& end) {
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (added[i] == '\n' && (i > 0 && added[i - 1] == '\r') != (end == "\r\n")) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto file = platform::IniFile::Parse(text);
  if (!file) return 0;
  Check(file->Serialize() == text, "an unchanged file is written back byte for byte", text);
  const auto before = file->Get("Settings", "PreviewPages");

  file->AddGroup("Settings");
  const std::string added = file->Serialize();
  Check(KeepsAsStart(added, text), "adding a group keeps what was there", text);
  Check(EveryLineEndIs(added.substr(text.size()), FirstLineEnd(text)),
        "added lines end as the file's lines do", text);
  auto again = platform::IniFile::Parse(added);
  Check(again && again->HasGroup("Settings"), "the added group parses", text);
  Check(again->Serialize() == added, "the written file is written back byte for byte", text);
  Check(again->Get("Settings", "PreviewPages") == before, "adding a group keeps the values", text);

  const bool changed = again->Set("Settings", "PreviewPages", "7");
  Check(changed == (before != "7"), "Set reports a change exactly when there is one", text);
  auto set = platform::IniFile::Parse(again->Serialize());
  Check(set && set->Get("Settings", "PreviewPages") == "7", "a value set is read back", text);
  Check(set->Get("Other", "x") == file->Get("Other", "x"), "setting a value keeps the others",
        text);
  return 0;
}
