// The rule loop's prefix filter and compiled programs against the plain
// matcher, over every rule table of the parser and of the group steps:
// whatever the matcher matches, the filter must admit, a program must give
// the matcher's answer, and a table run with the filter and the programs
// must make the same matches, in the same order, as a plain scan of every
// row at every position. It sits with the group steps because it reads
// their tables as well as the parser's.

#include "engine/rules/rule_prefix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/word_queue.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/rules/rule_program.h"
#include "engine/rules/testing/parser_fixture.h"
#include "platform/test_long_run.h"

using namespace zq::literals;
using zq::rules::ClassSet;
using zq::rules::RulePrefixOf;
using zq::testing::ParserOn;
using zq::testing::TestWord;

namespace {

using Parser = ParserOn<CToRuParser>;

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow k_deru_posttran[] = {
#include "engine/deru/tables/deru_posttran.inc"
};
constexpr RuleRow k_deru_pretran1[] = {
#include "engine/deru/tables/deru_pretran1.inc"
};
constexpr RuleRow k_deru_pretran2[] = {
#include "engine/deru/tables/deru_pretran2.inc"
};
constexpr RuleRow k_deru_pretran3[] = {
#include "engine/deru/tables/deru_pretran3.inc"
};
constexpr RuleRow k_deru_synt1[] = {
#include "engine/deru/tables/deru_synt1.inc"
};
constexpr RuleRow k_deru_synt2[] = {
#include "engine/deru/tables/deru_synt2.inc"
};
constexpr RuleRow k_deru_synt3[] = {
#include "engine/deru/tables/deru_synt3.inc"
};
constexpr RuleRow k_deru_syntcorr[] = {
#include "engine/deru/tables/deru_syntcorr.inc"
};
constexpr RuleRow k_enru_posttran1[] = {
#include "engine/enru/tables/enru_posttran1.inc"
};
constexpr RuleRow k_enru_posttran2[] = {
#include "engine/enru/tables/enru_posttran2.inc"
};
constexpr RuleRow k_enru_pretran1[] = {
#include "engine/enru/tables/enru_pretran1.inc"
};
constexpr RuleRow k_enru_pretran2[] = {
#include "engine/enru/tables/enru_pretran2.inc"
};
constexpr RuleRow k_enru_pretran3[] = {
#include "engine/enru/tables/enru_pretran3.inc"
};
constexpr RuleRow k_enru_synt1[] = {
#include "engine/enru/tables/enru_synt1.inc"
};
constexpr RuleRow k_enru_synt2[] = {
#include "engine/enru/tables/enru_synt2.inc"
};
constexpr RuleRow k_enru_synt3[] = {
#include "engine/enru/tables/enru_synt3.inc"
};
constexpr RuleRow k_enru_syntcorr[] = {
#include "engine/enru/tables/enru_syntcorr.inc"
};
constexpr RuleRow k_frru_posttran1[] = {
#include "engine/frru/tables/frru_posttran1.inc"
};
constexpr RuleRow k_frru_posttran2[] = {
#include "engine/frru/tables/frru_posttran2.inc"
};
constexpr RuleRow k_frru_pretran1[] = {
#include "engine/frru/tables/frru_pretran1.inc"
};
constexpr RuleRow k_frru_pretran2[] = {
#include "engine/frru/tables/frru_pretran2.inc"
};
constexpr RuleRow k_frru_pretran3[] = {
#include "engine/frru/tables/frru_pretran3.inc"
};
constexpr RuleRow k_frru_pretran4[] = {
#include "engine/frru/tables/frru_pretran4.inc"
};
constexpr RuleRow k_frru_synt1[] = {
#include "engine/frru/tables/frru_synt1.inc"
};
constexpr RuleRow k_frru_synt2[] = {
#include "engine/frru/tables/frru_synt2.inc"
};
constexpr RuleRow k_frru_synt3[] = {
#include "engine/frru/tables/frru_synt3.inc"
};
constexpr RuleRow k_frru_syntcorr[] = {
#include "engine/frru/tables/frru_syntcorr.inc"
};
constexpr RuleRow k_deru_agreement_a[] = {
#include "engine/groups/tables/deru_agreement_a.inc"
};
constexpr RuleRow k_deru_agreement_b[] = {
#include "engine/groups/tables/deru_agreement_b.inc"
};
constexpr RuleRow k_enru_agreement_a[] = {
#include "engine/groups/tables/enru_agreement_a.inc"
};
constexpr RuleRow k_enru_agreement_b[] = {
#include "engine/groups/tables/enru_agreement_b.inc"
};
constexpr RuleRow k_enru_prep_a[] = {
#include "engine/groups/tables/enru_prep_a.inc"
};
constexpr RuleRow k_enru_prep_b[] = {
#include "engine/groups/tables/enru_prep_b.inc"
};
constexpr RuleRow k_enru_relations1[] = {
#include "engine/groups/tables/enru_relations1.inc"
};
constexpr RuleRow k_enru_relations2[] = {
#include "engine/groups/tables/enru_relations2.inc"
};
constexpr RuleRow k_frru_prep[] = {
#include "engine/groups/tables/frru_prep.inc"
};
constexpr RuleRow k_rude_relations1[] = {
#include "engine/groups/tables/rude_relations1.inc"
};
constexpr RuleRow k_rude_relations2[] = {
#include "engine/groups/tables/rude_relations2.inc"
};
constexpr RuleRow k_ruen_relations[] = {
#include "engine/groups/tables/ruen_relations.inc"
};
constexpr RuleRow k_rufr_relations1[] = {
#include "engine/groups/tables/rufr_relations1.inc"
};
constexpr RuleRow k_rufr_relations2[] = {
#include "engine/groups/tables/rufr_relations2.inc"
};
#undef ZQ_RULE

struct NamedTable {
  const char* name;
  std::span<const RuleRow> rows;
};
const NamedTable kTables[] = {
    {"deru_posttran", k_deru_posttran},
    {"deru_pretran1", k_deru_pretran1},
    {"deru_pretran2", k_deru_pretran2},
    {"deru_pretran3", k_deru_pretran3},
    {"deru_synt1", k_deru_synt1},
    {"deru_synt2", k_deru_synt2},
    {"deru_synt3", k_deru_synt3},
    {"deru_syntcorr", k_deru_syntcorr},
    {"enru_posttran1", k_enru_posttran1},
    {"enru_posttran2", k_enru_posttran2},
    {"enru_pretran1", k_enru_pretran1},
    {"enru_pretran2", k_enru_pretran2},
    {"enru_pretran3", k_enru_pretran3},
    {"enru_synt1", k_enru_synt1},
    {"enru_synt2", k_enru_synt2},
    {"enru_synt3", k_enru_synt3},
    {"enru_syntcorr", k_enru_syntcorr},
    {"frru_posttran1", k_frru_posttran1},
    {"frru_posttran2", k_frru_posttran2},
    {"frru_pretran1", k_frru_pretran1},
    {"frru_pretran2", k_frru_pretran2},
    {"frru_pretran3", k_frru_pretran3},
    {"frru_pretran4", k_frru_pretran4},
    {"frru_synt1", k_frru_synt1},
    {"frru_synt2", k_frru_synt2},
    {"frru_synt3", k_frru_synt3},
    {"frru_syntcorr", k_frru_syntcorr},
    {"deru_agreement_a", k_deru_agreement_a},
    {"deru_agreement_b", k_deru_agreement_b},
    {"enru_agreement_a", k_enru_agreement_a},
    {"enru_agreement_b", k_enru_agreement_b},
    {"enru_prep_a", k_enru_prep_a},
    {"enru_prep_b", k_enru_prep_b},
    {"enru_relations1", k_enru_relations1},
    {"enru_relations2", k_enru_relations2},
    {"frru_prep", k_frru_prep},
    {"rude_relations1", k_rude_relations1},
    {"rude_relations2", k_rude_relations2},
    {"ruen_relations", k_ruen_relations},
    {"rufr_relations1", k_rufr_relations1},
    {"rufr_relations2", k_rufr_relations2},
};

// Patterns written for the corners of the prefix: negations carried over
// the any-word set, conditions on a set, literals and markers in the
// prefix, gaps ending it, malformed elements.
const char* const kCornerPatterns[] = {
    "", "~", "~~N", "N", "~N", "NV", "N~V", "~[$]N", "[$]~N", "[$][$]V", "[$`of`]", "[N`of`]V", "~[N`of`]V",
    "[`of`]N", "~[]N", "[]V", "@", "~@V", "@V", "`of`N", "~`of`N", "!gen!N", "~!gen!N", "N<D>V", "<D>V", "[_N]V",
    "~[_N]V", "[N_]V", "[NV", "[N`of", "`of", "!gen", "[N`of`V]A", "NVA", "N*", "*N", "[$]", "[$]N~[AV]",
    "ЙN"_w1251, "[Йй]~Й"_w1251, "[N!gen!`of`]A", "N<D>[VA]", "[$]<D>V", "N~<D>V", "N<D`of`>V", "N<D>VA",
    "N<D>[_N]", "N<D>[]", "N<D>[VA", "<>V",
};

// The literal words and markers of all patterns, for the words' texts and
// translations: without them no condition would ever hold.
struct Pools {
  std::vector<std::string> texts{"w", "of", "the"};
  std::vector<std::string> markers{"gen)"};
  std::vector<unsigned char> classes;
};

void Collect(const char* p, Pools& pools, std::set<unsigned char>& letters) {
  for (const char* c = p; *c != '\0'; ++c) {
    letters.insert(static_cast<unsigned char>(*c));
    if (*c == '`' || *c == '!') {
      const char* close = std::strpbrk(c + 1, "`!");
      if (close == nullptr) break;
      std::string body(c + 1, close);
      if (*close == '!') pools.markers.push_back(body + ")");
      else pools.texts.push_back(body);
      c = close;
    }
  }
}

Pools MakePools() {
  Pools pools;
  std::set<unsigned char> letters;
  for (const NamedTable& t : kTables)
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) Collect(row.pattern, pools, letters);
  for (const char* p : kCornerPatterns) Collect(p, pools, letters);
  letters.erase(0);
  for (int c : {int{'N'}, int{'V'}, int{'A'}, int{'D'}, int{'*'}, int{' '}, 0xC9, 0xE9}) letters.insert(static_cast<unsigned char>(c));
  pools.classes.assign(letters.begin(), letters.end());
  return pools;
}

