#pragma once

// The file chooser of the server side. A web page cannot learn the path of
// a file on the user's machine, and the browser must not take one from a
// page or a request either: every path it opens or writes comes from here.
// The chooser is confined to one root folder; the page names folders and
// files only by the base names that the chooser listed, and a name that is
// a path, ".", ".." or empty is refused. Going up stops at the root, and a
// folder or file whose real place lies outside the root (a symbolic link
// out of it) is refused too.

#include <optional>
#include <string>
#include <vector>

#include "interface/zqwin_api.h"

namespace zqwin {

struct ChooserEntry {
  std::string name;  // base name, as the page shows it
  bool folder = false;
};

class ZQWIN_API FileChooser {
 public:
  // An empty root, or one that is not a folder, leaves the chooser unusable
  // (valid() false, every listing empty and every choice refused).
  explicit FileChooser(const std::string& root);

  bool valid() const { return !root_.empty(); }
  const std::string& root() const { return root_; }
  // The folder shown, an absolute path inside the root.
  const std::string& folder() const { return folder_; }

  // Patterns separated by ';' ("*.dic;*.dit"), each with '*' and '?' and
  // compared without regard to case; an empty text or "*.*" matches all.
  void SetPattern(const std::string& patterns);
  bool Matches(const std::string& name) const;

  // Sub-folders first, then the files that match the pattern, each group
  // sorted by name without regard to case. Hidden entries (a leading '.')
  // and anything that is neither a folder nor a regular file are left out.
  std::vector<ChooserEntry> List() const;

  // Every name below is first reduced to its base name (BaseName).
  // Into a listed sub-folder; false (and the folder stays) when refused.
  bool Enter(const std::string& name);
  // One folder up; false at the root.
  bool Up();

  // An existing regular file of the folder that matches the pattern: its
  // full path, or nothing when refused.
  std::optional<std::string> Choose(const std::string& name) const;
  // A file of the folder to be written (it need not exist yet): its full
  // path, or nothing when the name is refused or names a folder.
  std::optional<std::string> ChooseForSaving(const std::string& name) const;

  // The base name of a requested name: the part after the last '/' or '\\';
  // nothing when that is empty, ".", "..", or holds a control character.
  static std::optional<std::string> BaseName(const std::string& requested);

 private:
  bool Inside(const std::string& realPath) const;

  std::string root_;
  std::string folder_;
  std::vector<std::string> patterns_;
};

// Whether the name matches the one pattern ('*' any run, '?' one byte),
// without regard to ASCII case.
ZQWIN_API bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace zqwin
