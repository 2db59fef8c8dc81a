// Lexical choice: a dictionary entry may carry context variants, other
// translations that apply when the words to the right of the word match a
// context pattern. After pre-transfer, every word that has some matches
// each context on the words after it; the variant whose match ends nearest
// to the word wins (the earlier one among equal ends) and brings its class,
// its translation, a replacement over the context words and an action
// character. Then the variant blocks of the whole sentence are released.
//
// A context that begins with '^' looks to the left instead: "^<TA>`on`"
// holds when, passing leftwards over words of the classes between the
// angle brackets (articles and determiners: "on the table"), a word meets
// the element after them. A sense settled by the words after it is the
// narrower choice, so a left context is taken only when no right one
// matched; among left ones the nearest word wins. It brings no
// replacement, and leaves the context word's marks alone.
//
// Out of Russian the analysis inserts words the source text lacks (the
// article places, the preposition of a genitive: строку символов is
// "the string of characters"); a context is a word of the source text, so
// the match passes over them on either side. There a choice that keeps the
// word's class and brings no replacement picks the word's sense alone: it
// leaves the marks of the word and its context, which would otherwise hold
// them together as a combination (a noun so marked joins the group before
// it, a preposition so marked is dropped).
//
// A choice text reads X, translation, '\', replacement, '\', action and,
// German to Russian only, '\' and a lemma. X keeps the class ('?', '@'),
// begins the translation (a letter of the target language) or is the new
// class (anything else; a blank deletes the word).

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/grammar_names.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using zq::xfer::Cls;

namespace {

using Direction = CParser::VariantDirection;
using namespace zq::names;

bool IntoRussian(Direction d) { return d == Direction::kEnRu || d == Direction::kDeRu || d == Direction::kFrRu; }

// Whether ch is a letter of the target text, which begins a translation
// rather than naming a class.
bool IsTargetLetter(Direction d, unsigned char ch) {
  switch (d) {
    case Direction::kEnRu:
    case Direction::kDeRu:
    case Direction::kFrRu:
      return isruansialpha(ch) != 0;
    case Direction::kRuDe:
    case Direction::kRuFr:
      return isansilower(ch) != 0;
    case Direction::kRuEn:
      return _islower(ch) != 0;
  }
  return false;
}

// The choice text cut at its backslashes; every part points into `buf`.
struct ChoiceText {
  char buf[kVarTextMax + 1];
  char x = '\0';                  // the leading character; NUL when the first part is empty
  const char* translation = "";  // the first part after X
  const char* replacement = "";
  char action = '\0';
  const char* lemma = "";

  explicit ChoiceText(const char* text) {
    strncpy0(buf, text, kVarTextMax);
    char* parts[4] = {buf, nullptr, nullptr, nullptr};
    for (int k = 1; k < 4; ++k) {
      char* slash = std::strchr(parts[k - 1], '\\');
      if (slash == nullptr) break;
      *slash = '\0';
      parts[k] = slash + 1;
    }
    x = parts[0][0];
    translation = x != '\0' ? parts[0] + 1 : parts[0];
    if (parts[1] != nullptr) replacement = parts[1];
    if (parts[2] != nullptr) action = parts[2][0];
    if (parts[3] != nullptr) lemma = parts[3];
  }
};

// A preposition that ended a chosen context written with a closing set
// keeps the case that context gives: the role of its group does not settle
// it.
bool ContextEndMark(const in_word* w) { return Has(w, zq::src::kCaseNotByRole); }

// A word the analysis put into the sentence, with no text of the source.
bool Inserted(const in_word* w) { return w != nullptr && w->text[0] == '\0'; }

constexpr char kLeftContext = '^';

// A left context cut into the classes it passes over and its element.
struct LeftContext {
  char passed[kVarPatternMax + 1] = {};
  const char* element = "";
  bool valid = false;

  explicit LeftContext(const char* pattern) {
    if (pattern[0] != kLeftContext) return;
    const char* p = pattern + 1;
    if (*p == '<') {
      const char* close = std::strchr(p, '>');
      if (close == nullptr) return;
      const auto n = static_cast<std::size_t>(close - p - 1);
      std::memcpy(passed, p + 1, n);
      passed[n] = '\0';
      p = close + 1;
    }
    element = p;
    valid = *p != '\0';
  }
};

}  // namespace

bool CParser::VariantConditionHolds(Direction d, char action, short i, short best) {
  // Out of Russian no action is read; French to Russian knows two.
  if (!IntoRussian(d)) return true;
  if (d == Direction::kFrRu && action != '5' && action != 'e') return true;
  const zq::xfer::WordView view{words, word_count};
  in_word* w = words[i];
  in_word* z = words[best];
  switch (action) {
    case '2':
      return z->agr[zq::kAgrNumber] != 0;
    case '3':
      return Cls(w) == 'J';
    case '5': {
      // The agreement partner: the nearest word sharing a semantic class,
      // to the right first (not the closing bound), then to the left.
      in_word* partner = nullptr;
      for (int k = i + 1; k <= word_count - 2 && partner == nullptr; ++k)
        if (CommonFeatures(w, words[k]) != 0) partner = words[k];
      for (int k = i - 1; k >= 1 && partner == nullptr; --k)
        if (CommonFeatures(w, words[k]) != 0) partner = words[k];
      if (partner != nullptr) {
        w->feat = Has(partner, sem::kFlag1) ? '1' : Has(partner, sem::kFlag2) ? '2' : '3';
        if (d == Direction::kFrRu) Set(w, src::kTransitive);
      }
      return true;
    }
    case 'a':
      return Cls(z) == 'P';
    case 'c':
      w->agr[zq::kAgrFlags] |= zq::kFlConditional;
      return true;
    case 'e':
      // No word after Z is no sentence end.
      return Cls(view.After(best)) == zq::cls::kBound;
    case 'f':
      w->state = zq::kStateNew;
      return true;
    case 'n':
      if (w->mark != 'w') w->feat = static_cast<char>(z->agr[zq::kAgrNumber] == 0 ? "Н"_c1251 : "К"_c1251);
      return true;
    case 't':
      return Cls(z) == 'N';
    case 'w':
      return w->mark != 'w' && !(z->mark == 'w' && !ContextEndMark(z));
    default:
      return true;
  }
}