// A random sentence: mostly letters of `pattern`, so that it matches now
// and then, the rest any class the tables use; texts and translations from
// the pools.
std::vector<TestWord> RandomSentence(std::mt19937& rng, const std::string& pattern, const Pools& pools,
                                     std::vector<std::string>& keep) {
  // Mostly short sentences; now and then one across a word of the loop's
  // class positions (64 entries with the bounds), and rarely one about as
  // long as they can hold (256), or longer.
  const unsigned shape = rng() % 64;
  const int length = shape == 0   ? 250 + static_cast<int>(rng() % 12)
                     : shape < 8 ? 58 + static_cast<int>(rng() % 12)
                                 : 1 + static_cast<int>(rng() % 9);
  std::vector<TestWord> words;
  keep.clear();
  keep.reserve(2 * length);
  for (int k = 0; k < length; ++k) {
    unsigned char cls = pools.classes[rng() % pools.classes.size()];
    if (!pattern.empty() && rng() % 4 != 0) cls = static_cast<unsigned char>(pattern[rng() % pattern.size()]);
    if (cls == 0) cls = 'N';
    keep.push_back(rng() % 2 ? pools.texts[rng() % pools.texts.size()] : "w");
    const char* text = keep.back().c_str();
    const char* tran = nullptr;
    if (rng() % 3 == 0) {
      keep.push_back("x" + pools.markers[rng() % pools.markers.size()]);
      tran = keep.back().c_str();
    }
    words.push_back({static_cast<char>(cls), text, tran});
  }
  return words;
}

