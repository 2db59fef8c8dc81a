#pragma once

// The automation library builds with hidden symbols; what its clients call
// is marked with KETREL32_API.
#define KETREL32_API __attribute__((visibility("default")))
