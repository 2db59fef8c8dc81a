// A Russian perfective verb that no dictionary holds reads through its
// imperfective partner: a partner whose stem the aspect changes (the endings
// of the list perfective_stem_change, the root's о become а), or the verb
// that a prefix of aspect alone made perfective. The dictionary of each
// test holds the imperfectives only, as the sources mostly do (in the
// dictionary's order).

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/testing/finder_engine.h"

using namespace zq::literals;
using zq::test_support::DicLines;
using zq::test_support::FinderEngine;

namespace {

constexpr unsigned short kRu = zq::test_support::kLangRu;
constexpr unsigned short kEn = zq::test_support::kLangEn;

struct Partner {
  const char* form;         // a form of the perfective verb
  const char* translation;  // "" where no partner may be taken
};

TEST(RussianPerfectivePartner, AVerbNoDictionaryHoldsReadsThroughItsImperfective) {
  zq::ListScope lists(&zq::testing::RepositoryLists());
  FinderEngine o(kRu, kEn, "RUEN",
                 DicLines({"вкладывать*Vnest"_w1251, "заканчиваться*Vend"_w1251, "защищать*Vprotect"_w1251,
                           "мочь*Vcan"_w1251, "пить*Vdrink"_w1251, "полагать*Vsuppose"_w1251,
                           "приходить*Vcome"_w1251, "разряжать*Vdischarge"_w1251, "сокращать*Vshorten"_w1251,
                           "требоваться*Vbe required"_w1251, "убеждаться*Vmake sure"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CRuFinder* finder = o.Finder<CRuFinder>();
  ASSERT_NE(finder, nullptr);
  const Partner cases[] = {
      // An ending the aspect changes (прийти: приходить), suppletive pasts too.
      {"пришёл"_w1251, "come"},
      {"пришла"_w1251, "come"},
      {"пришли"_w1251, "come"},
      {"разрядил"_w1251, "discharge"},
      {"сократит"_w1251, "shorten"},
      {"защитит"_w1251, "protect"},
      {"вложил"_w1251, "nest"},
      // A -ся verb: the -ть before it is the ending.
      {"закончилась"_w1251, "end"},
      {"убедитесь"_w1251, "make sure"},
      // A prefix of aspect alone.
      {"сможете"_w1251, "can"},
      {"потребуется"_w1251, "be required"},
      // положить is no form of полагать (suppose), though their ends agree.
      {"положил"_w1251, ""},
      // спит is спать's, not a participle of спить read as пить.
      {"спит"_w1251, ""},
  };
  for (const Partner& c : cases) {
    SCOPED_TRACE(c.form);
    o.Find(finder, {c.form});
    const in_word* w = o.Word(0);
    ASSERT_NE(w, nullptr);
    const std::string tran = w->tran != nullptr ? w->tran : "";
    if (c.translation[0] != '\0') {
      EXPECT_EQ(w->cls, 'V');
      EXPECT_EQ(tran, c.translation);
    } else {
      EXPECT_NE(tran, "suppose");
      EXPECT_NE(tran, "drink");
    }
  }
}

}  // namespace