template <class P>
void Fill(P& p, const std::vector<TestWord>& words) {
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  for (const TestWord& t : words) p.Append(t);
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
}

TEST(RulePrefix, CornerPatternsGetTheSetsTheMatcherImplies) {
  struct Case {
    const char* pattern;
    int length;
    std::vector<std::pair<unsigned char, bool>> first;  // class, admitted at word 0
  } cases[] = {
      {"", 0, {{'N', true}}},
      {"N", 1, {{'N', true}, {'V', false}, {0, false}}},
      {"~N", 1, {{'N', false}, {'V', true}, {0, true}}},
      {"~~N", 1, {{'N', false}, {'V', true}}},
      {"[AN]V", 2, {{'N', true}, {'A', true}, {'V', false}}},
      {"~[AN]V", 2, {{'N', false}, {'V', true}, {0, true}}},
      {"[_N]", 1, {{'T', true}, {'"', true}, {']', true}, {'V', false}, {'_', false}}},
      {"[N_]", 1, {{'_', true}, {'N', true}, {'T', false}}},
      {"[$]V", 2, {{'Q', true}, {0, true}}},
      {"~[$]N", 2, {{'N', true}}},
      {"[$`of`]", 1, {{'$', true}, {'N', false}}},
      {"[`of`]N", 2, {{'Q', true}}},
      {"[N`of`]V", 2, {{'N', true}, {'V', false}}},
      {"@V", 2, {{'N', true}, {'A', false}}},
      {"~@V", 2, {{'A', true}, {'N', true}}},
      {"`of`N", 2, {{'Q', true}}},
      {"!gen!N", 2, {{'Q', true}}},
      {"<D>V", 0, {{'Q', true}}},
      {"N<D>V", 1, {{'N', true}, {'D', false}}},
      {"NVAX", 3, {{'N', true}, {'V', false}}},
      {"`of", 0, {{'Q', true}}},
      {"[N`of", 0, {{'Q', true}}},
      {"[N`of`V]A", 0, {{'Q', true}}},
  };
  for (const Case& c : cases) {
    const auto prefix = RulePrefixOf(c.pattern);
    EXPECT_EQ(prefix.length, c.length) << c.pattern;
    for (const auto& [cls, admitted] : c.first) EXPECT_EQ(prefix.words[0].Has(cls), admitted) << c.pattern << " " << int{cls};
  }
  // The second and third words: a negation carried over the any-word set.
  EXPECT_FALSE(RulePrefixOf("~[$]N").words[1].Has('N'));
  EXPECT_TRUE(RulePrefixOf("~[$]N").words[1].Has('V'));
  EXPECT_FALSE(RulePrefixOf("N~VA").words[1].Has('V'));
  EXPECT_FALSE(RulePrefixOf("N~VA").words[2].Has('V'));
  EXPECT_TRUE(RulePrefixOf("N~VA").words[2].Has('A'));
  // The element that ends the first gap: its classes and where it may
  // stand; none where it tests no class or the gap cannot be read.
  struct GapCase {
    const char* pattern;
    bool has;
    int at;
    const char* admitted;  // classes in the end set
    const char* refused;
  } gaps[] = {
      {"N<D>V", true, 1, "V", "ND"},
      {"<D>V", true, 0, "V", "D"},
      {"[$]N<D>[VA]", true, 2, "VA", "ND"},
      {"N<D`of`>V", true, 1, "V", "D"},
      {"N<D>[_N]", true, 1, "_N", "T"},  // a set that ends a gap is plain letters
      {"N~<D>VA", true, 1, "V", "A"},
      {"N<D>VA", true, 1, "V", "A"},     // a run ends at its first letter
      {"N<D>`of`", false, 0, "", ""},
      {"N<D>!gen!", false, 0, "", ""},
      {"N<D>~V", false, 0, "", ""},
      {"N<D>", false, 0, "", ""},
      {"N<D>[]", false, 0, "", ""},
      {"N<D`of>V", false, 0, "", ""},
      {"N<DV", false, 0, "", ""},
      {"NVA<D>V", false, 0, "", ""},  // past the words the prefix looks at
  };
  for (const GapCase& g : gaps) {
    const auto prefix = RulePrefixOf(g.pattern);
    EXPECT_EQ(prefix.hasGapEnd, g.has) << g.pattern;
    if (!g.has) continue;
    EXPECT_EQ(prefix.gapAt, g.at) << g.pattern;
    for (const char* c = g.admitted; *c != '\0'; ++c) EXPECT_TRUE(prefix.gapEnd.Has(*c)) << g.pattern << " " << *c;
    for (const char* c = g.refused; *c != '\0'; ++c) EXPECT_FALSE(prefix.gapEnd.Has(*c)) << g.pattern << " " << *c;
  }
  // A table row carries the prefix worked out when the table was compiled.
  static_assert(RulePrefixOf("NV").words[1].Has('V') && !RulePrefixOf("NV").words[1].Has('N'));
  constexpr RuleRow row{"B[TN]", "P", 0};
  static_assert(row.prefix.length == 2 && row.prefix.words[1].Has('T') && !row.prefix.words[0].Has('T'));
}

