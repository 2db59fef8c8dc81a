#pragma once

// The word builder's tests share this: the translation operation open with
// the dictionary operation beside it (as the word dialogs find them), the
// library-wide word lists emptied before and after each test, and the
// entries of a dictionary file read back in order. For tests only.

#include <string>
#include <vector>

#include "dictionary/dic.h"
#include "interface/testing/app_fixture.h"
#include "interface/word_builder.h"

namespace zqwin::test_support {

// Every entry of a dictionary file, in order; none when it cannot be opened.
inline std::vector<std::string> DictionaryEntries(const std::string& path) {
  std::vector<std::string> all;
  CDic* dic = DicOpen(path.c_str(), 0);
  if (dic == nullptr) return all;
  for (const char* e = DicFind(dic, nullptr, 1, 2); e != nullptr; e = DicFindNext(dic, 2)) all.emplace_back(e);
  DicClose(dic);
  return all;
}

class WithWordOperation : public WithTranslation {
 protected:
  void SetUp() override {
    WithTranslation::SetUp();
    d = _ZqOpenOperation(0, 1, 0, 5214, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    ASSERT_EQ(d, 1);
    _SetMenuLanguage(h, 0);
    WordLists().EmptyAll();
    sink.Clear();
  }
  void TearDown() override {
    if (d != kZqNoOperation) _ZqCloseOperation(d);
    WordLists().EmptyAll();
    WithTranslation::TearDown();
  }
  unsigned short d = kZqNoOperation;
};

}  // namespace zqwin::test_support
