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
// the rule loop (rule_table.h) and the finishing passes (euphony.cpp).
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

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/in_word.h"
#include "common/que.h"
#include "common/str_lex.h"
#include "engine/core/engine_api.h"
#include "engine/parser/pass_file.h"
#include "engine/parser/rule_table.h"

class CEngine;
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
  // program at hand.
  short MatchRow(in_word** wordArray, char* classes, short start, short n, const RuleRow& row,
                 const RuleRowIndex& index, std::size_t r);
  // MatchPattern with the pattern's compiled program: the same answer.
  short MatchProgram(in_word** wordArray, char* classes, short start, short n, zq::rules::PatternProgram& program);
  // Whether the words that the prefix's literals test could be those words:
  // a word is its literal only if its text begins with the literal's first
  // letter in either case, or its headword with that very byte.
  static bool InitialsAdmit(in_word* const* wordArray, short start, short n, const zq::rules::RulePrefix& prefix) {
    if (!prefix.hasInitials) return true;
    for (int k = 0; k < zq::rules::kRulePrefixWords; ++k) {
      const unsigned char initial = prefix.initials[k];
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
  // (within `tran_buf` when the translation lies elsewhere).
  static void SetTranslation(in_word* w, const char* text, std::size_t maxLength = kTranBufMax);
  // Appends to the translation of w, within its buffer.
  static void AppendTranslation(in_word* w, const char* text);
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
  void SetWordClass(short pos, const char* element) override;
  void BeforeClassChange(short pos, const char* element) override;
  void NormalizeWord(in_word* w) override;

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
  // and French share (engine/parser/intoru_synt.cpp); false for an action
  // without a shared case.
  bool IntoRuSynt1Case(const RuleRow& row, RuleMatch& m);
  // The cases of the correction pass after the analysis that German and
  // French share (engine/parser/intoru_synt.cpp); false for an action
  // without a shared case.
  bool IntoRuSyntCorrCase(const RuleRow& row, RuleMatch& m);

 private:
  QUE dropped_words = {};  // words that GroupPhrases took out of the sentence
};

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

  // ---- Phrase groups out of Russian (engine/groups/fromru_groups.cpp) ----
  // The builders of the three directions out of Russian, with the arguments
  // and result of the builders into Russian (CToRuParser).
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) override;
  // Ungrouping also releases the words that GroupPhrases dropped.
  void Ungroup() override;
  void UngroupQue(QUE* q) override;

 // ---- The analysis and transfer machinery of the three directions out of
  // Russian (engine/parser/fromru_actions.cpp). Russian to English is the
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
  // fails and every edit of it is ignored (engine/parser/fromru_actions.h).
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
  static void RuSetTranslation(in_word* w, const char* text);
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
  // and English does not (engine/parser/rude_synt.cpp): false when the
  // action is none of them.
  bool DeFrSynt1Case(const RuleRow& row, RuleMatch& m);
  // The cases of the transfer before the lexical choice that German and
  // French share (engine/transfer/rude_rufr_transfer.cpp), numbered table
  // times 100 plus action: false when the action is none of them.
  bool DeFrPreCase(int table, const RuleRow& row, RuleMatch& m);
  // The sentence's first word when the analysis began (compared, never
  // read) and, at the end of the post-transfer, that word written in small
  // letters when the passes put another word in front of it, so that the
  // capital of the sentence goes to the word that now opens it. A name, an
  // unknown word and a word in capitals keep theirs.
  void NoteFirstWord() { first_word_seen = word_count > 2 ? words[1] : nullptr; }
  void LowerDisplacedFirst();
  in_word* first_word_seen = nullptr;

 private:
  void ReleaseDroppedWords();

  QUE dropped_words = {};  // words that GroupPhrases took out of the sentence
};

class ZQENGINE_API CEnRuParser : public CToRuParser {
 public:
  CEnRuParser();
  ~CEnRuParser() override;
  short OpenParser(CEngine* engine) override;
  void CloseParser() override;
  short ChooseVariant() override;

