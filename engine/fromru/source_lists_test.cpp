// The Russian source words against the named lists: a word is found in any
// case, a lemma before the text, and nothing else matches.

#include "engine/fromru/source_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "engine/core/testing/repository_lists.h"

using namespace zq::literals;
using zq::RuList;
using zq::fromru::FoldedInList;
using zq::fromru::LemmaIn;
using zq::fromru::TextIn;

namespace {

class SourceLists : public ::testing::Test {
 protected:
  SourceLists() : lists_(&zq::testing::RepositoryLists()) {}
  static in_word Word(const char* text, const char* lemma = nullptr) {
    in_word w{};
    std::strncpy(w.text, text, sizeof w.text - 1);
    w.lemma = const_cast<char*>(lemma);
    return w;
  }

 private:
  zq::ListScope lists_;
};

TEST_F(SourceLists, TextMatchesInAnyCaseAndOnlyWhole) {
  struct Case {
    const char* text;
    bool in;
  };
  const Case cases[] = {
      {"работать"_w1251, true},
      {"Работать"_w1251, true},   // a sentence's first word
      {"РАБОТАТЬ"_w1251, true},   // a heading in capitals
      {"работа"_w1251, false},    // a prefix of the word is not the word
      {"работатьь"_w1251, false}, // nor is a longer word
      {""_w1251, false},
  };
  for (const Case& c : cases) {
    in_word w = Word(c.text);
    EXPECT_EQ(TextIn(&w, RuList::work_verb), c.in) << c.text;
    EXPECT_EQ(FoldedInList(c.text, std::strlen(c.text), RuList::work_verb), c.in) << c.text;
  }
}

TEST_F(SourceLists, LatinNamesMatchInEitherCase) {
  // A disc named in the text makes recording a burning: CD as written, cd
  // as typed.
  for (const char* text : {"CD", "cd", "Dvd"}) {
    in_word w = Word(text);
    EXPECT_TRUE(TextIn(&w, RuList::disc_name)) << text;
  }
  in_word other = Word("USB");
  EXPECT_FALSE(TextIn(&other, RuList::disc_name));
}

TEST_F(SourceLists, TheLemmaDecidesWhereThereIsOne) {
  std::string lemma = "программа"_w1251;  // an inflected form's lemma
  in_word form = Word("Программы"_w1251, lemma.data());
  EXPECT_TRUE(LemmaIn(&form, RuList::working_thing));
  EXPECT_FALSE(TextIn(&form, RuList::working_thing));
  // Without a lemma, or with an empty one, the text stands for it.
  in_word bare = Word("Программа"_w1251);
  EXPECT_TRUE(LemmaIn(&bare, RuList::working_thing));
  char empty[] = "";
  in_word emptyLemma = Word("сервер"_w1251, empty);
  EXPECT_TRUE(LemmaIn(&emptyLemma, RuList::working_thing));
}

TEST_F(SourceLists, NoWordAndOverlongTextAreNotInAnyList) {
  EXPECT_FALSE(TextIn(nullptr, RuList::work_verb));
  EXPECT_FALSE(LemmaIn(nullptr, RuList::work_verb));
  // Longer than a word's text can be, with a capital to fold: refused, not
  // copied past the buffer.
  std::string longText(kWordTextMax + 8, static_cast<char>("Р"_c1251));
  EXPECT_FALSE(FoldedInList(longText.data(), longText.size(), RuList::work_verb));
}

}  // namespace
