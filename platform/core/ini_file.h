// A small reader and writer for the key-file format of the settings store:
//   # comment
//   [Group]
//   key=value
// The file is kept as its lines: writing gives back every line that was read, byte for
// byte (comments, blank lines, spacing, line ends, a missing final line end), with only
// the changed entries rewritten and new entries and groups added.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
 public:
  // Nothing when the text is not in the format (a line that is neither blank, a comment,
  // a group header nor key=value inside a group).
  static std::optional<IniFile> Parse(std::string_view text);

  bool HasGroup(const std::string& group) const;
  // A new group goes at the end of the file.
  void AddGroup(const std::string& group);
  std::optional<std::string> Get(const std::string& group, const std::string& key) const;
  // A new entry goes after the group's last entry (or its header); FALSE when the entry
  // already held the value and nothing changed.
  bool Set(const std::string& group, const std::string& key, const std::string& value);
  std::string Serialize() const;

 private:
  struct Line {
    std::string text;   // as read, with its line end
    std::string group;  // the group it lies in ("" before the first header)
    bool header = false;
    std::string key;    // for an entry: its key and value, trimmed
    std::string value;
  };
  std::vector<Line>::iterator FindEntry(const std::string& group, const std::string& key);
  std::vector<Line>::const_iterator FindEntry(const std::string& group, const std::string& key) const;
  // A new line, with the line end the file uses, inserted before `at`.
  void Insert(std::vector<Line>::iterator at, Line line);
  std::vector<Line> m_lines;
  std::string m_lineEnd = "\n";  // the first line's, for lines the program adds
};

}  // namespace platform
