/*
 * Holds the state and the sentence driver that the parsers of the language directions build on.
 * Opening a parser ties it to an engine's sentence queue and allocates the two class strings, and
 * Parse then takes a sentence through analysis, transfer and lexical choice by way of virtual
 * passes. The pass bodies here do no work, and the default analysis answers 0, so Parse stops
 * after it unless a direction overrides it. The grouping and ungrouping calls work on that same
 * queue, while the label functions count subject labels in the engine's tables.
 */
#include "engine/rules/parser_base.h"

#include <cstring>

#include "common/misc.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"
#include "engine/lookup/class_letters.h"

using namespace zq::cls;

CParser::CParser(const char* pairTag) : pattern_lex("`~<[!") {
  if (pairTag != nullptr) strncpy0(pair_tag, pairTag, sizeof pair_tag - 1);
}

// The strings are the open parser's; closing frees them, not destruction.
CParser::~CParser() = default;

short CParser::OpenParser(CEngine* e) {
  if (is_open) CloseParser();
  if (e == nullptr) return 1;
  engine = e;
  settings = e->GetOperation();
  dic_sys = e->GetDicSys();
  cls_string = static_cast<char*>(zq_misc_calloc(1, kParserClassSize));
  group_string = static_cast<char*>(zq_misc_calloc(1, kParserClassSize));
  // Either allocation may be the one that failed, so CloseParser releases whichever succeeded;
  // is_open is set only once both strings exist.
  if (cls_string == nullptr || group_string == nullptr) {
    CloseParser();
    return 0;
  }
  queue = e->GetSentenceQueue();
  is_open = 1;
  return 1;
}

void CParser::CloseParser() {
  zq_misc_free(cls_string);
  zq_misc_free(group_string);
  // The null pointers keep a second close from freeing the same strings again, and MarkBrackets
  // tests for them.
  cls_string = group_string = nullptr;
  is_open = 0;
}

void CParser::Parse(short sentenceEnd, short second) {
  sentence_mark = sentenceEnd;
  parse_second = second;
  short r = SyntAnalys();
  // Traced before the result is tested, so a sentence that the analysis refuses still shows in the
  // trace.
  TraceStage("analysis");
  if (r != 1) return;
  PreTransfer();
  TraceStage("pre-transfer");
  ChooseVariant();
  TraceStage("lexical choice");
  PostTransfer();
  TraceStage("transfer");
}

short CParser::SyntAnalys() { return 0; }
short CParser::SyntCorr() { return 0; }
short CParser::PreTransfer() { return 0; }
short CParser::PostTransfer() { return 0; }
short CParser::ChooseVariant() { return 0; }
short CParser::ReservedPass() { return 0; }
short CParser::PrepRelations() { return 0; }
short CParser::GroupAgreement(QUE*, in_word*) { return 1; }
void CParser::FixEuphony() {}
void CParser::SetRelations() {}

void CParser::MarkBrackets() {
  if (cls_string == nullptr) return;
  // The entries at 0 and word_count - 1 are the sentence bounds and are skipped: with five
  // entries, positions 1 to 3 are looked at. Record and class string are written together, so
  // patterns see the new class without a rebuild.
  for (short i = 1; i < word_count - 1; ++i) {
    in_word* w = words[i];
    if (w == nullptr) break;
    switch (w->cls) {
      case '[':
      case ']':
      case '<':
      case '>':
        w->cls = cls_string[i] = kBracket;
        break;
      case kUnknown:
        if (w->text[0] == '_') w->cls = cls_string[i] = kUnderscore;
        break;
      default:
        break;
    }
  }
}

short CParser::GroupSentence() { return GroupWords(queue, groups, group_string); }
short CParser::GroupSentenceNouns() { return GroupNouns(queue, groups, group_string); }
short CParser::GroupSentencePhrases() { return GroupPhrases(queue, groups, group_string); }

// Without a builder of its own, a parser makes one group of every word.
short CParser::GroupWords(QUE* q, in_word** groupArray, char* groupClasses) {
  return group_count = RebuildWordArray(q, groupArray, groupClasses);
}
short CParser::GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) {
  return group_count = RebuildWordArray(q, groupArray, groupClasses);
}
short CParser::GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) {
  return group_count = RebuildWordArray(q, groupArray, groupClasses);
}

void CParser::Ungroup() {
  if (queue != nullptr) ungroup_que(queue);
}
void CParser::UngroupQue(QUE* q) {
  if (q != nullptr) ungroup_que(q);
}

short CParser::NoteLabel(const char* name, short kind) {
  if (engine == nullptr || name == nullptr) return 0;
  const zq::LabelTable* table = engine->GetLabelTable(kind);
  if (table == nullptr || table->records == nullptr) return 0;
  // Names are compared exactly, case included, and the first match ends the search, so a name is
  // counted once per call.
  for (std::uint32_t i = 0; i < table->count; ++i) {
    if (std::strcmp(table->records[i].name, name) != 0) continue;
    // Counted in the table it was found in.
    addlab(engine, kind, name, 0, 0);
    return 1;
  }
  return 0;
}

char* CParser::TakeLabels(CEngine* e, char* text, in_word* w) {
  if (text == nullptr) return text;
  // A label is at most seven characters closed by ')' within the first
  // eight of what remains; a ';' ends the labels.
  constexpr int kLabelReach = 8;
  for (;;) {
    int close = -1;
    for (int k = 0; k < kLabelReach && text[k] != '\0' && text[k] != ';'; ++k) {
      if (text[k] == ')') {
        close = k;
        break;
      }
    }
    if (close < 0) return text;
    // The zeroed buffer ends the name: at most seven bytes are copied, and the eighth stays 0.
    char name[kLabelReach] = {};
    std::memcpy(name, text, static_cast<std::size_t>(close));
    addlab(e, 0, name, 0, 0);
    addlab(e, 1, name, 0, 0);
    // Steps past the ')' too, so even an empty label moves the text on and the loop ends. For
    // "ab)cd)x", close is 2 both times and "x" remains.
    text += close + 1;
    if (w != nullptr) {
      // The translation now points into the caller's text, not at a copy, so that text must
      // outlive its use by the word.
      w->tran = text;
      w->feat = 'S';
    }
  }
}

std::uint32_t CommonFeatures(const in_word* a, const in_word* b) {
  if (a == nullptr || b == nullptr) return 0;
  return a->sem.w & b->sem.w;
}

CToRuParser::CToRuParser(const char* pairTag) : CParser(pairTag) {}

CFromRuParser::CFromRuParser(const char* pairTag) : CParser(pairTag) {}

