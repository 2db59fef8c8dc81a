// The actions of the English first analysis at every position of a short
// sentence, whatever the rule that names them would allow: a word missing
// before the sentence or after its closing bound fails the tests made on
// it, and no action reads or writes an entry of the view past the sentence.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/grammar_names.h"
#include "engine/enru/testing/enru_fixture.h"

using zq::testing::EnRuParserOn;
using namespace zq::names;

namespace {

enum class Table { k2, k3, kCorr };

// Runs every row's action at every start and end of a sentence of the
// classes, with every grammar bit of every word set to `bits`, while the
// entries after the sentence's null hold a word that must stay untouched.
void SweepActions(Table table, const char* classes, std::uint32_t bits, short sentenceMark) {
  std::span<const RuleRow> rows = table == Table::k2   ? std::span<const RuleRow>(zq::enru::kSynt2Rows)
                                  : table == Table::k3 ? std::span<const RuleRow>(zq::enru::kSynt3Rows)
                                                       : std::span<const RuleRow>(zq::enru::kSyntCorrRows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].action == 0) continue;
    const int n = static_cast<int>(std::strlen(classes)) + 2;
    for (int s = 0; s < n; ++s) {
      for (int e = s; e < n; ++e) {
        EnRuParserOn p;
        p.Classes(classes);
        p.sentence_mark = sentenceMark;
        for (int i = 0; i < p.word_count; ++i) {
          in_word& w = p.W(i);
          for (auto& g : w.src_gram.w) g = bits;
          w.sem.w = bits;
          std::memset(w.agr, bits != 0 ? 1 : 0, sizeof w.agr);
          w.head = bits != 0 ? &w : nullptr;
        }
        in_word stale{};
        stale.cls = 'Q';
        in_word* const beyond[] = {&stale, &stale};
        p.words[p.word_count + 1] = beyond[0];
        p.words[p.word_count + 2] = beyond[1];
        RuleMatch m{static_cast<short>(s), static_cast<short>(e), static_cast<short>(e)};
        if (table == Table::k2)
          p.SyntTable2Case(rows[r], m);
        else if (table == Table::k3)
          p.SyntTable3Case(rows[r], m);
        else
          p.SyntCorrCase(rows[r], m);
        EXPECT_EQ(stale.cls, 'Q') << "row " << r << " s " << s << " e " << e;
        EXPECT_EQ(stale.src_gram.w[4], 0u) << "row " << r;
        EXPECT_EQ(stale.agr[kAgrNumber] | stale.agr[kAgrTense] | stale.agr[kAgrPerson] | stale.agr[kAgrAspect], 0)
            << "row " << r;
      }
    }
  }
}

TEST(EnRuActions, Table2ActionsStayInsideTheSentence) {
  for (std::uint32_t bits : {0u, 0xFFFFFFFFu}) {
    SweepActions(Table::k2, "xZ,E", bits, '?');
    SweepActions(Table::k2, "BRXv", bits, 10);
  }
}

TEST(EnRuActions, Table3ActionsStayInsideTheSentence) {
  for (std::uint32_t bits : {0u, 0xFFFFFFFFu}) {
    SweepActions(Table::k3, "RZGC", bits, 32);
    SweepActions(Table::k3, "NXE,", bits, '.');
  }
}

TEST(EnRuActions, CorrectionActionsStayInsideTheSentence) {
  for (std::uint32_t bits : {0u, 0xFFFFFFFFu}) {
    SweepActions(Table::kCorr, "xRVM", bits, '?');
    SweepActions(Table::kCorr, "XNXE", bits, '?');
  }
}

}  // namespace
