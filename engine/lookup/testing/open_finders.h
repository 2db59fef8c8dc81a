#pragma once

// The finders of the four source languages opened on a test's operation
// engine, as a pair engine opens its finder: each made at its first use and
// closed when this object goes (before the operation closes). For tests
// only.

#include <memory>
#include <tuple>

#include "engine/lookup/finder_base.h"

namespace zq::test_support {

class OpenFinders {
 public:
  OpenFinders() = default;
  OpenFinders(const OpenFinders&) = delete;
  OpenFinders& operator=(const OpenFinders&) = delete;
  ~OpenFinders() { Close(); }

  // The finder of class F (CEnFinder, CDeFinder, CFrFinder, or CRuFinder,
  // the one of every direction out of Russian) opened on `engine`; null
  // when it does not open.
  template <class F>
  F* Of(CEngine* engine) {
    std::unique_ptr<F>& f = std::get<std::unique_ptr<F>>(finders_);
    if (!f) {
      f = std::make_unique<F>();
      if (!f->OpenFinder(engine)) {
        f.reset();
        return nullptr;
      }
    }
    return f.get();
  }

  void Close() {
    std::apply(
        [](auto&... f) {
          (..., [&] {
            if (f) f->CloseFinder();
            f.reset();
          }());
        },
        finders_);
  }

 private:
  std::tuple<std::unique_ptr<CEnFinder>, std::unique_ptr<CDeFinder>, std::unique_ptr<CFrFinder>,
             std::unique_ptr<CRuFinder>>
      finders_;
};

}  // namespace zq::test_support
