// The German and French generators' first step: the variants of a
// translation field, the analysis of the chosen text against a small
// grammar dictionary, the transliteration of words without translation.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/generation/testing/target_gener_fixture.h"
#include "platform/test_temp_dir.h"

namespace {

using zq::test_support::Cp1251;
using zq::test_support::Cp1252;
using zq::test_support::FromCp1252;

// A generator opened on an engine that was never started, with a German
// and a French grammar dictionary of a few entries in chain 3.
template <class Gener>
struct Opened : Gener {
  using CGener::cur_cls;
  using CGener::dic_sys;
};

// Runs the choice step on both generators with no sentence around the word. The two share one
// engine and one dictionary system, so an option changed through host reaches both. A test builds
// a word with Word(), passes it through Choose() or SelectVariant alone, and reads the result from
// the word itself.
class ChoiceTest : public ::testing::Test {
 protected:
  // The files must be written before DicQueLoad reads them. dic_sys is set after OpenGener, so
  // whatever opening leaves there, the generators look words up in this fixture's system.
  void SetUp() override {
    const std::string de = dir.path() + "/basede.dig";
    const std::string fr = dir.path() + "/basefr.dig";
    zq::test_support::DicFixtureOptions deOptions, frOptions;
    deOptions.language = "DE";
    frOptions.language = "FR";
    deOptions.kind = frOptions.kind = 'G';
    // The forms of fahren are cut by digits: first person before the 1, third person after it, the
    // past after 2, the participle after 5. For haus the text after the bracket is the whole
    // plural. The entries without such text give grammar only.
    zq::test_support::WriteDicFixture(de,
                                      {Cp1252("fahren*V[&1]fahre1fährt2fuhr5gefahren"), Cp1252("haus*N[N&1]häuser"),
                                       Cp1252("lauf*N[M]"), Cp1252("link*N[M]"), Cp1252("machen*V[]"),
                                       Cp1252("nähe*N[F]"),
                                       Cp1252("tisch*N[M]")},
                                      deOptions);
    // The French digits divide the forms differently from the German ones: here the participle
    // pris stands after 4, not 5.
    zq::test_support::WriteDicFixture(fr, {Cp1252("prendre*V[&1]pren1prend2prenait3prendr4pris")},
                                      frOptions);
    sys = DicSysOpen(1, "RUDE", (dir.path() + "/").c_str());
    ASSERT_NE(sys, nullptr);
    ASSERT_NE(DicQueLoad(sys, -1, de.c_str(), 0), nullptr);
    ASSERT_NE(DicQueLoad(sys, -1, fr.c_str(), 0), nullptr);
    // Both options start at 0; a test that needs one sets it to 1 before its first call.
    host.GetOperation()->auto_lex = 0;
    host.GetOperation()->sifter = 0;
    ASSERT_EQ(de_.OpenGener(&host), 1);
    ASSERT_EQ(fr_.OpenGener(&host), 1);
    de_.dic_sys = sys;
    fr_.dic_sys = sys;
  }
  // The dictionary system closes last because both generators still point to it until then.
  void TearDown() override {
    for (in_word* w : loose) release_word(w);
    de_.CloseGener();
    fr_.CloseGener();
    DicSysClose(sys);
  }
  // The word's class and the class letters inside the field are separate, so a test can make them
  // disagree. The word goes into loose, which TearDown releases; a test must not release it
  // itself.
  in_word* Word(char cls, const std::string& field) {
    in_word* w = enque_word(nullptr, cls, Cp1252(field).c_str());
    w->state = zq::kStateFixed;
    std::strcpy(w->text, Cp1251("слово").c_str());
    loose.push_back(w);
    return w;
  }
  // Prints a record as class letter, a W if its kind is 2, a blank and the text: "VW auf den tisch
  // legen". An unused slot gives "-", and a class of zero is shown as '0'.
  std::string Record(const in_word* w, int i) const {
    const in_choice& r = w->choices[i];
    if (!r.used) return "-";
    return std::string(1, r.cls == 0 ? '0' : r.cls) + (r.kind == 2 ? "W " : " ") + FromCp1252(r.text);
  }
  // The first pass on one word: its variant, its translation, its analysis.
  template <class G>
  std::string Choose(G& g, in_word* w) {
    // The order matters: SelectVariant puts the chosen variant into tran, and SetTranslation then
    // analyses that text.
    g.SelectVariant(w, 0);
    g.SetTranslation(w, 0);
    return FromCp1252(w->tran);
  }

