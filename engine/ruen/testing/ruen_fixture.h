#pragma once

// The Russian to English parser on a test engine, with runs of its tables
// and of single rows of them, for the tests of the cases shared out of
// Russian and of this direction's own.

#include <span>

#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_tables.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

class RuEnParserOn : public ParserOn<CRuEnParser> {
 public:
  using CFromRuParser::FromRuPairLinks;
  using CFromRuParser::FromRuSynt1Case;
  using CFromRuParser::FromRuSynt3Case;
  using CFromRuParser::FromRuSyntCorrCase;
  using CFromRuParser::RuInsert;
  using CFromRuParser::RuPrependPreText;
  using CFromRuParser::RuSetPreText;
  using CFromRuParser::RuSetTranslation;
  using CFromRuParser::fromru_result;
  using CRuEnParser::ArticleAfterPreposition;
  using CRuEnParser::CouldNotDo;
  using CRuEnParser::QuestionWordAndInfinitive;
  using CRuEnParser::WorthDoing;
  using CRuEnParser::WhenDoing;
  using CRuEnParser::DegreeBeforeShortForm;
  using CRuEnParser::BeBeforeDegree;
  using CRuEnParser::GenericPluralObject;
  using CRuEnParser::TheseAndThose;
  using CRuEnParser::RuEnPostTransferCase;
  using CRuEnParser::RuEnPreTransferCase;
  using CRuEnParser::DropStrandedArticles;
  using CRuEnParser::FixedPhrases;
  using CRuEnParser::GenitiveAsModifier;
  using CRuEnParser::StatesWithBe;
  using CFromRuParser::TerseNegativeMessage;
  using CRuEnParser::NegativeWordTakesTheNegation;
  using CRuEnParser::TheSame;
  using CRuEnParser::NoArticleBeforeTheSame;
  using CRuEnParser::RuEnSynt2Case;

  using Rows = std::span<const RuleRow>;
  static Rows Row(Rows table, int n) { return table.subspan(n, 1); }
  static Rows Synt1(int n) { return Row(zq::ruen::kSynt1Rows, n); }
  static Rows Synt2(int n) { return Row(zq::ruen::kSynt2Rows, n); }
  static Rows Synt3(int n) { return Row(zq::ruen::kSynt3Rows, n); }
  static Rows Corr(int n) { return Row(zq::ruen::kSyntCorrRows, n); }
  static Rows Pre(int table, int n) {
    return Row(table == 1 ? Rows(zq::ruen::kPreTran1Rows)
                          : table == 2 ? Rows(zq::ruen::kPreTran2Rows) : Rows(zq::ruen::kPreTran3Rows),
               n);
  }
  static Rows Post(int table, int n) {
    return Row(table == 1 ? Rows(zq::ruen::kPostTran1Rows) : Rows(zq::ruen::kPostTran2Rows), n);
  }

  // Rows of the analysis tables through the standard loop with their cases.
  void RunSynt1(Rows rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt1Case(r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunSynt2(Rows rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return RuEnSynt2Case(r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunSynt3(Rows rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt3Case(r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunCorr(Rows rows) {
    RunRuleTable(rows, {.start = 1}, [this](const RuleRow& r, RuleMatch& m) { return FromRuSyntCorrCase(r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunPre(int table, Rows rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(table, r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunPost1(Rows rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(1, r, m); });
    if (rebuild) this->RebuildSentence();
  }
  void RunPost2(Rows rows) {
    RuRunWordTable(rows, [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(2, r, m); });
  }

  // The word at pos of the view (asserted present by the caller).
  in_word& W(int pos) { return *words[pos]; }
  // The translations of the view, blank-separated ("-" for an empty one).
  std::string ViewTrans() const {
    std::string out;
    for (int i = 1; i + 1 < word_count && words[i] != nullptr; ++i) {
      const char* t = words[i]->tran != nullptr ? words[i]->tran : "";
      out += std::string(i == 1 ? "" : " ") + (t[0] != '\0' ? t : "-");
    }
    return out;
  }
};

// A class letter of the tables written as its UTF-8 glyph ("З").
template <zq::cp_detail::Utf8Text S>
inline constexpr char kRuCls = static_cast<char>(zq::W1251<S>[0]);

}  // namespace zq::testing
