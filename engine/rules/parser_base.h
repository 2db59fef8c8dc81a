#pragma once

// The parsers: one sentence at a time, held as a view over the engine's
// sentence queue (an array of word pointers with a parallel class string,
// and the same for phrase groups), rewritten by the analysis, transfer,
// relation and finishing passes of the direction. A parser is the second
// base part of a language-pair engine (engine/pipeline/pair_engine.h).
//
// CParser holds the parser state, the sentence driver Parse and the shared
// machinery of every rule pass: the pattern matcher (parser_match.cpp),
// replacements and word-array editing (parser_edit.cpp, parser_reorder.cpp),
// the rule loop (rule_table.h); the finishing passes (euphony) are in
// engine/intoru/ and the direction folders.
// Every pass is a virtual operation; the bodies here are those of a parser
// without rules: the first analysis refuses the sentence (so no transfer
// runs), the relation pass leaves it as it is. The direction classes
// override them with their rule passes.
//
// The queue of word records is the one true order of the sentence; the word
// array and class string are a view of it. Deleting a word only gives it
// the blank class and raises `rebuild`; RebuildWordArray later unlinks and
// releases the marked words and refills the view. Reordering operations
// relink the queue and reload the view at once.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/in_word.h"
#include "common/que.h"
#include "common/str_lex.h"
#include "engine/core/engine_api.h"
#include "engine/core/word_lists.h"
#include "engine/rules/pass_file.h"
#include "engine/rules/rule_table.h"

class CEngine;
namespace zq {
class TagModel;
}
struct tag_OperationMessage;

// A sentence holds at most kParserMaxWords words; the arrays keep room for
// the bounds and the null entry after the last.
inline constexpr int kParserMaxWords = 512;
inline constexpr int kParserArraySize = 515;
inline constexpr int kParserClassSize = 517;

// Conditions of one set or gap of a pattern: up to ten NUL-ended texts
// (a marker condition keeps the ')' that it is matched with).
inline constexpr int kPatternMaxConditions = 10;
inline constexpr int kPatternConditionSize = 40;
using PatternConditions = char[kPatternMaxConditions][kPatternConditionSize];

class ZQENGINE_API CParser {
 public:
  // `pairTag`: the direction's four letters ("ENRU", "RUEN") or null.
  explicit CParser(const char* pairTag = nullptr);
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;
  virtual ~CParser();

  // Keeps the engine, its record, dictionary system and sentence queue and
  // allocates the class and group strings; 1 when open, 0 when memory runs
  // out. A parser that is open is closed first; a null engine leaves it
  // closed and still gives 1.
  virtual short OpenParser(CEngine* engine);
  // Frees the two strings and marks the parser closed; harmless when closed.
  virtual void CloseParser();
  // The sentence driver: keeps both values, runs the first analysis and,
  // only when that gives exactly 1, the three transfer passes.
  virtual void Parse(short sentenceEnd, short second);

  // The passes. SyntAnalys is the first analysis (1 lets the transfer
  // run); SyntCorr the correction pass of questions, which the first
  // analyses or pre-transfer passes call themselves.
  virtual short SyntAnalys();
  virtual short SyntCorr();
  virtual short PreTransfer();
  virtual short PostTransfer();
  virtual short ChooseVariant();
  // Never called; kept so that the direction classes line up.
  virtual short ReservedPass();
  // Preposition relations over the groups (into Russian); 0 here.
  virtual short PrepRelations();
  // Agreement inside a group (its member queue and head); 1 here.
  virtual short GroupAgreement(QUE* members, in_word* head);
  // The last surface pass, after the target forms are built: nothing here.
  virtual void FixEuphony();
  // Gives the brackets of the sentence the bracket class and an underscore
  // token its own class, so that patterns can name them.
  virtual void MarkBrackets();
  // The sentence relation pass, after the generator's first pass.
  virtual void SetRelations();

