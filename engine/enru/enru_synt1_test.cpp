// Table 1 of the English to Russian first analysis: its cases one rule at a
// time, the cases that insert, fold and move words, the sentence end, and
// whole sentences through the table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/iconv_oracle.h"
#include "common/misc_heap.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"
#include "engine/enru/enru_parser.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;
using namespace zq::names;

namespace {

// A UTF-8 text of a test table in Windows-1251.
std::string Cp(const std::string& utf8) {
  return zq_test::CodePage::Get("CP1251").FromUtf8(utf8);
}

// The English to Russian parser with table 1 opened up, and a sentence
// builder that gives each word what the lookup would: its class, the
// entry's class and a translation with part-of-speech marks.
class EnRu : public ParserOn<CEnRuParser> {
 public:
  using CEnRuParser::SyntTable1Case;

  // Words between the two bounds: one class letter each (Windows-1251),
  // with the texts given (the rest named w1, w2 ...).
  void Build(const char* classes, std::vector<const char*> texts = {}, std::vector<const char*> trans = {}) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (std::size_t i = 0; classes[i] != '\0'; ++i) {
      std::string name = i < texts.size() ? texts[i] : "w" + std::to_string(i + 1);
      in_word* w = Append({classes[i], name.c_str(), i < trans.size() ? trans[i] : nullptr});
      w->entry_cls = classes[i];
    }
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    RebuildSentence();
  }

  // Sets fields of words by position: "2:E4.25 2:S.4 1:gb0=1 3:entry=? 1:mark=w
  // 1:e6=e4 1:entry=0" (Windows-1251 text).
  void Set(const char* fields) {
    std::istringstream in(fields);
    std::string item;
    while (in >> item) {
      std::size_t colon = item.find(':');
      ASSERT_NE(colon, std::string::npos) << item;
      in_word* w = words[std::atoi(item.c_str())];
      ASSERT_NE(w, nullptr) << item;
      std::string f = item.substr(colon + 1);
      if (f[0] == 'E') {
        int k = f[1] - '0';
        int b = std::atoi(f.c_str() + 3);
        w->src_gram.w[k] |= 1u << b;
      } else if (f.rfind("S.", 0) == 0) {
        w->sem.w |= 1u << std::atoi(f.c_str() + 2);
      } else if (f.rfind("gb", 0) == 0) {
        w->agr[f[2] - '0'] = static_cast<unsigned char>(std::atoi(f.c_str() + 4));
      } else if (f.rfind("entry=", 0) == 0) {
        w->entry_cls = f == "entry=0" ? 0 : f[6];
      } else if (f.rfind("mark=", 0) == 0) {
        w->mark = f[5];
      } else if (f.rfind("e6=", 0) == 0) {
        w->src_gram.w[6] |= static_cast<std::uint32_t>(std::strtoul(f.c_str() + 3, nullptr, 16));
      } else {
        FAIL() << "unknown field " << f;
      }
    }
  }

  void RunRows(std::span<const RuleRow> rows) {
    RunRuleTable(rows, {.start = 0, .throughLast = true},
                 [this](const RuleRow& r, RuleMatch& m) { return SyntTable1Case(r, m); });
    if (rebuild) RebuildSentence();
  }
  void Table1() { RunRows(zq::enru::kSynt1Rows); }
  void Rule(int n) { RunRows(std::span(zq::enru::kSynt1Rows).subspan(static_cast<std::size_t>(n), 1)); }

  in_word* W(int i) { return words[i]; }
  static unsigned char C(const in_word* w) { return static_cast<unsigned char>(w->cls); }
};

// The class letters with the two bounds, as the class string shows them.
std::string Bounded(const char* classes) { return "*" + std::string(classes) + "*"; }

// ---------------------------------------------------------------------------
// One rule on a small sentence: the class string after it.

struct RuleCase {
  const char* what;
  int rule;
  const char* classes;  // between the bounds
  const char* setup;    // EnRu::Set
  char end;             // the sentence end
  const char* after;    // between the bounds
  const char* texts = "";  // the source texts, blank-separated (w1, w2 ... past them)
};