  // Pre-transfer (engine/transfer/enru_pretran*.cpp): the words, then the
  // phrase groups, then the words again, each a rule table of its own.
  short PreTransfer() override;
  void PreTransferWords();
  void PreTransferGroups();
  void PreTransferFinal();

  // ---- Post-transfer (engine/transfer/enru_posttran*.cpp) ----
  // The last changes before generation: the word table, the group table,
  // the g letters made G and the pairing of link letters; the rebuild flag.
  short PostTransfer() override;

  // ---- The first analysis (enru_synt.cpp) and its table 1 (enru_synt1.cpp).
  // Settles the classes of an English sentence with tables 1 and 2 over the
  // words, corrects a question, then runs table 3 over the phrase groups and
  // ungroups; 1 lets the transfer passes run, 0 (from a case that ends the
  // analysis) keeps them from running.
  short SyntAnalys() override;


 protected:
  // Reads a word that can be a verb as the verb where the sentence needs
  // one, before the tables could take it for a noun or an adjective: the
  // -s form after the subject noun phrase that opens the sentence (The cat
  // sleeps. The user opens the file.), and an adjective-or-verb before an
  // article or a possessive (Open the file. could not open the file).
  void ReadVerbReadings();
  // The case of table 1's action row.action for the match m; false when the
  // action has no case (the rule's replacement then applies).
  bool SyntTable1Case(const RuleRow& row, RuleMatch& m);

  // Shared by the cases of the three tables (see enru_actions.h).
  // The word at pos, or null outside the sentence (before its start, past
  // the closing bound): a missing word fails the cases' tests.
  in_word* WordAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // "k = first X of from..end": the first position from `from` up to the
  // one before `end` whose class is c; `end` when there is none.
  short FirstOfClass(short from, short end, unsigned char c) const;
  // Folds the words into `into`: they take the blank class and group class,
  // the rebuild unlinks them without releasing them, and each is pushed at
  // the head of into's `before` queue in the order given (so the last given
  // ends up first).
  void Absorb(in_word* into, in_word* first, in_word* second = nullptr);
  // A new word made by a rule (lookup state 3) with the class and text
  // (the translation, or the source text of a '?', '#' or 'H' word); null
  // when memory is exhausted.
  static in_word* NewRuleWord(unsigned char cls, const char* text);
  // Links w in front of the word at pos; the word count follows. A null w
  // (memory exhausted) inserts nothing.
  void InsertBefore(in_word* w, short pos);
  // Moves the block of n words at from in front of the word at before and
  // exchanges the words at i and j; the word count follows.
  void MoveBefore(short before, short from, short n);
  void Exchange(short i, short j);
  // Puts text in front of the word's prefix text, within its 60 bytes; the
  // prefix stays as it is when the whole would not fit.
  static void PrependPreText(in_word* w, const char* text);
  // Ends SyntAnalys from inside a case: no further rule or table runs and
  // SyntAnalys returns `result` (0: no transfer pass runs).
  void EndAnalysis(RuleMatch& m, short result) {
    analysis_result = result;
    m.stop = true;
    m.endTable = true;
  }

  // The cases of tables 2 and 3 (enru_synt2.cpp, enru_synt3.cpp).
  bool SyntTable2Case(const RuleRow& row, RuleMatch& m);
  bool SyntTable3Case(const RuleRow& row, RuleMatch& m);

