#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_folders.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;
using namespace zq::names;

namespace {

// One context variant as the finder stores it: the context pattern and the
// choice text (X, translation, '\', replacement, '\', action, '\', lemma).
struct Variant {
  const char* pattern;
  const char* text;
};

void GiveVariants(in_word* w, std::initializer_list<Variant> list) {
  w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
  ASSERT_NE(w->vars, nullptr);
  for (const Variant& v : list) {
    strncpy0(w->vars[w->var_count].pattern, v.pattern, kVarPatternMax);
    strncpy0(w->vars[w->var_count].text, v.text, kVarTextMax);
    ++w->var_count;
  }
}

// A sentence of one word per class letter; the word at position 1 (w1)
// carries the variants and the translation "слово".
template <class Parser>
void Build(ParserOn<Parser>& p, const char* classes, std::initializer_list<Variant> variants) {
  p.Classes(classes);
  std::strcpy(p.words[1]->tran_buf, "слово"_w1251);
  GiveVariants(p.words[1], variants);
}

struct IntoRussianCase {
  const char* what;
  const char* classes;
  std::vector<Variant> variants;
  const char* classesAfter;  // the class string after the pass
  const char* tranAfter;     // w1's translation (Windows-1251)
  short result;
};

TEST(ChooseVariant, EnglishToRussianContexts) {
  const IntoRussianCase cases[] = {
      {"no context matches: the word stays", "NVA", {{"P", "Vидти\\\\"_w1251}}, "*NVA*", "слово"_w1251, 0},
      {"the nearest end wins", "NVA", {{"VA", "Aдальний\\\\"_w1251}, {"V", "Dближний\\\\"_w1251}}, "*DVA*",
       "ближний"_w1251, 0},
      {"equal ends: the earlier variant wins", "NVA", {{"V", "Aпервый\\\\"_w1251}, {"[VN]", "Dвторой\\\\"_w1251}}, "*AVA*",
       "первый"_w1251, 0},
      {"an empty context beats every context", "NVA", {{"V", "Aс\\\\"_w1251}, {"", "?пусто\\\\"_w1251}}, "*NVA*",
       "пусто"_w1251, 0},
      {"a Cyrillic X begins the translation", "NV", {{"V", "дом\\\\"_w1251}}, "*NV*", "дом"_w1251, 0},
      {"'@' keeps the class", "NV", {{"V", "@дом\\\\"_w1251}}, "*NV*", "дом"_w1251, 0},
      {"an empty translation keeps the old one", "NV", {{"V", "A\\\\"}}, "*AV*", "слово"_w1251, 0},
      {"the replacement runs over the context words", "NVA", {{"VA", "?x\\@N\\"}}, "*NVN*", "x", 0},
      {"a blank X deletes the word", "NVA", {{"V", " \\\\"}}, "* VA*", "слово"_w1251, 1},
      {"a replacement that deletes raises the flag", "NVA", {{"V", "?\\ \\"}}, "*N A*", "слово"_w1251, 1},
      {"an empty choice text changes nothing of the class", "NV", {{"V", ""}}, "*NV*", "слово"_w1251, 0},
      {"action 2 fails when the context end is singular", "NV", {{"V", "Aдва\\\\2"_w1251}}, "*NV*", "слово"_w1251, 0},
      {"action 3 needs w to be a J", "JV", {{"V", "Dтри\\\\3"_w1251}}, "*DV*", "три"_w1251, 0},
      {"action a fails without a preposition at the end", "NV", {{"V", "Aа\\\\a"_w1251}}, "*NV*", "слово"_w1251, 0},
      {"action a holds with one", "NP", {{"P", "Aа\\\\a"_w1251}}, "*AP*", "а"_w1251, 0},
      {"action t holds on a noun", "VN", {{"N", "Aт\\\\t"_w1251}}, "*AN*", "т"_w1251, 0},
      {"action e holds before the sentence end", "NV", {{"V", "Aе\\\\e"_w1251}}, "*AV*", "е"_w1251, 0},
      {"action e fails before another word", "NVA", {{"V", "Aе\\\\e"_w1251}}, "*NVA*", "слово"_w1251, 0},
      {"action e fails when the context takes the closing bound", "NV", {{"V*", "Aе\\\\e"_w1251}}, "*NV*",
       "слово"_w1251, 0},
      {"an unknown action changes nothing", "NV", {{"V", "Aq\\\\q"}}, "*AV*", "q", 0},
  };
  for (const IntoRussianCase& c : cases) {
    ParserOn<CEnRuParser> p;
    p.Classes(c.classes);
    std::strcpy(p.words[1]->tran_buf, "слово"_w1251);
    GiveVariants(p.words[1], {});
    for (const Variant& v : c.variants) {
      strncpy0(p.words[1]->vars[p.words[1]->var_count].pattern, v.pattern, kVarPatternMax);
      strncpy0(p.words[1]->vars[p.words[1]->var_count].text, v.text, kVarTextMax);
      ++p.words[1]->var_count;
    }
    in_word* w = p.words[1];
    EXPECT_EQ(p.ChooseVariant(), c.result) << c.what;
    EXPECT_EQ(p.ClassString(), c.classesAfter) << c.what;
    EXPECT_STREQ(w->tran, c.tranAfter) << c.what;
    EXPECT_EQ(w->vars, nullptr) << c.what << ": the variant blocks are released";
  }
}

TEST(ChooseVariant, ClassChangeKeepsTheOldClassAndMarksPrepositions) {
  ParserOn<CEnRuParser> p;
  Build(p, "NV", {{"V", "Pк\\\\"_w1251}});
  in_word* w = p.words[1];
  p.ChooseVariant();
  EXPECT_EQ(w->cls, 'P');
  EXPECT_EQ(w->entry_cls, 'N');
  EXPECT_EQ(w->mark, 'm') << "a word made a preposition into Russian";
  EXPECT_EQ(w->var_count, 1) << "the count stays after the blocks are released";
}

// A context that ends at a preposition with a closing set marks it, and
// the mark stays when a nearer variant wins later.
TEST(ChooseVariant, ContextEndingInASetMarksThePreposition) {
  ParserOn<CEnRuParser> p;
  Build(p, "NVP", {{"V[P]", "Aа\\\\"_w1251}, {"V", "Dб\\\\"_w1251}});
  in_word* prep = p.words[3];
  p.ChooseVariant();
  EXPECT_TRUE(Has(prep, src::kCaseNotByRole));
  EXPECT_EQ(p.ClassString(), "*DVP*");

  ParserOn<CEnRuParser> q;
  Build(q, "NVP", {{"VP", "Aа\\\\"_w1251}});
  q.ChooseVariant();
  EXPECT_FALSE(Has(q.words[3], src::kCaseNotByRole)) << "without a closing set";
}

TEST(ChooseVariant, ActionsWithEffects) {
  {
    ParserOn<CEnRuParser> p;
    Build(p, "NA", {{"A", "?\\\\n"}});
    p.words[2]->agr[zq::kAgrNumber] = 1;
    p.ChooseVariant();
    EXPECT_EQ(static_cast<unsigned char>(p.words[1]->feat), "К"_c1251);
  }
  {
    ParserOn<CEnRuParser> p;
    Build(p, "NA", {{"A", "?\\\\n"}});
    p.ChooseVariant();
    EXPECT_EQ(static_cast<unsigned char>(p.words[1]->feat), "Н"_c1251);
  }
  {
    ParserOn<CEnRuParser> p;
    Build(p, "NA", {{"A", "?\\\\n"}});
    p.words[1]->mark = 'w';
    p.ChooseVariant();
    EXPECT_EQ(p.words[1]->feat, 0) << "not on a member of a combination";
  }
  {
    ParserOn<CEnRuParser> p;
    Build(p, "NA", {{"A", "?\\\\c"}});
    p.ChooseVariant();
    EXPECT_EQ(p.words[1]->agr[zq::kAgrFlags], 2);
  }
  {
    ParserOn<CEnRuParser> p;
    Build(p, "NA", {{"A", "?\\\\f"}});
    p.words[1]->state = zq::kStateFixed;
    p.ChooseVariant();
    EXPECT_EQ(p.words[1]->state, zq::kStateNew);
  }
}

// Action 5 finds the agreement partner to the right first (never the
// closing bound), else to the left, and takes its number from it.
TEST(ChooseVariant, AgreementPartner) {
  struct Case {
    const char* what;
    int partner;           // position of the word that shares a class with w2, 0 for none
    std::uint32_t itsSem;  // further semantic bits of the partner
    char feat;
  };
  const Case cases[] = {
      {"partner to the right with bit 20", 3, 1u << 20, '1'},
      {"partner to the left with bit 21", 1, 1u << 21, '2'},
      {"partner without either", 3, 0, '3'},
      {"no partner", 0, 0, 0},
  };
  for (const Case& c : cases) {
    ParserOn<CFrRuParser> p;
    p.Classes("NNA");
    GiveVariants(p.words[2], {{"A", "?\\\\5"}});
    p.words[2]->sem.w = 1u << 3;
    if (c.partner != 0) p.words[c.partner]->sem.w = (1u << 3) | c.itsSem;
    p.words[4]->sem.w = 1u << 3;  // the closing bound is never a partner
    p.ChooseVariant();
    EXPECT_EQ(p.words[2]->feat, c.feat) << c.what;
    EXPECT_EQ((p.words[2]->src_gram.w[1] >> 8) & 1u, c.feat != 0 ? 1u : 0u) << c.what << ": French only";
  }
}

TEST(ChooseVariant, FrenchToRussianKnowsOnlyTwoActions) {
  ParserOn<CFrRuParser> p;
  Build(p, "NV", {{"V", "Aа\\\\a"_w1251}});
  p.ChooseVariant();
  EXPECT_EQ(p.ClassString(), "*AV*") << "action a is not read";

  ParserOn<CFrRuParser> q;
  Build(q, "NVA", {{"V", "Aе\\\\e"_w1251}});
  q.ChooseVariant();
  EXPECT_EQ(q.ClassString(), "*NVA*") << "action e is";
}

TEST(ChooseVariant, FrenchToRussianMarksTheContextPreposition) {
  ParserOn<CFrRuParser> p;
  Build(p, "NP", {{"P", "?\\\\"}});
  p.ChooseVariant();
  EXPECT_EQ(p.words[2]->mark, 'w');

  ParserOn<CFrRuParser> q;
  Build(q, "NP", {{"[P]", "?\\\\"}});
  q.ChooseVariant();
  EXPECT_EQ(q.words[2]->mark, 0) << "a preposition that ended a closing set keeps its own";

  ParserOn<CFrRuParser> r;
  Build(r, "NV", {{"V", "P\\\\"}});
  r.ChooseVariant();
  EXPECT_EQ(r.words[1]->mark, 'w');
  EXPECT_EQ(r.words[2]->mark, 0);
}

// Into Russian the search runs through the last entry of the array (where
// only an empty context can match); out of Russian it stops before it.
TEST(ChooseVariant, TheLastEntry) {
  ParserOn<CEnRuParser> into;
  into.Classes("VN");
  in_word* last = into.words[3];
  last->kind = zq::kWordKind;
  GiveVariants(last, {{"N", "Aа\\"_w1251}, {"", "Aа\\"_w1251}});
  into.ChooseVariant();
  EXPECT_EQ(into.ClassString(), "*VNA");

  ParserOn<CRuEnParser> outOf;
  outOf.Classes("VN");
  outOf.words[3]->kind = zq::kWordKind;
  GiveVariants(outOf.words[3], {{"", "Aa\\"}});
  GiveVariants(outOf.words[2], {{"", "Da\\"}});
  outOf.ChooseVariant();
  EXPECT_EQ(outOf.ClassString(), "*VD*");
  EXPECT_EQ(outOf.words[3]->vars, nullptr);
}

TEST(ChooseVariant, OutOfRussianLettersAndMarks) {
  {
    ParserOn<CRuEnParser> p;
    Build(p, "NVA", {{"V", "Vgo\\\\a"}});
    p.ChooseVariant();
    EXPECT_EQ(p.ClassString(), "*VVA*") << "an upper-case X is the class; no action is read";
    EXPECT_STREQ(p.words[1]->tran, "go");
    EXPECT_EQ(p.words[1]->mark, 'w');
    EXPECT_EQ(p.words[2]->mark, 'w');
  }
  {
    ParserOn<CRuEnParser> p;
    Build(p, "NVA", {{"V", "house\\\\"}});
    p.ChooseVariant();
    EXPECT_EQ(p.ClassString(), "*NVA*") << "a lower-case X begins the translation";
    EXPECT_STREQ(p.words[1]->tran, "house");
  }
  {
    ParserOn<CRuEnParser> p;
    Build(p, "NVA", {{"V", "ü"_w1252}});
    p.ChooseVariant();
    EXPECT_EQ(p.ClassString(), std::string("*") + "ü"_w1252 + "VA*")
        << "into English only ASCII letters begin a translation";
  }
  {
    ParserOn<CRuDeParser> p;
    Build(p, "NVA", {{"V", "überall\\\\"_w1252}});
    p.ChooseVariant();
    EXPECT_EQ(p.ClassString(), "*NVA*") << "into German an accented small letter begins the translation";
    EXPECT_STREQ(p.words[1]->tran, "überall"_w1252);
  }
  {
    ParserOn<CRuFrParser> p;
    Build(p, "NVA", {{"V", "éte\\\\"_w1252}});
    p.words[1]->mark = 'w';
    p.ChooseVariant();
    EXPECT_EQ(p.words[1]->tran, std::string("слово"_w1251)) << "a member of a combination takes no part";
  }
}

// Out of Russian a context is a word of the source text: the article places
// and the genitive's preposition the analysis inserted are passed over on
// both sides, and a sense chosen by its neighbour (class kept, no
// replacement) leaves both words' marks alone, so that neither joins the
// other's group.
TEST(ChooseVariant, OutOfRussianContextsPassOverInsertedWords) {
  struct Case {
    const char* what;
    const char* classes;
    const char* inserted;  // per class letter: 'i' for a word the analysis inserted
    int word;              // the word that carries the variant
    Variant variant;
    const char* tran;      // its translation after the pass; nullptr: unchanged
  };
  const Case cases[] = {
      {"after, over an article and a preposition", "NTPN", "-ii-", 1, {"`w4`", "?string"}, "string"},
      {"before, over an article", "NTN", "-i-", 3, {"^`w1`", "?row"}, "row"},
      {"a word of the text stops the match after", "NPN", "---", 1, {"`w3`", "?string"}, nullptr},
      {"a word of the text stops the match before", "NPN", "---", 3, {"^`w1`", "?row"}, nullptr},
  };
  for (const Case& c : cases) {
    ParserOn<CRuEnParser> p;
    p.Classes(c.classes);
    for (int k = 0; c.inserted[k] != '\0'; ++k)
      if (c.inserted[k] == 'i') p.words[k + 1]->text[0] = '\0';
    in_word* w = p.words[c.word];
    std::strcpy(w->tran_buf, "слово"_w1251);
    w->tran = w->tran_buf;
    GiveVariants(w, {c.variant});
    p.ChooseVariant();
    EXPECT_STREQ(w->tran, c.tran != nullptr ? c.tran : "слово"_w1251) << c.what;
    for (int k = 1; k <= static_cast<int>(std::strlen(c.classes)); ++k) EXPECT_EQ(p.words[k]->mark, 0) << c.what;
  }
}

TEST(ChooseVariant, WordsThatTakeNoPart) {
  struct Case {
    const char* what;
    char cls;
    char mark;
    char kind;
  };
  const Case cases[] = {
      {"a gap word of a combination", 'N', 'W', zq::kWordKind},
      {"an adverbial participle", 'g', 0, zq::kWordKind},
      {"a delimiter", 'N', 0, zq::kDelimKind},
  };
  for (const Case& c : cases) {
    ParserOn<CEnRuParser> p;
    Build(p, "NV", {{"V", "Aа\\\\"_w1251}});
    p.words[1]->cls = p.cls_string[1] = c.cls;
    p.words[1]->mark = c.mark;
    p.words[1]->kind = c.kind;
    p.ChooseVariant();
    EXPECT_EQ(p.words[1]->cls, c.cls) << c.what;
    EXPECT_EQ(p.words[1]->vars, nullptr) << c.what << ": released all the same";
  }
}

// The German lemma replaces the headword before the action is tested, and
// stays when the action's condition fails.
TEST(ChooseVariant, GermanLemmaStaysWhenTheConditionFails) {
  ParserOn<CDeRuParser> p;
  Build(p, "NV", {{"V", "Aа\\\\a\\Bank"_w1251}});
  p.words[1]->lemma = zq_misc_strdup("Ufer");
  p.ChooseVariant();
  EXPECT_EQ(p.ClassString(), "*NV*");
  EXPECT_STREQ(p.words[1]->lemma, "Bank");
}

// A German lemma is looked up in the direction's first chain: a variant
// without a translation takes the lemma entry's, the grammar read first
// when the entry has some.
TEST(ChooseVariant, GermanLemmaEntryGivesTheTranslation) {
  zq::test_support::EngineFolders folders;
  zq::test_support::DicFixtureOptions options;
  options.language = "DERU";
  const std::string path = folders.dir / std::string("basederu.dic");
  ASSERT_EQ(zq::test_support::WriteDicFixture(
                path, zq::test_support::DicLines({"ufer*Nберег"_w1251, "uferlos*Aбезбрежный"_w1251, "wald*N[P|MS]лес"_w1251}), options)
                .path,
            path);
  CEngine engine("test", "", "");
  ASSERT_EQ(engine.OpenOperation(0, zq::kTranslationOperation, 0, 0, 1031, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0),
            0);
  // The direction's parser, opened on the operation as its pair engine opens it.
  CDeRuParser parser;
  ASSERT_EQ(parser.OpenParser(&engine), 1);
  CDeRuParser* de = &parser;
  struct Case {
    const char* what;
    const char* choice;
    const char* lemma;
    const char* tran;
  };
  const Case cases[] = {
      {"the entry gives the translation", "?\\\\\\ufer", "ufer", "берег"_w1251},
      {"the variant's own translation wins", "?край\\\\\\ufer"_w1251, "ufer", "край"_w1251},
      {"the entry's grammar is read first", "?\\\\\\wald", "wald", "лес"_w1251},
      {"only the headword itself is taken", "?\\\\\\ufe", "ufe", "банк"_w1251},
  };
  for (const Case& c : cases) {
    QUE* q = engine.GetSentenceQueue();
    clrtrans(q);
    enque_dlm(q, '*', '*');
    in_word* w = enque_word(q, 'N', "банк"_w1251);
    enque_word(q, 'V', "идти"_w1251);
    enque_dlm(q, '*', '*');
    GiveVariants(w, {{"V", c.choice}});
    de->ChooseVariant();
    EXPECT_STREQ(w->lemma, c.lemma) << c.what;
    EXPECT_STREQ(w->tran, c.tran) << c.what;
    if (std::strcmp(c.lemma, "wald") == 0) {
      EXPECT_TRUE(GrTest(w->gram, zq::kGrMasculine));
    }
    clrtrans(q);
  }
  parser.CloseParser();
  engine.CloseOperation();
}

// Records whose texts fill their fields to the last byte without an end
// are read within their fields.
TEST(ChooseVariant, UnendedVariantTexts) {
  ParserOn<CEnRuParser> p;
  Build(p, "NV", {});
  in_var& v = p.words[1]->vars[0];
  std::memset(v.pattern, 'V', sizeof v.pattern);
  std::memset(v.text, 'a', sizeof v.text);
  v.text[0] = 'A';
  p.words[1]->var_count = 1;
  p.ChooseVariant();
  EXPECT_EQ(p.ClassString(), "*NV*") << "a pattern of 79 V does not match one verb";

  ParserOn<CEnRuParser> q;
  Build(q, "NV", {});
  in_var& u = q.words[1]->vars[0];
  u.pattern[0] = 'V';
  for (int k = 1; k < kVarCount; ++k) q.words[1]->vars[k].pattern[0] = 'Q';
  std::memset(u.text, 'a', sizeof u.text);
  u.text[0] = 'A';
  q.words[1]->var_count = 200;  // more than the block holds
  q.ChooseVariant();
  EXPECT_EQ(q.ClassString(), "*AV*");
  EXPECT_EQ(std::strlen(q.words[1]->tran), static_cast<std::size_t>(kVarTextMax - 1));
}

}  // namespace
