#pragma once

// How many threads a pool of engines should have on this machine.

#include "platform/platform_api.h"

namespace platform {

// The cores the process may run on (its affinity mask, which a container
// or taskset narrows), at least 1.
PLATFORM_API int AvailableCores();

}  // namespace platform