  // Grouping. The base builders make one group per word; every direction
  // overrides them. The Sentence forms run them on the parser's own queue,
  // group array and group string.
  virtual short GroupSentence();
  virtual short GroupWords(QUE* q, in_word** groupArray, char* groupClasses);
  virtual short GroupSentenceNouns();
  virtual short GroupNouns(QUE* q, in_word** groupArray, char* groupClasses);
  virtual short GroupSentencePhrases();
  virtual short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses);
  // Puts the members of every group back into the queue.
  virtual void Ungroup();
  virtual void UngroupQue(QUE* q);

  // Class setters: the word at pos of the word array takes the class that
  // the replacement element `element` points at.
  virtual void SetWordClass(short pos, const char* element);
  virtual void BeforeClassChange(short pos, const char* element);
  virtual void ChangeWordClass(short pos, const char* element);
  // Rewrites the words start..end that pattern matched; returns the
  // rebuild flag (1 when a word was deleted).
  virtual short ApplyReplacement(in_word** wordArray, char* classes, short start, short end, const char* pattern,
                                 const char* replacement);
  virtual short ApplyWordReplacement(short start, short end, const char* pattern, const char* replacement);

  // Tests of the pattern language (parser_match.cpp).
  // 1 when the word is the literal text: its source text with ASCII case
  // ignored, or its headword exactly.
  virtual short IsWord(const in_word* w, const char* text);
  // Whether a backquoted replacement's first character is a letter of the
  // target text rather than a class.
  virtual short IsRuLetter(unsigned char ch);
  // 1 when every letter of run is among letters (an empty run gives 1).
  virtual short AllInSet(const char* letters, const char* run);
  // 1 when some letter of run is among letters (an empty run gives 0).
  virtual short AnyInSet(const char* letters, const char* run);
  // Whether the words of a gap (its first position and length) meet the
  // conditions: every word meets at least one of them.
  virtual short CheckGapConditions(short pos, short length, PatternConditions conditions, short count);
  // 1 when the tested word at pos meets at least one condition.
  virtual short CheckWordConditions(short pos, PatternConditions conditions, short count);
  virtual short MatchGroupPattern(short start, const char* pattern);
  // The position of the last entry that pattern matched from start over
  // the first n entries, or 0 when it does not match.
  virtual short MatchPattern(in_word** wordArray, char* classes, short start, short n, const char* pattern);
  virtual short MatchWordPattern(short start, const char* pattern);
  // MatchPattern for a table row: a start whose first words the row's
  // prefix turns away costs a few bit tests instead of a matcher run, and
  // the others run the row's compiled program.
  short MatchRow(in_word** wordArray, char* classes, short start, short n, const RuleRow& row) {
    if (!row.prefix.Admits(classes, start, n) || !InitialsAdmit(wordArray, start, n, row.prefix)) return 0;
    if (row.pattern == nullptr) return 0;
    return MatchRowProgram(wordArray, classes, start, n, row, nullptr);
  }
  // The same for row r of a table with its index, which keeps the row's
  // program in the table's block. `admitted`: the index's starts have
  // already passed the classes at start.
  short MatchIndexedRow(in_word** wordArray, char* classes, short start, short n, const RuleRowIndex& index,
                        std::size_t r, bool admitted);
  // MatchRow for row r of the table that `starts` follow: the row's program
  // is read from the table's block, beside the record that says whether
  // it can match at all, instead of through the row's own large prefix
  // and a look-up of its pattern; where the starts passed the start, the
  // prefix is not tested twice.
  short MatchRow(in_word** wordArray, char* classes, short start, short n, const RowStarts& starts, std::size_t r) {
    return MatchIndexedRow(wordArray, classes, start, n, starts.Index(), r, starts.Admitted(r, start));
  }
  // MatchPattern with the pattern's compiled program: the same answer.
  short MatchProgram(in_word** wordArray, char* classes, short start, short n, zq::rules::PatternProgram& program);
  // Whether the words that the prefix's literals test could be those words:
  // a word is its literal only if its text begins with the literal's first
  // letter in either case, or its headword with that very byte.
  static bool InitialsAdmit(in_word* const* wordArray, short start, short n, const zq::rules::RulePrefix& prefix) {
    return !prefix.hasInitials || InitialsAdmit(wordArray, start, n, prefix.initials);
  }
  static bool InitialsAdmit(in_word* const* wordArray, short start, short n,
                            const std::array<unsigned char, zq::rules::kRulePrefixWords>& initials) {
    for (int k = 0; k < zq::rules::kRulePrefixWords; ++k) {
      const unsigned char initial = initials[k];
      if (initial == 0) continue;
      if (start + k >= n || wordArray[start + k] == nullptr) return false;
      const in_word* t = TestedWord(wordArray[start + k]);
      const auto first = static_cast<unsigned char>(t->text[0]);
      const bool text = first >= 0x80 || AsciiUpper(first) == AsciiUpper(initial);
      if (!text && (t->lemma == nullptr || static_cast<unsigned char>(t->lemma[0]) != initial)) return false;
    }
    return true;
  }
  static unsigned char AsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

  // The per-word class fix-up of a rebuild.
  virtual void NormalizeWord(in_word* w);
  // Drops the deleted words from q and refills the view; the word count.
  virtual short RebuildWordArray(QUE* q, in_word** wordArray, char* classes);
  virtual short RebuildSentence();

  // Reordering on the parser's own arrays; each stores the new count.
  virtual short SwapGroups(short i, short j, short n);
  virtual short SwapWords(short i, short j, short n);
  virtual short InsertWord(in_word* w, short pos);
  virtual short InsertGroup(in_word* w, short pos);
  virtual short MoveGroups(short before, short from, short n);
  virtual short MoveWords(short before, short from, short n);
  virtual short MoveGroups2(short before, short from, short n);
  virtual short MoveWords2(short before, short from, short n);
  // Joins the member list of source to that of target.
  virtual void MergeGroup(in_word* target, in_word* source);

  // The plain editing operations. Position 0 (the sentence start) never
  // moves; out-of-range positions leave the queue as it is.
  // The view refilled from q without NormalizeWord and without the count
  // or the flag; the count.
  short ReloadWordArray(QUE* q, in_word** wordArray, char* classes);
  // Exchanges entries i and j; the length of the class string.
  short ExchangeWords(in_word** wordArray, char* classes, short i, short j);
  // Exchanges the blocks of n entries at i and j; the new count.
  short ExchangeWordBlocks(QUE* q, in_word** wordArray, char* classes, short i, short j, short n);
  // Links w (which the parser then owns) in front of entry pos; the new
  // count. A word that cannot be placed is released.
  short InsertWordBefore(QUE* q, in_word** wordArray, char* classes, in_word* w, short pos);
  // Moves the block of n entries at from in front of entry before.
  short MoveWordBlock(QUE* q, in_word** wordArray, char* classes, short before, short from, short n);

  // Subject labels: counts the label in the engine's table of that kind
  // when the table holds it (1), else 0.
  short NoteLabel(const char* name, short kind);
  // Counts the labels at the start of the word's translation text (in both
  // tables) and moves its translation past them; the rest of the text.
  char* TakeLabels(CEngine* e, char* text, in_word* w);

  // The run of rule tables (rule_table.h): each rule tried at every start
  // position; on a match, `cases` (bool(const RuleRow&, RuleMatch&)) runs
  // the rule's hand-coded case, or answers false to let the replacement
  // apply. Rebuilds after a rule whose scan left the flag set.
  template <class Cases>
  void RunRuleTable(std::span<const RuleRow> rows, const RuleScan& scan, Cases&& cases);
  void RunRuleTable(std::span<const RuleRow> rows, const RuleScan& scan) {
    RunRuleTable(rows, scan, [](const RuleRow&, RuleMatch&) { return false; });
  }

  // A readable listing of the sentence's words (or groups): one line each
  // with class, texts, grammar bytes, and the members of a group indented.
  std::string DumpSentence() const;
  std::string DumpGroups() const;

  // Writes the sentence queue, headed by the stage's name, to the trace
  // stream when one is set (word_dump.h).
  void TraceStage(const char* stage) const;

  short IsParserOpen() const { return is_open; }
  // The direction's letters ("FRRU"); empty when none.
  const char* PairTag() const { return pair_tag; }

  // The direction whose rules a lexical choice follows: which letters begin
  // a translation, which action characters count, the German lemma.
  enum class VariantDirection { kEnRu, kDeRu, kFrRu, kRuEn, kRuDe, kRuFr };
  // ---- Sentence relations (engine/groups/) ----
  // One match of a relation rule over the groups, and what its action may
  // use (engine/groups/relation_step.h).
  struct RelationStep;
  using RelationCases = void (*)(RelationStep& step, int action);

 protected:
  // Lexical choice among the words' context variants, the body of every
  // direction's ChooseVariant (engine/transfer/choose_variant.cpp): the
  // rebuild flag.
  short ChooseContextVariants(VariantDirection d);
  // Tests (and runs the effect of) a chosen variant's action character for
  // the word at i whose context ended at best; false skips the word.
  bool VariantConditionHolds(VariantDirection d, char action, short i, short best);
  // Makes lemma the word's headword and looks it up in chain 1; the entry's
  // text after its class letter goes into entry (empty when none).
  void TakeVariantLemma(in_word* w, const char* lemma, char* entry, std::size_t entrySize);

  // Rewrites the translation of w with at most maxLength bytes of text
  // (within `tran_buf` when the translation lies elsewhere). The calling
  // statement is recorded as what set it (the word dump names it).
  static void SetTranslation(in_word* w, const char* text, std::size_t maxLength = kTranBufMax,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE());
  // Writes a list's item as the translation of w: in a map the translation
  // the item's word maps to, else the item itself (a phrase of a text
  // list). The item is recorded as what set it.
  template <class L>
  static void SetListTranslation(in_word* w, L list, const zq::WordLists::Item& item) {
    const std::string_view text = item.value.empty() ? item.text : item.value;
    SetTranslation(w, text.data(), std::min<std::size_t>(text.size(), kTranBufMax));
    zq::RecordListOrigin(w, list, item);
  }
  // Appends to the translation of w, within its buffer.
  static void AppendTranslation(in_word* w, const char* text, const char* file = __builtin_FILE(),
                                int line = __builtin_LINE());
  // The translation text of w; never null.
  static const char* TranslationOf(const in_word* w);
  // The word at pos of the view being matched or rewritten (the word
  // array outside a match), or null.
  in_word* ViewWord(short pos) const;
  // The word whose text the literal and marker tests read.
  static const in_word* TestedWord(const in_word* w) { return w->head != nullptr ? w->head : w; }
  // The code pages of the source and target texts, for the listings.
  int SourceCodePage() const { return source_cp; }
  int TargetCodePage() const { return target_cp; }
  void SetCodePages(int source, int target) {
    source_cp = source;
    target_cp = target;
  }

  CEngine* engine = nullptr;                 // the engine that opened the parser; null until opened
  tag_OperationMessage* settings = nullptr;  // the engine's operation record
  void* dic_sys = nullptr;                   // the engine's dictionary system
  short is_open = 0;                         // 1 while open
  QUE* queue = nullptr;                      // the sentence queue
  in_word* words[kParserArraySize] = {};     // the sentence's words, null after the last
  in_word* groups[kParserArraySize] = {};    // one head per phrase group, null after the last
  short rebuild = 0;                         // set when a word was given the blank class
  char pair_tag[5] = {};                     // the direction's letters; empty when none
  CStrLex pattern_lex;                       // cuts rule patterns ("`~<[!")
  short word_count = 0;                      // entries of `words`
  short group_count = 0;                     // entries of `groups`
  char* cls_string = nullptr;                // one class letter per word, kParserClassSize bytes
  char* group_string = nullptr;              // one class letter per group, kParserClassSize bytes
  short sentence_mark = 0;                   // the character that ended the sentence
  short parse_second = 0;                    // the second value given to Parse

 private:
  // The end of a gap whose ending element begins at p, searched from pos
  // below bound; p moves past the element and endLength receives the words
  // the element covers. -1 when no end is found, -2 for a malformed element.
  int FindGapEnd(const char*& p, in_word** wordArray, char* classes, int pos, int bound, int& endLength,
                 bool& isRun);
  // The same for the next gap of a pattern after scan (which moves past
  // the gap's ending element); -3 when the pattern has no further gap.
  int NextGapEnd(const char*& scan, in_word** wordArray, char* classes, int pos, int bound, int& endLength,
                 bool& isRun);
  // The row's program (or the plain matcher, or both compared, as
  // zq::rules::RowMatcher says).
  short MatchRowProgram(in_word** wordArray, char* classes, short start, short n, const RuleRow& row,
                        zq::rules::PatternProgram* program);
  // The compiled answer, or the plain matcher's when it is the judge
  // (checked: both compared).
  short JudgedAnswer(in_word** wordArray, char* classes, short start, short n, const char* pattern,
                     short compiled);
  // Runs compiled steps over the words from start.
  short MatchSteps(in_word** wordArray, char* classes, short start, short n, const zq::rules::PatternStep* steps,
                   std::size_t count);
  // The walk of RebuildWordArray and ReloadWordArray.
  short WalkQueue(QUE* q, in_word** wordArray, char* classes, bool normalize);
  // Unlinks and releases (or only unlinks) a deleted word.
  void DropDeletedWord(in_word* w);
  // The view that the running match or replacement works on: the
  // condition tests and class setters read their words from it.
  in_word** active_view = nullptr;
  // Sets the active view for one call and puts the earlier one back.
  class ViewScope {
   public:
    ViewScope(CParser& parser, in_word** view) : parser_(parser), saved_(parser.active_view) {
      parser.active_view = view;
    }
    ~ViewScope() { parser_.active_view = saved_; }
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;

   private:
    CParser& parser_;
    in_word** saved_;
  };
  // Applies a backquoted replacement element at r (the opening quote) to
  // the entry pos of wordArray; r moves past it. False when it was
  // unterminated, which ends the replacement.
  bool ApplyQuotedElement(in_word** wordArray, char* classes, int pos, const char*& r);

  int source_cp = 1251;  // code page of the source texts
  int target_cp = 1251;  // code page of the target texts
};