const RuleCase kRuleCases[] = {
    // 3: an adverb-or-adjective with both marks is an adverb.
    {"d with E5.28 and E5.30 becomes D", 8, "dG", "1:E5.28 1:E5.30", '.', "DG"},
    {"d with one mark stays", 8, "dG", "1:E5.28", '.', "dG"},
    // 4: the first 'd' of the match.
    {"d before a time noun is a noun", 202, "dN", "1:S.4 1:S.14 1:E4.25 2:S.4", '.', "NN"},
    {"d before another noun is an adjective", 202, "dN", "1:S.4 1:S.14 1:E4.25", '.', "AN"},
    {"d before a number class is a noun", 202, "dN", "1:S.4 1:S.14 1:E4.25 2:entry=I", '.', "NN"},
    // 8: a noun that is an adjective too, before a noun.
    {"N read as an adjective", 207, "PNG", "2:E4.24", '.', "PAG"},
    {"N that keeps its noun reading", 207, "PNG", "2:E4.24 2:E4.15", '.', "PNG"},
    {"N with an -ing entry stays", 207, "PNG", "2:S.16 2:entry=G", '.', "PNG"},
    // 9: after a number.
    {"Z after a number with gb0 is a noun", 86, "HZ", "2:gb0=1", '.', "HN"},
    {"Z after a number without gb0 stays", 86, "HZ", "", '.', "HZ"},
    // 13: the replacement only for a verb-or-noun.
    {"back as a Z takes the replacement", 141, "Z", "", '.', "д", "back"},
    {"back as an adverb stays", 141, "D", "", '.', "D", "back"},
    // 14: after an article or a preposition.
    {"Z with a noun mark", 226, "TZ", "2:E4.25", '.', "TN"},
    {"Z with noun and verb marks", 226, "TZ", "2:E4.25 2:E1.25", '.', "TA"},
    // 21
    {"V without E4.0 leaves the noun", 248, "VN", "2:S.16", '.', "VN"},
    {"X with S.16 noun of gb0 0", 248, "XN", "2:S.16", '.', "XA"},
    // 26: a pronoun that agrees with the noun after it.
    {"S and Z of one number", 345, "SZ", "", '.', "ON"},
    {"S and Z of two numbers", 345, "SZ", "2:gb0=1", '.', "SZ"},
    // 27: the first Z of the match.
    {"Z with a noun mark is a noun", 104, "TZ", "2:E4.25", '.', "TN"},
    {"Z without is an adjective", 104, "TZ", "", '.', "TA"},
    {"first Z in a gap", 104, "TAZ", "3:E4.25", '.', "TAN"},
    // 31: an adjective of a governed case.
    {"a before an -ing form", 251, "aG", "1:E6.12", '.', "A"},
    {"a before an adjective noun", 251, "aN", "1:E6.13 2:E4.24", '.', "A"},
    {"a before a plural noun", 251, "aN", "1:E6.12 2:gb0=1", '.', "iN"},
    {"a before a plain noun", 251, "aN", "", '.', "aN"},
    // 38 and 39: the sentence end decides.
    {"Q with S.21 in a statement", 156, "Q", "1:S.21", '.', "J"},
    {"Q with S.21 in a question", 156, "Q", "1:S.21", '?', "Q"},
    {"Q with E1.24", 156, "Q", "1:E1.24", '?', "Л"},
    {"first Q: J in a statement", 153, "NQT", "2:S.21", '.', "NJT"},
    {"first Q: L in a question", 153, "NQT", "2:S.21", '?', "NLT"},
    {"first Q without S.21", 153, "NQT", "", '.', "NLT"},
    // 47: times, ranges and years.
    {"a year", 234, "H", "", '.', "h", "1998"},
    {"a year of another century", 234, "H", "", '.', "H", "2005"},
    {"a time", 234, "H", "", '.', "h", "10:30"},
    {"a range", 234, "H", "", '.', "h", "5-7"},
    {"a plain number", 234, "H", "", '.', "H", "12"},
    // 49: identifiers.
    {"an ordinal-like identifier gets S.14", 11, "#", "", '.', "#", "5th"},
    {"an identifier with a capital is a name", 11, "#", "", '.', "Й", "xBase"},
    {"a combination member stays", 11, "#", "1:mark=w", '.', "#", "xBase"},
    // 53: the possessive 's.
    {"possessive after a noun of gb0", 258, "N'", "1:gb0=1", '.', "Ф"},
    {"no possessive without gb0", 258, "N'", "", '.', "N'"},
    // 54: the first R of the match.
    {"R with gb2 1 is an identifier", 266, "RP", "1:gb2=1", '.', "#P"},
    {"R with E4.29 is M", 266, "RP", "1:E4.29", '.', "MP"},
    {"R inside a combination stays", 266, "RP", "1:E4.29 1:mark=w", '.', "RP"},
    // 63: a possessive before a noun.
    {"unknown and unknown", 264, "ФЙ", "1:entry=? 2:entry=?", '.', "ЙЙ"},
    {"a noun reading", 264, "ФN", "", '.', "NN"},
    {"an adjective reading", 264, "ФN", "1:E4.24", '.', "AN"},
    // 64: only in a question.
    {"comma before x in a question", 75, ",x", "", '?', ";x"},
    {"comma before x in a statement", 75, ",x", "", '.', ",x"},
    // 70
    {"B and Z of gb0 0", 287, "BZN", "", '.', "BVN"},
    {"B and Z of gb0 1", 287, "BZN", "2:gb0=1", '.', "PNN"},
    // 84
    {"П as an adverb", 270, "П", "1:E4.26", '.', "D"},
    {"П as a noun", 270, "П", "", '.', "N"},
    // 94: an -ing form after an article.
    {"G with E4.22", 187, "TGN", "2:E4.22", '.', "TNN"},
    {"G without", 187, "TGN", "", '.', "TAN"},
    // 106: two articles.
    {"the second article goes", 41, "TT", "1:E2.7", '.', "T"},
    {"the first article goes", 41, "TT", "", '.', "T"},
    // 114
    {"Д after an article", 94, "TД", "1:E5.14", '.', "TA"},
    {"Д after another article", 94, "TД", "", '.', "TN"},
    // 130
    {"P with и is an adverb", 362, "XP", "2:e6=e8", '.', "XD"},
    {"P with another letter", 362, "XP", "2:e6=e4", '.', "XP"},
    // 140: the first comma of the match.
    {"first comma before a subject", 313, "CN,T", "", '.', "CN;T"},
    {"first comma after a gap", 313, "CAN,T", "", '.', "CAN;T"},
    // 86: unknown words with capitals.
    {"unknown, capital first", 10, "?", "", '.', "Й", "Xyz"},
    {"unknown, capital second", 10, "?", "", '.', "Й", "iPod"},
    {"unknown, capital later", 10, "?", "", '.', "Й", "abC"},
    {"unknown, lower case", 10, "?", "", '.', "?", "abc"},
    // 65: a capitalised word next to a name.
    {"a capitalised noun before a name", 289, "N-Й", "", '.', "Й-Й", "Smith - Jones"},
    {"the same after an article", 289, "TN-Й", "", '.', "TN-Й", "the Smith - Jones"},
    {"a lower-case noun before a name", 289, "N-Й", "", '.', "N-Й", "smith - Jones"},
    // 88: pairs of capitalised words.
    {"a name in its entry before a proper noun", 353, "NN", "1:S.9 2:E4.15", '.', "ЙN", "Smith Door"},
    {"two capitalised words", 353, "NN", "1:E5.8", '.', "ЙЙ", "New York"},
    {"the pair in lower case", 353, "NN", "1:E5.8", '.', "NN", "new york"},
    // 119 and 120: auxiliaries and particles folded into the verb.
    {"Y before an -ed form", 61, "YE", "", '.', "V"},
    {"Y after B before an -ed form", 61, "BYE", "", '.', "e"},
    {"to before a verb-or-noun", 55, "вZ", "", '.', "V"},
    // 142
    {"Z before s with E5.3", 18, "Zs", "1:E5.3", '.', "VJ"},
    {"Z before T with E5.2", 18, "ZT", "1:E5.2", '.', "VT"},
    {"Z without the marks", 18, "Zs", "", '.', "Zs"},
};

