/*
 * Lets a caller browse and pick files below one root folder by name. The constructor stores the
 * resolved root, and until that succeeds root_ stays empty, which makes every other operation
 * refuse. Enter and Up move folder_, which List, Choose and ChooseForSaving then work in.
 * Requested names go through BaseName first, and places reached through the file system are
 * resolved by Real and compared with the root by Inside. SetPattern narrows what List and Choose
 * accept, but not where a file may be saved.
 */
#include "interface/file_chooser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace zqwin {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// The real place of a path, or an empty text when it does not resolve.
std::string Real(const fs::path& p) {
  // Canonical resolves links and needs the path to exist. A failure gives an empty text, which
  // Inside refuses, so an unresolvable path counts as outside.
  std::error_code ec;
  fs::path r = fs::canonical(p, ec);
  return ec ? std::string() : r.string();
}

}  // namespace

// On a mismatch the last star takes one more byte and matching resumes after it. For "aab" against
// "*ab", the second 'a' fails against 'b', so the star takes the first 'a' and "ab" then matches
// to the end.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Iterative match with one back-track point: linear in practice, never
  // exponential on a run of stars.
  std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

FileChooser::FileChooser(const std::string& root) {
  if (root.empty()) return;
  std::error_code ec;
  std::string r = Real(root);
  if (r.empty() || !fs::is_directory(r, ec)) return;
  // The resolved form is stored for both, since Inside compares text and the paths it receives are
  // resolved too.
  root_ = r;
  folder_ = r;
}

void FileChooser::SetPattern(const std::string& patterns) {
  patterns_.clear();
  std::size_t start = 0;
  // The bound includes the length itself so that the final piece is handled; start then becomes
  // size + 1 and the loop ends. "*.dic; *.dit" gives two patterns, the second freed of its leading
  // space.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = patterns.substr(start, end - start);
    one.erase(0, one.find_first_not_of(' '));
    while (!one.empty() && one.back() == ' ') one.pop_back();
    // "*.*" becomes "*" so that names without a dot match as well.
    if (!one.empty()) patterns_.push_back(one == "*.*" ? "*" : one);
    start = end + 1;
  }
}

bool FileChooser::Matches(const std::string& name) const {
  if (patterns_.empty()) return true;
  for (const std::string& p : patterns_)
    if (MatchesPattern(name, p)) return true;
  return false;
}

bool FileChooser::Inside(const std::string& realPath) const {
  if (realPath.empty() || root_.empty()) return false;
  if (realPath == root_) return true;
  // The slash keeps a sibling out: with root "/a/b", the path "/a/bc" does not begin with "/a/b/".
  // A root of "/" already ends in one, and "//" would match no resolved path.
  const std::string prefix = root_ == "/" ? root_ : root_ + "/";
  return realPath.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::string> FileChooser::BaseName(const std::string& requested) {
  // Both separators count, whatever the platform, so "C:\\x\\b.dic" also comes down to "b.dic". A
  // name ending in a separator leaves nothing and is refused.
  std::size_t slash = requested.find_last_of("/\\");
  std::string base = slash == std::string::npos ? requested : requested.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return std::nullopt;
  for (char c : base)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return base;
}

std::vector<ChooserEntry> FileChooser::List() const {
  std::vector<ChooserEntry> folders, files;
  if (!valid()) return {};
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code sec;
    if (it->is_directory(sec)) {
      // is_directory follows links, so the resolved place is checked before the name is offered; a
      // link that stays within the root is listed.
      if (Inside(Real(it->path()))) folders.push_back({name, true});
    } else if (it->is_regular_file(sec) && Matches(name)) {
      if (Inside(Real(it->path()))) files.push_back({name, false});
    }
  }
  auto byName = [](const ChooserEntry& a, const ChooserEntry& b) { return LessNoCase(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

bool FileChooser::Enter(const std::string& name) {
  auto base = BaseName(name);
  if (!valid() || !base || (*base)[0] == '.') return false;
  std::error_code ec;
  fs::path p = fs::path(folder_) / *base;
  if (!fs::is_directory(p, ec)) return false;
  std::string r = Real(p);
  if (!Inside(r)) return false;
  // The resolved path is kept, not the name of a link, so Up can take the textual parent and
  // Inside can compare it directly.
  folder_ = r;
  return true;
}

bool FileChooser::Up() {
  if (!valid() || folder_ == root_) return false;
  folder_ = fs::path(folder_).parent_path().string();
  // Falls back to the root should the parent ever lie outside it, which keeps folder_ within root_
  // at all times.
  if (!Inside(folder_)) folder_ = root_;
  return true;
}

std::optional<std::string> FileChooser::Choose(const std::string& name) const {
  auto base = BaseName(name);
  if (!valid() || !base || !Matches(*base)) return std::nullopt;
  fs::path p = fs::path(folder_) / *base;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  if (!Inside(Real(p))) return std::nullopt;
  return p.string();
}

std::optional<std::string> FileChooser::ChooseForSaving(const std::string& name) const {
  auto base = BaseName(name);
  if (!valid() || !base) return std::nullopt;
  fs::path p = fs::path(folder_) / *base;
  std::error_code ec;
  // is_symlink looks at the link itself. A link whose target is missing does not resolve either,
  // so it is refused here rather than taken for a new file.
  if (fs::is_symlink(p, ec)) {
    // Writing through a link would land wherever it points.
    if (!Inside(Real(p))) return std::nullopt;
  }
  // A missing file passes, since it is to be created; an existing entry must be a regular file,
  // which shuts out folders.
  if (fs::exists(p, ec) && !fs::is_regular_file(p, ec)) return std::nullopt;
  return p.string();
}

}  // namespace zqwin