 private:
  // The hand-coded cases of the three pre-transfer tables.
  bool PreTransferWordCase(const RuleRow& row, RuleMatch& m);
  bool PreTransferGroupCase(const RuleRow& row, RuleMatch& m);
  bool PreTransferFinalCase(const RuleRow& row, RuleMatch& m);
  // The Russian preposition and case for the English one at e, governed by
  // the word at s.
  void ChoosePreposition(short s, short e);
  // The hand-coded cases of the word table and of the group table: true
  // when the case did its work, false to let the row's replacement apply.
  bool PostTransferWordCase(const RuleRow& row, RuleMatch& m);
  bool PostTransferGroupCase(const RuleRow& row, RuleMatch& m);
  // The group table, with its own scan (a default match goes on at s + 1,
  // a case may end the rule's scan for the sentence).
  void RunPostTransferGroupTable();
  // A verb, adjective or participle at s and its preposition at e: the
  // preposition and case that the chosen translation governs.
  void ChooseGovernedPreposition(short s, short e);
  // A conjunction or relative word at s before its verb group at e.
  void SettleClauseVerb(short s, short e);
  // Every word whose link letter is a capital takes the value of its
  // nearest partner with the small letter, a partner on the left first.
  void PairLinkLetters();
  // -1 while the analysis goes on; the result once a case has ended it.
  short analysis_result = -1;

 public:
  // ---- Relations into Russian (engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;

  // ---- Tables 2 and 3 and the correction pass of questions
  // (enru_synt2.cpp, enru_synt3.cpp, enru_syntcorr.cpp). ----
 public:
  // Brings a grouped question back to statement order; the rebuild flag.
  short SyntCorr() override;
  // The result with which a case has ended the first analysis; -1 while
  // it goes on.
  short AnalysisResult() const { return analysis_result; }

 protected:
  // The case of the correction pass's action row.action for the match m;
  // false when the rule's replacement is to apply.
  bool SyntCorrCase(const RuleRow& row, RuleMatch& m);
  // The first word from `from` up to e (e included) whose class in the
  // class string is one of the letters; null when none is.
  in_word* FindFirst(int from, int e, const char* letters) const;
  // The position of the last such word from e back down to `from`; -1.
  short LastOf(int from, int e, const char* letters) const;
  // A new rule word of the class with the text, linked in front of pos;
  // null when none could be made or pos is no place inside the sentence
  // (nothing is made then, so a caller never holds a released word). Every
  // pass of the class inserts its words through it.
  in_word* InsertNewWord(int pos, unsigned char cls, const char* text, unsigned char entry = 0);
  // The translation of w cut at its first ASCII letter or ';' (the Russian
  // text in front of the part-of-speech marks), in w's own buffer.
  static void CutTranslation(in_word* w);
};

class ZQENGINE_API CDeRuParser : public CToRuParser {
 public:
  CDeRuParser();
  ~CDeRuParser() override;
  short ChooseVariant() override;

  // ---- The first analysis of a German sentence (deru_synt.cpp,
  // deru_synt3.cpp): tables 1 and 2 over the words, the phrase groups, the
  // correction of a question, table 3 (the verb complex) over the groups;
  // always 1. ----
  short SyntAnalys() override;
  // Brings a grouped question back to statement order; the rebuild flag.
  short SyntCorr() override;

  // ---- Transfer (engine/transfer/deru_transfer.cpp): three tables over
  // words, groups and words before the lexical choice; one table over the
  // groups and the pairing of link letters after it. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The hand-coded cases of each table: false when the row's replacement
  // is to apply.
  bool DeSynt1Case(const RuleRow& row, RuleMatch& m);
  // "sie" right before a verb in the third person singular ("Sie trinkt",
  // "Sie kaufte") is the feminine она, not the polite вы of its entry.
  void DeReadSieAsShe();
  void DeReadNounForms();
  bool DeSynt2Case(const RuleRow& row, RuleMatch& m);
  bool DeSyntCorrCase(const RuleRow& row, RuleMatch& m);
  bool DeSynt3Case(const RuleRow& row, RuleMatch& m);
  bool DePreTransferCase(int table, const RuleRow& row, RuleMatch& m);
  bool DePostTransferCase(const RuleRow& row, RuleMatch& m);
  // The table of the post-transfer, with its own scan.
  void DePostTransferTable();
  // Every word whose link letter is a capital takes the value of its
  // partner with the small letter, a partner on the left first.
  void DePairLinkLetters();
  // The word at pos, or null outside the view.
  in_word* DeWordAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // w when it is still an entry of the view (a move reloads the view and
  // releases the words deleted before it), else null.
  in_word* DeStillInView(in_word* w) const;
  // Moves the group at b (with a K group just before it) in front of the
  // group at a; the word count follows.
  void DeMoveWithParticle(short a, short b);
  // The main verb group t takes person, number and the finite verb bytes
  // of the auxiliary group a and takes in its members.
  void DeVerbTakeOver(in_word* t, in_word* a, bool impersonal = false);
  // The participle group t takes the auxiliary a's person and number and
  // becomes a passive or perfect form; `action` names the list of further
  // tests that applies, n is the group after the match.
  void DeParticipleTakeOver(in_word* t, in_word* a, int action, const in_word* n);