// Into Russian: class setters with the verb fix-ups, NormalizeWord, the
// Russian finishing pass and the combination grouping.
class ZQENGINE_API CToRuParser : public CParser {
 public:
  explicit CToRuParser(const char* pairTag = nullptr);
  ~CToRuParser() override;

  void FixEuphony() override;
  // A click is "по" what it clicks, in the dative (Щёлкните по кнопке):
  // `prep` ("auf", "sur") after a verb translated by щёлкнуть takes that
  // reading; whether it did.
  static bool ReadClickTarget(const in_word* verb, in_word* prep);
  void SetWordClass(short pos, const char* element) override;
  void BeforeClassChange(short pos, const char* element) override;
  void NormalizeWord(in_word* w) override;

  // Where a noun or verb's entry holds the other reading too, takes the
  // one the part-of-speech model of the training corpus is sure of between
  // the word's neighbours (The license allows ...: лицензия). Run before
  // the direction's tables, which may still change it; nothing without a
  // model.
  void ReadModelReadings();
  // The source language's model of the dictionary folder (tag_model.h);
  // null when there is none to use. The direction's OpenParser sets it.
  const zq::TagModel* tag_model = nullptr;

  // ---- Phrase groups and relations into Russian (engine/groups/) ----
  // The builders fold the sentence queue q into phrase groups: the queue
  // keeps the heads, each head's members hang on it; one head per entry of
  // groupArray and one class letter per group in groupClasses, the bounds
  // included. The group count (also left in group_count); 0 when nothing
  // was grouped (no word between the bounds, or more words than the group
  // arrays hold), and the queue is then as it was.
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) override;
  // Compounds: hyphenated and slashed words, runs of unknown capitalised
  // words or identifiers, the words of a dictionary variant.
  virtual short GroupCombinations(QUE* q, in_word** groupArray, char* groupClasses);
  // Ungrouping also releases the words that GroupPhrases dropped and
  // refills the word array, which may still point at them.
  void Ungroup() override;
  void UngroupQue(QUE* q) override;

  // One match of a group agreement rule over the words of one group
  // (engine/groups/agreement_step.h).
  struct AgreementStep;
  using AgreementCases = void (*)(AgreementStep& step, int action);

 protected:
  // The group agreement frame: the head's table by its group letter (table
  // A for the letters of tableALetters, table B for 'A' and 'O'), run over
  // the head and its members with the direction's actions.
  short RunGroupAgreement(QUE* members, in_word* head, const char* tableALetters, std::span<const RuleRow> tableA,
                          std::span<const RuleRow> tableB, AgreementCases cases);
  // How the second relation table runs: each rule over every position of
  // the sentence grouped again by GroupWords, or every rule at each
  // position of the groups that the first table left.
  enum class RelationSecond { kRegrouped, kSameGroups };
  // The relation pass into Russian: the word array rebuilt (when asked),
  // the preposition relations, GroupPhrases into an array of the call's
  // own; with a group between the bounds, every rule of `first` tried at
  // every position and GroupAgreement for the group where the position then
  // stands; then `second` (when given) as `how` says. Ungrouped on every
  // exit.
  void RunRelations(std::span<const RuleRow> first, RelationCases firstCases, bool rebuildFirst,
                    std::span<const RuleRow> second, RelationCases secondCases, RelationSecond how);
  // Releases the dropped words; rebuilds the word array when there were any.
  void ReleaseDroppedWords();
  // Takes a word that a phrase builder drops out of the sentence; it is
  // released when the pass ungroups.
  void DropWord(in_word* w) { enque(&dropped_words, w); }
  // Deletes the word: the blank class, and the word array rebuilt (which
  // releases it, unless its group class is a blank too).
  void DeleteWord(in_word* w);
  // The hand-coded cases of the first analysis table that English, German
  // and French share (engine/intoru/intoru_synt.cpp); false for an action
  // without a shared case.
  bool IntoRuSynt1Case(const RuleRow& row, RuleMatch& m);
  // The cases of the correction pass after the analysis that German and
  // French share (engine/intoru/intoru_synt.cpp); false for an action
  // without a shared case.
  bool IntoRuSyntCorrCase(const RuleRow& row, RuleMatch& m);
  // Each direction's group agreement (engine/groups/group_agreement.cpp)
  // and preposition relations (engine/intoru/prep_relations.cpp): they share
  // their frames and helpers there, and the direction's parser calls its own.
  short EnRuGroupAgreement(QUE* members, in_word* head);
  short DeRuGroupAgreement(QUE* members, in_word* head);
  short FrRuGroupAgreement(QUE* members, in_word* head);
  short EnRuPrepRelations();
  short DeRuPrepRelations();
  short FrRuPrepRelations();

 private:
  QUE dropped_words = {};  // words that GroupPhrases took out of the sentence
};

