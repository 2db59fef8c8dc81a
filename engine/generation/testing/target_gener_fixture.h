#pragma once

// Words for the German and French generators, set up as the passes leave
// them: class letter, agreement bytes, grammar bits and the translation
// text. Texts are given and read in UTF-8; the words hold Windows-1252.
// For tests only.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/grammar_names.h"
#include "common/iconv_oracle.h"
#include "common/in_word.h"
#include "common/word_queue.h"
#include "engine/generation/generator_base.h"

namespace zq::test_support {

inline std::string Cp1252(const std::string& utf8) { return zq_test::CodePage::Get("CP1252").FromUtf8(utf8); }
inline std::string Cp1251(const std::string& utf8) { return zq_test::CodePage::Get("CP1251").FromUtf8(utf8); }
inline std::string FromCp1252(const char* text) {
  return text == nullptr ? std::string() : zq_test::CodePage::Get("CP1252").ToUtf8(text);
}

// Agreement bytes and grammar bits as the relation pass and the analysis
// leave them: `russian` names flags of the Russian grammar.
struct Form {
  unsigned char tense = 0, number = 0, person = 0, aspect = 0, cases = 0, gender = 0, flags = 0;
  unsigned irregular = 0;
  std::vector<zq::ru::Bit> russian = {};
};

inline void Apply(in_word* w, const Form& f) {
  w->agr[zq::kAgrNumber] = f.number;
  w->agr[zq::kAgrTense] = f.tense;
  w->agr[zq::kAgrPerson] = f.person;
  w->agr[zq::kAgrAspect] = f.aspect;
  w->agr[zq::kAgrCase] = f.cases;
  w->agr[zq::kAgrGender] = f.gender;
  w->agr[zq::kAgrFlags] = f.flags;
  for (zq::ru::Bit b : f.russian) zq::Set(w, b);
  zq::Put(w, zq::tgt::kIrregularClass, f.irregular);
}

// One word form to build: class letter, translation text, form and the
// form expected.
struct FormCase {
  char cls;
  const char* text;
  Form form;
  const char* expected;
};

template <class Gener>
class TargetGenerFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (in_word* w : loose) release_word(w);
  }
  in_word* Word(char cls, const std::string& text) {
    in_word* w = enque_word(nullptr, cls, Cp1252(text).c_str());
    EXPECT_NE(w, nullptr);
    w->state = zq::kStateFixed;
    loose.push_back(w);
    return w;
  }
  // The form of a word of class `cls` whose translation is `text`.
  std::string Build(char cls, const std::string& text, const Form& f) {
    in_word* w = Word(cls, text);
    Apply(w, f);
    gen.GenerWordForm(w);
    last = w;
    return FromCp1252(w->tran);
  }
  // Builds every case, each failure naming its case.
  template <std::size_t N>
  void Check(const FormCase (&cases)[N]) {
    for (const FormCase& c : cases) {
      SCOPED_TRACE(std::string(1, c.cls) + " " + c.text + " -> " + c.expected);
      EXPECT_EQ(Build(c.cls, c.text, c.form), c.expected);
    }
  }
  Gener gen;
  std::vector<in_word*> loose;
  in_word* last = nullptr;
};

}  // namespace zq::test_support
