#pragma once

// The common library's heap. Memory that crosses a library boundary is
// taken and given back here, so every block that the common library hands
// to a caller is freed with zq_misc_free, whichever library frees it.

#include <cstddef>

#include "common/zqcommon_api.h"

// A block of n bytes, or null when memory is exhausted (or n is negative);
// the reason is left in zq_misc_errno().
ZQCOMMON_API void* zq_misc_malloc(int n);
// A block of count * size bytes filled with 0, or null when memory is
// exhausted or the product does not fit.
ZQCOMMON_API void* zq_misc_calloc(int count, int size);
// A copy of s in a new block; null for a null s or when memory is exhausted.
ZQCOMMON_API char* zq_misc_strdup(const char* s);
// Frees a block from any of the three above; null is ignored.
ZQCOMMON_API void zq_misc_free(void* p);
// The run-time library's error number of the calling thread.
ZQCOMMON_API int zq_misc_errno();

// Failure injection for tests of the callers' out-of-memory paths: after
// `skip` more successful allocations, the next `count` allocations fail as
// if memory were exhausted. zq_misc_heap_fail(0, 0) turns it off.
ZQCOMMON_API void zq_misc_heap_fail(int skip, int count);
// The number of blocks the heap has handed out since the process started,
// for tests that show an operation allocates nothing.
ZQCOMMON_API long zq_misc_heap_allocations();
// For a pool that hands out a block it recycles instead of taking a new one:
// true when the failure injection fails this hand-out as if it were an
// allocation. The pool's callers keep meeting out-of-memory at every point
// where they get a block, whether the block is new or recycled; a recycled
// block is not counted in zq_misc_heap_allocations.
ZQCOMMON_API bool zq_misc_heap_fail_due();

namespace zq {

// zq_misc_heap_fail(skip, count) for the life of a scope, turned off again
// when the scope ends, so that a test that stops early leaves no failures
// behind for the next one.
class ScopedHeapFailure {
 public:
  ScopedHeapFailure(int skip, int count) { zq_misc_heap_fail(skip, count); }
  ~ScopedHeapFailure() { zq_misc_heap_fail(0, 0); }
  ScopedHeapFailure(const ScopedHeapFailure&) = delete;
  ScopedHeapFailure& operator=(const ScopedHeapFailure&) = delete;
};

}  // namespace zq

// The library's own allocations that cannot go on without memory (string
// buffers): a block of n bytes, never null. When the heap is exhausted the
// process stops with a message on standard error rather than writing
// through a null block.
ZQCOMMON_API void* zq_misc_malloc_or_die(std::size_t n);