// Wherever the plain matcher matches a pattern of any table (or a corner
// pattern), the prefix admits the start.
TEST(RulePrefix, EveryMatchOfThePlainMatcherIsAdmitted) {
  const Pools pools = MakePools();
  std::vector<std::string> patterns;
  for (const NamedTable& t : kTables)
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) patterns.emplace_back(row.pattern);
  for (const char* p : kCornerPatterns) patterns.emplace_back(p);
  std::mt19937 rng(27);
  std::vector<std::string> keep;
  long matches = 0, refused = 0;
  for (const std::string& pattern : patterns) {
    const auto prefix = RulePrefixOf(pattern.c_str());
    for (int round = 0; round < 12; ++round) {
      Parser p;
      Fill(p, RandomSentence(rng, pattern, pools, keep));
      const std::string before = p.ClassString();
      for (short start = 0; start <= p.word_count; ++start) {
        const short end = p.MatchWordPattern(start, pattern.c_str());
        const bool admitted =
            prefix.Admits(p.cls_string, start, p.word_count) && prefix.GapEndAdmits(p.cls_string, start, p.word_count);
        if (end != 0) {
          ++matches;
          EXPECT_TRUE(admitted) << "pattern " << pattern << " on " << before << " at " << start;
        } else if (!admitted) {
          ++refused;
        }
      }
    }
  }
  // The sentences made both happen often, or the test would prove little.
  EXPECT_GT(matches, 5000);
  EXPECT_GT(refused, 50000);
}

// A pattern with a few bytes inserted, dropped or cut off, mostly the
// operators of the language, so that malformed elements come up too.
std::string Mutated(std::mt19937& rng, std::string pattern) {
  static const char kOperators[] = "~[]<>`!@$_N";
  const int edits = 1 + static_cast<int>(rng() % 3);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = pattern.empty() ? 0 : rng() % (pattern.size() + 1);
    switch (rng() % 4) {
      case 0:
        if (at < pattern.size()) pattern.erase(at, 1);
        break;
      case 1:
        pattern.resize(at);
        break;
      default:
        pattern.insert(at, 1, kOperators[rng() % (sizeof kOperators - 1)]);
        break;
    }
  }
  return pattern;
}

