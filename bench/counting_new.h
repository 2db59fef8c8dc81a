#pragma once

// A benchmark program's operator new that counts its calls, so that a
// benchmark can report the heap blocks its loop takes besides those of the
// library heap. Included by exactly one source file of a program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace zq_bench {
inline std::atomic<long> g_news{0};
}  // namespace zq_bench

// The counting replacement pairs malloc with free itself; g++ cannot see
// that through the inlined default operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  zq_bench::g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form too (std::stable_sort's buffer takes it): left to the
// default, a sanitizer's own operator would hand out a block that the free
// above then releases as a mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  zq_bench::g_news.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
