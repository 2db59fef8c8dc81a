/*
 * Drives the word pages, the semantics page and the whole sheet with the events a user would
 * cause, with no window and no real paradigms. A GramWord owns the buffers that a record points
 * to, so each test can compare three things: the check boxes, the page's GRAMINFO and the text
 * left in the caller's buffer. Many tests open a second page on the written text, which shows that
 * a setting survives the trip through the letters. The fixture catches messages in a sink, where
 * the tests of refused input look for them.
 */
#include "interface/gram_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "interface/gram_pages.h"
#include "interface/text_catalog.h"
#include "interface/testing/gram_fixture.h"
#include "platform/profile_file.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using zqwin::test_support::GramWord;
using zqwin::test_support::NoParadigms;

namespace zqwin {
namespace {

// The value is the state wanted after the event, so ticking a box that is already ticked is not a
// toggle. Click carries no value and is used for radios, tabs and buttons.
DialogEvent Tick(int id, bool on) { return {id, EventKind::kChange, on ? "1" : "0"}; }
DialogEvent Click(int id) { return {id, EventKind::kClick, ""}; }
DialogEvent Type(int id, const std::string& text) { return {id, EventKind::kChange, text}; }

enum class PageKind { kNoun, kVerb, kAdjective };

// The page writes into the buffers behind the record, so the GramWord that owns them must outlive
// the page returned here.
std::unique_ptr<WordGramPage> MakePage(PageKind kind, const GramSheetRecord& record, unsigned char cls,
                                       ParadigmService& paradigms) {
  switch (kind) {
    case PageKind::kNoun: return std::make_unique<NounGramPage>(record, cls, paradigms, nullptr);
    case PageKind::kVerb: return std::make_unique<VerbGramPage>(record, cls, paradigms, nullptr);
    case PageKind::kAdjective: return std::make_unique<AdjGramPage>(record, cls, paradigms, nullptr);
  }
  return nullptr;
}

// The class a row is tried with: a word-form class for form rows, the
// dictionary form where a row belongs to it.
unsigned char RowClass(PageKind kind, const GramBitRow& row) {
  switch (kind) {
    case PageKind::kNoun: return 'n';
    case PageKind::kVerb: return 'v';
    // Rows for every class are tried with 'A' too, since they apply there as well; only form rows
    // need the word-form class 'a'.
    case PageKind::kAdjective: return row.scope == GramRowScope::kForm ? 'a' : 'A';
  }
  return 0;
}

const std::vector<GramBitRow>& RowsOf(PageKind kind) {
  return kind == PageKind::kNoun ? NounBitRows() : kind == PageKind::kVerb ? VerbBitRows() : AdjectiveBitRows();
}

// scoped_ takes the address of sink_, so sink_ has to be declared first: it is then built earlier
// and destroyed later.
class GramPagesTest : public ::testing::Test {
 protected:
  NoParadigms none_;
  platform::ScriptedMessageSink sink_;
  platform::ScopedMessageSink scoped_{&sink_};
};

// Walks the tables themselves, so a new row is tested without a change here. Each row is tried in
// both directions: bit to text to check box, then check box to bit to text. Hidden rows stop after
// the first, as a user cannot tick them.
TEST_F(GramPagesTest, EveryBitRowReadsItsBitFromTheTextAndWritesItBack) {
  for (PageKind kind : {PageKind::kNoun, PageKind::kVerb, PageKind::kAdjective}) {
    for (const GramBitRow& row : RowsOf(kind)) {
      SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(kind) << " control " << row.control);
      unsigned char cls = RowClass(kind, row);
      // Text to check box: a grammar with only this bit (and what the bit
      // needs: comparison forms exist only for a qualitative adjective).
      GRAMINFO g{};
      zq::GrPut(g, zq::kGrParaNumber, kNoParadigmNumber);
      zq::GrSet(g, row.bit);
      // The text writes no case for a form in the nominative alone: that is
      // its default.
      bool nominative = row.bit.word == 1 && row.bit.bit == 16 && kind != PageKind::kVerb;
      // With a second case bit beside it the nominative is no longer alone, so the text has to
      // name it and the page can read it back. Verb rows are left out because for them the same
      // bit is not a case.
      if (nominative) zq::GrSet(g, zq::GramBit{1, 17});
      bool needsQuality = row.control == kAdjComparative || row.control == kAdjSuperlative;
      if (needsQuality) zq::GrSet(g, zq::kGrQualitative);
      char text[kGramTextSize];
      ASSERT_NE(GramToStr(static_cast<char>(cls), &g, nullptr, text, sizeof text), nullptr);
      GramWord loaded("ENRU", cls, text, "word");
      // This page knows the bit only from the text, so a tick here proves that the letters carry
      // it.
      auto page = MakePage(kind, loaded.record, cls, none_);
      EXPECT_TRUE(page->Checked(row.control)) << "text " << text;
      EXPECT_TRUE(zq::GrTest(page->gram(), row.bit));

      // Check box to text: tick it on an empty grammar, read the text back.
      if (row.hidden) continue;
      GramWord ticked("ENRU", cls, "", "word");
      auto fresh = MakePage(kind, ticked.record, cls, none_);
      // The comparison boxes stay disabled until the adjective is qualitative, so this tick has to
      // come first.
      if (needsQuality) {
        ASSERT_TRUE(fresh->Apply(Tick(kAdjQualitative, true)));
      }
      // A new page may have the box ticked by a preset. Unticking it first makes the next tick a
      // real change.
      bool before = fresh->Checked(row.control);
      if (before) {
        ASSERT_TRUE(fresh->Apply(Tick(row.control, false)));
      }
      ASSERT_TRUE(fresh->Apply(Tick(row.control, true)));
      EXPECT_TRUE(zq::GrTest(fresh->gram(), row.bit));
      GRAMINFO back{};
      // The buffer is parsed without the page, so the page's own record cannot hide a bit that
      // never reached the text.
      StrToGram(ticked.grammar, nullptr, &back, nullptr, static_cast<char>(cls), nullptr);
      // A nominative ticked by itself leaves no letter in the text, so for it only the page's
      // record is checked.
      if (!nominative) {
        EXPECT_TRUE(zq::GrTest(back, row.bit)) << "text " << ticked.grammar;
      }
      // The same box must also take its bit away again, not only set it.
      ASSERT_TRUE(fresh->Apply(Tick(row.control, false)));
      EXPECT_FALSE(zq::GrTest(fresh->gram(), row.bit));
    }
  }
}

TEST_F(GramPagesTest, AVerbClassWithoutLettersOfItsOwnKeepsItsBits) {
  // 'h' has no grammar letters of its own: its page writes a verb's.
  GramWord w("ENRU", 'h', "", "has");
  VerbGramPage page(w.record, 'h', none_, nullptr);
  ASSERT_TRUE(page.Apply(Tick(1908, true)));
  // 1229 is a check box of the verb page here, although the noun page uses the same number as its
  // template id.
  ASSERT_TRUE(page.Apply(Tick(1229, true)));
  // The second page starts from the text the first one wrote, with the same class, so both ticks
  // must have come through the letters.
  GramWord again("ENRU", 'h', w.grammar, "has");
  VerbGramPage reread(again.record, 'h', none_, nullptr);
  EXPECT_TRUE(reread.Checked(1908)) << w.grammar;
  EXPECT_TRUE(reread.Checked(1229)) << w.grammar;
}

TEST_F(GramPagesTest, FormRowsLeaveTheDictionaryFormAlone) {
  // A lexical noun: singular is preset, disabled and never written.
  GramWord w("ENRU", 'N', "", "table");
  NounGramPage page(w.record, 'N', none_, nullptr);
  EXPECT_TRUE(page.Checked(kNounSingular));
  EXPECT_FALSE(page.Enabled(kNounSingular));
  EXPECT_TRUE(page.Checked(1844));
  EXPECT_TRUE(page.Checked(1865));
  // The boxes are ticked for show only. The singular bit stays clear and the person field stays 0,
  // because form rows do not apply to class 'N'.
  EXPECT_FALSE(zq::GrTest(page.gram(), zq::kGrSingular));
  EXPECT_EQ(zq::GrGet(page.gram(), zq::kGrPerson), 0u);
}

TEST_F(GramPagesTest, GenderRadiosAndPersons) {
  GramWord w("ENRU", 'n', "", "tables");
  NounGramPage page(w.record, 'n', none_, nullptr);
  EXPECT_TRUE(page.Checked(1841));  // neuter: neither bit
  // Each click must both set its own gender bit and clear the one before it; a leftover bit would
  // make the noun masculine and feminine at once.
  ASSERT_TRUE(page.Apply(Click(1855)));
  EXPECT_TRUE(page.Checked(1855));
  EXPECT_FALSE(page.Checked(1841));
  EXPECT_TRUE(zq::GrTest(page.gram(), zq::kGrFeminine));
  EXPECT_FALSE(zq::GrTest(page.gram(), zq::kGrMasculine));
  ASSERT_TRUE(page.Apply(Click(1854)));
  EXPECT_FALSE(page.Checked(1855));
  EXPECT_TRUE(zq::GrTest(page.gram(), zq::kGrMasculine));
  EXPECT_FALSE(zq::GrTest(page.gram(), zq::kGrFeminine));
  // Neuter has no bit to set, so going back to it can only work by clearing the other two.
  ASSERT_TRUE(page.Apply(Click(1841)));
  EXPECT_FALSE(zq::GrTest(page.gram(), zq::kGrMasculine));

  // Persons: one field of two bits, the 3rd person both. The verb form
  // reads its person back from the text.
  GramWord v("ENRU", 'v', "", "goes");
  VerbGramPage verb(v.record, 'v', none_, nullptr);
  struct Case {
    int ticked;
    std::uint32_t person;
  } cases[] = {{1883, 1}, {1884, 2}, {1885, 3}};
  // Each person is unticked before the next is tried, so the field starts from 0 and a value
  // cannot come from an earlier round.
  for (const Case& c : cases) {
    ASSERT_TRUE(verb.Apply(Tick(c.ticked, true)));
    EXPECT_EQ(zq::GrGet(verb.gram(), zq::kGrPerson), c.person);
    GramWord again("ENRU", 'v', v.grammar, "goes");
    VerbGramPage reread(again.record, 'v', none_, nullptr);
    EXPECT_TRUE(reread.Checked(c.ticked)) << v.grammar;
    ASSERT_TRUE(verb.Apply(Tick(c.ticked, false)));
    EXPECT_EQ(zq::GrGet(verb.gram(), zq::kGrPerson), 0u);
  }
  // With two ticked, the lower person is kept.
  ASSERT_TRUE(verb.Apply(Tick(1885, true)));
  // The person ticked last does not decide. With 3 ticked and then 2 the field holds 2; joining
  // the bits would give 2 | 3 = 3, which is the 3rd person alone.
  ASSERT_TRUE(verb.Apply(Tick(1884, true)));
  EXPECT_EQ(zq::GrGet(verb.gram(), zq::kGrPerson), 2u);
  // The noun page keeps its persons under other control ids but stores them in the same field.
  ASSERT_TRUE(page.Apply(Tick(1864, true)));
  EXPECT_EQ(zq::GrGet(page.gram(), zq::kGrPerson), 2u);
}

// One row of the rule table. `expect` names just the boxes the rule is about; the state of the
// others is not checked.
struct RuleCase {
  PageKind kind;
  unsigned char cls;
  std::vector<std::pair<int, bool>> before;  // ticks made first
  int control;
  bool on;
  std::vector<std::pair<int, bool>> expect;
};

// Most rows tick a box that contradicts an earlier one and expect the earlier one to go. The
// "only" boxes also pull in the plain box they imply, as plural-only ticks plural. The synthetic
// box of the adjective follows comparative and superlative: it stays while either is ticked and
// goes with the last one. Ticking or unticking it sets or clears both.
TEST_F(GramPagesTest, CheckBoxRules) {
  const RuleCase cases[] = {
      // Nouns.
      {PageKind::kNoun, 'n', {{kNounSingular, true}}, kNounPluralOnly, true,
       {{kNounPlural, true}, {kNounSingular, false}, {kNounSingularOnly, false}}},
      {PageKind::kNoun, 'n', {{kNounPluralOnly, true}}, kNounSingularOnly, true,
       {{kNounSingular, true}, {kNounPlural, false}, {kNounPluralOnly, false}}},
      {PageKind::kNoun, 'n', {{kNounSingularOnly, true}}, kNounPlural, true, {{kNounSingularOnly, false}}},
      {PageKind::kNoun, 'n', {{kNounPluralOnly, true}}, kNounSingular, true, {{kNounPluralOnly, false}}},
      // Verbs.
      {PageKind::kVerb, 'V', {{kVerbPerfective, true}}, kVerbImperfectiveOnly, true, {{kVerbPerfective, false}}},
      {PageKind::kVerb, 'V', {{kVerbImperfectiveOnly, true}}, kVerbPerfective, true,
       {{kVerbImperfectiveOnly, false}}},
      {PageKind::kVerb, 'V', {}, kVerbPerfectiveOnly, true, {{kVerbPerfective, true}}},
      {PageKind::kVerb, 'V', {{kVerbReflexive, true}, {kVerbReflexiveOnly, true}}, kVerbNonReflexiveOnly, true,
       {{kVerbReflexive, false}, {kVerbReflexiveOnly, false}}},
      {PageKind::kVerb, 'V', {{kVerbNonReflexiveOnly, true}}, kVerbReflexiveOnly, true,
       {{kVerbReflexive, true}, {kVerbNonReflexiveOnly, false}}},
      {PageKind::kVerb, 'V', {{kVerbNonReflexiveOnly, true}}, kVerbReflexive, true, {{kVerbNonReflexiveOnly, false}}},
      // Adjectives.
      {PageKind::kAdjective, 'A', {{kAdjQualitative, true}}, kAdjComparative, true, {{kAdjSynthetic, true}}},
      {PageKind::kAdjective, 'A', {{kAdjQualitative, true}, {kAdjComparative, true}, {kAdjSuperlative, true}},
       kAdjComparative, false, {{kAdjSynthetic, true}}},
      {PageKind::kAdjective, 'A', {{kAdjQualitative, true}, {kAdjSuperlative, true}}, kAdjSuperlative, false,
       {{kAdjSynthetic, false}}},
      {PageKind::kAdjective, 'A', {{kAdjQualitative, true}}, kAdjSynthetic, true,
       {{kAdjComparative, true}, {kAdjSuperlative, true}}},
      {PageKind::kAdjective, 'A', {{kAdjQualitative, true}, {kAdjSynthetic, true}}, kAdjSynthetic, false,
       {{kAdjComparative, false}, {kAdjSuperlative, false}}},
      {PageKind::kAdjective, 'A', {{kAdjShortOnly, true}}, kAdjFullOnly, true,
       {{kAdjShort, false}, {kAdjShortOnly, false}}},
      {PageKind::kAdjective, 'A', {{kAdjFullOnly, true}}, kAdjShortOnly, true,
       {{kAdjShort, true}, {kAdjFullOnly, false}}},
      {PageKind::kAdjective, 'A', {{kAdjShortOnly, true}}, kAdjShortOnly, false, {{kAdjShort, false}}},
      {PageKind::kAdjective, 'a', {{kAdjShort, false}}, kAdjShort, true, {{kAdjShort, true}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << c.control << " to " << c.on);
    GramWord w("ENRU", c.cls, "", "word");
    // Every row gets a new word and page, so no tick is carried over to the next row.
    auto page = MakePage(c.kind, w.record, c.cls, none_);
    // These ticks run through the rules as well, so the starting state can hold more than is
    // listed: ticking short-only has already ticked the short form.
    for (auto [id, on] : c.before) ASSERT_TRUE(page->Apply(Tick(id, on))) << id;
    ASSERT_TRUE(page->Apply(Tick(c.control, c.on)));
    for (auto [id, on] : c.expect) EXPECT_EQ(page->Checked(id), on) << id;
  }
}

TEST_F(GramPagesTest, UntickingQualitativeClearsTheComparisonAtOnce) {
  GramWord w("ENRU", 'A', "", "red");
  AdjGramPage page(w.record, 'A', none_, nullptr);
  EXPECT_FALSE(page.Enabled(kAdjComparative));
  ASSERT_TRUE(page.Apply(Tick(kAdjQualitative, true)));
  EXPECT_TRUE(page.Enabled(kAdjComparative));
  ASSERT_TRUE(page.Apply(Tick(kAdjComparative, true)));
  ASSERT_TRUE(page.Apply(Tick(kAdjSuperlative, true)));
  // No one ticked the synthetic box: its bit follows from the two comparison boxes.
  EXPECT_TRUE(zq::GrTest(page.gram(), zq::kGrSyntheticComparison));
  std::string withComparison = w.grammar;
  ASSERT_TRUE(page.Apply(Tick(kAdjQualitative, false)));
  EXPECT_FALSE(page.Checked(kAdjComparative));
  EXPECT_FALSE(page.Enabled(kAdjSuperlative));
  GRAMINFO back{};
  // Parsing the buffer right after the untick, with no OnLeave in between, shows that the
  // comparison bits leave the caller's text at once.
  StrToGram(w.grammar, nullptr, &back, nullptr, 'A', nullptr);
  EXPECT_FALSE(zq::GrTest(back, zq::kGrComparative)) << w.grammar;
  EXPECT_FALSE(zq::GrTest(back, zq::kGrSuperlative));
  EXPECT_FALSE(zq::GrTest(back, zq::kGrSyntheticComparison));
  EXPECT_NE(withComparison, w.grammar);
}

TEST_F(GramPagesTest, AnAdjectiveFormWithoutShortIsFullFormOnly) {
  GramWord w("ENRU", 'a', "", "red");
  AdjGramPage page(w.record, 'a', none_, nullptr);
  // Ticking some other box makes the page save its controls, and an unticked short form is then
  // stored as the full-form-only bit.
  ASSERT_TRUE(page.Apply(Tick(1832, true)));
  EXPECT_FALSE(page.Checked(kAdjShort));
  EXPECT_TRUE(zq::GrTest(page.gram(), zq::kGrFullFormOnly));
  // The two bits exclude each other: ticking the short form sets its own bit and must also remove
  // the one derived from its absence.
  ASSERT_TRUE(page.Apply(Tick(kAdjShort, true)));
  EXPECT_FALSE(zq::GrTest(page.gram(), zq::kGrFullFormOnly));
  EXPECT_TRUE(zq::GrTest(page.gram(), zq::kGrShortForm));
}

// The person boxes of an adjective accept the tick, so Apply returns true, but neither the text
// nor the person field follows them.
TEST_F(GramPagesTest, AdjectivePersonsNeverChangeTheGrammar) {
  GramWord w("ENRU", 'a', "", "red");
  AdjGramPage page(w.record, 'a', none_, nullptr);
  std::string before = w.grammar;
  for (int id : {1883, 1884, 1885}) {
    ASSERT_TRUE(page.Apply(Tick(id, true)));
    EXPECT_EQ(before, w.grammar);
    EXPECT_EQ(zq::GrGet(page.gram(), zq::kGrPerson), 0u);
  }
}

// Covers both moments when text presets boxes: when a page is built on existing text, and when new
// text is typed into an open page.
TEST_F(GramPagesTest, TypedTextPresetsCheckBoxes) {
  {
    GramWord w("ENRU", 'N', "-S", "people");
    NounGramPage page(w.record, 'N', none_, nullptr);
    // "-S" rules out the singular, so the plural is ticked in its place. Typing "-P" below turns
    // the pair round.
    EXPECT_TRUE(page.Checked(kNounPlural));
    EXPECT_FALSE(page.Checked(kNounSingular));
    ASSERT_TRUE(page.Apply(Type(kGramText, "-P")));
    EXPECT_TRUE(page.Checked(kNounSingular));
    EXPECT_FALSE(page.Checked(kNounPlural));
    // The buffer keeps the letters as they were typed; they are not written anew from the boxes.
    EXPECT_STREQ(w.grammar, "-P");
  }
  {
    GramWord w("ENRU", 'V', "", "go");
    VerbGramPage page(w.record, 'V', none_, nullptr);
    ASSERT_TRUE(page.Apply(Tick(kVerbNonReflexiveOnly, true)));
    // The typed "R" overrides the earlier tick, since a reflexive verb cannot also be
    // non-reflexive only.
    ASSERT_TRUE(page.Apply(Type(kGramText, "R")));
    EXPECT_TRUE(page.Checked(kVerbReflexive));
    EXPECT_FALSE(page.Checked(kVerbNonReflexiveOnly));
  }
  {
    // Here the text is present from the start, so building the page is enough to tick both the
    // short form and short-only.
    GramWord w("ENRU", 'A', "H", "short");
    AdjGramPage page(w.record, 'A', none_, nullptr);
    EXPECT_TRUE(page.Checked(kAdjShort));
    EXPECT_TRUE(page.Checked(kAdjShortOnly));
    EXPECT_FALSE(page.Checked(kAdjFullOnly));
  }
}

TEST_F(GramPagesTest, AGrammarTooLongForTheBufferIsRefusedWithAMessage) {
  GramWord w("ENRU", 'N', "", "table");
  NounGramPage page(w.record, 'N', none_, nullptr);
  std::string before = w.grammar;
  // As many characters as the buffer has bytes leave no room for the closing zero, so this is the
  // shortest text that cannot fit.
  EXPECT_FALSE(page.Apply(Type(kGramText, std::string(kGramBufSize, 'N'))));
  // A refused text is not cut to size: the buffer keeps what it held before.
  EXPECT_EQ(before, w.grammar);
  ASSERT_EQ(sink_.messages().size(), 1u);
  EXPECT_NE(sink_.messages()[0].text.find("39"), std::string::npos);
  EXPECT_EQ(w.grammar[kGramBufSize - 1], '\0');
}

TEST_F(GramPagesTest, SemanticsPageWritesAfterThePercentAndKeepsItWhenAllIsClear) {
  GramWord w("ENRU", 'N', "", "table");
  // An existing part that names no class the page shows.
  std::strcpy(w.grammar, "%\xFF");
  SemanticsPage page(w.record, 'N', none_, nullptr);
  ASSERT_TRUE(page.Apply(Tick(1805, true)));
  std::string withTime = w.grammar;
  SEMANTICS sem{};
  // The classes start after the last '%', so the pointer has to step over the sign itself.
  get_semantics(std::strrchr(w.grammar, '%') + 1, &sem);
  EXPECT_TRUE(sem.w & zq::kSemTime) << withTime;
  ASSERT_TRUE(page.Apply(Tick(1805, false)));
  // Unticking the only class leaves the text untouched, so the buffer still names the class that
  // was just cleared.
  EXPECT_EQ(withTime, w.grammar);

  // Every class, one at a time.
  for (const SemanticsRow& row : SemanticsRows()) {
    // A row holds the number of a bit, not a mask, so it is shifted into place: bit 3 would give
    // 8.
    SEMANTICS one{1u << row.bit};
    char text[40] = "N";
    *set_semantics(text + 1, &one) = '\0';
    GramWord r("ENRU", 'N', text, "table");
    SemanticsPage reread(r.record, 'N', none_, nullptr);
    EXPECT_TRUE(reread.Checked(row.control)) << row.control;
    if (row.hidden) continue;
    // The text starts with no '%', so the page has to add the sign itself before the class.
    GramWord t("ENRU", 'N', "N", "table");
    SemanticsPage ticked(t.record, 'N', none_, nullptr);
    ASSERT_TRUE(ticked.Apply(Tick(row.control, true)));
    SEMANTICS back{};
    get_semantics(std::strchr(t.grammar, '%') + 1, &back);
    // Compares the whole word, not one bit, so an extra class written by the same tick would fail
    // too.
    EXPECT_EQ(back.w, 1u << row.bit) << t.grammar;
  }
}

TEST_F(GramPagesTest, SemanticsThatWouldOverrunTheBufferAreRefused) {
  // Leaves exactly three bytes: one for '%', one for the first class and one for the closing zero.
  std::string full(kGramBufSize - 3, 'N');
  GramWord w("ENRU", 'N', full, "table");
  SemanticsPage page(w.record, 'N', none_, nullptr);
  ASSERT_TRUE(page.Apply(Tick(1802, true)));
  // The second class would need a fourth byte. Apply still returns true, but the text stays at the
  // old length plus 2, the box is cleared again and a message is sent.
  ASSERT_TRUE(page.Apply(Tick(1811, true)));
  EXPECT_EQ(std::strlen(w.grammar), full.size() + 2);
  EXPECT_FALSE(page.Checked(1811));
  EXPECT_FALSE(sink_.messages().empty());
}

struct ChoiceCase {
  const char* pair;
  unsigned char cls;
  int listKind;
  int controlId;
  std::vector<int> templates;
};

// The expected lists give template ids in tab order. List kind 2 takes the other language of the
// pair, so ENRU gains a paradigm page, 1303 for nouns, 1302 for verbs and 1204 for adjectives. The
// letters D and w match no page at all, and control id 5 stops the sheet before its pages are
// built.
TEST_F(GramPagesTest, PagesByClassLetterAndPair) {
  const ChoiceCase cases[] = {
      {"ENRU", 'N', 0, 1161, {1229, 1233}},
      {"ENRU", '#', 0, 0, {1229, 1233}},
      {"ENRU", "Й"_c1251, 0, -1, {1229, 1233}},
      {"ENRU", 'N', 2, 1161, {1229, 1303, 1233}},
      {"ENRU", 'V', 2, 1161, {1238, 1302}},
      {"ENRU", 'z', 0, 1161, {1238}},
      {"ENRU", 'a', 2, 1161, {2229, 1204}},
      {"RUEN", 'N', 0, 1161, {1229, 1233}},
      {"RUEN", 'N', 2, 1161, {1229, 1233}},
      {"RUDE", 'V', 2, 1161, {1238}},
      {"RUFR", 'A', 2, 1161, {2229}},
      {"ENRU", 'D', 0, 1161, {}},
      {"ENRU", 'w', 0, 1161, {}},
      {"ENRU", 'N', 0, 5, {}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pair << " class " << static_cast<int>(c.cls) << " list " << c.listKind);
    GramWord w(c.pair, c.cls, "", "word", "", c.listKind);
    w.record.controlId = c.controlId;
    // A known class letter adds its paradigm page without asking for candidates, so the empty
    // paradigm service is enough.
    CGramSheet sheet(w.record, none_, nullptr);
    EXPECT_EQ(sheet.PageTemplates(), c.templates);
    // Without a '?' case, any sheet here that has pages also has a word page, so the two
    // conditions agree.
    EXPECT_EQ(sheet.HasWordPage(), !c.templates.empty());
  }
}

TEST_F(GramPagesTest, CancelRestoresTheCallersTextAndClassExactly) {
  const char* texts[] = {"", "N-S", "[Vt", "A q", "garbage ~~ text"};
  for (const char* original : texts) {
    for (unsigned char cls : {'N', 'n', 'V', 'v', 'A', 'a'}) {
      SCOPED_TRACE(testing::Message() << original << " class " << cls);
      GramWord w("ENRU", cls, original, "word", "", 2);
      // The whole buffer is compared, not just the text, so bytes left behind the closing zero
      // would be noticed.
      std::string before(w.grammar, sizeof w.grammar);
      std::string classBefore(w.classBuffer, sizeof w.classBuffer);
      CGramSheet sheet(w.record, none_, nullptr);
      ASSERT_GT(sheet.pageCount(), 0);
      // Click everything that can be clicked on every page.
      for (int p = 0; p < sheet.pageCount(); ++p) {
        sheet.SelectPage(p);
        // The list is taken once per page, before the clicks. A box disabled by an earlier click
        // is still clicked, so the result of Apply is not checked.
        for (const DialogControl& c : sheet.page(p).Controls())
          if (c.kind == ControlKind::kCheck && c.enabled && c.visible) sheet.Apply(Click(c.id));
      }
      // The grammar text edit belongs to the word page, so that page has to be shown again before
      // typing.
      sheet.SelectPage(0);
      sheet.Apply(Type(kGramText, "N-P"));
      ASSERT_TRUE(sheet.Apply(Click(kIdCancel)));
      EXPECT_EQ(sheet.state(), DialogState::kCancelled);
      EXPECT_EQ(std::string(w.grammar, sizeof w.grammar), before);
      EXPECT_EQ(std::string(w.classBuffer, sizeof w.classBuffer), classBefore);
    }
  }
}

// Both pages write to the same buffer. The plural ticked on the noun page has to survive the
// switch, the class added by the semantics page and the final OK.
TEST_F(GramPagesTest, OkKeepsWhatThePagesWrote) {
  GramWord w("ENRU", 'n', "", "tables", "", 0);
  CGramSheet sheet(w.record, none_, nullptr);
  ASSERT_TRUE(sheet.Apply(Tick(kNounPlural, true)));
  // A tab's id is the base plus the template id of its page, so 1233 picks the semantics page,
  // which is at index 1 because this word has no paradigm page.
  ASSERT_TRUE(sheet.Apply(Click(kGramTabBase + 1233)));
  EXPECT_EQ(sheet.activePage(), 1);
  ASSERT_TRUE(sheet.Apply(Tick(1806, true)));
  ASSERT_TRUE(sheet.Apply(Click(kIdOk)));
  GRAMINFO g{};
  SEMANTICS sem{};
  StrToGram(w.grammar, nullptr, &g, &sem, 'n', nullptr);
  EXPECT_TRUE(zq::GrTest(g, zq::kGrPlural)) << w.grammar;
  EXPECT_TRUE(sem.w & zq::kSemPlace) << w.grammar;
  EXPECT_EQ(w.classBuffer[0], 'n');
}

// The word and lemma follow the language of the word, which list kind 2 turns to the other side of
// the pair. The grammar text stays Cyrillic in all these cases.
TEST_F(GramPagesTest, TextControlsTakeTheDictionaryFontOfTheirLanguage) {
  struct Case {
    const char* pair;
    int listKind;
    FontRole word;
  } cases[] = {{"ENRU", 0, FontRole::kLatin}, {"ENRU", 2, FontRole::kCyrillic}, {"DERU", 0, FontRole::kLatin},
               {"RUEN", 0, FontRole::kCyrillic}, {"RUEN", 2, FontRole::kLatin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pair << " list " << c.listKind);
    GramWord w(c.pair, 'N', "", "word", "", c.listKind);
    CGramSheet sheet(w.record, none_, nullptr);
    auto controls = sheet.Controls();
    EXPECT_EQ(FindControl(controls, kGramWord)->font, c.word);
    EXPECT_EQ(FindControl(controls, kGramLemma)->font, c.word);
    EXPECT_EQ(FindControl(controls, kGramText)->font, FontRole::kCyrillic);
    EXPECT_NE(ControlsToJson(sheet).find(c.word == FontRole::kLatin ? "\"font\":\"latin\"" : "\"font\":\"cyrillic\""),
              std::string::npos);
  }
}

TEST_F(GramPagesTest, CaptionsComeFromTheCatalogueOfTheInterfaceLanguage) {
  // The sheet keeps a pointer to the catalogue, so it is declared before the sheets that use it
  // and goes after them.
  TextCatalog english;
  ASSERT_TRUE(english.Load(std::string(ZQ_SOURCE_DIR) + "/interface/catalogs/en.cat"));
  GramWord w("ENRU", 'N', "", "table");
  CGramSheet sheet(w.record, none_, &english);
  EXPECT_EQ(sheet.Caption(), "Grammar");
  auto controls = sheet.Controls();
  EXPECT_EQ(FindControl(controls, kGramTabBase + 1229)->caption, "Noun");
  EXPECT_EQ(FindControl(controls, 1850)->caption, "Animate");
  EXPECT_EQ(FindControl(controls, 1854)->caption, "Masc.");
  // Every check box of every page has its English caption.
  for (unsigned char cls : {'n', 'v', 'a'}) {
    GramWord x("ENRU", cls, "", "word");
    CGramSheet s(x.record, none_, &english);
    for (int p = 0; p < s.pageCount(); ++p) {
      for (const DialogControl& c : s.page(p).Controls()) {
        // 1970 names two Russian prepositions in every language.
        if (c.kind != ControlKind::kCheck || !c.visible || c.id == 1970) continue;
        // Cyrillic letters in Windows-1251 lie at 0x80 and above, so one such byte shows a caption
        // that was left in Russian.
        bool ascii = std::all_of(c.caption.begin(), c.caption.end(),
                                 [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
        EXPECT_TRUE(ascii) << s.page(p).TemplateId() << "." << c.id;
      }
    }
  }
}

TEST_F(GramPagesTest, TheSheetKeepsItsPlaceInTheProfile) {
  platform::test_support::TempDir dir;
  platform::ProfileFile profile(dir.path() + "/ZARORIZA.INI");
  GramWord w("ENRU", 'N', "", "table");
  {
    CGramSheet sheet(w.record, none_, nullptr);
    sheet.UsePositionFrom(profile);
    // The profile has no entry yet, so both values are the default of 20.
    EXPECT_EQ(sheet.x(), 20);
    EXPECT_EQ(sheet.y(), 20);
    // A move is only remembered by the sheet. The profile is written when the block ends and the
    // sheet is destroyed, so the block is needed before the checks below.
    sheet.OnMove(140, 60);
  }
  // The default here is 0, not 20, so a missing entry could not pass for a stored one.
  EXPECT_EQ(profile.GetInt("GramDlg", "GramDlgX", 0), 140);
  EXPECT_EQ(profile.GetInt("GramDlg", "GramDlgY", 0), 60);
  CGramSheet again(w.record, none_, nullptr);
  // A new sheet starts at 20 and takes up the stored place only through this call.
  again.UsePositionFrom(profile);
  EXPECT_EQ(again.x(), 140);
}

}  // namespace
}  // namespace zqwin
