// FindExtension against an independent model of its rule: find the name as a plain
// substring; only the character after a match is tested (space or end of string: found);
// otherwise the search resumes at that character. A null string, a null name and an empty
// name give false.
//
// Input: byte 0 selects the name. Bit 7 clear: the name is the next (byte 0 & 0x7f) bytes
// and the extension string is the rest. Bit 7 set: the whole rest is the extension string
// and the name is a slice of it, (byte 0 & 0x7f) long from offset byte 1, so that matches,
// repeats and near misses are common. Both are C strings: an embedded NUL ends them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "view/gl_extensions.h"

namespace {

bool ModelFind(std::string_view extensions, std::string_view name) {
  if (name.empty()) return false;
  std::size_t from = 0;
  for (;;) {
    // First occurrence at or after `from`, compared character by character.
    std::size_t at = std::string_view::npos;
    for (std::size_t p = from; p + name.size() <= extensions.size(); ++p) {
      std::size_t k = 0;
      while (k < name.size() && extensions[p + k] == name[k]) ++k;
      if (k == name.size()) {
        at = p;
        break;
      }
    }
    if (at == std::string_view::npos) return false;
    const std::size_t after = at + name.size();
    if (after == extensions.size() || extensions[after] == ' ') return true;
    from = after;
  }
}

// The bytes up to the first NUL, as the C string the function will see.
std::string AsCString(const std::uint8_t* data, std::size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  s.resize(s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
  return s;
}

std::unique_ptr<char[]> HeapCopy(const std::string& s) {
  std::unique_ptr<char[]> copy(new char[s.size() + 1]);
  std::memcpy(copy.get(), s.c_str(), s.size() + 1);
  return copy;
}

void Check(bool condition, const char* what, const std::string& extensions,
           const std::string& name) {
  if (condition) return;
  std::fprintf(stderr, "FindExtension mismatch (%s)\n  extensions: \"%s\"\n  name: \"%s\"\n",
               what, extensions.c_str(), name.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t length = data[0] & 0x7f;
  std::string extensions, name;
  if (data[0] & 0x80) {
    if (size < 2) return 0;
    extensions = AsCString(data + 2, size - 2);
    const std::size_t offset = extensions.empty() ? 0 : data[1] % extensions.size();
    name = extensions.substr(offset, length);
  } else {
    const std::size_t taken = length < size - 1 ? length : size - 1;
    name = AsCString(data + 1, taken);
    extensions = AsCString(data + 1 + taken, size - 1 - taken);
  }

  // Heap copies of exactly the string's size, so that a read past either terminator is
  // an address-sanitizer error.
  const std::unique_ptr<char[]> e = HeapCopy(extensions), n = HeapCopy(name);
  const bool expected = ModelFind(extensions, name);
  Check(FindExtension(e.get(), n.get()) == expected, "result", extensions, name);
  Check(!FindExtension(nullptr, n.get()), "null extensions", extensions, name);
  Check(!FindExtension(e.get(), nullptr), "null name", extensions, name);
  Check(!FindExtension(e.get(), n.get() + name.size()), "empty name", extensions, name);
  return 0;
}
