// Replacements, class setters and the rebuild of the view.
//
// A replacement has one element per pattern element, each applied to the
// word at the current position, which then advances:
//
//   .        unchanged
//   @        class unchanged (the pre-change fix-ups still run)
//   blank    deleted: the blank class, and the rebuild flag is raised
//   X        the class letter X
//   `Xtext`  the text becomes the translation (of the `head` when set): X
//            '?' or '@' keeps the class, a target-language letter keeps the
//            class and begins the text, any other X becomes the class
//   $        the pattern's next gap: its words stay as they are; when the
//            gap ends at a run of letters, the elements after '$' apply to
//            the words of that run

#include <algorithm>
#include <cstring>

#include "common/char_class.h"
#include "common/misc.h"
#include "common/source_bits.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::cls;

namespace {

// The longest text a backquoted replacement writes.
constexpr std::size_t kReplacementTextMax = 80;

// The class change of a word, kept in `entry_cls` (and, for a group head,
// in the class it gets back when the group is dissolved).
void ChangeClassOf(in_word* w, char c) {
  if (w->old_cls == 0) {
    w->entry_cls = w->cls;
  } else {
    w->entry_cls = w->old_cls;
    w->old_cls = c;
  }
  w->cls = c;
}

bool InTranBuf(const in_word* w) { return w->tran >= w->tran_buf && w->tran < w->tran_buf + kTranBufSize; }

}  // namespace

const char* CParser::TranslationOf(const in_word* w) { return w->tran != nullptr ? w->tran : ""; }

void CParser::SetTranslation(in_word* w, const char* text, std::size_t maxLength, const char* file, int line) {
  w->origin.kind = TranOrigin::kRule;
  w->origin.file = file;
  w->origin.line = line;
  // A translation that lies outside the record's buffer is text of unknown
  // size: the new text goes into the buffer instead.
  if (!InTranBuf(w)) w->tran = w->tran_buf;
  std::size_t room = static_cast<std::size_t>(w->tran_buf + kTranBufSize - w->tran) - 1;
  std::size_t n = std::min({strnlen(text, maxLength), maxLength, room});
  std::memmove(w->tran, text, n);
  w->tran[n] = '\0';
}

void CParser::AppendTranslation(in_word* w, const char* text, const char* file, int line) {
  if (!InTranBuf(w)) SetTranslation(w, TranslationOf(w));
  w->origin.kind = TranOrigin::kRule;
  w->origin.file = file;
  w->origin.line = line;
  std::size_t used = std::strlen(w->tran);
  std::size_t room = static_cast<std::size_t>(w->tran_buf + kTranBufSize - w->tran) - 1 - used;
  std::size_t n = std::min(std::strlen(text), room);
  std::memcpy(w->tran + used, text, n);
  w->tran[used + n] = '\0';
}

in_word* CParser::ViewWord(short pos) const {
  in_word* const* view = active_view != nullptr ? active_view : words;
  if (pos < 0 || pos >= kParserArraySize) return nullptr;
  return view[pos];
}

// ---- Class setters. ----

void CParser::ChangeWordClass(short pos, const char* element) {
  if (in_word* w = ViewWord(pos)) ChangeClassOf(w, *element);
}

void CFromRuParser::ChangeWordClass(short pos, const char* element) {
  in_word* w = ViewWord(pos);
  if (w == nullptr) return;
  if (w->old_cls == kFrVerbE) w->old_cls = kEdForm;
  ChangeClassOf(w, *element);
}

void CParser::SetWordClass(short pos, const char* element) { ChangeWordClass(pos, element); }

void CToRuParser::SetWordClass(short pos, const char* element) {
  in_word* w = ViewWord(pos);
  if (w == nullptr) return;
  // A third-person form made a verb loses its number.
  bool singular = *element == kVerb &&
                  ((w->old_cls == 0 && w->entry_cls == kVerb3rdNounPl) || w->old_cls == kVerbNoun);
  CParser::SetWordClass(pos, element);
  if (singular) w->agr[zq::kAgrNumber] = 0;
}

void CParser::BeforeClassChange(short, const char*) {}

void CToRuParser::BeforeClassChange(short pos, const char* element) {
  in_word* w = ViewWord(pos);
  if (w == nullptr || *element != kVerb) return;
  // A 'u' verb keeps its tense on becoming 'V' only when it is perfective.
  if (w->entry_cls == 'u' && !Has(w, zq::src::kPerfectiveOnly)) w->agr[zq::kAgrTense] = 0;
  if (w->entry_cls == kVerb3rdNounPl) w->agr[zq::kAgrNumber] = 0;
}

void CFromRuParser::BeforeClassChange(short pos, const char* element) {
  in_word* w = ViewWord(pos);
  if (w == nullptr || *element != kVerb) return;
  if (w->entry_cls == 'u') w->agr[zq::kAgrTense] = 0;
  if (w->entry_cls == kVerb3rdNounPl) w->agr[zq::kAgrNumber] = 0;
}

void CParser::NormalizeWord(in_word*) {}

void CToRuParser::NormalizeWord(in_word* w) {
  // A verb-or-noun form settled as a noun sheds the verb grammar.
  if (w->cls == kNoun && (w->entry_cls == kVerbNoun || w->entry_cls == kVerb3rdNounPl)) {
    Clear(w, zq::src::kTransitive);
    Clear(w, zq::src::kNonReflexiveOnly);
    Clear(w, zq::src::kFlagSmallO);
    Clear(w, zq::src::kGovernsInfinitive);
    Clear(w, zq::src::kPurposeClause);
  }
  if ((w->cls == kIngForm || w->cls == kEdForm) && (w->entry_cls == kVerbNoun || w->entry_cls == kVerb))
    w->entry_cls = w->cls;
  if (w->cls == kVerb && w->entry_cls == 'u') w->entry_cls = kVerb;
  if (w->old_cls != 0 && w->old_cls != w->cls &&
      (w->cls == kVerb || w->cls == kRuVerbalNoun || w->cls == kFrVerbE))
    w->old_cls = w->cls;
}