 public:
  // ---- Relations into Russian (engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;
};

class ZQENGINE_API CFrRuParser : public CToRuParser {
 public:
  CFrRuParser();
  ~CFrRuParser() override;
  short ChooseVariant() override;

  // ---- The first analysis (frru_synt.cpp) and the correction of questions
  // (frru_syntcorr.cpp). ----
  // Settles the classes of a French sentence with tables 1 and 2 over the
  // words and table 3 over the phrase groups; always 1.
  short SyntAnalys() override;
  // Puts the auxiliaries of a grouped question back behind their subjects
  // and merges them into their participles; the rebuild flag.
  short SyntCorr() override;

  // ---- Transfer (engine/transfer/frru_pretran.cpp, frru_posttran.cpp) ----
  // The words, the noun groups, the phrase groups (after the correction of
  // a question) and the words again, each a rule table of its own; 1.
  short PreTransfer() override;
  // Verbs and their companions, a group table, and the walk that clears
  // the working classes; the rebuild flag.
  short PostTransfer() override;

  // ---- French groups (engine/groups/frru_group_builders.cpp) ----
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) override;

 protected:
  // The hand-coded cases of each table: true when the case did its work,
  // false to let the row's replacement apply.
  bool FrSynt1Case(const RuleRow& row, RuleMatch& m);
  bool FrSynt2Case(const RuleRow& row, RuleMatch& m);
  bool FrSyntCorrCase(const RuleRow& row, RuleMatch& m);
  bool FrPreTran1Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran2Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran3Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran4Case(const RuleRow& row, RuleMatch& m);
  bool FrPostTran1Case(const RuleRow& row, RuleMatch& m);
  bool FrPostTran2Case(const RuleRow& row, RuleMatch& m);
  // The word at pos, or null outside the view (before the opening bound,
  // past the last entry): every case test fails on a missing word.
  in_word* FrAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // The first position from `from` up to the one before `end` whose class
  // is c; `end` when there is none.
  short FrFirstOf(int from, int end, unsigned char c) const;
  // A word made by a rule (lookup state 3) of the class with the text as
  // its translation, linked in front of pos; null when none could be made
  // or pos is no place inside the sentence.
  in_word* FrInsert(int pos, unsigned char cls, const char* text);
  // Puts text in front of the word's prefix text, within its buffer.
  static void FrPrependPreText(in_word* w, const char* text);

 public:
  // ---- Relations into Russian (engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;
};

class ZQENGINE_API CRuEnParser : public CFromRuParser {
 public:
  CRuEnParser();
  ~CRuEnParser() override;
  short OpenParser(CEngine* engine) override;
  void CloseParser() override;
  short ChooseVariant() override;

  // ---- The first analysis (engine/parser/ruen_synt.cpp): tables 1 and 2
  // over the words, table 3 over the phrase groups; 0 when a case ended it
  // (no transfer pass runs then). The correction of questions, run by the
  // pre-transfer. ----
  short SyntAnalys() override;
  short SyntCorr() override;

