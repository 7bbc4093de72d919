#include "platform/core/ini_file.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<IniFile> IniFile::Parse(std::string_view text) {
  IniFile file;
  std::vector<std::string> comments;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') {
      comments.emplace_back(raw);
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) return std::nullopt;
      file.m_groups.push_back({std::string(line.substr(1, line.size() - 2)), std::move(comments), {}});
      comments.clear();
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || file.m_groups.empty()) return std::nullopt;
    auto& entries = file.m_groups.back().entries;
    entries.emplace_back(std::string(Trim(line.substr(0, equals))),
                         std::string(Trim(line.substr(equals + 1))));
  }
  if (file.m_groups.empty()) file.m_leadingComments = std::move(comments);
  return file;
}

IniFile::Group* IniFile::Find(const std::string& group) {
  for (Group& g : m_groups) {
    if (g.name == group) return &g;
  }
  return nullptr;
}

const IniFile::Group* IniFile::Find(const std::string& group) const {
  return const_cast<IniFile*>(this)->Find(group);
}

bool IniFile::HasGroup(const std::string& group) const { return Find(group) != nullptr; }

void IniFile::AddGroup(const std::string& group) {
  if (!HasGroup(group)) m_groups.push_back({group, {}, {}});
}

std::optional<std::string> IniFile::Get(const std::string& group, const std::string& key) const {
  const Group* g = Find(group);
  if (!g) return std::nullopt;
  for (const auto& [name, value] : g->entries) {
    if (name == key) return value;
  }
  return std::nullopt;
}

void IniFile::Set(const std::string& group, const std::string& key, const std::string& value) {
  AddGroup(group);
  Group* g = Find(group);
  for (auto& [name, old] : g->entries) {
    if (name == key) {
      old = value;
      return;
    }
  }
  g->entries.emplace_back(key, value);
}

std::string IniFile::Serialize() const {
  std::string text;
  for (const std::string& line : m_leadingComments) text += line + "\n";
  for (const Group& g : m_groups) {
    for (const std::string& line : g.comments) text += line + "\n";
    text += "[" + g.name + "]\n";
    for (const auto& [name, value] : g.entries) text += name + "=" + value + "\n";
  }
  return text;
}

}  // namespace platform
