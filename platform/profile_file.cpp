#include "platform/profile_file.h"

#include <cerrno>

#include "platform/atomic_file.h"

#include <cstdlib>
#include <fstream>

#include "platform/fs.h"

namespace platform {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Names are compared with the ASCII letters' case aside, whatever the
// locale: the bytes of 8-bit names compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The section a header line names, or false when the line is no header.
bool SectionOf(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key of a key line, or false for a comment or a line without '='.
bool KeyOf(const std::string& line, std::string& key, std::string* value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '#') return false;
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  if (value != nullptr) *value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

ProfileFile::ProfileFile(std::string path) { SetPath(std::move(path)); }

void ProfileFile::SetPath(std::string path) {
  path_ = std::move(path);
  Reload();
}

void ProfileFile::Reload() {
  lines_.clear();
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  // Lines keep their bytes, a carriage return before the line feed too, so
  // that a rewrite changes only the lines it writes; new lines end as the
  // file's first line does.
  crlf_ = false;
  while (std::getline(in, line)) {
    if (lines_.empty()) crlf_ = !line.empty() && line.back() == '\r';
    lines_.push_back(line);
  }
}

int ProfileFile::FindSection(const std::string& section) const {
  std::string name;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (SectionOf(lines_[i], name) && SameNoCase(name, section)) return static_cast<int>(i);
  return -1;
}

int ProfileFile::FindKey(int sectionLine, const std::string& key) const {
  std::string name;
  for (std::size_t i = static_cast<std::size_t>(sectionLine) + 1; i < lines_.size(); ++i) {
    if (SectionOf(lines_[i], name)) break;
    if (KeyOf(lines_[i], name, nullptr) && SameNoCase(name, key)) return static_cast<int>(i);
  }
  return -1;
}

bool ProfileFile::Has(const std::string& section, const std::string& key) const {
  int s = FindSection(section);
  return s >= 0 && FindKey(s, key) >= 0;
}

std::string ProfileFile::GetString(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
  int s = FindSection(section);
  if (s < 0) return fallback;
  int k = FindKey(s, key);
  if (k < 0) return fallback;
  std::string name, value;
  KeyOf(lines_[static_cast<std::size_t>(k)], name, &value);
  return value;
}

long ProfileFile::GetInt(const std::string& section, const std::string& key, long fallback) const {
  if (!Has(section, key)) return fallback;
  std::string v = GetString(section, key, "");
  const char* p = v.c_str();
  char* end = nullptr;
  long n = std::strtol(p, &end, 10);
  return end == p ? fallback : n;
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // Several programs share the file: each write goes into the file as it is
  // now, never over what another wrote since this one read it.
  Reload();
  const std::string end = crlf_ ? "\r" : "";
  const std::string line = key + "=" + value + end;
  int s = FindSection(section);
  if (s < 0) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back(end);
    lines_.push_back("[" + section + "]" + end);
    lines_.push_back(line);
    return Save();
  }
  int k = FindKey(s, key);
  if (k >= 0) {
    lines_[static_cast<std::size_t>(k)] = line;
    return Save();
  }
  // After the section's last key line (blank lines after it stay between
  // this section and the next).
  std::size_t at = static_cast<std::size_t>(s) + 1;
  std::string name;
  for (std::size_t i = at; i < lines_.size() && !SectionOf(lines_[i], name); ++i)
    if (!Trim(lines_[i]).empty()) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<long>(at), line);
  return Save();
}

bool ProfileFile::WriteInt(const std::string& section, const std::string& key, long value) {
  return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::Remove(const std::string& section, const std::string& key) {
  Reload();
  int s = FindSection(section);
  if (s < 0) return false;
  int k = FindKey(s, key);
  if (k < 0) return false;
  lines_.erase(lines_.begin() + k);
  return Save();
}

bool ProfileFile::Save() {
  if (path_.empty()) {
    error_ = ENOENT;
    return false;
  }
  std::string text;
  for (const std::string& l : lines_) text += l + '\n';
  // Replaced whole: a full disk leaves the settings as they were.
  error_ = 0;
  if (!WriteFileAtomically(path_, text, &error_)) {
    if (error_ == 0) error_ = EIO;
    return false;
  }
  ++writes_;
  return true;
}

}  // namespace platform