// Whether an article place goes before весь (DropArticlesBeforeDeterminers).
enum class ArticleBeforeAll { kKeep, kDrop, kDropBeforePlural };

// Out of Russian: literal words compared with Russian case folding, every
// backquoted replacement text taken as target text, its own class setters.
class ZQENGINE_API CFromRuParser : public CParser {
 public:
  explicit CFromRuParser(const char* pairTag = nullptr);
  ~CFromRuParser() override;

  short IsWord(const in_word* w, const char* text) override;
  short IsRuLetter(unsigned char ch) override;
  void BeforeClassChange(short pos, const char* element) override;
  void ChangeWordClass(short pos, const char* element) override;

  // ---- Phrase groups out of Russian (engine/fromru/fromru_groups.cpp) ----
  // The builders of the three directions out of Russian, with the arguments
  // and result of the builders into Russian (CToRuParser).
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) override;
  // Ungrouping also releases the words that GroupPhrases dropped.
  void Ungroup() override;
  void UngroupQue(QUE* q) override;

 // ---- The analysis and transfer machinery of the three directions out of
  // Russian (engine/fromru/fromru_actions.cpp). Russian to English is the
  // model; the German and French passes call the same cases for the action
  // numbers they share and handle their own first. ----
 public:
  // The function words that shared cases insert or write, in the target
  // language of the direction.
  enum class FromRuWord {
    kHave,         // the possessive "у ... есть": "have"
    kInfinitive,   // the particle before an infinitive: "to"
    kOf,           // a genitive attribute: "of"
    kTo,           // a dative object: "to"
    kBy,           // an instrumental agent: "by"
    kBe,           // the copula
  };
  // The direction's text of the word (Windows-1251 or Windows-1252 bytes).
  virtual const char* FromRuText(FromRuWord word) const;

  // The result with which a case ended the first analysis; -1 while it
  // goes on.
  short FromRuAnalysisResult() const { return fromru_result; }

 protected:
  // The word at pos, or null outside the view: every test of a missing word
  // fails and every edit of it is ignored (engine/fromru/fromru_actions.h).
  in_word* RuWordAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // The first position from `from` up to the one before `end` whose class
  // in the class string is c; `end` when there is none.
  short RuFirstOfClass(int from, int end, unsigned char c) const;
  // A new word of a rule (lookup state 3): class cls, the text its
  // translation (the source text of '?', '#' and 'H'), linked in front of
  // pos. Null, and nothing made, when pos is no place inside the sentence,
  // when the sentence already holds kParserMaxWords words (the view could
  // not show one more), or when memory runs out.
  in_word* RuInsert(int pos, unsigned char cls, const char* text);
  // The words of the sentence, group members included.
  int RuSentenceWords() const;
  // Moves the block of n words at from in front of before; exchanges the
  // entries i and j; exchanges the blocks of n entries at i and j. The
  // word count follows; out-of-range positions change nothing.
  void RuMove(int before, int from, int n = 1);
  void RuExchange(int i, int j);
  void RuExchangeBlocks(int i, int j, int n);
  // Texts into a word's fixed fields, always within their size: the text
  // written before the word (replaced, or put in front of what is there;
  // kept as it was when the whole would not fit), and its translation.
  static void RuSetPreText(in_word* w, const char* text);
  static void RuPrependPreText(in_word* w, const char* text);
  static void RuSetTranslation(in_word* w, const char* text, const char* file = __builtin_FILE(),
                               int line = __builtin_LINE());
  // The commas from position `from` up to `to` (or to the sentence's end
  // bound) become conjunctions, each with a rebuild of the sentence.
  void RuCommasToConjunctions(int from, int to);
  // Ends the first analysis from inside a case: no further rule or table
  // runs and SyntAnalys returns `result`.
  void RuEndAnalysis(RuleMatch& m, short result) {
    fromru_result = result;
    m.stop = true;
    m.endTable = true;
  }
  // Runs a table of the first analysis or of a transfer pass with the
  // standard loop (from position `start`, the closing bound never a start)
  // and the cases given; true when a case ended the analysis.
  template <class Cases>
  bool RuRunTable(std::span<const RuleRow> rows, const RuleRowIndex& index, Cases&& cases, short start = 0) {
    RunRuleTable(rows, RuleScan{.start = start, .throughLast = false, .index = &index}, cases);
    // An ended table skips the rebuild after its rule; the words that the
    // rule's earlier matches deleted leave the queue all the same, and the
    // class string shows the classes that the last case wrote.
    if (rebuild || fromru_result >= 0) RebuildSentence();
    return fromru_result >= 0;
  }
  // The grouped half of a German or French pre-transfer: the words are
  // folded into groups, the group table runs over them (cases of table 2),
  // the sentence is ungrouped and the word table runs over its words (cases
  // of table 3). 0, with nothing run, when the sentence forms no group.
  template <class Cases>
  short RuGroupThenWordTables(std::span<const RuleRow> groupRows, const RuleRowIndex& groupIndex,
                              std::span<const RuleRow> wordRows, const RuleRowIndex& wordIndex, Cases&& cases) {
    // A case may have deleted a word without asking for a rebuild; it must
    // not head a group.
    RebuildSentence();
    word_count = GroupWords(queue, words, cls_string);
    if (word_count == 0) {
      RebuildSentence();
      return 0;
    }
    RunRuleTable(groupRows, {.index = &groupIndex}, [&](const RuleRow& row, RuleMatch& m) { return cases(2, row, m); });
    if (rebuild) RebuildSentence();
    Ungroup();
    RebuildSentence();
    TraceStage("pre-transfer groups");
    RunRuleTable(wordRows, {.index = &wordIndex}, [&](const RuleRow& row, RuleMatch& m) { return cases(3, row, m); });
    if (rebuild) RebuildSentence();
    return 1;
  }
  // The first analysis of a sentence for German or French: tables 1 and 2
  // over the words (a case that settles the result ends the analysis with
  // it), then the words folded into groups and table 3 over them. The cases
  // get the number of their table.
  template <class Cases>
  short RuSyntTables(std::span<const RuleRow> rows1, const RuleRowIndex& index1, std::span<const RuleRow> rows2,
                     const RuleRowIndex& index2, std::span<const RuleRow> rows3, const RuleRowIndex& index3,
                     Cases&& cases) {
    fromru_result = -1;
    RebuildSentence();
    // The words as the lookup left them, before any rule inserts or moves one.
    TraceStage("lookup");
    NoteFirstWord();
    MarkBrackets();
    SettleInstructionVerbs();
    if (RuRunTable(rows1, index1, [&](const RuleRow& r, RuleMatch& m) { return cases(1, r, m); }))
      return fromru_result;
    TraceStage("analysis table 1");
    if (RuRunTable(rows2, index2, [&](const RuleRow& r, RuleMatch& m) { return cases(2, r, m); }))
      return fromru_result;
    // A case may have deleted a word without asking for a rebuild; grouped,
    // it would head a group whose members the next reload of the view loses.
    RebuildSentence();
    word_count = GroupWords(queue, words, cls_string);
    if (word_count == 0) {
      RebuildSentence();
      return 1;
    }
    RuRunTable(rows3, index3, [&](const RuleRow& r, RuleMatch& m) { return cases(3, r, m); });
    UngroupQue(queue);
    RebuildSentence();
    return 1;
  }
  // The first half of a German or French post-transfer: the words folded
  // into phrase groups, the group table over them (cases of table 1), the
  // sentence ungrouped and the word table over its words (cases of table
  // 2). False, with nothing run, when the sentence forms no group.
  template <class Cases>
  bool RuPhraseThenWordTables(std::span<const RuleRow> phraseRows, const RuleRowIndex& phraseIndex,
                              std::span<const RuleRow> wordRows, Cases&& cases) {
    RebuildSentence();
    word_count = GroupPhrases(queue, words, cls_string);
    if (word_count == 0) {
      RebuildSentence();
      return false;
    }
    RunRuleTable(phraseRows, {.index = &phraseIndex},
                 [&](const RuleRow& row, RuleMatch& m) { return cases(1, row, m); });
    if (rebuild) RebuildSentence();
    Ungroup();
    RebuildSentence();
    TraceStage("post-transfer groups");
    RuRunWordTable(wordRows, [&](const RuleRow& row, RuleMatch& m) { return cases(2, row, m); });
    return true;
  }
  // The word table loop of the post-transfer passes: no rebuild after a
  // rule, a match without a case applies its replacement (when the row has
  // one), rebuilds at once when that deleted a word, and the scan goes on
  // at the next position.
  template <class Cases>
  void RuRunWordTable(std::span<const RuleRow> rows, Cases&& cases);

  // The shared cases: false when the action has no case here (the rule's
  // replacement is then to apply).
  // Table 1 of the first analysis (the Russian to English action numbers).
  bool FromRuSynt1Case(const RuleRow& row, RuleMatch& m);
  // Table 3 of the first analysis, over phrase groups.
  bool FromRuSynt3Case(const RuleRow& row, RuleMatch& m);
  // The correction pass of questions of English and German: its table from
  // position 1 with its three cases; always 0.
  short FromRuSyntCorr();
  bool FromRuSyntCorrCase(const RuleRow& row, RuleMatch& m);
  // The link pass that ends the post-transfer: every word whose link letter
  // is a capital takes the value of its partner with the small letter.
  void FromRuPairLinks();

  short fromru_result = -1;  // -1 while the first analysis goes on

  // The cases of table 1 of the first analysis that German and French share
  // and English does not (engine/fromru/rude_rufr_synt.cpp): false when the
  // action is none of them.
  bool DeFrSynt1Case(const RuleRow& row, RuleMatch& m);
  // The cases of the transfer before the lexical choice that German and
  // French share (engine/fromru/rude_rufr_transfer.cpp), numbered table
  // times 100 plus action: false when the action is none of them.
  bool DeFrPreCase(int table, const RuleRow& row, RuleMatch& m);
  // Each direction's relation pass (engine/fromru/fromru_relations.cpp),
  // group agreement (engine/fromru/fromru_agreement.cpp) and euphony
  // (engine/intoru/euphony.cpp, beside the Russian one it shares its word
  // tests with): the direction's parser calls its own.
  void RuEnSetRelations();
  void RuDeSetRelations();
  void RuFrSetRelations();
  short RuDeGroupAgreement(QUE* members, in_word* head);
  short RuFrGroupAgreement(QUE* members, in_word* head);
  void RuDeFixEuphony();
  void RuFrFixEuphony();
  // Elides French de, le, la, que... before a vowel wherever the words as
  // written join them: inside a phrase entry, after a prefix text, across
  // two words.
  void FrElideWrittenText();
  // The sentence's first word when the analysis began (compared, never
  // read) and, at the end of the post-transfer, that word written in small
  // letters when the passes put another word in front of it, so that the
  // capital of the sentence goes to the word that now opens it. A name, an
  // unknown word and a word in capitals keep theirs.
  void NoteFirstWord() { first_word_seen = word_count > 2 ? words[1] : nullptr; }
  void LowerDisplacedFirst();
  // The second person plural of a verb with no вы before it in its clause
  // is a command: сохраните, нажмите and удалите are the imperative and the
  // future alike, and a statement says who acts. The form becomes the
  // imperative, so that the targets write "Save", "Speichern Sie",
  // "Enregistrez" and not "You save". Questions keep the finite reading
  // (Читаете книгу?).
  void SettleInstructionVerbs();
  // The short passive participle right after `x` when `x` is быть in the
  // past (Файл был сохранён): a finished action, which German says with
  // werden and French with the passé composé of être, not with the past of
  // sein or être (war gespeichert, était enregistré). Null otherwise.
  static in_word* PastPassiveParticiple(in_word* x);
  // A perfective short participle that no быть goes with (Файл удалён, Окно
  // открыто): the state that the finished action left, which the targets
  // say in the present (The file has been deleted, Die Datei ist gelöscht,
  // Le fichier est supprimé), not as something still to come.
  static bool StateParticiple(const in_word* p);
  // A short adjective after its subject at the clause's end (Файл открыт,
  // Окно закрыто) is the predicate, never an attribute: it takes the short
  // form's class, so that the targets put their copula in front of it.
  void ShortAdjectivePredicates();
  // A message that names a thing and says that something was not done to
  // it (Файл не найден., Документ не сохранён.) is written as tersely as
  // Russian writes it: no article and no auxiliary (File not found, Datei
  // nicht gefunden). The sentence is a noun with its attributes, не and the
  // participle; the article places and auxiliaries the passes put in go.
  // The negation word, or null when the sentence is no such message.
  in_word* TerseNegativeMessage();
  // An article place before a noun phrase that a possessive or demonstrative
  // already determines (мой дом, этот файл, каждый день) goes: no target
  // language writes both (the my home, ein mein Haus, une maison mon). Run
  // by each direction's relations, before the generators fill the places.
  // `beforeAll`: весь too (English: all windows, all the windows; French
  // keeps its article after it: toutes les fenêtres); German drops it
  // before the plural alone (alle Fenster, but das ganze Fenster).
  void DropArticlesBeforeDeterminers(ArticleBeforeAll beforeAll = ArticleBeforeAll::kKeep);
  in_word* first_word_seen = nullptr;

 private:
  void ReleaseDroppedWords();

  QUE dropped_words = {};  // words that GroupPhrases took out of the sentence
};

// Exchanges the nodes a and b of a singly linked list through their
// predecessors; b may follow a directly (beforeB == a), or a follow b.
ZQENGINE_API void swab1(in_word* beforeA, in_word* a, in_word* beforeB, in_word* b);
// Undoes a grouping: every head's members go back into q right after it,
// and the head takes back its own class.
ZQENGINE_API void ungroup_que(QUE* q);
// The semantic classes two words share; 0 when either is missing.
ZQENGINE_API std::uint32_t CommonFeatures(const in_word* a, const in_word* b);

#include "engine/rules/rule_loop.h"