  platform::test_support::TempDir dir;
  CDicSys* sys = nullptr;
  CEngine host{"gener", nullptr, nullptr};
  Opened<CDeGener> de_;
  Opened<CFrGener> fr_;
  std::vector<in_word*> loose;
};

TEST_F(ChoiceTest, VariantsByClassLetter) {
  // The part after the semicolon has no class letter, so it stays in the same record as a synonym.
  in_word* w = Word('N', "Nhaus;gebäude");
  de_.SelectVariant(w, 0);
  EXPECT_EQ(Record(w, 0), "N haus;gebäude");
  EXPECT_EQ(Record(w, 1), "-");

  in_word* v = Word('N', "Vmachen;Ntun");
  de_.SelectVariant(v, 0);
  EXPECT_EQ(Record(v, 0), "V machen");
  EXPECT_EQ(Record(v, 1), "N tun");
  // variant counts from zero: the N record is the second, so 1. Bit 1 of sel_flag stays clear
  // because a record of the word's own class was found.
  EXPECT_EQ(v->variant, 1);
  EXPECT_STREQ(v->tran, "tun");
  EXPECT_EQ(v->sel_flag & 1, 0);

  in_word* d = Word('V', "V.machen");
  de_.SelectVariant(d, 0);
  EXPECT_EQ(Record(d, 0), "V machen");

  in_word* c = Word('V', "WVauf den tisch legen;Vlegen");
  de_.SelectVariant(c, 0);
  EXPECT_EQ(Record(c, 0), "VW auf den tisch legen");
  EXPECT_EQ(Record(c, 1), "V legen");
  EXPECT_EQ(c->sel_flag & 2, 2);
}

TEST_F(ChoiceTest, NoVariantOfTheClassTakesTheFirst) {
  in_word* w = Word('A', "Nhaus;Vmachen");
  de_.SelectVariant(w, 0);
  EXPECT_EQ(w->variant, 0);
  // The record taken for want of a better one was written as N; it now carries the word's class A.
  EXPECT_EQ(w->choices[0].cls, 'A');
  EXPECT_EQ(w->sel_flag & 1, 1);
  EXPECT_STREQ(w->tran, "haus");
}

TEST_F(ChoiceTest, TenRecordsAtMostAndUnclosedBraces) {
  // Ten records fill slots 0 to 9, so "Jj" is the last one kept.
  in_word* w = Word('N', "Aa;Bb;Cc;Dd;Ee;Ff;Gg;Hh;Ii;Jj;Nk");
  de_.SelectVariant(w, 0);
  EXPECT_EQ(Record(w, 9), "J j");
  EXPECT_EQ(w->choices[10].used, 0);
  EXPECT_EQ(w->variant, 0);  // 'N' was the eleventh

  in_word* u = Word('N', "Nhaus {alt");
  de_.SelectVariant(u, 0);
  EXPECT_EQ(Record(u, 0), "N haus {alt");
  in_word* b = Word('N', "Nhaus [N");
  fr_.SelectVariant(b, 0);
  EXPECT_EQ(Record(b, 0), "N haus [N");
}

TEST_F(ChoiceTest, FurtherMeaningsAreNotedWithAutoLex) {
  host.GetOperation()->auto_lex = 1;
  // The semicolon inside the braces does not count as a further meaning; the one before gebäude
  // does.
  in_word* w = Word('N', "Nhaus {a;b};gebäude");
  de_.SelectVariant(w, 0);
  EXPECT_EQ(w->variant_flag, 1);
  in_word* u = Word('N', "Nhaus {a;b}");
  de_.SelectVariant(u, 0);
  EXPECT_EQ(u->variant_flag, 0);
}

TEST_F(ChoiceTest, StrongVerbTakesItsStoredForms) {
  in_word* w = Word('V', "Vfahren");
  w->agr[zq::kAgrPerson] = 3;
  EXPECT_EQ(Choose(de_, w), "fahre1fährt2fuhr5gefahren");
  EXPECT_EQ(zq::gen::IrregularClass(w), 1u);
  EXPECT_EQ(w->state, zq::kStateGrammarRead);
  // The form builder finds a digit in the text and takes the part after 1 for the third person
  // singular: fährt.
  de_.GenerWordForm(w);
  EXPECT_EQ(FromCp1252(w->tran), "fährt");

  in_word* weak = Word('V', "Vmachen");
  weak->agr[zq::kAgrPerson] = 3;
  // The entry for machen holds no forms, so the infinitive stays, but the state shows that the
  // entry was found.
  EXPECT_EQ(Choose(de_, weak), "machen");
  EXPECT_EQ(weak->state, zq::kStateGrammarRead);

  // An infinitive is not looked up.
  in_word* inf = Word('V', "Vfahren");
  EXPECT_EQ(Choose(de_, inf), "fahren");
  EXPECT_EQ(inf->state, zq::kStateSettled);
}

TEST_F(ChoiceTest, TwoWordVerbIsLookedUpByItsFirstWord) {
  in_word* w = Word('V', "Vfahren rad");
  w->agr[zq::kAgrPerson] = 3;
  EXPECT_EQ(Choose(de_, w), "fahre1fährt2fuhr5gefahren rad");
}

TEST_F(ChoiceTest, IrregularPluralOnlyInThePlural) {
  in_word* p = Word('N', "Nhaus");
  p->agr[zq::kAgrNumber] = 1;
  EXPECT_EQ(Choose(de_, p), "häuser");
  // The stored plural gets no second plural ending, only the dative n: häuser becomes Häuser, and
  // its -er calls for "n", giving Häusern.
  p->agr[zq::kAgrCase] = 4;
  de_.GenerWordForm(p);
  EXPECT_EQ(FromCp1252(p->tran), "Häusern");
  in_word* s = Word('N', "Nhaus");
  EXPECT_EQ(Choose(de_, s), "haus");
}

TEST_F(ChoiceTest, SifterShowsStoredFormsAsAlternatives) {
  host.GetOperation()->sifter = 1;
  in_word* w = Word('V', "Vfahren");
  w->agr[zq::kAgrPerson] = 1;
  // With sifter on, semicolons take the place of the digits, so the forms read like a list of
  // synonyms.
  EXPECT_EQ(Choose(de_, w), "fahre;fährt;fuhr;gefahren");
}

TEST_F(ChoiceTest, SeparablePrefixGoesToThePrefixText) {
  in_word* w = Word('V', "Vaufmachen<auf");
  w->tran_mark = 'z';
  EXPECT_EQ(Choose(de_, w), "machen");
  EXPECT_STREQ(w->prefix_tran, "auf");
  // Only a verb marked separable, and only a prefix that begins the verb.
  in_word* u = Word('V', "Vaufmachen<auf");
  EXPECT_EQ(Choose(de_, u), "aufmachen<auf");
  in_word* x = Word('V', "Vmachen<auf");
  x->tran_mark = 'z';
  // machen does not begin with auf, so nothing is cut from it, yet the prefix is still stored.
  EXPECT_EQ(Choose(de_, x), "machen");
  EXPECT_STREQ(x->prefix_tran, "auf");
}

TEST_F(ChoiceTest, BracketedGrammarIsReadAndNotLookedUp) {
  in_word* w = Word('N', "Nhaus[N&1]");
  // The plural makes the test tell: a lookup would have returned häuser.
  w->agr[zq::kAgrNumber] = 1;
  EXPECT_EQ(Choose(de_, w), "haus");
  EXPECT_EQ(w->state, zq::kStateGrammarRead);
  EXPECT_EQ(zq::gen::IrregularClass(w), 1u);
}

// A word is capitalised only if the dictionary knows it as a noun: zeit has no entry here and
// stays small even after der. laufe is reached through lauf.
TEST_F(ChoiceTest, NounsInsideAGermanPhraseTakeTheirCapital) {
  const struct {
    char cls;
    const char* field;
    const char* german;
  } kCases[] = {
      {'P', "Pin der nähe von", "in der Nähe von"},
      // a dative on -e through its headword
      {'D', "Dim laufe der zeit", "im Laufe der zeit"},
      // only after an article: tisch leads the phrase, links is an adverb
      {'D', "Dtisch und haus", "tisch und haus"},
      {'D', "Dnach links", "nach links"},
      // a noun's or a verb's words are inflected later, as they are
      {'V', "Vauf den tisch legen", "auf den tisch legen"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Choose(de_, Word(c.cls, c.field)), c.german) << c.field;
  // French writes its nouns in small letters.
  EXPECT_EQ(Choose(fr_, Word('P', "Pà côté de")), "à côté de");
}

TEST_F(ChoiceTest, UntranslatableWordIsThirdPersonMasculine) {
  in_word* w = enque_word(nullptr, '#', "abc");
  loose.push_back(w);
  w->mark = '=';
  w->state = zq::kStateFixed;
  de_.SetTranslation(w, 0);
  // Gender 1 selects the masculine rows of the form tables.
  EXPECT_EQ(w->agr[zq::kAgrGender], 1);
  EXPECT_EQ(w->agr[zq::kAgrPerson], 3);
}

TEST_F(ChoiceTest, FrenchVerbIsLookedUpUnderTheEntrysClass) {
  in_word* w = Word('V', "Vprendre");
  w->agr[zq::kAgrPerson] = 1;
  EXPECT_EQ(Choose(fr_, w), "pren1prend2prenait3prendr4pris");
  EXPECT_EQ(w->entry_cls2, 'V');
  fr_.GenerWordForm(w);
  EXPECT_EQ(FromCp1252(w->tran), "prends");

  // The word's class is G but the field offers only a verb, so the entry is looked up as V while
  // the form still follows G.
  in_word* g = Word('G', "Vprendre");
  Choose(fr_, g);
  fr_.GenerWordForm(g);
  EXPECT_EQ(FromCp1252(g->tran), "prenant");

  in_word* e = Word('E', "Vprendre");
  Choose(fr_, e);
  e->agr[zq::kAgrGender] = 2;  // as the relation pass sets it
  fr_.GenerWordForm(e);
  EXPECT_EQ(FromCp1252(e->tran), "prise");

  // An infinitive keeps its text.
  in_word* inf = Word('V', "Vprendre");
  EXPECT_EQ(Choose(fr_, inf), "prendre");
  fr_.GenerWordForm(inf);
  EXPECT_EQ(FromCp1252(inf->tran), "prendre");
}

TEST_F(ChoiceTest, FrenchParticipleClassesChooseTheVerb) {
  in_word* w = Word('G', "Vparler");
  fr_.SelectVariant(w, 0);
  EXPECT_EQ(fr_.cur_cls, 'V');
  EXPECT_STREQ(w->tran, "parler");
  // A variant of the participle's own class wins over the verb, even when it comes second.
  in_word* g = Word('G', "Vparler Gparlant");
  fr_.SelectVariant(g, 0);
  EXPECT_EQ(fr_.cur_cls, 'G');
  EXPECT_STREQ(g->tran, "parlant");
}

TEST_F(ChoiceTest, UnknownRussianNamesAreTransliteratedAndOtherWordsKeptAsWritten) {
  in_word* w = enque_word(nullptr, '#', Cp1251("Москва").c_str());
  loose.push_back(w);
  de_.GenerUnknownWord(w);
  EXPECT_STREQ(w->tran, "Moskva");
  EXPECT_EQ(w->state, zq::kStateGrammarRead);

  // 0xC9 is the letter Й in Windows-1251, the value that the German noun forms also test for in
  // mark.
  in_word* f = enque_word(nullptr, static_cast<char>(0xC9), Cp1251("Пётр").c_str());
  loose.push_back(f);
  fr_.GenerUnknownWord(f);
  EXPECT_NE(f->tran[0], '\0');

  in_word* digit = enque_word(nullptr, '#', "5x");
  loose.push_back(digit);
  de_.GenerUnknownWord(digit);
  // tran may be null here, and a std::string cannot be built from a null pointer.
  EXPECT_EQ(digit->tran == nullptr ? std::string() : std::string(digit->tran), "");

  // The German generator also takes a word marked as an unknown name; the
  // French one only by its class.
  in_word* m = enque_word(nullptr, '?', Cp1251("Иван").c_str());
  loose.push_back(m);
  m->mark = static_cast<char>(0xC9);
  m->state = zq::kStateFixed;
  // The French generator goes first because the German one fills tran on the same word.
  fr_.GenerUnknownWord(m);
  EXPECT_TRUE(m->tran == nullptr || m->tran[0] == '\0');
  de_.GenerUnknownWord(m);
  EXPECT_STREQ(m->tran, "Ivan");

  // Any other word the dictionaries did not find keeps its Cyrillic: the
  // generators leave it alone for the writer to carry.
  in_word* q = enque_word(nullptr, '?', Cp1251("вижу").c_str());
  loose.push_back(q);
  fr_.GenerUnknownWord(q);
  EXPECT_TRUE(q->tran == nullptr || q->tran[0] == '\0');
  de_.GenerUnknownWord(q);
  EXPECT_TRUE(q->tran == nullptr || q->tran[0] == '\0');

  // Each щ is one byte in the source but several Latin letters in the result, so the text must be
  // cut to fit the buffer.
  std::string longWord;
  for (int i = 0; i < 70; ++i) longWord += "щ";
  in_word* l = enque_word(nullptr, '#', Cp1251(longWord).c_str());
  loose.push_back(l);
  de_.GenerUnknownWord(l);
  EXPECT_LE(std::strlen(l->tran), static_cast<std::size_t>(kTranBufMax));
}

}  // namespace