// The compiled program of every pattern of every table, of the corner
// patterns and of mutations of them gives the plain matcher's answer at
// every start of random sentences: words with headwords, head words,
// marked nouns and (now and then) a class string with a blank class in it.
// A sample of the sentences in the test command, all of them in the
// long-run target.
TEST(RuleProgram, EveryPatternMatchesAsThePlainMatcher) {
  const Pools pools = MakePools();
  std::mt19937 rng(53);
  std::vector<std::string> patterns;
  for (const NamedTable& t : kTables)
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) patterns.emplace_back(row.pattern);
  for (const char* p : kCornerPatterns) patterns.emplace_back(p);
  // Gaps ended by a word or a marker, which look past a blank class.
  for (const char* p : {"<N>`of`", "~<N>`of`", "<NV>!gen!", "~<V>!gen!", "[$]<N>`the`", "N<$>`of`"})
    for (int copies = 0; copies < 20; ++copies) patterns.emplace_back(p);
  const std::size_t plain = patterns.size();
  for (std::size_t k = 0; k < plain; ++k) patterns.push_back(Mutated(rng, patterns[k]));
  const int rounds = platform::test_support::LongRun() ? 60 : 3;
  std::vector<std::string> keep;
  long matches = 0, calls = 0;
  for (const std::string& pattern : patterns) {
    zq::rules::PatternProgram program(pattern.c_str());
    for (int round = 0; round < rounds; ++round) {
      Parser p;
      Fill(p, RandomSentence(rng, pattern, pools, keep));
      for (short k = 1; k + 1 < p.word_count; ++k) {
        in_word* w = p.words[k];
        if (rng() % 5 == 0) w->lemma = word_block_dup(pools.texts[rng() % pools.texts.size()].c_str());
        if (rng() % 8 == 0) w->head = p.words[1 + rng() % (p.word_count - 2)];
        if (rng() % 4 == 0) Set(w, zq::src::kAnimate);
      }
      if (rng() % 6 == 0 && p.word_count > 2) p.cls_string[1 + rng() % (p.word_count - 2)] = '\0';
      const std::string before(p.cls_string, static_cast<std::size_t>(p.word_count));
      for (short start = -1; start <= p.word_count + 1; ++start) {
        const short want = p.MatchWordPattern(start, pattern.c_str());
        const short got = p.MatchProgram(p.words, p.cls_string, start, p.word_count, program);
        ++calls;
        if (want != 0) ++matches;
        ASSERT_EQ(got, want) << "pattern " << pattern << " on " << before << " at " << start;
      }
      ASSERT_EQ(std::string(p.cls_string, static_cast<std::size_t>(p.word_count)), before) << pattern;
    }
  }
  EXPECT_GT(matches, 2000 * rounds / 3);
  EXPECT_GT(calls, 100000 * rounds / 3);
}

// The programs of a thread are kept by the pattern's address: the same
// address with another text (a pattern buffer written again) gets a program
// of its own text, and the checked mode compares both matchers at every row.
TEST(RuleProgram, APatternRewrittenInPlaceIsCompiledAgain) {
  Parser p;
  p.Classes("NVA");
  char pattern[8] = "NV";
  const RuleRow first{pattern, nullptr, 0};
  EXPECT_EQ(p.MatchRow(p.words, p.cls_string, 1, p.word_count, first), 2);
  std::strcpy(pattern, "NA");
  const RuleRow second{pattern, nullptr, 0};
  EXPECT_EQ(p.MatchRow(p.words, p.cls_string, 1, p.word_count, second), 0);
  std::strcpy(pattern, "VA");
  const RuleRow third{pattern, nullptr, 0};
  EXPECT_EQ(p.MatchRow(p.words, p.cls_string, 2, p.word_count, third), 3);
  for (auto mode : {zq::rules::MatcherMode::kPlain, zq::rules::MatcherMode::kChecked}) {
    zq::rules::SetRowMatcher(mode);
    EXPECT_EQ(p.MatchRow(p.words, p.cls_string, 2, p.word_count, third), 3);
    EXPECT_EQ(p.MatchRow(p.words, p.cls_string, 1, p.word_count, third), 0);
  }
  zq::rules::SetRowMatcher(zq::rules::MatcherMode::kCompiled);
}

