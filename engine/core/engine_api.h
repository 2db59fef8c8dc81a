#pragma once

// The engine library builds with hidden symbols; what it offers to the
// interface library and to its own tests is marked with ZQENGINE_API.
#define ZQENGINE_API __attribute__((visibility("default")))
