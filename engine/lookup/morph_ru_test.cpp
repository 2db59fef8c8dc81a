#include "engine/lookup/morph_ru.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/lookup/morph_ru_tables.h"
#include "engine/lookup/testing/morph_stem_road.h"

namespace zq::morph {
namespace {

using namespace zq::literals;
using testing::MakeWord;
using testing::StemResult;
using namespace zq::names;

std::string R(const char* text) { return text; }

// A few Russian entries in dictionary order.
const std::vector<std::string>& Dictionary() {
  static const std::vector<std::string> entries = {
      R("видео*N"_w1251),    R("видеть*V"_w1251),
      R("дом*N"_w1251),      R("книга*N"_w1251),    R("красивый*A"_w1251),
      R("написать*V"_w1251), R("новый*A"_w1251),    R("прочитать*V"_w1251),
      R("сделать*V"_w1251),  R("стена*N"_w1251),    R("стол*N"_w1251),
      R("учиться*V"_w1251),  R("читать*V"_w1251),   R("чтение*N"_w1251),
  };
  return entries;
}

StemResult Road(CRuMorphology& m, in_word& w, const char* lower) {
  return testing::StemRoad(m, w, lower, Dictionary(), [](const CRuMorphology&) { return false; });
}

// The morphology reads its tables from the active Russian word lists: the
// repository's, as set-up installs them.
class RuMorphology : public ::testing::Test {
  zq::ListScope lists_{&zq::testing::RepositoryLists()};
};


TEST_F(RuMorphology, ConvertAccentReadsYoAsYe) {
  CRuMorphology m;
  char out[16];
  EXPECT_EQ(m.ConvertAccent("ёлка"_w1251, out, sizeof out, nullptr), 1);
  EXPECT_STREQ(out, "елка"_w1251);
  EXPECT_EQ(m.ConvertAccent("", out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "");
  char tiny[3];
  EXPECT_EQ(m.ConvertAccent("ёжик"_w1251, tiny, sizeof tiny, nullptr), 1);
  EXPECT_STREQ(tiny, "еж"_w1251);
}

struct RuCase {
  const char* word;   // lower case, Windows-1251
  const char* stem;
  char flex;
  const char* lemma;  // "" none
  char cls;
  int gender, number, cases, tense, person;  // agr[kAgrGender], [0], [4], [1], [2]; -1 not checked
};

class RuStemRoad : public ::testing::TestWithParam<RuCase> {
  zq::ListScope lists_{&zq::testing::RepositoryLists()};
};

TEST_P(RuStemRoad, GivesStemClassAndGrammar) {
  const RuCase& c = GetParam();
  CRuMorphology m;
  in_word w = MakeWord(c.word);
  StemResult r = Road(m, w, c.word);
  ASSERT_TRUE(r.analysed);
  EXPECT_EQ(r.stem, c.stem);
  EXPECT_EQ(r.flex, c.flex);
  EXPECT_EQ(r.lemma, c.lemma);
  if (r.lemma.empty()) return;
  EXPECT_EQ(r.cls, c.cls);
  auto check = [&w](int want, int index, const char* what) {
    if (want >= 0) {
      EXPECT_EQ(w.agr[index], want) << what;
    }
  };
  check(c.gender, kAgrGender, "gender");
  check(c.number, kAgrNumber, "number");
  check(c.cases, kAgrCase, "cases");
  check(c.tense, kAgrTense, "tense");
  check(c.person, kAgrPerson, "person");
}

INSTANTIATE_TEST_SUITE_P(
    Words, RuStemRoad,
    ::testing::Values(
        // стола: "ла" cuts two letters; the noun entry's rest is "л"
        RuCase{"стола"_w1251, "сто"_w1251, 'Z', "стол"_w1251, 'n', 1, -1, 2, -1, -1},
        // книгой: instrumental singular
        RuCase{"книгой"_w1251, "книг"_w1251, 'n', "книга"_w1251, 'n', -1, 0, 16, -1, -1},
        // книги: no ending matches; the grammar comes later from the lemma
        RuCase{"книги"_w1251, "книг"_w1251, '?', "книга"_w1251, 'n', -1, -1, 0, -1, -1},
        // стену: likewise, the final vowel cut
        RuCase{"стену"_w1251, "стен"_w1251, '?', "стена"_w1251, 'n', -1, -1, -1, -1, -1},
        // домами: instrumental plural
        RuCase{"домами"_w1251, "дом"_w1251, 'N', "дом"_w1251, 'n', 0, 1, 16, -1, -1},
        // столов: genitive plural
        RuCase{"столов"_w1251, "стол"_w1251, 'N', "стол"_w1251, 'N', 1, 1, 2, -1, -1},
        // столом: instrumental singular
        RuCase{"столом"_w1251, "стол"_w1251, 'n', "стол"_w1251, 'n', 1, 0, 16, -1, -1},
        // написана: short passive participle
        RuCase{"написана"_w1251, "написа"_w1251, 'P', "написать"_w1251, 'E', -1, -1, -1, -1, -1},
        // читая: adverbial participle
        RuCase{"читая"_w1251, "чит"_w1251, 'g', "читать"_w1251, 'g', -1, -1, -1, -1, -1},
        // новая: the same ending on an adjective is settled from the lemma
        RuCase{"новая"_w1251, "нов"_w1251, 'g', "новый"_w1251, 'a', -1, -1, -1, -1, -1},
        // читает: third person singular present
        RuCase{"читает"_w1251, "чита"_w1251, 'V', "читать"_w1251, 'V', -1, 0, -1, 0, 3},
        // читал: masculine past
        RuCase{"читал"_w1251, "чита"_w1251, 'Z', "читать"_w1251, 'V', 1, 0, -1, 1, 3},
        // читала: feminine past
        RuCase{"читала"_w1251, "чита"_w1251, 'Z', "читать"_w1251, 'V', 2, 0, -1, 1, 3},
        // видел, видела, видели: the noun видео begins with the verb's stem
        // but has no л of its own; the verb is the form's lemma
        RuCase{"видел"_w1251, "виде"_w1251, 'Z', "видеть"_w1251, 'V', 1, 0, -1, 1, 3},
        RuCase{"видела"_w1251, "виде"_w1251, 'Z', "видеть"_w1251, 'V', 2, 0, -1, 1, 3},
        RuCase{"видели"_w1251, "виде"_w1251, 'Z', "видеть"_w1251, 'V', -1, 1, -1, 1, -1},
        // учится: reflexive present, the verb becomes F
        RuCase{"учится"_w1251, "уч"_w1251, 'V', "учиться"_w1251, 'F', -1, 0, -1, 0, 3},
        // училась: reflexive past keeps its past tense and gender
        RuCase{"училась"_w1251, "учи"_w1251, 'V', "учиться"_w1251, 'F', 2, 0, -1, 1, 3},
        // читающий: active participle
        RuCase{"читающий"_w1251, "чита"_w1251, 'G', "читать"_w1251, 'G', -1, -1, -1, -1, -1},
        // сделанный: passive participle
        RuCase{"сделанный"_w1251, "сдел"_w1251, 'E', "сделать"_w1251, 'E', 1, 0, -1, -1, -1},
        // чтении: prepositional of a verbal noun
        RuCase{"чтении"_w1251, "чт"_w1251, 'S', "чтение"_w1251, 'N', 0, -1, 32, -1, -1},
        // красивейший: superlative of an adjective
        RuCase{"красивейший"_w1251, "красив"_w1251, 'a', "красивый"_w1251, 'A', 1, 0, -1, 2,
               -1}));

TEST_F(RuMorphology, ReflexiveMarkAndCodes) {
  CRuMorphology m;
  in_word w = MakeWord("учится"_w1251);
  char buf[32];
  std::strcpy(buf, "учится"_w1251);
  m.MorphAnalys(buf, 6, &w, nullptr);
  EXPECT_STREQ(buf, "уч"_w1251);
  EXPECT_EQ(m.Reflexive(), 1);
  EXPECT_EQ(m.Secondary(), 2);
  EXPECT_EQ(m.RawCode(), 2);
  EXPECT_STREQ(m.Tail(), "003");
  EXPECT_EQ(w.state, kStateNew);  // the Russian analysis leaves the mark alone
}

TEST_F(RuMorphology, ReflexiveAdjectiveEndingMakesAVerbForm) {
  // "моющийся": code 1 with the reflexive mark turns the participle into a
  // verb form and marks the plural in both grammars.
  CRuMorphology m;
  in_word w = MakeWord("моющийся"_w1251);
  char buf[32];
  std::strcpy(buf, "моющийся"_w1251);
  m.MorphAnalys(buf, 8, &w, nullptr);
  EXPECT_STREQ(buf, "мо"_w1251);
  EXPECT_EQ(w.cls, 'V');
  EXPECT_EQ(w.agr[kAgrPerson], 1);
  EXPECT_TRUE(GrTest(w.gram, kGrPlural));
  EXPECT_TRUE(GrTest(w.src_gram, kGrPlural));
}

TEST_F(RuMorphology, NoEndingWithReflexiveMarkIsAVerb) {
  CRuMorphology m;
  in_word w = MakeWord("несусь"_w1251);
  char buf[32];
  std::strcpy(buf, "несусь"_w1251);
  m.MorphAnalys(buf, 6, &w, nullptr);
  EXPECT_EQ(w.cls, 'V');
  EXPECT_EQ(w.subkind, '?');
  EXPECT_STREQ(buf, "нес"_w1251);  // "сь" cut, then the final vowel
}

TEST_F(RuMorphology, StemNeverBecomesEmpty) {
  // A word that is all ending would search the dictionary with an empty
  // key, which begins every headword.
  CRuMorphology m;
  for (const char* word : {"ими"_w1251, "ами"_w1251, "ая"_w1251, "ою"_w1251, "вся"_w1251,
                           "ящим"_w1251, "юю"_w1251, "я"_w1251, ""}) {
    in_word w = MakeWord(word);
    char buf[32];
    std::strcpy(buf, word);
    const char* stem = m.MorphAnalys(buf, static_cast<short>(std::strlen(word)), &w, nullptr);
    ASSERT_NE(stem, nullptr);
    if (word[0] != '\0') {
      EXPECT_GT(std::strlen(stem), 0u) << word;
    }
  }
}

TEST_F(RuMorphology, WordMorphFlexFoundAnswers) {
  CRuMorphology m;
  in_word w = MakeWord("x");
  char buf[32];
  std::strcpy(buf, "стола"_w1251);
  m.MorphAnalys(buf, 5, &w, nullptr);
  EXPECT_EQ(m.WordMorphFlexFound('Z', "N", "л"_w1251, buf), 3);
  EXPECT_STREQ(m.BaseEnding(), "л"_w1251);
  EXPECT_EQ(m.WordMorphFlexFound('Z', "N", "лы"_w1251, buf), -1);
  // A form in -л takes a noun only through the noun's own л: видео is no
  // noun reading of видел.
  std::strcpy(buf, "видел"_w1251);
  m.MorphAnalys(buf, 5, &w, nullptr);
  EXPECT_EQ(m.WordMorphFlexFound('Z', "N", "о"_w1251, buf), -1);
  EXPECT_EQ(m.WordMorphFlexFound('Z', "V", "еть"_w1251, buf), 3);
  // ё is outside the vowel set: it matches only itself.
  std::strcpy(buf, "домах"_w1251);
  m.MorphAnalys(buf, 5, &w, nullptr);
  ASSERT_EQ(m.Secondary(), 1);
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "ье"_w1251, buf), 3);
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "ьё"_w1251, buf), -1);
  std::strcpy(buf, "дом"_w1251);
  m.MorphAnalys(buf, 3, &w, nullptr);  // no ending: flexion '?'
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "о"_w1251, buf), 3);  // "&"
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "к"_w1251, buf), -1);
  // Verbal nouns: 3 for a noun entry, else 2.
  std::strcpy(buf, "чтении"_w1251);
  m.MorphAnalys(buf, 6, &w, nullptr);
  EXPECT_EQ(m.WordMorphFlexFound('S', "N", "ение"_w1251, buf), 3);
  EXPECT_EQ(m.WordMorphFlexFound('S', "V", "ение"_w1251, buf), 2);
  // A class without a list.
  EXPECT_EQ(m.WordMorphFlexFound('Q', "N", "", buf), 0);
  EXPECT_EQ(m.WordMorphFlexFound('Q', "N", "а"_w1251, buf), -1);
}

