// A Russian perfective verb that no dictionary holds reads through its
// imperfective partner: a partner whose stem the aspect changes (the endings
// of the list perfective_stem_change, the root's о become а), or the verb
// that a prefix of aspect alone made perfective; so do the verbal adverbs
// and participles of a verb. The dictionary of each test holds the
// imperfectives only, as the sources mostly do (in the dictionary's order).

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

struct VerbalForm {
  const char* form;
  char cls;                 // the letter the word leaves the lookup with
  unsigned char passive;    // the passive byte of its agreement
  unsigned char shortForm;  // the short-form byte
  const char* translation;  // the verb's
};

// A verbal adverb or a participle whose stem the ending table does not
// reach reads through the verb the morphology data name for it, its
// imperfective partner or the verb after a prefix of aspect, with the
// letter the ending table gives such forms: an adverb of the act going on
// 'g', one of the act done before 'E' (not passive), a passive or -ся
// participle 'E', an active one 'G'.
TEST(RussianPerfectivePartner, VerbalAdverbsAndParticiplesReadThroughTheirVerb) {
  zq::ListScope lists(&zq::testing::RepositoryLists());
  FinderEngine o(kRu, kEn, "RUEN",
                 DicLines({"ввести*Venter"_w1251, "дублировать*Vduplicate"_w1251, "использовать*Vuse"_w1251,
                           "утрачивать*Vlose"_w1251, "формировать*Vform"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CRuFinder* finder = o.Finder<CRuFinder>();
  ASSERT_NE(finder, nullptr);
  const VerbalForm cases[] = {
      {"используя"_w1251, 'g', 0, 0, "use"},
      {"введя"_w1251, 'g', 0, 0, "enter"},
      {"введённый"_w1251, 'E', 1, 0, "enter"},
      {"введённую"_w1251, 'E', 1, 0, "enter"},
      {"использующие"_w1251, 'G', 0, 0, "use"},
      // -ся: the verb without it.
      {"дублирующиеся"_w1251, 'E', 1, 0, "duplicate"},
      // A short form through the verb after the prefix (с-формировать) and
      // through a partner whose stem changes (утратить: утрачивать).
      {"сформирован"_w1251, 'E', 1, 1, "form"},
      {"утрачены"_w1251, 'E', 1, 1, "lose"},
  };
  for (const VerbalForm& c : cases) {
    SCOPED_TRACE(c.form);
    o.Find(finder, {c.form});
    const in_word* w = o.Word(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cls, c.cls);
    EXPECT_EQ(w->agr[zq::kAgrPassive], c.passive);
    EXPECT_EQ(w->agr[zq::kAgrShort], c.shortForm);
    EXPECT_EQ(std::string(w->tran != nullptr ? w->tran : ""), c.translation);
  }
}

}  // namespace
