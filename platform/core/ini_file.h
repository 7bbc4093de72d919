// A small reader and writer for the key-file format of the settings store:
//   # comment
//   [Group]
//   key=value
// Groups and keys keep their order; writing reproduces what was read plus the changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
 public:
  // Nothing when the text is not in the format (a line that is neither blank, a comment,
  // a group header nor key=value inside a group).
  static std::optional<IniFile> Parse(std::string_view text);

  bool HasGroup(const std::string& group) const;
  void AddGroup(const std::string& group);
  std::optional<std::string> Get(const std::string& group, const std::string& key) const;
  void Set(const std::string& group, const std::string& key, const std::string& value);
  std::string Serialize() const;

 private:
  struct Group {
    std::string name;
    std::vector<std::string> comments;  // lines before the header
    std::vector<std::pair<std::string, std::string>> entries;
  };
  Group* Find(const std::string& group);
  const Group* Find(const std::string& group) const;
  std::vector<std::string> m_leadingComments;
  std::vector<Group> m_groups;
};

}  // namespace platform
