#pragma once

// The morphology kernel builds with hidden symbols; what it offers to the
// engine, the interface library and its own tests is marked with ZQKERN_API.
#define ZQKERN_API __attribute__((visibility("default")))
