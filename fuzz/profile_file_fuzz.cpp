// The profile file and the text catalogue over a file of the input's bytes.
// A value is looked up as a model written here finds it (sections and keys
// without regard to case, the first section of the name and the first
// matching line in it, blanks around the '=' cut); a value written is read
// back, and every line of the file that the write does not replace is still
// there, in order. The catalogue reads the same file and answers every id.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/model_check.h"
#include "interface/text_catalog.h"
#include "platform/profile_file.h"

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Case aside, the same bytes (a zero byte included).
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The model's look-up: false when absent, else true with the value.
bool Find(const std::vector<std::string>& lines, const std::string& section, const std::string& key,
          std::string& value, std::size_t* at = nullptr) {
  bool in = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& raw = lines[n];
    const std::string t = Trim(raw);
    if (t.size() >= 2 && t[0] == '[' && t.find(']') != std::string::npos) {
      // Only the first section of the name is read: a later one of the same
      // name is not, as the program writes into the first.
      if (in) return false;
      in = SameName(Trim(t.substr(1, t.find(']') - 1)), section);
      continue;
    }
    if (!in || t.empty() || t[0] == ';' || t[0] == '#') continue;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    if (SameName(Trim(t.substr(0, eq)), key)) {
      value = Trim(t.substr(eq + 1));
      if (at != nullptr) *at = n;
      return true;
    }
  }
  return false;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A name of letters and digits only, as the library's own sections and keys.
std::string Name(FuzzedDataProvider& in) {
  std::string raw = in.ConsumeRandomLengthString(8), name;
  for (char c : raw)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  return name.empty() ? "General" : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = Name(in), key = Name(in);
  std::string value = in.ConsumeRandomLengthString(16);
  for (char& c : value)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  value = Trim(value);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::string path = zq_fuzz::WorkDir().path() + "/ZARORIZA.INI";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  const std::string detail = zq_fuzz::Printable(text) + " [" + section + "] " + key + "=" + value;

  platform::ProfileFile profile(path);
  const std::vector<std::string> before = Lines(text);
  std::string want;
  std::size_t replaced = before.size();
  const bool has = Find(before, section, key, want, &replaced);
  ZQ_FUZZ_CHECK(profile.Has(section, key) == has, detail);
  ZQ_FUZZ_CHECK(profile.GetString(section, key, "\x01") == (has ? want : "\x01"), detail);
  profile.GetInt(section, key, 7);

  zqwin::TextCatalog catalog;
  catalog.Load(path);
  for (unsigned id : {2500u, 32790u, 114u, 0u, 65535u}) ZQ_FUZZ_CHECK(catalog.Get(id) != nullptr, detail);

  ZQ_FUZZ_CHECK(profile.WriteString(section, key, value), detail);
  platform::ProfileFile again(path);
  ZQ_FUZZ_CHECK(again.GetString(section, key, "\x01") == value, detail + " -> " + zq_fuzz::Printable(Read(path)));
  // The other lines stay, in order: the old lines but the one replaced are
  // a subsequence of the new file's.
  const std::vector<std::string> after = Lines(Read(path));
  std::size_t j = 0;
  bool kept = true;
  for (std::size_t n = 0; n < before.size() && kept; ++n) {
    if (n == replaced) continue;
    while (j < after.size() && after[j] != before[n]) ++j;
    kept = j < after.size();
    ++j;
  }
  ZQ_FUZZ_CHECK(kept, detail + " -> " + zq_fuzz::Printable(Read(path)));
  return 0;
}