// The German to Russian lemma of a variant: the word's headword becomes it,
// and its entry in the first chain gives a translation when the variant has
// none. Writes the entry's text after its class letter into `entry`
// (empty when not found).
void CParser::TakeVariantLemma(in_word* w, const char* lemma, char* entry, std::size_t entrySize) {
  entry[0] = '\0';
  char* copy = zq_misc_strdup(lemma);
  if (copy == nullptr) return;  // out of memory: the old headword stays
  zq_misc_free(w->lemma);
  w->lemma = copy;
  auto* sys = static_cast<CDicSys*>(dic_sys);
  if (sys == nullptr) return;
  DicSetCurrent(sys, 1, 0);
  // The headword itself, not the first entry that merely begins with it.
  const char* found = DicQueFind(sys, 1, copy, 0, 2);
  if (found == nullptr) return;
  const char* star = std::strchr(found, '*');
  if (star == nullptr || star[1] == '\0') return;
  strncpy0(entry, star + 2, entrySize - 1);
}

short CParser::ChooseContextVariants(Direction d) {
  RebuildSentence();
  short result = 0;
  const bool intoRu = IntoRussian(d);
  const short last = intoRu ? word_count : static_cast<short>(word_count - 1);
  for (short i = 1; i < last; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || w->var_count == 0 || w->vars == nullptr) continue;
    if (w->mark == 'W' || (!intoRu && w->mark == 'w') || Cls(w) == 'g') continue;

    // The nearest end wins; a strictly nearer one replaces the earlier.
    short best = kParserMaxWords;
    int chosen = -1;
    short leftBest = 0;
    int leftChosen = -1;
    char pattern[kVarPatternMax + 1];
    const int count = w->var_count < kVarCount ? w->var_count : kVarCount;
    for (int k = 0; k < count; ++k) {
      strncpy0(pattern, w->vars[k].pattern, kVarPatternMax);
      if (pattern[0] == kLeftContext) {
        const LeftContext left(pattern);
        if (!left.valid) continue;
        for (short s = static_cast<short>(i - 1); s > leftBest; --s) {
          if (!intoRu && Inserted(words[s])) continue;
          if (MatchPattern(words, cls_string, s, word_count, left.element) == s) {
            leftBest = s;
            leftChosen = k;
            break;
          }
          const char c = cls_string[s];
          if (c == '\0' || std::strchr(left.passed, c) == nullptr) break;
        }
        continue;
      }
      short start = static_cast<short>(i + 1);
      if (!intoRu)
        while (start < word_count - 1 && Inserted(words[start])) ++start;
      short end = MatchPattern(words, cls_string, start, word_count, pattern);
      if (end == 0 || end >= best) continue;
      best = end;
      chosen = k;
      std::size_t length = std::strlen(pattern);
      if (intoRu && Cls(words[end]) == 'P' && length > 0 && pattern[length - 1] == ']')
        Set(words[end], zq::src::kCaseNotByRole);
    }
    const bool leftward = chosen < 0;
    if (leftward) {
      if (leftChosen < 0) continue;
      chosen = leftChosen;
      best = leftBest;
    }

    strncpy0(pattern, w->vars[chosen].pattern, kVarPatternMax);
    ChoiceText choice(w->vars[chosen].text);
    // A left context's word keeps its own marks: the word itself stands in.
    in_word* z = leftward ? w : words[best];

    char entry[kTranBufSize] = {};
    if (d == Direction::kDeRu && choice.lemma[0] != '\0') TakeVariantLemma(w, choice.lemma, entry, sizeof entry);

    if (!VariantConditionHolds(d, choice.action, i, leftward ? i : best)) continue;

    const char* translation = choice.translation;
    const auto x = static_cast<unsigned char>(choice.x);
    if (x == ' ') result = 1;
    if (x == '\0' || x == '?' || x == '@') {
      // The class stays.
    } else if (IsTargetLetter(d, x)) {
      translation = choice.buf;  // the letter begins the translation
    } else {
      w->entry_cls = w->cls;
      w->cls = cls_string[i] = static_cast<char>(x);
    }

    if (d == Direction::kDeRu && translation[0] == '\0' && entry[0] != '\0') {
      w->tran = w->tran_buf;
      w->tran_buf[0] = '\0';
      translation = entry;
      if (entry[0] == '[') translation = er_get_wgram(3, entry, w, static_cast<unsigned char>(w->cls));
    }

    switch (d) {
      case Direction::kEnRu:
      case Direction::kDeRu:
        if (Cls(w) == 'P') w->mark = 'm';
        break;
      case Direction::kFrRu:
        if (Cls(w) == 'P')
          w->mark = 'w';
        else if (Cls(z) == 'P' && !ContextEndMark(z))
          z->mark = 'w';
        break;
      default:
        if (!(x == '?' && choice.replacement[0] == '\0')) w->mark = z->mark = 'w';
        break;
    }

    if (translation != nullptr && translation[0] != '\0') SetTranslation(w, translation);
    if (!leftward && choice.replacement[0] != '\0' &&
        ApplyReplacement(words, cls_string, static_cast<short>(i + 1), best, pattern, choice.replacement) != 0)
      result = 1;
  }
  clrmque(queue);
  rebuild = result;
  return result;
}

