/*
 * Builds each folder name as a base directory plus "ketrel/", taking the base from an environment
 * variable that holds an absolute path, or else from the home folder plus a fixed suffix.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace platform {

namespace {

std::string HomeFolder() {
  const char* home = ::getenv("HOME");
  // A relative HOME is passed over for the password database, with /tmp as the last resort.
  if (home != nullptr && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return "/tmp";
}

std::string Folder(const char* variable, const char* fallback) {
  const char* value = ::getenv(variable);
  std::string base = value != nullptr && value[0] == '/' ? std::string(value) : HomeFolder() + fallback;
  if (base.empty() || base.back() != '/') base += '/';
  return base + "ketrel/";
}

}  // namespace

std::string DataFolder() { return Folder("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigFolder() { return Folder("XDG_CONFIG_HOME", "/.config"); }
std::string CacheFolder() { return Folder("XDG_CACHE_HOME", "/.cache"); }

}  // namespace platform
