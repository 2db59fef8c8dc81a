#include "engine/lookup/morph_de.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/lookup/testing/morph_stem_road.h"

namespace zq::morph {
namespace {

using namespace zq::literals;
using testing::MakeWord;
using testing::StemResult;
using namespace zq::names;

// The finder's side: a separable-prefix list, a queue link and the accent
// flag, all in memory.
struct FakeDeFinder : DeMorphLookup {
  std::vector<std::string> prefixes;
  std::vector<in_word*> linked;
  short accent = 0;

  const char* FindSeparablePrefix(const char* word) override {
    for (const std::string& p : prefixes)
      if (std::strncmp(word, p.c_str(), p.size()) == 0) return p.c_str();
    return nullptr;
  }
  void LinkAfter(in_word* w, in_word* added) override {
    added->next = w->next;
    w->next = added;
    linked.push_back(added);
  }
  short GetAccent() override { return accent; }

  ~FakeDeFinder() override {
    for (in_word* w : linked) release_word(w);
  }
};

// A few German entries in dictionary order.
std::vector<std::string> Dictionary() {
  std::vector<std::string> e = {"arbeiten*V", "fragen*V",  "gehen*V",   "haus*N",
                                "hausaufgabe*N", "kind*N", "klein*A",   "lehrerin*N",
                                "machen*V",   "mann*N",    "schnell*A", "spielen*V",
                                "wandern*V",  "zeugnis*N"};
  e.emplace_back("schön*A"_w1252);
  return e;
}

StemResult Road(CDeMorphology& m, in_word& w, const char* lower) {
  return testing::StemRoad(m, w, lower, Dictionary(),
                           [](const CDeMorphology& d) { return d.ParticipleMark() == 'E'; });
}

TEST(DeMorphology, TablesHaveTheirRows) {
  EXPECT_EQ(DeEndingTable().size(), 35u);
  EXPECT_EQ(DeBaseEndingLists().size(), 10u);
  // The scan order matters: "esten" comes before "sten", "test" before "est".
  EXPECT_STREQ(DeEndingTable()[0].endings, "esten este ester ste");
  EXPECT_STREQ(DeEndingTable()[34].endings, "n");
}

TEST(DeMorphology, ConvertAccentFoldsUmlautsAndSharpS) {
  CDeMorphology m;
  char out[32];
  EXPECT_EQ(m.ConvertAccent("väter"_w1252, out, sizeof out, nullptr), 1);
  EXPECT_STREQ(out, "vater");
  EXPECT_EQ(m.ConvertAccent("größe"_w1252, out, sizeof out, nullptr), 2);
  EXPECT_STREQ(out, "grosse");
  EXPECT_EQ(m.ConvertAccent("", out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(m.ConvertAccent("haus", out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "haus");
}

TEST(DeMorphology, ConvertAccentStaysInsideItsBuffer) {
  // Every ß doubles: a word of ß that fills the record's text would overrun
  // a buffer of the text's size.
  CDeMorphology m;
  std::string word(79, static_cast<char>("ß"_c1252));
  char out[80];
  std::memset(out, 'x', sizeof out);
  m.ConvertAccent(word.c_str(), out, sizeof out, nullptr);
  EXPECT_EQ(std::strlen(out), 78u);  // never half an "ss"
  char tiny[4];
  m.ConvertAccent("aßb"_w1252, tiny, sizeof tiny, nullptr);
  EXPECT_STREQ(tiny, "ass");
}

struct DeCase {
  const char* word;   // as the lookup holds it: lower case, Windows-1252
  const char* stem;   // what the dictionary is searched with
  char flex;          // flexion class
  const char* lemma;  // the entry that fits ("" none)
  char cls;           // class after MorphCorr
  int number, tense, person, cases;  // agr[kAgrNumber], [1], [2], [4]; -1 not checked
};

class DeStemRoad : public ::testing::TestWithParam<DeCase> {};

TEST_P(DeStemRoad, GivesStemClassAndGrammar) {
  const DeCase& c = GetParam();
  FakeDeFinder finder;
  finder.prefixes = {"an", "auf"};
  CDeMorphology m(&finder);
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
  check(c.number, kAgrNumber, "number");
  check(c.tense, kAgrTense, "tense");
  check(c.person, kAgrPerson, "person");
  check(c.cases, kAgrCase, "cases");
}

INSTANTIATE_TEST_SUITE_P(
    Words, DeStemRoad,
    ::testing::Values(
        // er macht: third person present
        DeCase{"macht", "mach", 'V', "machen", 'V', -1, 0, 3, -1},
        // sie machten: past plural
        DeCase{"machten", "mach", 'Z', "machen", 'V', 1, 1, 3, -1},
        // du spielst: second person
        DeCase{"spielst", "spiel", 'z', "spielen", 'V', -1, -1, 2, -1},
        // du arbeitest: "test" leaves "arbei", the headword's rest "ten"
        DeCase{"arbeitest", "arbei", 'z', "arbeiten", 'V', -1, 0, 2, -1},
        // des Mannes: genitive of a noun
        DeCase{"mannes", "mann", 'z', "mann", 'N', -1, -1, -1, 2},
        // die Lehrerinnen
        DeCase{"lehrerinnen", "lehrer", 'N', "lehrerin", 'N', 1, -1, -1, -1},
        // die Zeugnisse
        DeCase{"zeugnisse", "zeug", 'N', "zeugnis", 'N', 1, -1, -1, -1},
        // die kleineren: comparative
        DeCase{"kleineren", "klein", 'a', "klein", 'A', -1, 1, -1, -1},
        // am kleinsten: superlative
        DeCase{"kleinsten", "klein", 'd', "klein", 'A', -1, 2, -1, -1},
        // gemacht: a participle made the infinitive, searched exactly
        DeCase{"gemacht", "machen", 'E', "machen", 'E', -1, 1, -1, -1},
        // gewandert: -er- stems gain only "n"
        DeCase{"gewandert", "wandern", 'E', "wandern", 'E', -1, 1, -1, -1},
        // aufgemacht: the participle rule runs after the separable prefix
        DeCase{"aufgemacht", "aufmachen", 'E', "", 0, -1, 1, -1, -1},
        // die spielenden Kinder: present participle read as an adjective
        DeCase{"spielenden", "spielen", 'G', "spielen", 'A', -1, -1, -1, -1},
        // die Häuser: plural in -er, searched folded
        DeCase{"häuser"_w1252, "haus", 'a', "haus", 'N', 1, -1, -1, -1},
        // ein kleines Haus
        DeCase{"kleines", "klein", 'z', "klein", 'A', -1, -1, -1, -1},
        // gefragt
        DeCase{"gefragt", "fragen", 'E', "fragen", 'E', -1, 1, -1, -1},
        // gehend: present participle
        DeCase{"gehend", "gehen", 'g', "gehen", 'g', -1, -1, -1, -1}));

TEST(DeMorphology, UmlautWordIsSearchedFolded) {
  // "schönsten" is searched as "schon" (the search itself is accent-blind).
  CDeMorphology m;
  in_word w = MakeWord("schönsten"_w1252);
  StemResult r = testing::StemRoad(m, w, "schönsten"_w1252, {std::string("schon*A")},
                                   [](const CDeMorphology&) { return false; });
  EXPECT_EQ(r.stem, "schon");
  EXPECT_EQ(r.cls, 'A');
  EXPECT_EQ(w.agr[kAgrTense], 2);  // superlative
  // The degree marks nothing in the subkind, which tells the writer that a
  // word is glued to the one before it.
  EXPECT_EQ(w.subkind, 0);
}

TEST(DeMorphology, ZuInfinitiveSplitsIntoTwoWords) {
  FakeDeFinder finder;
  finder.prefixes = {"an"};
  CDeMorphology m(&finder);
  in_word w = MakeWord("Anzufangen");
  w.pos = 10;
  char buf[64] = "anzufangen";
  EXPECT_EQ(m.MorphAnalys(buf, 10, &w, nullptr), nullptr);
  EXPECT_STREQ(w.text, "zu");
  EXPECT_EQ(w.cls, 'b');
  EXPECT_EQ(w.state, kStateFixed);
  EXPECT_EQ(w.len, 2);
  ASSERT_EQ(finder.linked.size(), 1u);
  in_word* rest = finder.linked[0];
  EXPECT_EQ(next_word(&w), rest);
  EXPECT_STREQ(rest->text, "Anfangen");
  EXPECT_EQ(rest->cls, '?');
  EXPECT_EQ(rest->state, kStateLookAgain);
  EXPECT_EQ(rest->len, 8);
  EXPECT_EQ(rest->agr[kAgrFlags] & 8, 8);
  EXPECT_EQ(rest->pos, 13);
  EXPECT_STREQ(buf, "anfangen");
  EXPECT_STREQ(m.Prefix(), "an");

  // The word that the split left is looked up with its own prefix held.
  char buf2[64] = "anfangen";
  EXPECT_NE(m.MorphAnalys(buf2, 8, rest, nullptr), nullptr);
  EXPECT_STREQ(m.Prefix(), "an");
}

TEST(DeMorphology, ZuAfterAShortPrefixOrWithoutPrefixIsNoSplit) {
  FakeDeFinder finder;
  finder.prefixes = {"an"};
  CDeMorphology m(&finder);
  // p + 4 must stay below the length: "anzuen" is too short.
  in_word w = MakeWord("anzuen");
  char buf[16] = "anzuen";
  m.MorphAnalys(buf, 6, &w, nullptr);
  EXPECT_TRUE(finder.linked.empty());
  // "zufangen" has no listed prefix.
  in_word w2 = MakeWord("zufangen");
  char buf2[16] = "zufangen";
  EXPECT_NE(m.MorphAnalys(buf2, 8, &w2, nullptr), nullptr);
  EXPECT_TRUE(finder.linked.empty());
}

TEST(DeMorphology, ZuSplitWithoutMemoryLeavesTheWordWhole) {
  FakeDeFinder finder;
  finder.prefixes = {"an"};
  CDeMorphology m(&finder);
  in_word w = MakeWord("anzufangen");
  char buf[64] = "anzufangen";
  {
    ScopedHeapFailure fail(0, 100);
    EXPECT_EQ(m.MorphAnalys(buf, 10, &w, nullptr), nullptr);
  }
  EXPECT_EQ(w.state, kStateSplitFailed);
  EXPECT_STREQ(w.text, "anzufangen");
  EXPECT_STREQ(buf, "anzufangen");
  EXPECT_TRUE(finder.linked.empty());
}

TEST(DeMorphology, HeldPrefixThatDoesNotBeginTheWordIsNotUsed) {
  FakeDeFinder finder;
  finder.prefixes = {"be"};
  CDeMorphology m(&finder);
  in_word first = MakeWord("bemalen");
  char b1[32] = "bemalen";
  m.MorphAnalys(b1, 7, &first, nullptr);
  ASSERT_STREQ(m.Prefix(), "be");
  // A word looked up again keeps the held item, but "be" does not begin
  // "ungefragt": cutting two letters off it would make "unfragen".
  in_word w = MakeWord("ungefragt");
  w.state = kStateLookAgain;
  char buf[32] = "ungefragt";
  ASSERT_NE(m.MorphAnalys(buf, 9, &w, nullptr), nullptr);
  EXPECT_STREQ(buf, "ungefrag");
  EXPECT_EQ(w.cls, 'V');
  EXPECT_EQ(m.ParticipleMark(), 0);
}

TEST(DeMorphology, OneLetterStemIsRefused) {
  CDeMorphology m;
  in_word w = MakeWord("ist");
  char buf[8] = "ist";
  EXPECT_EQ(m.MorphAnalys(buf, 3, &w, nullptr), nullptr);
}

TEST(DeMorphology, NoEndingLeavesTheWord) {
  CDeMorphology m;
  in_word w = MakeWord("hof");
  char buf[8] = "hof";
  EXPECT_STREQ(m.MorphAnalys(buf, 3, &w, nullptr), "hof");
  EXPECT_EQ(w.cls, '?');
  EXPECT_EQ(w.state, kStateNew);
}

TEST(DeMorphology, BaseEndingMustEqualTheWholeRest) {
  CDeMorphology m;
  in_word w = MakeWord("hauses");
  char buf[8] = "hauses";
  m.MorphAnalys(buf, 6, &w, nullptr);
  ASSERT_EQ(w.cls, 'z');
  EXPECT_EQ(m.WordMorphFlexFound('z', "N", "", "haus"), 2);
  // The empty ending begins every rest; it must not accept "aufgabe".
  EXPECT_EQ(m.WordMorphFlexFound('z', "N", "aufgabe", "haus"), -1);
  EXPECT_EQ(m.WordMorphFlexFound('z', "N", "en", "haus"), 2);
  EXPECT_STREQ(m.BaseEnding(), "en");
  // A vowel matches its umlaut, other letters only themselves.
  EXPECT_EQ(m.WordMorphFlexFound('n', "N", "än"_w1252, "x"), -1);
  EXPECT_EQ(m.WordMorphFlexFound('z', "N", "än"_w1252, "x"), -1);
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "ïn"_w1252, "x"), -1);
  EXPECT_EQ(m.WordMorphFlexFound('N', "N", "nis", "x"), 2);
  EXPECT_EQ(m.WordMorphFlexFound('z', "$x", "", "x"), -1);
  // A class without a list takes only an empty rest.
  EXPECT_EQ(m.WordMorphFlexFound('Q', "N", "", "x"), 0);
  EXPECT_EQ(m.WordMorphFlexFound('Q', "N", "e", "x"), -1);
  // The longest ending is accepted, a rest one letter longer never is.
  EXPECT_EQ(m.WordMorphFlexFound('E', "V", "eten", "x"), 2);
  EXPECT_STREQ(m.BaseEnding(), "eten");
  EXPECT_EQ(m.WordMorphFlexFound('E', "V", "eteen", "x"), -1);
  EXPECT_EQ(m.WordMorphFlexFound('Q', "N", "enten", "x"), -1);
}

TEST(DeMorphology, AccentOutsideTheVowelSetMatchesOnlyItself) {
  CDeMorphology m;
  in_word w = MakeWord("gehst");
  char buf[8] = "gehst";
  m.MorphAnalys(buf, 5, &w, nullptr);
  EXPECT_EQ(m.WordMorphFlexFound('z', "V", "én"_w1252, "geh"), -1);  // é is no German vowel
  EXPECT_EQ(m.WordMorphFlexFound('z', "V", "en", "geh"), 2);
}

TEST(DeMorphology, IsSynMorphOkByFlexionAndCode) {
  CDeMorphology m;
  in_word w = MakeWord("spielst");
  char buf[16] = "spielst";
  m.MorphAnalys(buf, 7, &w, nullptr);  // "st": z with code 2
  EXPECT_TRUE(m.IsSynMorphOk('I', 'z'));
  EXPECT_FALSE(m.IsSynMorphOk('A', 'z'));
  EXPECT_TRUE(m.IsSynMorphOk('V', 'z'));
  EXPECT_FALSE(m.IsSynMorphOk('N', 'z'));
  char buf2[16] = "mannes";
  m.MorphAnalys(buf2, 6, &w, nullptr);  // "es": z with code 13
  EXPECT_TRUE(m.IsSynMorphOk('N', 'z'));
  EXPECT_FALSE(m.IsSynMorphOk('n', 'z'));
  EXPECT_FALSE(m.IsSynMorphOk('N', 'Q'));
  EXPECT_TRUE(m.IsSynMorphOk('A', 'A') == 0);
  EXPECT_TRUE(m.IsSynMorphOk('V', 'A'));
}

TEST(DeMorphology, PresentInEstReadsTheInfinitive) {
  // "du gehest": the form in -est of a verb whose stem takes no e; the test
  // reads the entry's infinitive, as the word itself never ends in "en".
  FakeDeFinder finder;
  CDeMorphology m(&finder);
  in_word w = MakeWord("gehest");
  char buf[16] = "gehest";
  m.MorphAnalys(buf, 6, &w, nullptr);
  ASSERT_EQ(m.FlexCode(), 3);
  ASSERT_EQ(m.WordMorphFlexFound('z', "V", "en", "geh"), 2);
  EXPECT_EQ(m.MorphCorr('V', 'z', &w, "gehen*V"), 'V');
  EXPECT_EQ(w.agr[kAgrFlags] & 2, 2);
  // "du arbeitest" is "est" after a t: no mark.
  in_word w2 = MakeWord("redest");
  char buf2[16] = "redest";
  m.MorphAnalys(buf2, 6, &w2, nullptr);
  ASSERT_EQ(m.FlexCode(), 3);
  m.MorphCorr('V', 'z', &w2, "reden");
  EXPECT_EQ(w2.agr[kAgrFlags] & 2, 0);
  EXPECT_TRUE(DeStemNeedsE("rechn", 5));
  EXPECT_FALSE(DeStemNeedsE("geh", 3));
}

TEST(DeMorphology, MorphCorr1AfterAnExactMatch) {
  CDeMorphology m;
  in_word w = MakeWord("schnell");
  m.MorphCorr1('A', 0, &w);
  EXPECT_EQ(w.cls, 'D');
  EXPECT_EQ(w.entry_cls, 'A');

  in_word v = MakeWord("vater");
  v.cls = 'N';
  m.MorphCorr1('N', 1, &v);  // "Väter" folded to the entry "Vater"
  EXPECT_EQ(v.cls, 'N');
  EXPECT_EQ(v.agr[kAgrNumber], 1);

  in_word f = MakeWord("fahrt");
  f.cls = 'V';
  m.MorphCorr1('V', 1, &f);  // "fährt"
  EXPECT_EQ(f.agr[kAgrFlags] & 2, 2);
  in_word g = MakeWord("fahrt");
  g.cls = 'V';
  m.MorphCorr1('V', 0, &g);
  EXPECT_EQ(g.agr[kAgrFlags], 0);
}

TEST(DeMorphology, WcMorphCorr) {
  CDeMorphology m;
  in_word w = MakeWord("x");
  EXPECT_EQ(m.WcMorphCorr('n', &w, 'V'), 'N');
  EXPECT_EQ(w.agr[kAgrNumber], 1);
  EXPECT_EQ(m.WcMorphCorr('V', &w, 'N'), 'N');
  EXPECT_EQ(m.WcMorphCorr('V', &w, 'X'), 'V');
  EXPECT_EQ(m.WcMorphCorr('V', &w, 'z'), 'V');
  EXPECT_EQ(m.WcMorphCorr('A', &w, 'N'), 'A');
}

TEST(DeMorphology, EntryOfClassHReadsAsPast) {
  // "du fährst" (folded "fahrst") found through an entry of class h.
  FakeDeFinder finder;
  finder.accent = 1;
  CDeMorphology m(&finder);
  in_word w = MakeWord("fahrst");
  char buf[16] = "fahrst";
  m.MorphAnalys(buf, 6, &w, nullptr);
  ASSERT_EQ(m.FlexCode(), 2);
  m.WordMorphFlexFound('z', "h", "en", "fahr");
  EXPECT_EQ(m.MorphCorr('h', 'z', &w, "fahren"), 'V');
  EXPECT_EQ(w.agr[kAgrPerson], 2);
  EXPECT_EQ(w.agr[kAgrTense], 1);
}

}  // namespace
}  // namespace zq::morph
