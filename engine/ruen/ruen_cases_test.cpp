// Each hand-coded case of the Russian to English tables through its rule
// loop, one small sentence a case: the words' classes before, what the case
// needs of their grammar, and the classes (and translations) after.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/ruen/testing/ruen_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RuEnParserOn;
using namespace zq::names;

namespace {

// Which loop runs the row.
enum class Loop { kSynt1, kSynt2, kSynt3, kPre1, kPre2, kPre3, kPost1, kPost2 };

// One row of the tables on one sentence, as plain data: the test builds the sentence from classes,
// lets setup add what the row's conditions look at, runs the row and compares the result with
// after and, if given, trans. A new case needs only a new entry, in the order of these fields.
struct Case {
  const char* name;
  // Chooses both the table and the way it is run, so row means nothing without it: row 1 of kSynt1
  // and row 1 of kPre1 are different rules.
  Loop loop;
  // The row's index in its table, not the number that opens name: "3: a combination's verb..." is
  // row 1 of its table, and the three cases that open with "5:" are row 16.
  int row;
  // The letters become words 1, 2 and so on, with a bound before and after them, so W(1) in a
  // setup is the first letter here. Each letter must be a single byte.
  std::string classes;  // one letter a word, between the bounds
  // Called for every case without a test for emptiness. An empty std::function would throw, so a
  // case with nothing to set passes Nothing.
  std::function<void(RuEnParserOn&)> setup;
  // Shows words that the row inserted, dropped or moved as well as changed classes: "NV" that
  // gains a "to" is expected as "*NBV*".
  std::string after;        // the class string after, bounds included
  // Holds no entry for the bounds: "*NBV*" goes with "- to -", three entries for three words. Left
  // out, it stays empty and the translations are not compared, so a case that means "no
  // translation" must spell out its dashes.
  std::string trans = "";   // the translations after ("-" for none), when given
};

// Fetches the single row and gives it to the runner of its own pass. The switch has no default, so
// an enumerator added to Loop needs its line here; without one the sentence would come back
// unchanged.
void RunRow(RuEnParserOn& p, Loop loop, int row) {
  switch (loop) {
    case Loop::kSynt1: p.RunSynt1(RuEnParserOn::Synt1(row)); break;
    case Loop::kSynt2: p.RunSynt2(RuEnParserOn::Synt2(row)); break;
    case Loop::kSynt3: p.RunSynt3(RuEnParserOn::Synt3(row)); break;
    // The pre-transfer tables share one runner and name their table twice, once for the runner and
    // once to fetch the row. The two numbers must stay equal, or a row would run as if it belonged
    // to another table.
    case Loop::kPre1: p.RunPre(1, RuEnParserOn::Pre(1, row)); break;
    case Loop::kPre2: p.RunPre(2, RuEnParserOn::Pre(2, row)); break;
    case Loop::kPre3: p.RunPre(3, RuEnParserOn::Pre(3, row)); break;
    case Loop::kPost1: p.RunPost1(RuEnParserOn::Post(1, row)); break;
    case Loop::kPost2: p.RunPost2(RuEnParserOn::Post(2, row)); break;
  }
}

void Nothing(RuEnParserOn&) {}

// Class letters outside ASCII. They are converted because a class is one byte, while in UTF-8 each
// of these letters takes two and would count as two words. They are std::string so that + can join
// them to a literal, as in "*N" + kZe + "*".
const std::string kEf = "Ф"_w1251;
const std::string kZe = "З"_w1251;
const std::string kPe = "П"_w1251;

// Several rows appear more than once, with and without the marks they ask for, which pins down the
// condition and not just the effect. Row 16 turns the numbers "1998" and "2.5" into 'h' but leaves
// "2000" an 'H'.
TEST(RuEnCases, EachCaseOnASmallSentence) {
  const Case cases[] = {
      // ---- Table 1 of the analysis ----
      {"3: a combination's verb takes person from its partner", Loop::kSynt1, 1, "VP",
       [](RuEnParserOn& p) {
         // Both words need the mark 'w' to count as parts of a dictionary combination. Person and
         // number are put on the partner only, since that is where the verb gets them from.
         p.W(1).mark = 'w';
         p.W(2).mark = 'w';
         p.W(2).agr[kAgrPerson] = 2;
         p.W(2).agr[kAgrNumber] = 1;
       },
       "*VP*"},
      {"25: a short-form copula before a passive", Loop::kSynt1, 11, "yE",
       [](RuEnParserOn& p) {
         Set(&p.W(1), ru::kFlagX);
         p.W(2).agr[kAgrShort] = 1;
       },
       "*XE*"},
      {"26: a copula after a word", Loop::kSynt1, 12, "Ny", [](RuEnParserOn& p) { Set(&p.W(2), ru::kFlagX); }, "*NX*"},
      {"4: a number before a month is a date", Loop::kSynt1, 15, "HN",
       [](RuEnParserOn& p) {
         // The month is recognised by its marks, not its text: a proper noun that also has the
         // sense of time.
         Set(&p.W(2), ru::kProperNoun);
         Set(&p.W(2), sem::kTime);
       },
       "*hN*"},
      {"5: a year", Loop::kSynt1, 16, "H", [](RuEnParserOn& p) { strncpy0(p.W(1).text, "1998", 10); }, "*h*"},
      {"5: a decimal", Loop::kSynt1, 16, "H", [](RuEnParserOn& p) { strncpy0(p.W(1).text, "2.5", 10); }, "*h*"},
      {"5: a plain number", Loop::kSynt1, 16, "H", [](RuEnParserOn& p) { strncpy0(p.W(1).text, "2000", 10); },
       "*H*"},
      {"28: a comparative before a participle", Loop::kSynt1, 19, "aG", [](RuEnParserOn& p) { Set(&p.W(1), ru::kComparative); },
       "*aA*"},
      {"12: a degree word folds into its adjective", Loop::kSynt1, 20, "aA",
       [](RuEnParserOn& p) { Set(&p.W(1), ru::kSuperlative); }, "*A*"},
      {"7: a pronoun and its verb (the verb's record is 'e' from here, its letter after the next rebuild)",
       Loop::kSynt1, 26, "mv", Nothing, "*Rv*"},
      {"8: a noun of either number", Loop::kSynt1, 27, "n",
       [](RuEnParserOn& p) {
         p.W(1).agr[kAgrPassive] = 2;
         p.W(1).agr[kAgrGender] = 1;
       },
       "*N*"},
      {"9: a perfective form of paradigm 2 is a participle", Loop::kSynt1, 28, "v",
       [](RuEnParserOn& p) {
         // Paradigm and aspect together make the 'v' a participle, 'E'. The next case runs the
         // same row with neither set and gets 'V'.
         p.W(1).paradigm = 2;
         p.W(1).agr[kAgrAspect] = 1;
       },
       "*E*"},
      {"9: another paradigm is a verb", Loop::kSynt1, 28, "v", Nothing, "*V*"},
      {"10: a verb-or-noun before a verb", Loop::kSynt1, 29, "zV", [](RuEnParserOn& p) { Set(&p.W(1), ru::kGovernsInfinitive); },
       "*VV*"},
      {"11: a verb-or-noun before its instrumental object", Loop::kSynt1, 30, "zN",
       [](RuEnParserOn& p) {
         Set(&p.W(1), ru::kFlagX);
         // The case byte is a set of bits, so a form can stand for several cases at once. In these
         // sentences 2 is the genitive, 4 the dative, 8 the accusative and 0x10 the instrumental;
         // the 0x22 further down is 0x20 and the genitive together.
         p.W(2).agr[kAgrCase] = 0x10;
       },
       "*VN*"},
      {"14: an agreeing word before a noun is an adjective", Loop::kSynt1, 39, kEf + "N",
       [](RuEnParserOn& p) {
         // Agreement is a case in common: both words hold the genitive, so the first becomes 'A'.
         // The next case gives a case to the noun alone, nothing is shared, and the same row makes
         // the first word 'N'.
         p.W(1).agr[kAgrCase] = 2;
         p.W(2).agr[kAgrCase] = 2;
       },
       "*AN*"},
      {"14: otherwise a noun", Loop::kSynt1, 39, kEf + "N", [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 2; }, "*NN*"},
      {"17: a participle after its noun goes before it", Loop::kSynt1, 42, "N" + kPe, Nothing, "*AN*"},
      {"24: a genitive adjective-noun after a noun", Loop::kSynt1, 45, "NN",
       [](RuEnParserOn& p) {
         // The marks are split between the two nouns, and the second must be genitive too. With
         // none of them set, the next case leaves "NN" as it is.
         Set(&p.W(1), ru::kFlagSmallI);
         Set(&p.W(2), ru::kAdjectiveReading);
         p.W(2).agr[kAgrCase] = 2;
       },
       "*AN*"},
      {"24: otherwise unchanged", Loop::kSynt1, 45, "NN", Nothing, "*NN*"},
      {"34: the prepositional case is dropped", Loop::kSynt1, 56, "NE", [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 0x22; },
       "*NE*"},
      {"40: a reflexive verb by its lemma", Loop::kSynt1, 59, "F",
       [](RuEnParserOn& p) { p.W(1).lemma = word_block_dup("мыться"_w1251); },
       "*V*"},
      {"40: a translation marked r)", Loop::kSynt1, 59, "F",
       [](RuEnParserOn& p) { RuEnParserOn::RuSetTranslation(&p.W(1), "r)wash"); }, "*V*"},
      {"42: a short passive", Loop::kSynt1, 61, "NE",
       [](RuEnParserOn& p) {
         p.W(2).agr[kAgrPassive] = 1;
         p.W(2).agr[kAgrShort] = 1;
       },
       "*N" + kZe + "*"},
      {"45: an infinitive after a noun takes to", Loop::kSynt1, 63, "NV", Nothing, "*NBV*", "- to -"},
      {"45: a finite verb takes none", Loop::kSynt1, 63, "NV", [](RuEnParserOn& p) { p.W(2).agr[kAgrPerson] = 3; }, "*NV*"},
      {"54: the verb takes its pronoun's person", Loop::kSynt1, 70, "RY",
       [](RuEnParserOn& p) { p.W(1).agr[kAgrPerson] = 1; }, "*RY*"},
      {"56: an object pronoun before an infinitive", Loop::kSynt1, 71, "VoN",
       [](RuEnParserOn& p) {
         // The verb's dative mark and the accusative bit shared by verb and noun lead to 'M' and
         // an inserted "to": "VoN" becomes "VMpN". Without them the next case makes the pronoun a
         // plain object, 'O', and inserts nothing.
         Set(&p.W(1), ru::kDativeObject);
         p.W(1).agr[kAgrCase] = 8;
         p.W(3).agr[kAgrCase] = 8;
       },
       "*VMpN*", "- - to -"},
      {"56: otherwise an object", Loop::kSynt1, 71, "VoN", Nothing, "*VON*"},
      {"64: an agreeing participle becomes an adjective", Loop::kSynt1, 83, "EN",
       [](RuEnParserOn& p) {
         // 1 is the plural, the value for which ThereIs chooses "are" over "is".
         p.W(2).agr[kAgrNumber] = 1;
         p.W(1).agr[kAgrCase] = 2;
         p.W(2).agr[kAgrCase] = 2;
       },
       "*AN*"},
      {"89: the noun before its preposition", Loop::kSynt1, 87, "PMN", Nothing, "*NPM*"},
      {"90: agreeing adjective and noun", Loop::kSynt1, 88, "APNN",
       [](RuEnParserOn& p) {
         // The adjective agrees with the last noun, not with the one right after the preposition.
         // From "APNN" the row gives "ANPN": a noun now follows the adjective directly, and the
         // preposition and the other noun come after it.
         p.W(1).agr[kAgrCase] = 2;
         p.W(4).agr[kAgrCase] = 2;
       },
       "*ANPN*"},
      // ---- Table 3 of the analysis ----
      {"4: a short passive after the start", Loop::kSynt3, 0, "EN",
       [](RuEnParserOn& p) {
         // The same pair of marks as for the short passive of table 1, but here the word opens the
         // sentence and its noun follows.
         p.W(1).agr[kAgrPassive] = 1;
         p.W(1).agr[kAgrShort] = 1;
       },
       "*" + kZe + "N*"},
      {"46: a comma after an opening adverb", Loop::kSynt3, 1, "DNV", Nothing, "*D;NV*", "- , - -"},
      {"3: the adverb before the auxiliary", Loop::kSynt3, 4, "UYDN", Nothing, "*UDYN*"},
      {"10: a reflexive verb and its preposition", Loop::kSynt3, 6, "PVN", [](RuEnParserOn& p) { Set(&p.W(2), ru::kReflexive); },
       "*NVP*"},
      {"11: a plural verb and its preposition", Loop::kSynt3, 7, "PVI", [](RuEnParserOn& p) { p.W(2).agr[kAgrNumber] = 1; },
       "*IVP*"},
      {"12: the subject after an opening passive", Loop::kSynt3, 9, "XEN", Nothing, "*NXE*"},
      // ---- Pre-transfer table 1 ----
      {"3: a verb-like genitive", Loop::kPre1, 0, "NNNN",
       [](RuEnParserOn& p) {
         // The conditions span two words: the first noun governs an infinitive, the second is a
         // genitive with the gerund mark. Only the second changes, to 'V'.
         Set(&p.W(1), ru::kGovernsInfinitive);
         p.W(2).agr[kAgrCase] = 2;
         Set(&p.W(2), ru::kGerund);
       },
       "*NVNN*"},
      {"12: a preposition-like word agreeing with its noun", Loop::kPre1, 1, "пN"_w1251,
       [](RuEnParserOn& p) {
         p.W(1).agr[kAgrCase] = 2;
         p.W(2).agr[kAgrCase] = 2;
       },
       "*PN*"},
      {"8: an accusative noun after a noun", Loop::kPre1, 7, "NN", [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 8; }, "*NtN*"},
      {"8: a genitive one: nothing", Loop::kPre1, 7, "NN", [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 2; }, "*NN*"},
      {"19: be before a participle", Loop::kPre1, 10, "xA", Nothing, "*xXA*", "- be -"},
      {"24: the verb after a modal takes its person", Loop::kPre1, 13, "MV",
       [](RuEnParserOn& p) { p.W(1).agr[kAgrPerson] = 1; }, "*RV*"},
      {"33: смог as could", Loop::kPre1, 15, "NV",
       [](RuEnParserOn& p) { strncpy0(p.W(1).text, "смог"_w1251, 10); }, "*VV*"},
      {"48: the before a genitive attribute", Loop::kPre1, 25, "NN",
       [](RuEnParserOn& p) {
         // The article is a new word here, so both strings grow: 'T' among the classes and "the"
         // between the dashes.
         Set(&p.W(1), ru::kGerund);
         p.W(2).agr[kAgrCase] = 2;
       },
       "*NTN*", "- the -"},
      {"31: be before a predicate adjective", Loop::kPre1, 29, "RAB",
       [](RuEnParserOn& p) { p.W(1).agr[kAgrPerson] = 3; }, "*RXAB*"},
      // ---- Pre-transfer table 3 ----
      {"2: to before a dative after a verb", Loop::kPre3, 3, "VN,",
       [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 4; }, "*VpN,*", "- to - -"},
      {"3: no with a negated have", Loop::kPre3, 4, "KYN", Nothing, "*YN*"},
      {"6: by before an instrumental agent", Loop::kPre3, 5, "EN", [](RuEnParserOn& p) { p.W(2).agr[kAgrCase] = 0x10; },
       "*EpN*", "- by -"},
      {"7: by before a name", Loop::kPre3, 7, "E#", [](RuEnParserOn& p) { p.W(1).agr[kAgrPassive] = 1; }, "*Ep#*"},
      {"11: a genitive after p", Loop::kPre3, 10, "NpNN", [](RuEnParserOn& p) { p.W(4).agr[kAgrCase] = 2; }, "*NpNTN*",
       "- - - a -"},
      {"25: the after a combination's pronoun", Loop::kPre3, 16, "ON",
       [](RuEnParserOn& p) {
         // Unlike the cases that insert a 'T', this one leaves the class string at "*ON*". The
         // article has no word of its own, which is why "all the -" shows three items for two
         // words.
         p.W(1).mark = 'w';
         Set(&p.W(1), ru::kDefinite);
         RuEnParserOn::RuSetTranslation(&p.W(1), "all");
       },
       "*ON*", "all the -"},
      {"27: a before a singular noun", Loop::kPre3, 18, "tN", Nothing, "*TN*", "a -"},
      {"28: any before the genitive after a negated verb", Loop::kPre3, 19, "KVTN",
       [](RuEnParserOn& p) { p.W(4).agr[kAgrCase] = kCaseBitGenitive; }, "*KVON*", "- - any -"},
      {"28: an accusative after a negated verb keeps its article", Loop::kPre3, 19, "KVTN",
       [](RuEnParserOn& p) { p.W(4).agr[kAgrCase] = kCaseBitAccusative; }, "*KVTN*", "- - - -"},
      {"39: an article place after a copula", Loop::kPre3, 23, "XN", Nothing, "*XTN*"},
      // ---- Pre-transfer table 2, over groups ----
      {"13: be before the preposition of a predicative", Loop::kPre2, 6, "NPB", Nothing, "*NXPB*", "- be - -"},
      {"15: be after a pronoun subject", Loop::kPre2, 9, "RN", Nothing, "*RXN*", "- be -"},
      {"18: the two groups before", Loop::kPre2, 10, "PyN", Nothing, "*yNP*"},
      {"37: we before a plural first-person verb", Loop::kPre2, 14, "V",
       [](RuEnParserOn& p) {
         // First person and plural together call for "we". The verb is the whole sentence, so the
         // 'R' in the result can only be the inserted pronoun.
         p.W(1).agr[kAgrNumber] = 1;
         p.W(1).agr[kAgrPerson] = 1;
       },
       "*RV*"},
      // ---- Post-transfer table 1, over groups ----
      {"13: a particle after its noun", Loop::kPost1, 12, "мN"_w1251, Nothing, "*Nм*"_w1251},
      {"14: exchange around L", Loop::kPost1, 13, ",NLV", Nothing, "*,LNV*"},
      {"18: an adverb after its preposition", Loop::kPost1, 18, "DP,", Nothing, "*PD,*"},
      {"21: a pronoun before the verb", Loop::kPost1, 20, "USV", Nothing, "*UVM*"},
      {"24: a participle's object", Loop::kPost1, 23, "EpNN", Nothing, "*NEpN*"},
      {"35: a subordinate verb loses its aspect", Loop::kPost1, 31, "sRV", Nothing, "*sRV*"},
      // ---- Post-transfer table 2 ----
      {"1: a verb takes its pronoun's person", Loop::kPost2, 0, "RV", [](RuEnParserOn& p) { p.W(1).agr[kAgrPerson] = 1; },
       "*RV*"},
      {"38: a particle after its auxiliary", Loop::kPost2, 9, "KX", Nothing, "*XK*"},
      {"39: an adverb after its auxiliary", Loop::kPost2, 10, "DXE", Nothing, "*XDE*"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure. The checks are EXPECT, not ASSERT, so one failing case does
    // not hide those after it.
    SCOPED_TRACE(c.name);
    // A new parser for each case keeps marks, translations and inserted words from reaching the
    // next one.
    RuEnParserOn p;
    // The mark is part of the input: methods such as QuestionWithDo and SubjectAfterVerb branch on
    // '?'. A full stop makes each sentence a statement.
    p.sentence_mark = '.';
    // Must come before setup, which writes to the words made here, and setup must come before
    // RunRow, which tests what it wrote.
    p.Classes(c.classes.c_str());
    c.setup(p);
    RunRow(p, c.loop, c.row);
    EXPECT_EQ(p.ClassString(), c.after);
    if (!c.trans.empty()) {
      EXPECT_EQ(p.ViewTrans(), c.trans);
    }
  }
}

}  // namespace