// ---- Replacement. ----

bool CParser::ApplyQuotedElement(in_word** wordArray, char* classes, int pos, const char*& r) {
  BeforeClassChange(static_cast<short>(pos), r);
  in_word* w = wordArray[pos];
  in_word* target = w->head != nullptr ? w->head : w;
  const char x = r[1];
  const char* text = r + 2;
  if (x == '\0' || x == '`') {
    text = r + 1;  // an empty text: the translation is cleared
  } else if (x == '?' || x == '@') {
  } else if (isruansialpha(static_cast<unsigned char>(x)) != 0) {
    // A Cyrillic letter begins the text. (Not the parser's IsRuLetter: out
    // of Russian that answers 1 for every byte, and "`Jthen`" would then
    // write "Jthen" instead of class J with "then".)
    text = r + 1;
  } else {
    ChangeClassOf(target, x);
    classes[pos] = x;
  }
  const char* close = std::strchr(text, '`');
  std::size_t length = close != nullptr ? static_cast<std::size_t>(close - text) : std::strlen(text);
  SetTranslation(target, text, std::min(length, kReplacementTextMax));
  r = close != nullptr ? close + 1 : text + length;
  return close != nullptr;
}

short CParser::ApplyWordReplacement(short start, short end, const char* pattern, const char* replacement) {
  return ApplyReplacement(words, cls_string, start, end, pattern, replacement);
}

short CParser::ApplyReplacement(in_word** wordArray, char* classes, short start, short end, const char* pattern,
                                const char* replacement) {
  rebuild = 0;
  if (replacement == nullptr || wordArray == nullptr || classes == nullptr || start < 0) return 0;
  ViewScope scope(*this, wordArray);
  const char* gapScan = pattern != nullptr ? pattern : "";
  const int last = std::min<int>(end, kParserArraySize - 2);
  int pos = start;
  const char* r = replacement;

  // One element on the word at pos; false ends the replacement.
  auto applyOne = [&](bool inRun) -> bool {
    const char c = *r;
    switch (c) {
      case '.':
        break;
      case '@':
        if (!inRun) BeforeClassChange(static_cast<short>(pos), r);
        break;
      case '`':
        return ApplyQuotedElement(wordArray, classes, pos, r);
      default:
        // A class letter, the blank included (which deletes the word).
        if (inRun) {
          classes[pos] = c;
          SetWordClass(static_cast<short>(pos), r);
        } else {
          BeforeClassChange(static_cast<short>(pos), r);
          ChangeWordClass(static_cast<short>(pos), r);
          classes[pos] = c;
        }
        if (c == kDeleted) rebuild = 1;
        break;
    }
    ++r;
    return true;
  };

  while (*r != '\0' && pos <= last && wordArray[pos] != nullptr) {
    if (*r != '$') {
      if (!applyOne(false)) break;
      ++pos;
      continue;
    }
    ++r;
    int endLength = 1;
    bool isRun = false;
    int gapEnd = NextGapEnd(gapScan, wordArray, classes, pos, last + 1, endLength, isRun);
    if (gapEnd < 0) break;
    pos = gapEnd;
    if (!isRun) continue;  // the next element applies to the word that ends the gap
    bool going = true;
    for (int k = 0; k < endLength && *r != '\0' && going; ++k, ++pos) {
      if (pos > last || wordArray[pos] == nullptr) return rebuild;
      going = applyOne(true);
    }
    if (!going) break;
  }
  return rebuild;
}

// ---- Rebuilding the view. ----

void CParser::DropDeletedWord(in_word* w) {
  // A word folded into a neighbour keeps living there.
  if (w->grp_cls == kDeleted) return;
  in_word* m = w->grp_first;
  while (m != nullptr) {
    in_word* next = m == w->grp_last ? nullptr : next_word(m);
    if (engine != nullptr) engine->DropCoveredFormatting(m);
    release_word(m);
    m = next;
  }
  if (engine != nullptr) engine->DropCoveredFormatting(w);
  release_word(w);
}

short CParser::WalkQueue(QUE* q, in_word** wordArray, char* classes, bool normalize) {
  if (q == nullptr || wordArray == nullptr || classes == nullptr) return 0;
  short count = 0;
  in_word* prev = nullptr;
  in_word* e = first_word(q);
  while (e != nullptr && count < kParserMaxWords) {
    in_word* next = next_word(e);
    if (e->cls == kDeleted) {
      delque(q, e, prev);
      DropDeletedWord(e);
    } else {
      wordArray[count] = e;
      if (normalize) NormalizeWord(e);
      classes[count] = e->cls;
      ++count;
      prev = e;
    }
    e = next;
  }
  wordArray[count] = nullptr;
  classes[count] = '\0';
  return count;
}

short CParser::RebuildWordArray(QUE* q, in_word** wordArray, char* classes) {
  word_count = WalkQueue(q, wordArray, classes, true);
  rebuild = 0;
  return word_count;
}

short CParser::ReloadWordArray(QUE* q, in_word** wordArray, char* classes) {
  return WalkQueue(q, wordArray, classes, false);
}

short CParser::RebuildSentence() { return RebuildWordArray(queue, words, cls_string); }
