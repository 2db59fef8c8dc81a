/*
 * Points file_ at an INI file, by name in the configuration folder or by path.
 */
#include "platform/settings_store.h"

#include <filesystem>
#include <system_error>

#include "platform/folders.h"

namespace platform {

SettingsStore::SettingsStore(const std::string& name) {
  const std::string folder = ConfigFolder();
  std::error_code ec;
  // With ec passed, a failure here does not throw.
  std::filesystem::create_directories(folder, ec);
  file_.SetPath(folder + name + ".ini");
}

SettingsStore SettingsStore::AtPath(const std::string& path) {
  SettingsStore s;
  s.file_.SetPath(path);
  return s;
}

}  // namespace platform
