#pragma once

// A repository lists file as set-up installs it, with one row replaced: the
// fixture of the tests that check a damaged table row is refused with its
// line.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/testing/repository_lists.h"

namespace zq::testing {

// The installed bytes of a language's lists with the whole line old_row
// replaced by new_row. A row the file no longer holds fails the test that
// asked for it: its cases would otherwise test an intact file.
inline std::string InstalledListsWithRow(ListLanguage language, const std::string& old_row, const std::string& new_row) {
  std::string bytes = InstalledListBytes(language);
  const std::size_t at = bytes.find("\n" + old_row + "\n");
  EXPECT_NE(at, std::string::npos) << old_row;
  if (at != std::string::npos) bytes.replace(at + 1, old_row.size(), new_row);
  return bytes;
}

}  // namespace zq::testing
