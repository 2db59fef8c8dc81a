#pragma once

// Per-user settings under one name, kept as an INI file in the user's
// configuration folder ($XDG_CONFIG_HOME/ketrel/<name>.ini): a key path
// such as "Translate" or "View" is a section, each value a key. Numbers and
// texts are read with a default, as registry values are.

#include <string>

#include "platform/platform_api.h"
#include "platform/profile_file.h"

namespace platform {

class PLATFORM_API SettingsStore {
 public:
  // The store of the name in the configuration folder, which is made when
  // missing.
  explicit SettingsStore(const std::string& name);
  // A store in a file of the caller's choosing (tests).
  static SettingsStore AtPath(const std::string& path);

  long GetNumber(const std::string& key, const std::string& value, long fallback) const {
    return file_.GetInt(key, value, fallback);
  }
  bool SetNumber(const std::string& key, const std::string& value, long number) {
    return file_.WriteInt(key, value, number);
  }
  std::string GetText(const std::string& key, const std::string& value, const std::string& fallback) const {
    return file_.GetString(key, value, fallback);
  }
  bool SetText(const std::string& key, const std::string& value, const std::string& text) {
    return file_.WriteString(key, value, text);
  }
  const std::string& path() const { return file_.path(); }
  // Why the last write failed (an errno value), 0 after one that succeeded.
  int lastError() const { return file_.lastError(); }

 private:
  SettingsStore() = default;
  ProfileFile file_;
};

}  // namespace platform
