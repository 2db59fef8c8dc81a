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
#include "common/iconv_oracle.h"
#include "common/misc_heap.h"
#include "engine/core/subject_labels.h"
#include "engine/parser/enru_synt_tables.h"
#include "engine/parser/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;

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
  void Set(const char* spec) {
    std::istringstream in(spec);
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
  static bool E(const in_word* w, int k, int b) { return (w->src_gram.w[k] >> b & 1u) != 0; }
  static bool S(const in_word* w, int b) { return (w->sem.w >> b & 1u) != 0; }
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

}  // namespace
