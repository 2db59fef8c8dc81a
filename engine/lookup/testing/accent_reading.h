#pragma once

// What the German and French finders make of a word written with or without
// accents: the class, how the translation starts and the accent marker the
// rule passes read. Shared by the finder tests on small dictionaries and on
// the base dictionaries.

#include <gtest/gtest.h>

#include <string_view>

#include "common/in_word.h"

namespace zq::testing {

struct AccentReading {
  const char* word;
  unsigned char cls;
  const char* translation;  // how the translation starts
  char marker;              // '^' or 0
};

inline void ExpectAccentReading(const in_word* w, const AccentReading& r) {
  SCOPED_TRACE(r.word);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(static_cast<unsigned char>(w->cls), r.cls);
  const std::string_view tran = w->tran != nullptr ? w->tran : "";
  EXPECT_TRUE(tran.starts_with(r.translation)) << tran;
  EXPECT_EQ(w->feat, r.marker);
}

}  // namespace zq::testing
