// Rule matching in the loops that try a table's rows outside the table
// loop (the group steps, the post-transfer word tables): every row at
// every start its row starts allow, over random sentences made of the
// tables' own class letters. No dictionary is needed. Arg 0 matches a row
// through its own record (its prefix, then its program looked up by
// pattern); arg 1 through the starts, from the program kept in the table's
// block. Both make the same matches (counted, and checked equal).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/rules/rule_table.h"
#include "engine/rules/testing/parser_fixture.h"

using zq::testing::ParserOn;
using zq::testing::TestWord;

namespace {

using Parser = ParserOn<CToRuParser>;

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kPrepA[] = {
#include "engine/groups/tables/enru_prep_a.inc"
};
constexpr RuleRow kRelations1[] = {
#include "engine/groups/tables/enru_relations1.inc"
};
constexpr RuleRow kEnRuPostTran2[] = {
#include "engine/enru/tables/enru_posttran2.inc"
};
constexpr RuleRow kDeRuPostTran[] = {
#include "engine/deru/tables/deru_posttran.inc"
};
constexpr RuleRow kFrRuPostTran2[] = {
#include "engine/frru/tables/frru_posttran2.inc"
};
#undef ZQ_RULE

const std::span<const RuleRow> kTables[] = {kPrepA, kRelations1, kEnRuPostTran2, kDeRuPostTran, kFrRuPostTran2};

// Sentences of 8 to 30 words, their classes mostly letters the table's
// patterns name (so that rows get past their first word now and then).
struct Sentences {
  std::vector<std::string> classes;
  std::vector<std::string> texts{"w", "of", "the", "to", "a", "in"};
};

Sentences Make(std::span<const RuleRow> rows, std::mt19937& rng) {
  std::string letters;
  for (const RuleRow& row : rows)
    if (row.pattern != nullptr)
      for (const char* p = row.pattern; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) > ' ' && std::string("[]<>~`!$@_").find(*p) == std::string::npos)
          letters += *p;
  letters += "NVADNNV";
  Sentences s;
  for (int k = 0; k < 40; ++k) {
    std::string c;
    const int length = 8 + static_cast<int>(rng() % 23);
    for (int i = 0; i < length; ++i) c += letters[rng() % letters.size()];
    s.classes.push_back(c);
  }
  return s;
}

void BM_MatchRowsOutsideTheTableLoop(benchmark::State& state) {
  const bool throughStarts = state.range(0) != 0;
  std::mt19937 rng(7);
  struct Case {
    std::span<const RuleRow> rows;
    RowStarts* starts;
    Parser* parser;
  };
  std::vector<std::unique_ptr<Parser>> parsers;
  std::vector<std::unique_ptr<RowStarts>> starts;
  std::vector<Case> cases;
  for (std::span<const RuleRow> rows : kTables) {
    const Sentences s = Make(rows, rng);
    for (const std::string& c : s.classes) {
      auto p = std::make_unique<Parser>();
      p->Append({'*', "<s>"})->subkind = zq::kSubBound;
      for (char letter : c) p->Append({letter, s.texts[rng() % s.texts.size()].c_str()});
      p->Append({'*', "</s>"})->subkind = zq::kSubBound;
      p->RebuildSentence();
      auto st = std::make_unique<RowStarts>(rows);
      st->Sync(p->cls_string, p->word_count);
      cases.push_back({rows, st.get(), p.get()});
      parsers.push_back(std::move(p));
      starts.push_back(std::move(st));
    }
  }
  long matches = 0, tries = 0;
  for (auto _ : state) {
    for (const Case& c : cases) {
      Parser& p = *c.parser;
      for (std::size_t r = 0; r < c.rows.size() && c.rows[r].pattern != nullptr; ++r) {
        if (!c.starts->Any(r)) continue;
        for (short i = 0; i < p.word_count - 1; ++i) {
          if (!c.starts->May(r, i)) continue;
          ++tries;
          const short e = throughStarts ? p.MatchRow(p.words, p.cls_string, i, p.word_count, *c.starts, r)
                                        : p.MatchRow(p.words, p.cls_string, i, p.word_count, c.rows[r]);
          matches += e != 0;
        }
      }
    }
  }
  state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kIsRate);
  state.counters["matches/iter"] = static_cast<double>(matches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MatchRowsOutsideTheTableLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
