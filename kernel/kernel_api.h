#pragma once

// The morphology kernel builds with hidden symbols; its paradigm classes,
// which the finders and generators of the engine library derive from, are
// marked with ZQKERNEL_API.
#define ZQKERNEL_API __attribute__((visibility("default")))
