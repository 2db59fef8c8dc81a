#pragma once

// The version every program of the system answers --version with: the
// system's one version, set where the build names the project.

#include "platform/platform_api.h"

namespace platform {

// "0.1"
PLATFORM_API const char* SystemVersion();

// Whether the arguments ask for the version: "--version" before any "--"
// (after which only file names follow).
PLATFORM_API bool AsksForVersion(int argc, char** argv);

// Writes "<program> (Ketrel) <version>" on standard output; the program
// then ends with status 0.
PLATFORM_API void PrintVersion(const char* program);

}  // namespace platform
