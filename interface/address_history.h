#pragma once

// The address box's history and completion as a model: the addresses the
// user typed, newest first, kept in the settings ([TypedURLs] url1 ...
// url25), and the completion of what is being typed from them.
//
// Sound forms chosen here: an address that already names a scheme
// ("https://", "ftp://") is kept as typed, only a bare one gets "http://";
// the list holds 25 addresses, the oldest dropped, so that what is written
// is also what is read back; an address with a control character is not
// kept.

#include <cstddef>
#include <string>
#include <vector>

#include "interface/zqwin_api.h"

namespace platform {
class ProfileFile;
}

namespace zqwin {

inline constexpr std::size_t kMaxTypedAddresses = 25;
inline constexpr std::size_t kMaxTypedAddressLength = 255;

// What the completion leaves in the edit field: its text, and the selected
// remainder [selectionStart, text.size()).
struct Completion {
  std::string text;
  std::size_t selectionStart = 0;
  int item = -1;  // the history item chosen, -1 when none begins so
};

class ZQWIN_API AddressHistory {
 public:
  explicit AddressHistory(platform::ProfileFile& settings) : settings_(settings) {}

  // Reads url1, url2 ... until one is missing or empty, or 25 were read.
  void Load();
  // The address after the user pressed Enter: false when it is not kept (a
  // local path with '\', a control character, empty, too long, or already
  // listed); otherwise it goes to the top and the list is written back.
  bool Add(const std::string& typed);
  const std::vector<std::string>& items() const { return items_; }

  // The edit field changed to the text (a key other than Delete or
  // Backspace was pressed): the completed text and its selection.
  Completion Complete(const std::string& typed);
  // Delete and Backspace switch the completion off until the next key.
  void KeyDown(bool deleteOrBackspace) { autoComplete_ = !deleteOrBackspace; }
  bool autoComplete() const { return autoComplete_; }

  // The address as the box keeps it: "http://" in front of a bare one.
  static std::string WithScheme(const std::string& typed);

 private:
  platform::ProfileFile& settings_;
  std::vector<std::string> items_;
  bool autoComplete_ = true;
};

}  // namespace zqwin