TEST_F(RuMorphology, IsSynMorphOkTable) {
  CRuMorphology m;
  const char F = static_cast<char>("Ф"_c1251);
  const char Yu = static_cast<char>("Ю"_c1251);
  EXPECT_TRUE(m.IsSynMorphOk('Z', 'V'));
  EXPECT_FALSE(m.IsSynMorphOk('N', 'V'));
  EXPECT_TRUE(m.IsSynMorphOk(Yu, 'G'));
  EXPECT_TRUE(m.IsSynMorphOk(F, 'E'));
  EXPECT_TRUE(m.IsSynMorphOk('A', 'a'));
  EXPECT_FALSE(m.IsSynMorphOk('E', 'a'));
  EXPECT_TRUE(m.IsSynMorphOk('I', 'Z'));
  EXPECT_TRUE(m.IsSynMorphOk('N', '?'));
  EXPECT_FALSE(m.IsSynMorphOk('E', '?'));
  EXPECT_FALSE(m.IsSynMorphOk('N', 'Q'));
}

TEST_F(RuMorphology, AdjectiveEntryThroughAdjectiveFlexionIsSettledLater) {
  CRuMorphology m;
  in_word w = MakeWord("красивые"_w1251);
  StemResult r = Road(m, w, "красивые"_w1251);
  ASSERT_EQ(r.lemma, R("красивый"_w1251));
  EXPECT_EQ(r.flex, 'n');
  EXPECT_EQ(r.cls, 'a');
  EXPECT_EQ(RuTranFlags(&w), 3);
}

