#include "common/misc_heap.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

std::atomic<int> g_failSkip{0};
std::atomic<int> g_failCount{0};
std::atomic<long> g_allocations{0};

// True when an injected failure is due for this allocation.
bool InjectedFailure() {
  if (g_failCount.load(std::memory_order_relaxed) <= 0) return false;
  if (g_failSkip.load(std::memory_order_relaxed) > 0) {
    g_failSkip.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
  g_failCount.fetch_sub(1, std::memory_order_relaxed);
  errno = ENOMEM;
  return true;
}

void* Allocate(std::size_t n) {
  if (InjectedFailure()) return nullptr;
  // A zero-byte request still gets a distinct block, so null always means
  // failure.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

}  // namespace

void* zq_misc_malloc(int n) {
  if (n < 0) {
    errno = EINVAL;
    return nullptr;
  }
  return Allocate(static_cast<std::size_t>(n));
}

void* zq_misc_calloc(int count, int size) {
  if (count < 0 || size < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const std::size_t c = static_cast<std::size_t>(count);
  const std::size_t s = static_cast<std::size_t>(size);
  if (s != 0 && c > std::numeric_limits<std::size_t>::max() / s) {
    errno = ENOMEM;
    return nullptr;
  }
  // The C library's calloc: a large block comes as fresh zero pages, which
  // a cache of which a run touches a few cells never writes over.
  if (InjectedFailure()) return nullptr;
  void* p = c * s == 0 ? std::calloc(1, 1) : std::calloc(c, s);
  if (p) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return p;
}

char* zq_misc_strdup(const char* s) {
  if (!s) return nullptr;
  const std::size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(Allocate(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

void zq_misc_free(void* p) { std::free(p); }

int zq_misc_errno() { return errno; }

void zq_misc_heap_fail(int skip, int count) {
  g_failSkip.store(skip < 0 ? 0 : skip, std::memory_order_relaxed);
  g_failCount.store(count < 0 ? 0 : count, std::memory_order_relaxed);
}

bool zq_misc_heap_fail_due() { return InjectedFailure(); }

long zq_misc_heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }

void* zq_misc_malloc_or_die(std::size_t n) {
  void* p = Allocate(n);
  if (!p) {
    // Nothing can be shown through the message sink without memory; a plain
    // write to standard error is all that is left before stopping.
    std::fprintf(stderr, "Fatal error: out of memory (%zu bytes requested).\n", n);
    std::fflush(stderr);
    std::abort();
  }
  return p;
}
