// Word-combination translations unfolded into word records: "W", the first
// part's class letter and text, then a separator before each further part
// (its class letter, a blank for a plain word, or '#' around an identifier).
// The word keeps the first part; each further part becomes a word of its own
// linked after it, so that the passes and the form builders treat it as any
// other word.

#include <cstring>

#include "common/char_class.h"
#include "common/en_ru_gram.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "dictionary/dic_entry_text.h"
#include "engine/core/engine.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::gen;

namespace {

enum class Target { kRussian, kOther };

bool IsClassMark(unsigned char c, Target target) {
  if (c == '#') return true;
  return target == Target::kRussian ? _isalpha(c) != 0 : _isupper(c) != 0;
}

// Whether a word after an unfolded one is a part an earlier run made: a
// part has no source text (an identifier part only its own, in class '#').
// A word of the sentence that lookup found as a phrase also has mark 'w',
// and its number from the lookup's count may be a part's (Barre d'outils
// sous forme de liste: the phrase "sous forme de" after панель
// инструментов is no part to reuse or to drop as left over).
bool IsPart(const in_word* w) { return w->text[0] == '\0' || w->cls == '#'; }

// The part that follows `w` as a record of its own: reused when an earlier
// run made it (Russian parts are numbered), else made and linked after `w`.
in_word* PartWord(QUE* q, in_word* w, char cls, const char* text, short number, Target target) {
  in_word* next = next_word(w);
  if (target == Target::kRussian && next != nullptr && next->mark == 'w' && next->id == number && IsPart(next)) {
    SetTranText(next, text);
    next->cls = cls;
    Number(next) = Case(next) = Tense(next) = Flags(next) = 0;
    if (next->choices != nullptr && next->variant < kChoiceCount && next->choices[next->variant].text != nullptr) {
      char* copy = word_block_dup(text);
      if (copy != nullptr) {
        release_word_block(next->choices[next->variant].text);
        next->choices[next->variant].text = copy;
      }
    }
    return next;
  }
  in_word* part = enque_word(nullptr, cls, text);
  if (part == nullptr) return nullptr;
  // An identifier part keeps its text as its translation too.
  if (part->tran_buf[0] == '\0') SetTranText(part, text);
  part->next = w->next;
  w->next = part;
  if (q != nullptr && q->last == w) q->last = part;
  part->mark = 'w';
  if (target == Target::kRussian) part->id = number;
  part->pos = static_cast<short>(w->pos + w->len + 1);
  CopyFmtWrd(w, part);
  return part;
}

char Unfold(CEngine* engine, in_word* w, Target target) {
  if (w == nullptr) return 0;
  QUE* q = engine != nullptr ? engine->GetSentenceQueue() : nullptr;
  char* t = OwnTranslation(w);
  if (target == Target::kRussian) w->id = 0;
  char* p = t;
  if (*p == 'W') ++p;
  char result = 0;
  const auto c = static_cast<unsigned char>(*p);
  if (IsClassMark(c, target)) {
    if (target == Target::kRussian) {
      char letter = static_cast<char>(c);
      if (letter == 'n') {
        Number(w) = 1;
        letter = *p = 'N';
      }
      if (letter == 'D' && w->cls == 'E') result = 'E';
      if (letter == '#') Person(w) = 3;
      else if (letter != 'G' && letter != 'V' && letter != 'E') w->entry_cls = w->cls = letter;
    } else if (w->cls == 'V') {
      w->entry_cls = w->cls = static_cast<char>(c);
    }
    ++p;
  }
  w->tran = p;
  t = OwnTranslation(w);
  if (char* slash = std::strchr(t, '/')) *slash = '\0';
  w->mark = 'w';
  if (result == 0) result = w->cls;

  const char* language = target == Target::kRussian ? "RU" : "EN";
  char* sepPos = result == '#' ? std::strchr(t, '#') : GetNextPart(t, language, 'w');
  if (sepPos == nullptr) return result;
  char sep = *sepPos;
  if (sep == '\\') sep = 0;
  *sepPos = '\0';
  // A blank before a class letter only spaces the parts out.
  auto skipBlank = [&](char*& at, char& mark) {
    if (mark == ' ' && at != nullptr && IsClassMark(static_cast<unsigned char>(at[1]), target)) {
      ++at;
      mark = *at;
    }
  };
  skipBlank(sepPos, sep);
  in_word* current = w;
  short number = 1;
  while (sep != 0) {
    char* text = sepPos + 1;
    char* next;
    char nextSep;
    if (sep == '#') {
      next = std::strchr(text, '#');
      if (next != nullptr) *next++ = '\0';
      nextSep = next != nullptr ? *next : 0;
    } else {
      next = GetNextPart(text, language, 'w');
      nextSep = next != nullptr ? *next : 0;
      if (next != nullptr) *next = '\0';
    }
    if (nextSep == '\\') nextSep = 0;
    skipBlank(next, nextSep);
    char cls = sep == ' ' ? 'w' : sep;
    in_word* part = PartWord(q, current, cls, text, number, target);
    if (part == nullptr) {
      *sepPos = sep;
      current->state = zq::kStateSplitFailed;
      return 0;
    }
    if (cls == 'V') {
      if (result == 'G' || result == 'E') part->cls = result;
      else if (Person(current) == 3) Person(part) = 3;
    }
    if (cls == 'N' && Number(current) != 0) Number(part) = 1;
    part->entry_cls = cls == 'n' ? 'N' : cls;
    char* pt = OwnTranslation(part);
    char* rest = target == Target::kRussian ? er_get_rgram_gt(pt, part) : re_get_egram_gt(pt, part);
    if (rest != nullptr && rest != pt && rest > pt && rest <= pt + std::strlen(pt)) SetTranText(part, rest);
    part->state = zq::kStateFixed;
    current = part;
    sepPos = next;
    sep = nextSep;
    ++number;
  }
  if (target == Target::kRussian) {
    // Parts left over from an earlier, longer unfolding of the same word.
    for (in_word* stale = next_word(current);
         stale != nullptr && stale->mark == 'w' && stale->id != 0 && stale->id == number && IsPart(stale) &&
         next_word(stale) != nullptr;
         stale = next_word(current)) {
      current->next = stale->next;
      stale->next = nullptr;
      release_word(stale);
      ++number;
    }
  }
  return result;
}

}  // namespace

char GetTranWc(CEngine* engine, in_word*, in_word* w) { return Unfold(engine, w, Target::kRussian); }

char GetTranWcRu(CEngine* engine, in_word*, in_word* w) { return Unfold(engine, w, Target::kOther); }