// The literals of a prefix turn a start away only where the matcher could
// not match: words whose text is a literal in another case, whose headword
// is one while the text is not, or whose head word carries it, with the
// English and the Russian comparison of texts.
template <class P>
void CheckInitials(std::mt19937& rng) {
  const Pools pools = MakePools();
  std::vector<std::string> keep;
  long matches = 0, refused = 0;
  auto variant = [&](const std::string& text) {
    std::string v = text;
    for (char& c : v)
      if (rng() % 2 == 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return v;
  };
  for (const NamedTable& t : kTables) {
    for (const RuleRow& row : t.rows) {
      if (row.pattern == nullptr || !row.prefix.hasInitials) continue;
      // The row's own literals, so that it matches now and then.
      Pools own;
      std::set<unsigned char> unused;
      Collect(row.pattern, own, unused);
      auto pick = [&] {
        return rng() % 2 == 0 ? own.texts[rng() % own.texts.size()] : pools.texts[rng() % pools.texts.size()];
      };
      for (int round = 0; round < 24; ++round) {
        P p;
        std::vector<TestWord> words = RandomSentence(rng, row.pattern, pools, keep);
        std::vector<std::string> texts;
        texts.reserve(words.size());
        for (TestWord& w : words) {
          const unsigned r = rng() % 4;
          texts.push_back(r == 0 ? variant(pick()) : r == 1 ? pick() : std::string(w.text));
          w.text = texts.back().c_str();
        }
        Fill(p, words);
        for (short k = 1; k + 1 < p.word_count; ++k) {
          in_word* w = p.words[k];
          if (rng() % 4 == 0) w->lemma = word_block_dup(pick().c_str());
          if (rng() % 6 == 0) w->head = p.words[1 + rng() % (p.word_count - 2)];
        }
        for (short start = 0; start <= p.word_count; ++start) {
          const short end = p.MatchWordPattern(start, row.pattern);
          const bool admitted = P::InitialsAdmit(p.words, start, p.word_count, row.prefix);
          if (end != 0) {
            ++matches;
            EXPECT_TRUE(admitted) << t.name << " pattern " << row.pattern << " at " << start;
          } else if (!admitted) {
            ++refused;
          }
        }
      }
    }
  }
  EXPECT_GT(matches, 300);
  EXPECT_GT(refused, 5000);
}

TEST(RulePrefix, LiteralInitialsAdmitEveryMatch) {
  std::mt19937 rng(31);
  CheckInitials<Parser>(rng);
  CheckInitials<zq::testing::ParserOn<CFromRuParser>>(rng);
}

// The row index keeps, for each class, the rows whose first word admits it:
// a row that tests its first word's class only under it, any other row
// under every class.
TEST(RulePrefix, TheRowIndexFilesEachRowUnderTheClassesOfItsFirstWord) {
  const RuleRow rows[] = {{"NV", nullptr, 0},     {"V", nullptr, 0},   {"<D>V", nullptr, 0},
                          {"`of`N", nullptr, 0},  {"~N", nullptr, 0},  {"[$]N", nullptr, 0},
                          {"[AD]N", nullptr, 0}};
  const RuleRowIndex index(rows);
  ASSERT_EQ(index.Rows(), std::size(rows));
  ASSERT_EQ(index.Words(), 1);
  auto under = [&](unsigned char c) {
    std::string listed;
    for (std::size_t r = 0; r < std::size(rows); ++r)
      if ((index.RowsOf(c)[0] >> r) & 1) listed += std::to_string(r);
    return listed;
  };
  EXPECT_EQ(under('N'), "0235");
  EXPECT_EQ(under('V'), "12345");
  EXPECT_EQ(under('A'), "23456");
  EXPECT_EQ(under('D'), "23456");
}

// The row starts of the loops outside the table loop admit every start
// where a row matches, and follow the class string when it changes (a
// class rewritten, a word gone) or grows past what they keep. A row
// matched through the starts (its program in the table's block) gives the
// plain matcher's answer at every start, also where the starts refuse it,
// and also before they are synced again after a change.
TEST(RulePrefix, RowStartsAdmitEveryMatchAndFollowTheClasses) {
  const Pools pools = MakePools();
  std::mt19937 rng(41);
  std::vector<std::string> keep;
  long matches = 0, refused = 0;
  for (const NamedTable& t : kTables) {
    std::string letters;
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) letters += row.pattern;
    RowStarts starts(t.rows);
    for (int round = 0; round < 12; ++round) {
      Parser p;
      Fill(p, RandomSentence(rng, letters, pools, keep));
      for (int change = 0; change < 3; ++change) {
        if (change > 0 && p.word_count > 2) {
          // The same parser and starts: a class rewritten or a word deleted.
          const short k = static_cast<short>(1 + rng() % (p.word_count - 2));
          if (change == 1)
            p.words[k]->cls = static_cast<char>(letters[rng() % letters.size()]);
          else
            p.words[k]->cls = static_cast<char>(zq::cls::kDeleted);
          p.RebuildSentence();
          // The starts still follow the string before the change.
          for (std::size_t r = 0; r < t.rows.size() && t.rows[r].pattern != nullptr; ++r)
            for (short start = 0; start < p.word_count; ++start)
              ASSERT_EQ(p.MatchRow(p.words, p.cls_string, start, p.word_count, starts, r),
                        p.MatchWordPattern(start, t.rows[r].pattern))
                  << t.name << " row " << r << " on " << p.ClassString() << " at " << start << ", not synced";
        }
        starts.Sync(p.cls_string, p.word_count);
        for (std::size_t r = 0; r < t.rows.size() && t.rows[r].pattern != nullptr; ++r) {
          for (short start = 0; start < p.word_count; ++start) {
            const bool may = starts.May(r, start);
            const short plain = p.MatchWordPattern(start, t.rows[r].pattern);
            ASSERT_EQ(p.MatchRow(p.words, p.cls_string, start, p.word_count, starts, r), plain)
                << t.name << " row " << r << " on " << p.ClassString() << " at " << start;
            if (plain != 0) {
              ++matches;
              EXPECT_TRUE(may) << t.name << " row " << r << " on " << p.ClassString() << " at " << start;
            } else if (!may) {
              ++refused;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(matches, 1000);
  EXPECT_GT(refused, 100000);
}

// The rows the index lets start at each position are exactly those whose
// prefix admits the classes there, with the gap limit on top, and stay so
// when the class string is edited (classes rewritten, words inserted and
// deleted anywhere) and only the changed stretch is worked out again.
TEST(RulePrefix, TableStartsFollowEveryEditOfTheClassString) {
  std::mt19937 rng(43);
  long admitted = 0, refused = 0;
  for (const NamedTable& t : kTables) {
    std::string letters;
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) letters += row.pattern;
    const RuleRowIndex index(t.rows);
    TableStarts starts(index);
    if (!starts.Usable(0)) continue;
    std::string classes;
    for (int round = 0; round < 40; ++round) {
      // An edit of the string the starts were synced to: a stretch
      // rewritten, inserted or deleted; now and then a new string.
      const std::size_t at = classes.empty() ? 0 : rng() % classes.size();
      const std::size_t length = 1 + rng() % 4;
      auto some = [&](std::size_t n) {
        std::string out;
        for (std::size_t k = 0; k < n; ++k) out += letters[rng() % letters.size()];
        return out;
      };
      switch (round == 0 ? 3 : rng() % 4) {
        case 0:
          classes.replace(at, length, some(length));
          break;
        case 1:
          classes.insert(at, some(length));
          break;
        case 2:
          classes.erase(at, length);
          break;
        default:
          classes = some(1 + rng() % (rng() % 8 == 0 ? 255 : 40));
          break;
      }
      if (classes.size() > TableStarts::kMaxEntries) classes.resize(TableStarts::kMaxEntries);
      const int count = static_cast<int>(classes.size());
      const int to = count - 1;
      starts.Sync(classes.c_str(), count, 0, to);
      for (std::size_t r = 0; r < t.rows.size() && t.rows[r].pattern != nullptr; ++r) {
        const zq::rules::RulePrefix& prefix = t.rows[r].prefix;
        const int limit = starts.Limit(prefix, to);
        ASSERT_EQ(std::min(starts.RowLimit(r), to), limit) << t.name << " row " << r << " on " << classes;
        bool any = false;
        for (int p = 0; p < count; ++p) {
          const bool want = prefix.Admits(classes.c_str(), p, count);
          ASSERT_EQ(starts.May(r, p), want) << t.name << " row " << r << " on " << classes << " at " << p;
          any = any || (want && p < to);
          const bool gap = prefix.GapEndAdmits(classes.c_str(), p, count);
          ASSERT_EQ(p < limit || p >= to, gap || p >= to) << t.name << " row " << r << " on " << classes << " at " << p;
          if (want && gap) ++admitted;
          else ++refused;
        }
        ASSERT_EQ(starts.Any(r), any) << t.name << " row " << r << " on " << classes;
      }
      // The rows that may start at a position, one after another.
      for (int p = 0; p < count; ++p) {
        std::size_t r = starts.NextAt(p, 0);
        for (std::size_t want = 0; want < t.rows.size(); ++want) {
          if (!starts.May(want, p) || p >= starts.RowLimit(want)) continue;
          ASSERT_EQ(r, want) << t.name << " on " << classes << " at " << p;
          r = starts.NextAt(p, r + 1);
        }
        ASSERT_GE(r, t.rows.size()) << t.name << " on " << classes << " at " << p;
      }
    }
  }
  EXPECT_GT(admitted, 10000);
  EXPECT_GT(refused, 100000);
}

// One run of a table with every row's replacement; the matches as (row,
// start, end) in the order they happened.
using Matches = std::vector<std::tuple<int, short, short>>;

Matches IndexedRun(Parser& p, std::span<const RuleRow> rows, RuleScan scan, bool rowIndex) {
  // Every row gets an action, so that the loop reports each match to the
  // cases, which leave it to the replacement.
  std::vector<RuleRow> reporting(rows.begin(), rows.end());
  for (RuleRow& r : reporting) r.action = 1;
  const RuleRowIndex index(reporting);
  if (rowIndex) scan.index = &index;
  Matches seen;
  p.RunRuleTable(reporting, scan, [&](const RuleRow& row, RuleMatch& m) {
    seen.emplace_back(static_cast<int>(&row - reporting.data()), m.start, m.end);
    return false;
  });
  return seen;
}

// The loop as it is without the filter: every row at every position.
Matches PlainRun(Parser& p, std::span<const RuleRow> rows, const RuleScan& scan) {
  Matches seen;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const RuleRow& row = rows[r];
    if (row.pattern == nullptr) break;
    short i = scan.start;
    while (i < (scan.throughLast ? p.word_count : p.word_count - 1)) {
      const short end = p.MatchWordPattern(i, row.pattern);
      if (end == 0) {
        ++i;
        continue;
      }
      seen.emplace_back(static_cast<int>(r), i, end);
      p.ApplyReplacement(p.words, p.cls_string, i, end, row.pattern, row.replacement);
      i = static_cast<short>(end >= i ? end + 1 : i + 1);
    }
    if (p.rebuild) p.RebuildSentence();
  }
  return seen;
}

// 20 random sentences for each table and scan in the test command, 400 in
// the long-run target.
TEST(RulePrefix, ATableRunMakesTheMatchesOfThePlainScan) {
  const Pools pools = MakePools();
  const int rounds = platform::test_support::LongRun() ? 400 : 20;
  std::mt19937 rng(19);
  std::vector<std::string> keep;
  long total = 0;
  for (const NamedTable& t : kTables) {
    // The sentences draw on the letters of the whole table.
    std::string letters;
    for (const RuleRow& row : t.rows)
      if (row.pattern != nullptr) letters += row.pattern;
    for (const RuleScan& scan : {RuleScan{}, RuleScan{.start = 1, .throughLast = true}}) {
      for (int round = 0; round < rounds; ++round) {
        const std::vector<TestWord> words = RandomSentence(rng, letters, pools, keep);
        // The loop's own filters, then those and the row index.
        for (bool rowIndex : {false, true}) {
          Parser indexed, plain;
          Fill(indexed, words);
          Fill(plain, words);
          if (round % 3 == 0 && plain.word_count > 3) {
            // A word deleted before the table, its rebuild still pending:
            // the first row's rebuild drops it, whatever that row matched.
            const short k = static_cast<short>(1 + round % (plain.word_count - 2));
            for (Parser* p : {&indexed, &plain}) {
              p->words[k]->cls = static_cast<char>(zq::cls::kDeleted);
              p->cls_string[k] = static_cast<char>(zq::cls::kDeleted);
              p->rebuild = 1;
            }
          }
          const std::string before = plain.ClassString();
          const Matches a = IndexedRun(indexed, t.rows, scan, rowIndex);
          const Matches b = PlainRun(plain, t.rows, scan);
          total += static_cast<long>(b.size());
          ASSERT_EQ(a, b) << t.name << (rowIndex ? " with its row index" : "") << " on " << before;
          EXPECT_EQ(indexed.ClassString(), plain.ClassString()) << t.name << " on " << before;
          EXPECT_EQ(indexed.QueueTexts(), plain.QueueTexts()) << t.name << " on " << before;
        }
      }
    }
  }
  // Enough matches that the comparison is not of empty lists.
  EXPECT_GT(total, 1500 * rounds / 80);
}

// A table's programs are compiled into its index's block at their first
// use, by whichever thread gets there first: threads that run one table
// with one fresh index at once must each make the plain scan's matches.
TEST(RulePrefix, ThreadsSharingATableIndexMakeThePlainMatches) {
  const Pools pools = MakePools();
  // The largest table: the most rows to compile at once.
  const NamedTable& t = *std::max_element(std::begin(kTables), std::end(kTables), [](const auto& a, const auto& b) {
    return a.rows.size() < b.rows.size();
  });
  std::string letters;
  for (const RuleRow& row : t.rows)
    if (row.pattern != nullptr) letters += row.pattern;
  std::vector<RuleRow> reporting(t.rows.begin(), t.rows.end());
  for (RuleRow& r : reporting) r.action = 1;
  constexpr int kThreads = 4, kSentences = 30;
  // The sentences and their plain matches, made before the threads start.
  std::mt19937 rng(7);
  std::vector<std::vector<TestWord>> sentences;
  std::vector<std::vector<std::string>> kept(kSentences);
  std::vector<Matches> want;
  for (int k = 0; k < kSentences; ++k) {
    sentences.push_back(RandomSentence(rng, letters, pools, kept[static_cast<std::size_t>(k)]));
    Parser plain;
    Fill(plain, sentences.back());
    want.push_back(PlainRun(plain, t.rows, RuleScan{}));
  }
  const RuleRowIndex index(reporting);
  std::vector<std::vector<Matches>> got(kThreads);
  std::vector<std::thread> threads;
  for (int n = 0; n < kThreads; ++n)
    threads.emplace_back([&, n] {
      for (int k = 0; k < kSentences; ++k) {
        // Each thread from another sentence, so that they compile
        // different rows at the same time.
        const auto s = static_cast<std::size_t>((k + n * 7) % kSentences);
        Parser p;
        Fill(p, sentences[s]);
        Matches seen;
        p.RunRuleTable(reporting, RuleScan{.index = &index}, [&](const RuleRow& row, RuleMatch& m) {
          seen.emplace_back(static_cast<int>(&row - reporting.data()), m.start, m.end);
          return false;
        });
        got[static_cast<std::size_t>(n)].push_back(std::move(seen));
      }
    });
  for (std::thread& th : threads) th.join();
  for (int n = 0; n < kThreads; ++n)
    for (int k = 0; k < kSentences; ++k)
      EXPECT_EQ(got[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)],
                want[static_cast<std::size_t>((k + n * 7) % kSentences)])
          << t.name << ", thread " << n << ", sentence " << k;
}

}  // namespace
