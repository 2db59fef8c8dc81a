// The first analysis of an English sentence: the order of its three tables
// and of the reading passes around them (enru_synt_*.cpp), and the editing
// helpers that their cases share.

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/enru/enru_synt_readings.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/rules/parser_base.h"

using namespace enru_synt;

namespace {

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it. Each keeps its row index.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// The one-character ellipsis (…) as the sentence's end mark.
constexpr short kEllipsisMark = 0x85;

// Three stops closing the line, with nothing but its end after them.
bool ClosedByThreeStops(const char* mark) {
  return mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
}

}  // namespace

short CEnRuParser::SyntAnalys() {
  analysis_result = -1;
  lone_status = nullptr;
  unable_past = nullptr;
  // A line closed by an ellipsis is an interface label, a menu item that
  // opens a dialog or a message that something is under way (Save As…,
  // Saving the file…): it is read as a line without a stop, not as a
  // sentence or an instruction. Three stops at the line's end reach us as
  // a plain stop and are read the same way.
  if (sentence_mark == kEllipsisMark ||
      (sentence_mark == '.' && engine != nullptr && ClosedByThreeStops(engine->GetSentenceState().marker)))
    sentence_mark = '\n';
  RebuildSentence();
  sentence_words.Collect(words, word_count);
  struct ForgetWords {
    zq::enru::SentenceWords& set;
    ~ForgetWords() { set.Forget(); }
  } forget{sentence_words};
  // A line closed by a colon that names no one and nothing with an article
  // is the label of a field (Export mode:, Add to:, Line spacing:), not an
  // instruction to the reader.
  if (sentence_mark == ':' && IsFieldLabel()) sentence_mark = '\n';
  // The words as the lookup left them, before any rule reads them: what the
  // part-of-speech model is built from and then consulted on.
  TraceStage("lookup");
  ReadModelReadings();
  MarkBrackets();
  ReadFixedPhrases();
  ReadActLabel();
  ReadProductNames();
  ReadKeyNames();
  ReadNameWithoutSense();
  ReadSystemName();
  ReadChildElement();
  ReadOptionNames();
  ReadErrorDoing();
  ReadWhetherTo();
  ReadWhetherBe();
  ReadMostAdjective();
  ReadComparativeAdjectives();
  ReadAllAsObject();
  ReadHaveTo();
  ReadUnableTo();
  ReadWillBeAble();
  ReadWouldYouLike();
  ReadWouldLikeTo();
  ReadWelcomeTo();
  ReadUsedTo();
  ReadUndoingVerbs();
  ReadUndoCommand();
  ReadEitherOr();
  ReadCommandObject();
  ReadMakeSure();
  ReadThatClause();
  ReadSwitchState();
  ReadNounAfterAdjective();
  ReadNounAfterPossessive();
  ReadNounAfterPreposition();
  ReadVerbReadings();
  ReadNever();
  ReadHabitVerbs();
  ReadOpenLabel();
  ReadTwoCommands();
  ReadRunCommand();
  ReadVerbBeforeObject();
  ReadFutureVerb();
  ReadRunningProgram();
  ReadIfSetToValue();
  ReadNothingTo();
  ReadMissingAndSorry();
  ReadParticiplesBeforeNouns();
  ReadNounsAfterArticles();
  ReadQuantifiedPlurals();
  ReadBareParticiples();
  ReadSFormSubjects();
  ReadPerfectPhrasalVerbs();
  ReadHaveNot();
  ReadDeniedLabelVerb();
  ReadModalPassive();
  ReadFailedTo();
  ReadNotAllowedTo();
  ReadAboutTo();
  ReadUnableLeft();
  ReadFailedLabel();
  ReadOccurredVerb();
  ReadStatusPassive();
  ReadAgentBy();
  ReadAsHow();
  ReadOnlyAfterNoun();
  ReadAreYouSure();
  ReadNeedTo();
  ReadThereWasError();
  ReadThereIs();
  ReadImpersonalIt();
  ReadNotAnyMore();
  ReadIngAfterNoun();
  ReadAllowTo();
  ReadIfThen();
  ReadSearchFor();
  ReadCapitalAfterTo();
  ReadVerbOfAdjectiveAfterTo();
  ReadClickTo();
  ReadCheckBoxTo();
  ReadReportTo();
  ReadOpeningPurpose();
  ReadVerbAndIng();
  ReadQuotedCommand();
  ReadNoneOf();
  ReadNotEnough();

  static const RuleRowIndex& kSynt1Index = zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>();
  RunRuleTable(zq::enru::kSynt1Rows, WordScan(kSynt1Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable1Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kSynt2Index = zq::rules::CompiledRowIndex<zq::enru::kSynt2Rows>();
  RunRuleTable(zq::enru::kSynt2Rows, WordScan(kSynt2Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable2Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();
  // Once the tables have told a command's verb from a noun (Contact).
  ReadGovernedObject();
  ReadNoBeforePassive();
  ReadIsAKind();
  ReadTwoActsLabel();
  ReadDirectionTo();
  ReadPurposeTo();
  ReadSeeReference();
  ReadActObjectChain();
  ReadActAfterPreposition();
  ReadOnOccasion();
  ReadCheckedOption();
  ReadIfPossible();
  ReadFrequency();
  ReadRecentSpan();
  ReadAutoAndNow();
  ReadDeterminersBeforeNouns();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
  }

  static const RuleRowIndex& kSynt3Index = zq::rules::CompiledRowIndex<zq::enru::kSynt3Rows>();
  RunRuleTable(zq::enru::kSynt3Rows, GroupScan(kSynt3Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable3Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();
  CommasAroundParticiplePhrase();

  Ungroup();
  RebuildSentence();
  return 1;
}

// Two clauses joined by and, but, or: Russian puts a comma before the
// conjunction once the first clause has its verb (Щёлкните кнопку, и
// страница откроется).
void CEnRuParser::CommaBeforeClause(short conjunction) {
  using namespace zq::literals;
  in_word* c = words[conjunction];
  bool verbBefore = false;
  for (short i = 1; i < conjunction; ++i) {
    const char c = words[i]->cls;
    if (c == ',' || c == 'C') verbBefore = false;
    // A command's verb is read as one later in this pass (Open the file and ...).
    if (std::strchr("VEXYU", c) != nullptr || (i == 1 && MayBeVerb(words[i]) && cls_string[2] == 'T'))
      verbBefore = true;
  }
  if (!verbBefore || cls_string[conjunction - 1] == ',') return;
  static constexpr struct {
    const char* word;
    const char* joined;
  } kJoins[] = {{"and", ", и"_w1251}, {"but", ", но"_w1251}, {"or", ", или"_w1251}};
  for (const auto& j : kJoins)
    if (IsWord(c, j.word)) SetTranslation(c, j.joined);
}

// The dative of a personal subject pronoun, for the one a need or a
// failure is felt by (You: вам); null for "it" and any other word.
const char* CEnRuParser::DativeOfPronoun(const in_word* pronoun) {
  using namespace zq::literals;
  static constexpr struct {
    const char* word;
    const char* dative;
  } kDatives[] = {{"i", "мне"_w1251},  {"you", "вам"_w1251}, {"he", "ему"_w1251},
                  {"she", "ей"_w1251}, {"we", "нам"_w1251},  {"they", "им"_w1251}};
  for (const auto& d : kDatives)
    if (IsWord(pronoun, d.word) != 0) return d.dative;
  return nullptr;
}

short CEnRuParser::FirstOfClass(short from, short end, unsigned char c) const {
  for (short k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return k;
  return end;
}

void CEnRuParser::Absorb(in_word* into, in_word* first, in_word* second) {
  if (into == nullptr) return;
  // A word named twice (e-1 is s when the match has two words) is folded once.
  in_word* folded[2] = {first, second != first ? second : nullptr};
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    w->grp_cls = static_cast<char>(zq::cls::kDeleted);
    w->cls = static_cast<char>(zq::cls::kDeleted);
  }
  // The rebuild unlinks them (a blank group class keeps them alive); only
  // then are their links free for the new queue.
  RebuildSentence();
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    enque1(&into->before, w);
  }
}

in_word* CEnRuParser::NewRuleWord(unsigned char cls, const char* text) {
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w != nullptr) w->state = zq::kStateFixed;
  return w;
}

void CEnRuParser::InsertBefore(in_word* w, short pos) {
  if (w == nullptr) return;
  word_count = InsertWordBefore(queue, words, cls_string, w, pos);
}

void CEnRuParser::MoveBefore(short before, short from, short n) {
  word_count = MoveWordBlock(queue, words, cls_string, before, from, n);
}

void CEnRuParser::Exchange(short i, short j) { ExchangeWords(words, cls_string, i, j); }

void CEnRuParser::PrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// Russian sets a participle phrase after its noun off with commas, before
// it and, where the sentence goes on, after it (Файлы, созданные
// программой, удалены); English writes none. A participle alone after its
// noun gets none: it is no phrase. The commas ride with the phrase's first
// and last words, out of the sentence's own words, so that the participle
// still agrees with its noun and stays beside it.
void CEnRuParser::CommasAroundParticiplePhrase() {
  // Before a future (will be deleted) the tables leave the participle a
  // past form: a future after the phrase shows it is none.
  const auto willAt = [&](short pos) {
    for (short j = pos; j < word_count && j <= pos + 1; ++j)
      if (IsWord(words[j], "will") != 0) return true;
    return false;
  };
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'e' && cls_string[k] != 'E') continue;
    const auto noun = static_cast<unsigned char>(cls_string[k - 1]);
    if (noun != zq::cls::kNoun && noun != zq::cls::kNounPlural && noun != zq::cls::kUnknownCapital) continue;
    short end = static_cast<short>(k + 1);
    while (end < word_count && (cls_string[end] == 'P' || cls_string[end] == 'D')) ++end;
    if (end == k + 1) continue;
    if (cls_string[k] == 'E' && !willAt(end)) continue;
    in_word* first = words[k]->grp_first != nullptr ? words[k]->grp_first : words[k];
    in_word* last = words[end - 1]->grp_last != nullptr ? words[end - 1]->grp_last : words[end - 1];
    enque_dlm(&first->before, ',', 0);
    const auto after = static_cast<unsigned char>(cls_string[end]);
    if (after != zq::cls::kBound && after != ',' && after != ';') enque_dlm(&last->after, ',', 0);
    k = end;
  }
}

bool CEnRuParser::IsFieldLabel() {
  if (word_count < 3) return false;
  for (short k = 1; k + 1 < word_count; ++k) {
    const auto c = static_cast<unsigned char>(cls_string[k]);
    if (c == 'T' || c == 'R' || c == 'M' || c == ',' || IsWord(words[k], "please") != 0) return false;
  }
  return word_count <= 6;
}
