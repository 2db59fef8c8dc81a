#pragma once

// The platform layer is linked once into the common library and reached by
// every library above it through that one copy, so its interface is exported.
#define PLATFORM_API __attribute__((visibility("default")))