TEST_F(RuMorphology, VerbalAdverbFromItsDifference) {
  // "прочитав": the difference "ть*в" marks the perfective verbal adverb.
  CRuMorphology m;
  in_word w = MakeWord("прочитав"_w1251);
  StemResult r = Road(m, w, "прочитав"_w1251);
  ASSERT_EQ(r.lemma, R("прочитать"_w1251));
  EXPECT_EQ(r.cls, 'E');
  EXPECT_EQ(w.agr[kAgrAspect], 1);
  EXPECT_EQ(w.gram.w[4] & 0x20u, 0x20u);
}

TEST_F(RuMorphology, MorphCorrKeepsLongTextsInside) {
  // A headword far longer than any word and a word of the record's full
  // length: the difference is cut, never written past its buffer.
  CRuMorphology m;
  in_word w = MakeWord(std::string(79, static_cast<char>("а"_c1251)).c_str());
  std::string head(500, static_cast<char>("а"_c1251));
  head += "*N";
  w.cls = 'N';
  EXPECT_EQ(m.MorphCorr('N', 'N', &w, head.c_str()), 'n');
  EXPECT_EQ(m.MorphCorr('V', '?', &w, head.c_str()), 'n');  // no difference fits: unchanged
  EXPECT_EQ(m.MorphCorr('N', 'Z', &w, nullptr), 'n');
}