  // ---- Transfer (engine/transfer/ruen_transfer.cpp): words, groups and
  // words before the lexical choice; groups, words and the link pass after
  // it. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The cases of the tables that only this direction has.
  bool RuEnSynt2Case(const RuleRow& row, RuleMatch& m);
  bool RuEnPreTransferCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuEnPostTransferCase(int table, const RuleRow& row, RuleMatch& m);
  // The first word of the Russian sentence keeps the capital that its place
  // gave it; once an article, auxiliary or reordering has put another word
  // first, that capital would show in the middle of the English sentence.
  // It is dropped then, unless the word is a name.
  void LowerDisplacedFirstWord();
  // An article place made for a noun phrase whose first word a later rule
  // turned into something else ("при условии" made "provided") would be
  // written as "the" before it: such places are dropped, and so is every
  // article place of a sentence that a line end closes (a heading or title,
  // which English writes without articles).
  void DropStrandedArticles();

 private:
  in_word* first_source_word = nullptr;  // the first word when the analysis began; compared, never read

 public:

  // ---- Relations out of Russian (engine/groups/) ----
  void SetRelations() override;

  // A rule pass kept in a file; nothing fills it.
  CPass& GetPass() { return pass; }

 private:
  CPass pass;
};

class ZQENGINE_API CRuDeParser : public CFromRuParser {
 public:
  CRuDeParser();
  ~CRuDeParser() override;
  short ChooseVariant() override;
  void FixEuphony() override;

  // ---- The first analysis (rude_synt.cpp): tables 1 and 2 over the words,
  // table 3 over the phrase groups; 0 when a case found the sentence not
  // worth the transfer passes. ----
  short SyntAnalys() override;
  // The correction of questions, run by the pre-transfer.
  short SyntCorr() override;
  // "haben", "zu", "von" ... for the shared cases.
  const char* FromRuText(FromRuWord word) const override;
  // ---- Transfer (engine/transfer/rude_transfer.cpp): words, groups and
  // words before the lexical choice; groups and words after it. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The hand-coded cases of the tables: false when the row's replacement is
  // to apply.
  bool RuDeSyntCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuDePreCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuDePostCase(int table, const RuleRow& row, RuleMatch& m);

 public:

  // ---- Relations out of Russian (engine/groups/) ----
  void SetRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
};

class ZQENGINE_API CRuFrParser : public CFromRuParser {
 public:
  CRuFrParser();
  ~CRuFrParser() override;
  short ChooseVariant() override;
  void FixEuphony() override;

  // ---- The first analysis (rufr_synt.cpp); its correction pass has no
  // rules and is never run. ----
  short SyntAnalys() override;
  short SyntCorr() override;
  // "avoir", "de", "à" ... for the shared cases.
  const char* FromRuText(FromRuWord word) const override;
  // ---- Transfer (engine/transfer/rufr_transfer.cpp). ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  bool RuFrSyntCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuFrPreCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuFrPostCase(int table, const RuleRow& row, RuleMatch& m);
  // Marks a governed preposition: the pair (s, e) when their letters lie
  // between `from` and `to`.
  void RuFrMarkPreposition(in_word* s, in_word* e, unsigned char from, unsigned char to);

 public:

  // ---- Relations out of Russian (engine/groups/) ----
  void SetRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
};

// Exchanges the nodes a and b of a singly linked list through their
// predecessors; b may follow a directly (beforeB == a), or a follow b.
ZQENGINE_API void swab1(in_word* beforeA, in_word* a, in_word* beforeB, in_word* b);
// Undoes a grouping: every head's members go back into q right after it,
// and the head takes back its own class.
ZQENGINE_API void ungroup_que(QUE* q);
// The semantic classes two words share; 0 when either is missing.
ZQENGINE_API std::uint32_t CommonFeatures(const in_word* a, const in_word* b);

#include "engine/parser/rule_loop.h"