TEST(EnRuTable1, RuleCases) {
  for (const RuleCase& c : kRuleCases) {
    EnRu p;
    std::istringstream in(c.texts);
    std::vector<std::string> texts{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    std::vector<const char*> textPointers;
    for (const std::string& t : texts) textPointers.push_back(t.c_str());
    p.Build(Cp(c.classes).c_str(), textPointers);
    p.Set(Cp(c.setup).c_str());
    p.sentence_mark = c.end;
    p.Rule(c.rule);
    EXPECT_EQ(p.ClassString(), Cp(Bounded(c.after))) << c.what << " (rule " << c.rule << ")";
  }
}

// ---------------------------------------------------------------------------
// Neighbours that are not there.

// Every action at every pair of positions of a short sentence, with every
// grammar and semantic bit set and then with none: positions before the
// start bound, past the closing bound and the `next` of the last word are
// missing words, which fail the tests and take no edit. The sanitizers
// catch a read of the null end of the array.
TEST(EnRuTable1, EveryActionAtEveryPositionStaysInsideTheSentence) {
  for (bool allBits : {true, false}) {
    for (int action = 1; action <= 144; ++action) {
      for (int start = 0; start < 4; ++start) {
        for (int end = start; end < 4; ++end) {
          EnRu p;
          p.Build("NZ", {"Ab", "cD"}, {"1)Aab", "N.cd"});
          for (int i = 0; i < p.word_count; ++i) {
            in_word* w = p.W(i);
            for (std::uint32_t& g : w->src_gram.w) g = allBits ? 0xFFFFFFFFu : 0;
            w->sem.w = allBits ? 0xFFFFFFFFu : 0;
          }
          const RuleRow row{"", nullptr, static_cast<std::uint8_t>(action)};
          RuleMatch m{static_cast<short>(start), static_cast<short>(end), static_cast<short>(end)};
          // Positions a match never gives (an end at the start bound) are
          // tried too: nothing may be read outside the sentence.
          p.SyntTable1Case(row, m);
          ASSERT_LE(p.word_count, 6) << action;
          for (int i = 0; i < p.word_count; ++i) ASSERT_NE(p.W(i), nullptr) << action;
        }
      }
    }
  }
}

// Action 46 looks at the word after e; at the last word there is none, and
// the test fails instead of reading the null end of the array.
TEST(EnRuTable1, TheWordAfterTheLastIsMissing) {
  EnRu p;
  p.Build("NZ", {"x", "y"}, {"", "A.y"});
  const RuleRow row{"", nullptr, 46};
  RuleMatch m{1, 3, 3};  // e is the closing bound, the last entry
  p.W(3)->tran = p.W(3)->tran_buf;
  std::strcpy(p.W(3)->tran_buf, "A");
  p.SyntTable1Case(row, m);
  EXPECT_EQ(p.ClassString(), "*N") << "e:'N'; s and e-1 folded into it";
}

// ---------------------------------------------------------------------------
// The word set-up of action 2: the part-of-speech marks of the entry text.

struct MarkCase {
  const char* tran;  // tran_buf (Windows-1251)
  int gb0;
  bool adjective;  // E4.24 set
  bool noun;       // E4.25 set
};

TEST(EnRuTable1, WordSetUpReadsThePartOfSpeechMarks) {
  const MarkCase cases[] = {
      {"A.красный", 0, true, false},   {"1)Aкрасный", 0, true, false}, {"1)WAкрасный", 0, false, false},
      {"Aкрасный", 0, false, false},   {"A.красный", 1, false, false}, {"N.собака", 0, false, true},
      {"1)Nсобака", 0, false, true},   {"1)nсобаки", 0, false, true},  {"1)WNx", 0, false, false},
      {"Nсобака", 0, false, false},    {"n.собаки", 1, false, true},   {"", 0, false, false},
      {"1)Nx 2)Ay", 0, true, true},    {"A", 0, false, false},
  };
  for (const MarkCase& c : cases) {
    EnRu p;
    p.Build("ZV", {"dog", "runs"});
    std::strcpy(p.W(1)->tran_buf, Cp(c.tran).c_str());
    p.W(1)->agr[kAgrNumber] = static_cast<unsigned char>(c.gb0);
    p.Rule(28);
    EXPECT_EQ(Has(p.W(1), src::kAdjectiveReading), c.adjective) << c.tran << " gb0=" << c.gb0;
    EXPECT_EQ(Has(p.W(1), src::kNounReading), c.noun) << c.tran << " gb0=" << c.gb0;
  }
}

TEST(EnRuTable1, WordSetUpOfWordsWithoutAnEntry) {
  EnRu p;
  p.Build("NN", {"Smith", "door"});
  p.Set("1:entry=0 2:entry=0");
  p.Rule(28);
  EXPECT_EQ(p.ClassString(), Cp("*ЙN*")) << "a capital without an entry is a name; both are tried (goes on at s+1)";
  EXPECT_EQ(p.W(1)->entry_cls, '?');
  EXPECT_EQ(p.W(2)->entry_cls, '?');

  EnRu q;
  q.Build("Z#", {"web", "x"});
  q.Set("2:mark=#");
  q.Rule(28);
  EXPECT_EQ(q.ClassString(), "*Nw*") << "a word glued to an identifier makes a combination";

  EnRu r;
  r.Build("ZZ", {"Bill", "Gates"});
  r.Set("1:E4.2 1:S.9");
  r.Rule(28);
  EXPECT_EQ(r.ClassString(), Cp("*ЙZ*")) << "a capitalised word that is a name in its entry";
}

// ---------------------------------------------------------------------------
// Inserted words.

// "speak English": "на" before the language, or the language as an adverb.
TEST(EnRuTable1, SpeakALanguage) {
  EnRu p;
  p.Build("VN", {"speak", "English"});
  p.Set("2:S.15 2:S.14");
  p.Rule(244);
  ASSERT_EQ(p.ClassString(), "*VPN*");
  EXPECT_STREQ(p.W(2)->tran, "на"_w1251);
  EXPECT_EQ(p.W(2)->agr[kAgrCase], 32);
  EXPECT_EQ(p.W(2)->state, zq::kStateFixed);

  EnRu adverb;
  adverb.Build("VN", {"speak", "English"});
  adverb.Set("2:S.15 2:S.14 2:E4.26");
  adverb.Rule(244);
  adverb.RebuildSentence();
  EXPECT_EQ(adverb.ClassString(), "*VD*");

  EnRu gap;
  gap.Build("VHN", {"speak", "two", "languages"});
  gap.Set("3:S.15 3:S.14");
  gap.Rule(245);
  EXPECT_EQ(gap.ClassString(), "*VPHN*") << "before s+1";

  EnRu other;
  other.Build("VN", {"speak", "louder"});
  other.Rule(244);
  EXPECT_EQ(other.ClassString(), "*VN*") << "not a language";
}

// "English-speaking": the two exchanged, the dash dropped, "на" between.
TEST(EnRuTable1, LanguageSpeaking) {
  EnRu p;
  p.Build("N-G", {"English", "-", "speaking"});
  p.Set("1:S.15 1:S.24");
  p.Rule(246);
  EXPECT_EQ(p.ViewTexts(), "<s> speaking  English </s>");
  EXPECT_EQ(p.ClassString(), "*NPN*");
  EXPECT_STREQ(p.W(2)->tran, "на"_w1251);
  EXPECT_EQ(p.W(1)->feat, '1');
  EXPECT_EQ(p.W(3)->feat, '1');
}

// When no word can be made, the case still does the rest of its work.
TEST(EnRuTable1, AnInsertionWithoutMemoryKeepsTheOtherChanges) {
  EnRu p;
  p.Build("N-G", {"English", "-", "speaking"});
  p.Set("1:S.15 1:S.24");
  {
    zq::ScopedHeapFailure noMemory(0, 1000);
    p.Rule(246);
  }
  p.RebuildSentence();
  EXPECT_EQ(p.ViewTexts(), "<s> speaking English </s>");
  EXPECT_EQ(p.ClassString(), "*NN*");

  EnRu q;
  q.Build("TA", {"the", "rich"});
  q.Set("2:E4.25");
  q.Rule(20);
  EXPECT_EQ(q.ClassString(), "*TN*") << "an adjective that is a noun too";
  EnRu r;
  r.Build("TA", {"the", "rich"});
  {
    zq::ScopedHeapFailure noMemory(0, 1000);
    r.Rule(20);
  }
  EXPECT_EQ(r.ClassString(), "*TA*");
}

// "the rich": an empty word of the Russian article class stands for the
// noun that the adjective describes.
TEST(EnRuTable1, AnAdjectiveAtTheEndGetsAnEmptyNoun) {
  EnRu p;
  p.Build("TA", {"the", "rich"});
  p.Rule(20);
  ASSERT_EQ(p.ClassString(), Cp("*TAТ*"));
  EXPECT_EQ(p.W(3)->agr[kAgrGender], 1);
  EXPECT_STREQ(p.W(3)->tran, "");
  EXPECT_EQ(p.W(3)->state, zq::kStateFixed);
}

TEST(EnRuTable1, InfinitiveAfterAnAuxiliary) {
  EnRu p;
  p.Build("XG", {"is", "reading"});
  p.Set("1:gb0=1 1:gb1=2 1:gb2=3");
  p.Rule(60);
  EXPECT_EQ(p.ClassString(), "*V*") << "the auxiliary folds its person, number and tense into the verb";
  EXPECT_EQ(p.W(1)->agr[kAgrNumber], 1);
  EXPECT_EQ(p.W(1)->agr[kAgrTense], 2);
  EXPECT_EQ(p.W(1)->agr[kAgrPerson], 3);
  EXPECT_TRUE(Has(p.W(1), src::kNotPerfective));

  EnRu q;
  q.Build("XG", {"is", "reading"});
  q.Set("1:S.2");
  q.Rule(60);
  EXPECT_EQ(q.ClassString(), "*XbV*") << "\"the aim is reading\": в том, чтобы";
  EXPECT_STREQ(q.W(2)->tran, "в том, чтобы"_w1251);
  EXPECT_EQ(q.W(3)->agr[kAgrAspect], 1);
}

TEST(EnRuTable1, CommaBeforeAnInfinitive) {
  EnRu p;
  p.Build("Bвв"_w1251);
  p.Rule(54);
  EXPECT_EQ(p.ClassString(), Cp("*Bвjв*"));
  EXPECT_STREQ(p.W(3)->tran, ",");
}

// ---------------------------------------------------------------------------
// Folded, moved and exchanged words.

// Members of the folded words go into e's `before` queue, s first.
std::string BeforeTexts(const in_word* w) {
  std::string out;
  for (const in_word* m = first_word(&w->before); m != nullptr; m = next_word(m))
    out += std::string(out.empty() ? "" : " ") + m->text;
  return out;
}

TEST(EnRuTable1, FoldedWords) {
  EnRu p;
  p.Build("H-A", {"5", "-", "year"});
  p.Rule(232);
  ASSERT_EQ(p.ClassString(), "*A*");
  EXPECT_EQ(BeforeTexts(p.W(1)), "5 -");
  EXPECT_EQ(p.QueueTexts(), "<s> year </s>");

  EnRu noun;
  noun.Build("H-Z", {"3", "-", "door"}, {"", "", "1)Aдверной"});
  noun.Rule(233);
  EXPECT_EQ(noun.ClassString(), "*N*") << "no noun after it";

  EnRu adj;
  adj.Build("H-ZN", {"3", "-", "door", "car"}, {"", "", "1)Aдверной"});
  adj.Rule(233);
  EXPECT_EQ(adj.ClassString(), "*AN*");

  EnRu one;
  one.Build("#N", {"IBM", "computer"});
  one.Rule(352);
  EXPECT_EQ(one.ClassString(), "*N*");
  EXPECT_EQ(BeforeTexts(one.W(1)), "IBM");

  EnRu combination;
  combination.Build("DA", {"very", "good"});
  combination.Set("1:mark=w");
  combination.Rule(52);
  EXPECT_EQ(combination.ClassString(), "*DA*") << "only two members of one combination fold";
  combination.Set("2:mark=w");
  combination.Rule(52);
  EXPECT_EQ(combination.ClassString(), "*A*");
}

TEST(EnRuTable1, HyphenatedCompoundsWithPrefixTexts) {
  EnRu like;
  like.Build("N-V", {"star", "-", "like"});
  like.Rule(229);
  ASSERT_EQ(like.ClassString(), "*N*");
  EXPECT_STREQ(like.W(1)->prefix_tran, "наподобие "_w1251);
  EXPECT_EQ(like.W(1)->mark, 'f');
  EXPECT_EQ(like.W(1)->agr[kAgrCase], 2);

  EnRu free;
  free.Build("N-A", {"sugar", "-", "free"});
  free.Rule(230);
  EXPECT_EQ(free.ViewTexts(), "<s> free sugar </s>");
  EXPECT_EQ(free.ClassString(), "*AN*");
  EXPECT_STREQ(free.W(2)->prefix_tran, "от "_w1251);
  EXPECT_EQ(free.W(2)->agr[kAgrAspect], 1);

  EnRu half;
  half.Build("DTN", {"half", "an", "hour"});
  half.Rule(228);
  ASSERT_EQ(half.ClassString(), "*N*");
  EXPECT_STREQ(half.W(1)->prefix_tran, "пол"_w1251);
  EXPECT_EQ(half.W(1)->agr[kAgrShort], 1);
}

// The 60-byte prefix text: a prefix that would not fit leaves it as it was.
TEST(EnRuTable1, PrefixTextStaysWithinItsBuffer) {
  EnRu p;
  p.Build("N-V", {"star", "-", "like"});
  std::string full(kPrefixTranSize - 5, 'x');
  std::strcpy(p.W(1)->prefix_tran, full.c_str());
  p.Rule(229);
  EXPECT_EQ(std::string(p.W(1)->prefix_tran), full);

  EnRu q;
  q.Build("N-V", {"star", "-", "like"});
  std::string room(kPrefixTranSize - 1 - std::strlen("наподобие "_w1251), 'y');
  std::strcpy(q.W(1)->prefix_tran, room.c_str());
  q.Rule(229);
  EXPECT_EQ(std::string(q.W(1)->prefix_tran), std::string("наподобие "_w1251) + room) << "exactly full";
}

TEST(EnRuTable1, MovedWords) {
  EnRu made;
  made.Build("N-E", {"hand", "-", "made"});
  made.Rule(231);
  EXPECT_EQ(made.ViewTexts(), "<s> made hand </s>");

  EnRu range;
  range.Build("VNH-H", {"see", "page", "5", "-", "7"});
  range.Set("2:E5.8 2:S.4");
  range.Rule(26);
  EXPECT_EQ(range.ViewTexts(), "<s> see 5 - 7 page </s>");
  EXPECT_TRUE(Has(range.W(2), sem::kTime));
  EXPECT_TRUE(Has(range.W(4), sem::kTime));

  EnRu page;
  page.Build("VNH", {"see", "page", "5"});
  page.Set("2:E5.8 2:S.4");
  page.Rule(27);
  EXPECT_EQ(page.ViewTexts(), "<s> see 5 page </s>");

  EnRu code;
  code.Build("VNH", {"see", "item", "A5"});
  code.Rule(27);
  EXPECT_EQ(code.ClassString(), "*VN#*");
  EXPECT_TRUE(Has(code.W(3), sem::kNumber));

  EnRu name;
  name.Build("VNH", {"see", "Boeing", "747"});
  name.Rule(27);
  EXPECT_EQ(name.ClassString(), Cp("*VЙЙ*"));
}

// ---------------------------------------------------------------------------
// The sentence end and the subject labels.

// ", isn't it?" becomes "не правда ли" in a question only.
TEST(EnRuTable1, TagQuestion) {
  for (char end : {'?', '.'}) {
    EnRu p;
    p.Build("RXA,XKR", {"it", "is", "cold", ",", "is", "n't", "it"});
    p.sentence_mark = end;
    p.Rule(247);
    if (end == '?') {
      EXPECT_EQ(p.ClassString(), "*RXA;f*");
      EXPECT_STREQ(p.W(5)->tran, "не правда ли"_w1251);
    } else {
      EXPECT_EQ(p.ClassString(), "*RXA,XKR*");
    }
  }
}

TEST(EnRuTable1, SubjectLabels) {
  EnRu p;
  CEngine& e = p.Engine();
  p.Build("N", {"Linux"});
  p.Set("1:S.3 1:S.21");
  p.Rule(13);
  EXPECT_EQ(p.ClassString(), "*N*") << "no computing text yet";
  addlab(&e, 0, "инф"_w1251, 0, 0);
  p.Rule(13);
  EXPECT_EQ(p.ClassString(), Cp("*Й*"));
  EXPECT_EQ(p.W(1)->agr[kAgrPerson], 3);
  EXPECT_EQ(e.GetLabelTable(0)->records[0].occurrences, 2u) << "found and counted";

  EnRu q;
  CEngine& qe = q.Engine();
  q.Build("NNN", {"dog", "hour", "door"});
  q.Set("1:E1.7 2:S.4");
  q.Rule(363);
  const zq::LabelTable* t = qe.GetLabelTable(1);
  ASSERT_EQ(t->count, 2u);
  EXPECT_STREQ(t->records[0].name, "anim");
  EXPECT_STREQ(t->records[1].name, "time");

  EnRu r;
  CEngine& re = r.Engine();
  r.Build("N", {"mouse"}, {"comp)мышь"_w1251});
  r.Rule(12);
  EXPECT_STREQ(r.W(1)->tran, "мышь"_w1251);
  EXPECT_EQ(re.GetLabelTable(0)->count, 1u);
  EnRu capital;
  capital.Build("N", {"x"}, {"Comp)x"});
  capital.Rule(12);
  EXPECT_STREQ(capital.W(1)->tran, "Comp)x") << "a translation that begins with a capital has no labels";
}

// ---------------------------------------------------------------------------
// Whole sentences through table 1, as the lookup leaves them: the class,
// entry class and translation of each word.

struct SentenceCase {
  const char* what;
  const char* classes;
  std::vector<const char*> texts;
  std::vector<const char*> trans;  // UTF-8
  char end;                        // the sentence end
  const char* dump;                // the listing after the table (UTF-8)
};

const SentenceCase kSentences[] = {
    {"a statement: the verb-or-noun after the article is a noun",
     "TZz", {"The", "dog", "runs"}, {"", "N.собака;V.выслеживать", "V.бежать;N.бег"}, '.',
     "0 * \"<s>\"\n"
     "1 T \"The\" entry=T\n"
     "2 N \"dog\" -> \"N.собака;V.выслеживать\" entry=Z\n"
     "3 z \"runs\" -> \"V.бежать;N.бег\" entry=z\n"
     "4 * \"</s>\"\n"},
    {"a question: like after a pronoun is a verb",
     "xRZz", {"Do", "you", "like", "dogs"}, {"", "вы", "V.любить;A.подобный", "N.собаки"}, '?',
     "0 * \"<s>\"\n"
     "1 x \"Do\" entry=x\n"
     "2 R \"you\" -> \"вы\" entry=R\n"
     "3 V \"like\" -> \"V.любить;A.подобный\" entry=Z\n"
     "4 z \"dogs\" -> \"N.собаки\" entry=z\n"
     "5 * \"</s>\"\n"},
    {"a tag question",
     "RXA,XKR", {"it", "is", "cold", ",", "is", "n't", "it"}, {"", "", "A.холодный", "", "", "", ""}, '?',
     "0 * \"<s>\"\n"
     "1 R \"it\" entry=R\n"
     "2 X \"is\" entry=X\n"
     "3 A \"cold\" -> \"A.холодный\" entry=A\n"
     "4 ; \",\" entry=,\n"
     "5 f \"it\" -> \"не правда ли\" entry=R\n"
     "6 * \"</s>\"\n"},
    {"the same without final punctuation keeps its comma and auxiliary",
     "RXA,XKR", {"it", "is", "cold", ",", "is", "n't", "it"}, {"", "", "A.холодный", "", "", "", ""}, '\n',
     "0 * \"<s>\"\n"
     "1 R \"it\" entry=R\n"
     "2 X \"is\" entry=X\n"
     "3 A \"cold\" -> \"A.холодный\" entry=A\n"
     "4 , \",\" entry=,\n"
     "5 X \"is\" entry=X\n"
     "6 K \"n't\" entry=K\n"
     "7 R \"it\" entry=R\n"
     "8 * \"</s>\"\n"},
    {"a passive: the verb-or-noun before the auxiliary is a noun",
     "TZXEPR", {"The", "letter", "was", "written", "by", "him"}, {"", "N.письмо", "", "", "", ""}, '\n',
     "0 * \"<s>\"\n"
     "1 T \"The\" entry=T\n"
     "2 N \"letter\" -> \"N.письмо\" entry=Z\n"
     "3 X \"was\" entry=X\n"
     "4 E \"written\" entry=E\n"
     "5 P \"by\" entry=P\n"
     "6 R \"him\" entry=R\n"
     "7 * \"</s>\"\n"},
    {"used to: the particle goes and the verb-or-noun is a verb",
     "REвZ", {"He", "used", "to", "smoke"}, {"", "", "", "V.курить;N.дым"}, '.',
     "0 * \"<s>\"\n"
     "1 R \"He\" entry=R\n"
     "2 E \"used\" entry=E\n"
     "3 V \"smoke\" -> \"V.курить;N.дым\" entry=Z\n"
     "4 * \"</s>\"\n"},
    {"a comma list: the last conjunction joins the nouns",
     "RXN,NCN", {"I", "have", "apples", ",", "pears", "and", "plums"},
     {"", "", "N.яблоки", "", "N.груши", "", "N.сливы"}, '.',
     "0 * \"<s>\"\n"
     "1 R \"I\" entry=R\n"
     "2 X \"have\" entry=X\n"
     "3 N \"apples\" -> \"N.яблоки\" entry=N\n"
     "4 , \",\" entry=,\n"
     "5 N \"pears\" -> \"N.груши\" entry=N\n"
     "6 & \"and\" entry=C\n"
     "7 N \"plums\" -> \"N.сливы\" entry=N\n"
     "8 * \"</s>\"\n"},
};

TEST(EnRuTable1, Sentences) {
  for (const SentenceCase& c : kSentences) {
    EnRu p;
    std::vector<std::string> trans;
    for (const char* t : c.trans) trans.push_back(Cp(t));
    std::vector<const char*> transPointers;
    for (const std::string& t : trans) transPointers.push_back(t.c_str());
    p.Build(Cp(c.classes).c_str(), c.texts, transPointers);
    p.sentence_mark = c.end;
    p.Table1();
    EXPECT_EQ(p.DumpSentence(), c.dump) << c.what;
  }
}

// A gerund keeps its class in table 1; the word set-up marks its noun
// reading for the later tables.
TEST(EnRuTable1, GerundSubject) {
  EnRu p;
  p.Build("GzXA", {"Reading", "books", "is", "useful"},
          {Cp("N.чтение").c_str(), Cp("N.книги").c_str(), "", Cp("A.полезный").c_str()});
  p.Table1();
  EXPECT_EQ(p.ClassString(), "*GzXA*");
  EXPECT_TRUE(Has(p.W(1), src::kNounReading));
  EXPECT_FALSE(Has(p.W(1), src::kAdjectiveReading));
}

}  // namespace