TEST_F(RuMorphology, MorphCorrReadsCapitalisedWordsInLowerCase) {
  CRuMorphology m;
  in_word w = MakeWord("Стола"_w1251);
  char buf[32];
  std::strcpy(buf, "стола"_w1251);
  m.MorphAnalys(buf, 5, &w, nullptr);
  ASSERT_EQ(m.WordMorphFlexFound('Z', "N", "л"_w1251, buf), 3);
  EXPECT_EQ(m.MorphCorr('N', 'Z', &w, "стол"_w1251), 'n');
  EXPECT_EQ(w.agr[kAgrGender], 1);
  EXPECT_EQ(w.agr[kAgrCase], 2);
}

TEST_F(RuMorphology, MorphMerge) {
  CRuMorphology m;
  in_word merged = MakeWord("x");
  in_word verb = MakeWord("y");
  verb.agr[kAgrCase] = 8;
  verb.agr[kAgrPerson] = 3;
  verb.agr[kAgrNumber] = 1;
  verb.agr[kAgrTense] = 1;
  verb.agr[kAgrGender] = 2;
  m.MorphMerge('F', &merged, &verb);
  EXPECT_EQ(merged.agr[kAgrCase], 8);
  EXPECT_EQ(merged.agr[kAgrPerson], 3);
  EXPECT_EQ(merged.agr[kAgrNumber], 1);
  EXPECT_EQ(merged.agr[kAgrTense], 1);
  EXPECT_EQ(merged.agr[kAgrGender], 0);

  in_word noun = MakeWord("z");
  m.MorphMerge('n', &merged, &noun);  // no case set: nothing passes
  EXPECT_EQ(merged.agr[kAgrCase], 8);
  noun.agr[kAgrCase] = 16;
  m.MorphMerge('N', &merged, &noun);
  EXPECT_EQ(merged.agr[kAgrCase], 16);
  noun.agr[kAgrCase] = 2;
  m.MorphMerge('A', &merged, &noun);
  EXPECT_EQ(merged.agr[kAgrCase], 16);
}

}  // namespace
}  // namespace zq::morph
