#pragma once

// The folders the system keeps its data and its settings in, after the
// XDG base-directory convention: the base dictionaries and the kernel's data
// in $XDG_DATA_HOME/ketrel/ (default ~/.local/share/ketrel/), projects and
// settings in $XDG_CONFIG_HOME/ketrel/ (default ~/.config/ketrel/), what
// can be made again in $XDG_CACHE_HOME/ketrel/ (default ~/.cache/ketrel/). A
// variable that is unset, empty or not an absolute path counts as unset, as
// the convention says. Both results end with '/'.

#include <string>

#include "platform/platform_api.h"

namespace platform {

PLATFORM_API std::string DataFolder();
PLATFORM_API std::string ConfigFolder();
PLATFORM_API std::string CacheFolder();

}  // namespace platform
