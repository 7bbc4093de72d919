/*
 * Keeps a text of groups and key=value entries as a list of its original lines, so that Serialize
 * gives back comments, blank lines and spacing that no change touched. Parse tags each line with
 * the group it stands in, Get and Set search the list by group and key, and new lines go in
 * through Insert, which supplies the line ends.
 */
#include "platform/core/ini_file.h"

#include <algorithm>

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The line end a line was read with: "\r\n", "\n", or "" for a last line without one.
std::string_view LineEnd(std::string_view text) {
  if (text.empty() || text.back() != '\n') return {};
  return text.size() >= 2 && text[text.size() - 2] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::optional<IniFile> IniFile::Parse(std::string_view text) {
  IniFile file;
  std::string group;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    Line entry{std::string(text.substr(0, length)), group, false, {}, {}};
    text.remove_prefix(length);
    const std::string_view lineEnd = LineEnd(entry.text);
    // The first line decides which line end is given to lines added later.
    if (file.m_lines.empty() && !lineEnd.empty()) file.m_lineEnd = lineEnd;
    // For "a=1\r\n" the length is 5 and the line end takes 2, which leaves "a=1" to be examined.
    const std::string_view line = Trim(std::string_view(entry.text).substr(0, length - lineEnd.size()));
    if (line.empty() || line.front() == '#') {
      file.m_lines.push_back(std::move(entry));
      continue;
    }
    if (line.front() == '[') {
      // The shortest header is "[x]"; an empty name or a missing bracket refuses the whole text.
      if (line.back() != ']' || line.size() < 3) return std::nullopt;
      group = entry.group = std::string(line.substr(1, line.size() - 2));
      entry.header = true;
      file.m_lines.push_back(std::move(entry));
      continue;
    }
    const auto equals = line.find('=');
    // Only the first '=' splits, so "a=b=c" has the key "a" and the value "b=c". An empty key or
    // an entry before the first header refuses the text.
    if (equals == std::string_view::npos || equals == 0 || group.empty()) return std::nullopt;
    entry.key = Trim(line.substr(0, equals));
    entry.value = Trim(line.substr(equals + 1));
    file.m_lines.push_back(std::move(entry));
  }
  return file;
}

bool IniFile::HasGroup(const std::string& group) const {
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const Line& line) { return line.header && line.group == group; });
}

void IniFile::AddGroup(const std::string& group) {
  if (!HasGroup(group)) Insert(m_lines.end(), {"[" + group + "]", group, true, {}, {}});
}

std::vector<IniFile::Line>::iterator IniFile::FindEntry(const std::string& group,
                                                        const std::string& key) {
  return std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
    // Headers, comments and blank lines have an empty key and are skipped. Of duplicate entries
    // the first one counts, for reading and for changing.
    return !line.key.empty() && line.group == group && line.key == key;
  });
}

std::vector<IniFile::Line>::const_iterator IniFile::FindEntry(const std::string& group,
                                                              const std::string& key) const {
  return const_cast<IniFile*>(this)->FindEntry(group, key);
}

std::optional<std::string> IniFile::Get(const std::string& group, const std::string& key) const {
  const auto entry = FindEntry(group, key);
  if (entry == m_lines.end()) return std::nullopt;
  return entry->value;
}

bool IniFile::Set(const std::string& group, const std::string& key, const std::string& value) {
  const auto entry = FindEntry(group, key);
  if (entry != m_lines.end()) {
    // FALSE tells the caller that the text has not changed.
    if (entry->value == value) return false;
    // The entry is rewritten without its former spacing but keeps its own line end.
    entry->text = key + "=" + value + std::string(LineEnd(entry->text));
    entry->value = value;
    return true;
  }
  // Comes before the search, which then always finds at least the header, and whose iterators an
  // insertion would invalidate.
  AddGroup(group);
  const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](const Line& line) {
    return line.group == group && (line.header || !line.key.empty());
  });
  // base() is the place just after the line found: with "[g]", "a=1", a blank line and "[h]", a
  // new entry for g goes between "a=1" and the blank line.
  Insert(last.base(), {key + "=" + value, group, false, key, value});
  return true;
}

void IniFile::Insert(std::vector<Line>::iterator at, Line line) {
  // A last line without an end gets one first; otherwise "a=1" and a new "b=2" would join into one
  // line.
  if (at == m_lines.end() && !m_lines.empty() && LineEnd(m_lines.back().text).empty()) {
    m_lines.back().text += m_lineEnd;
  }
  line.text += m_lineEnd;
  m_lines.insert(at, std::move(line));
}

std::string IniFile::Serialize() const {
  std::string text;
  for (const Line& line : m_lines) text += line.text;
  return text;
}

}  // namespace platform
