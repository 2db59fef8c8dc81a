#pragma once

// The user's own dictionary of each direction, which every program of the
// system puts first in its chain: the browser, the page translator, the
// automation service and the command line read it from the same settings,
// the profile of the configuration folder ([UserDictionaries], a key a
// direction: "ENRU=/home/u/.config/ketrel/userenru.dic"). The word builder
// names a dictionary there once it has saved a word into it; taking that
// dictionary out of the chain in the options takes it out of the settings
// too, so that no program brings it back.
//
// Inline, so that the command line, which drives the engine's facade
// without the interface library, reads the settings through the same code.

#include <filesystem>
#include <string>

#include "dictionary/dic_sys.h"
#include "engine/facade/engine_facade.h"
#include "platform/folders.h"
#include "platform/profile_file.h"

namespace zqwin {

inline constexpr const char* kUserDictionariesSection = "UserDictionaries";

// The profile every program reads the user dictionaries from: the
// interface library's, in the user's configuration folder.
inline std::string SharedProfilePath() { return platform::ConfigFolder() + "ZARORIZA.INI"; }

// The user dictionary of a direction ("ENRU"), empty when none is named.
inline std::string UserDictionary(const platform::ProfileFile& profile, const std::string& pair) {
  return profile.GetString(kUserDictionariesSection, pair, "");
}

inline void RememberUserDictionary(platform::ProfileFile& profile, const std::string& pair, const std::string& path) {
  if (!path.empty() && UserDictionary(profile, pair) != path)
    profile.WriteString(kUserDictionariesSection, pair, path);
}

// Drops every direction that names the dictionary.
inline void ForgetUserDictionary(platform::ProfileFile& profile, const std::string& path) {
  for (const char* pair : {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"})
    if (!path.empty() && UserDictionary(profile, pair) == path) profile.Remove(kUserDictionariesSection, pair);
}

// Puts the user dictionary of the operation's direction first in its
// chain, when the settings name one, its file is there and the chain does
// not hold it yet. True when the chain holds it afterwards.
inline bool JoinUserDictionary(CZARoriza& zq, unsigned short handle, const platform::ProfileFile& profile) {
  const char* pair = zq.GetLanguage(handle);
  if (pair == nullptr || *pair == '\0') return false;
  std::string path = UserDictionary(profile, pair);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  auto* sys = static_cast<CDicSys*>(zq.GetDicSys(handle));
  if (sys == nullptr) return false;
  if (ChkOemDicInList(sys, path.c_str()) != nullptr) return true;
  if (zq.DicLoad(handle, static_cast<short>(0), path.data(), static_cast<short>(0)) == nullptr) return false;
  zq.UpdateThesaurusDicChain(handle);
  zq.UpdateDicChain(handle);
  return true;
}

}  // namespace zqwin
