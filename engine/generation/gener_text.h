#pragma once

// Bounded edits of a word's translation and prefix text, shared by the
// generators. The translation a generator works on is always brought to the
// start of the word's own buffer first, so that every builder that writes
// in place (the kernel's among them) has the whole buffer and no more.

#include <cstddef>
#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc_text.h"

namespace zq::gen {

using namespace zq::literals;

// The word's translation, moved to the start of `tran_buf` (copied there when
// it lives elsewhere, cut to the buffer); a null translation becomes empty.
inline char* OwnTranslation(in_word* w) {
  char* buf = w->tran_buf;
  if (w->tran == nullptr) {
    buf[0] = '\0';
  } else if (w->tran != buf) {
    if (w->tran > buf && w->tran < buf + kTranBufSize) {
      std::memmove(buf, w->tran, strnlen(w->tran, static_cast<std::size_t>(buf + kTranBufSize - w->tran)) + 1);
    } else {
      char copy[kTranBufSize];
      strncpy0(copy, w->tran, kTranBufMax);
      std::memcpy(buf, copy, std::strlen(copy) + 1);
    }
  }
  buf[kTranBufMax] = '\0';
  w->tran = buf;
  return buf;
}

// The translation replaced by `text`, cut to the buffer.
inline void SetTranText(in_word* w, const char* text) {
  char copy[kTranBufSize];
  strncpy0(copy, text, kTranBufMax);
  std::memcpy(w->tran_buf, copy, std::strlen(copy) + 1);
  w->tran = w->tran_buf;
}

// Appends `text` to the translation when the whole of it fits; false (and
// nothing written) when it does not.
inline bool AppendTran(in_word* w, const char* text) {
  char* t = OwnTranslation(w);
  std::size_t n = std::strlen(t), k = std::strlen(text);
  if (n + k > static_cast<std::size_t>(kTranBufMax)) return false;
  std::memcpy(t + n, text, k + 1);
  return true;
}

// A verb's or a noun's translation that goes on past its first word (its
// objects, a noun's complement): the blank that ends the first word, or null.
inline char* VerbNounTailBlank(char* t, char cls) {
  return cls == 'V' || cls == 'N' ? std::strchr(t, ' ') : nullptr;
}

// Cuts the translation at `blank`, keeping the rest (from the blank on) in
// `tail`, a buffer of kTranBufSize, so the first word alone takes its form
// and the rest is put back after it.
inline void CutTailAt(char* blank, char* tail) {
  strncpy0(tail, blank, kTranBufMax);
  *blank = '\0';
}

// Puts `text` in front of the prefix text when the whole fits.
inline bool PrefixInsert(in_word* w, const char* text) {
  return insfst(w->prefix_tran, sizeof w->prefix_tran, text) != nullptr;
}

// Appends `text` to the prefix text when the whole fits.
inline bool PrefixAppend(in_word* w, const char* text) {
  std::size_t n = strnlen(w->prefix_tran, sizeof w->prefix_tran - 1), k = std::strlen(text);
  if (n + k + 1 > sizeof w->prefix_tran) return false;
  std::memcpy(w->prefix_tran + n, text, k + 1);
  return true;
}

// The translation becomes `a`, a blank and `b` when the whole fits;
// otherwise it stays as it was. False when it did not fit.
inline bool SetJoined(in_word* w, const char* a, const char* b) {
  std::size_t x = std::strlen(a), y = std::strlen(b);
  if (x + 1 + y > static_cast<std::size_t>(kTranBufMax)) return false;
  char joined[kTranBufSize];
  std::memcpy(joined, a, x);
  joined[x] = ' ';
  std::memcpy(joined + x + 1, b, y + 1);
  SetTranText(w, joined);
  return true;
}

inline bool EndsWith(const char* text, const char* tail) {
  std::size_t n = std::strlen(text), k = std::strlen(tail);
  return n >= k && std::memcmp(text + n - k, tail, k) == 0;
}

inline bool StartsWith(const char* text, const char* head) {
  return std::strncmp(text, head, std::strlen(head)) == 0;
}

// Words after which the rest of an English noun phrase is no part of the
// noun (a house of cards: the plural goes on "house").
inline constexpr const char* kEnNounTailWords[] = {"of ", "in ", "by ", "on ", "for ", "with ", "without ", "at "};

// The blank from which an English translation's tail runs, or null: for a
// verb (cls 'V') its first blank (give up), for a noun ('N') a blank before
// one of the tail words.
inline char* EnTailBlank(char* t, char cls) {
  char* blank = std::strchr(t, ' ');
  if (blank == nullptr || (cls != 'V' && cls != 'N')) return nullptr;
  if (cls == 'V') return blank;
  for (; blank != nullptr; blank = std::strchr(blank + 1, ' '))
    for (const char* word : kEnNounTailWords)
      if (StartsWith(blank + 1, word)) return blank;
  return nullptr;
}

// Whether a Russian word ends as an adjective does (командная, жёсткий):
// such a word agrees with the noun after it rather than heading it.
inline bool AdjectiveEnding(const char* word, std::size_t n) {
  using namespace zq::literals;
  static const char* const kEndings[] = {"ый"_w1251, "ий"_w1251, "ой"_w1251, "ая"_w1251, "яя"_w1251,
                                         "ое"_w1251, "ее"_w1251, "ые"_w1251, "ие"_w1251};
  if (n < 3) return false;
  for (const char* e : kEndings)
    if (word[n - 2] == e[0] && word[n - 1] == e[1]) return true;
  return false;
}

// A '(' tail of the translation (a note the analysis and the builders leave
// alone): cut off with the one blank before it, kept here and put back. A
// noun's translation of several words that a noun opens ("размер окна",
// "информация об устройстве") keeps its words after the first the same
// way: the first word is the noun that takes the gender, number and case;
// so does a verb's that an infinitive opens ("сохранить файл").
class TailCut {
 public:
  explicit TailCut(char* text, char cls = 0) {
    char* open = std::strchr(text, '(');
    if (open == nullptr && cls == 'N') open = NounTail(text);
    if (open == nullptr && cls == 'A') open = AdjectiveTail(text);
    // A participle or gerund of such a verb takes its form on the verb too
    // (получивший доступ, not получить доступший).
    if (open == nullptr && (cls == 'V' || cls == 'v' || cls == 'E' || cls == 'F' || cls == 'G')) open = VerbTail(text);
    Cut(text, open);
  }
  // The tail from `open` on (null: none), where the caller found it.
  TailCut(char* text, char* open) { Cut(text, open); }
  // The second word of a noun phrase that a noun opens, or null.
  static char* NounTail(char* text) {
    char* blank = std::strchr(text, ' ');
    if (blank == nullptr || blank == text || blank[1] == '\0') return nullptr;
    const std::size_t n = static_cast<std::size_t>(blank - text);
    for (std::size_t i = 0; i < n; ++i)
      if (!isruansialpha(static_cast<unsigned char>(text[i])) && text[i] != '-') return nullptr;
    return AdjectiveEnding(text, n) ? nullptr : blank + 1;
  }
  // The second word of a verb's translation of several words that an
  // infinitive opens ("сохранить файл"), or null: the verb takes the form.
  static char* VerbTail(char* text) {
    using namespace zq::literals;
    char* blank = std::strchr(text, ' ');
    if (blank == nullptr || blank == text || blank[1] == '\0') return nullptr;
    const std::size_t n = static_cast<std::size_t>(blank - text);
    for (std::size_t i = 0; i < n; ++i)
      if (!isruansialpha(static_cast<unsigned char>(text[i]))) return nullptr;
    static const char* const kEndings[] = {"ть"_w1251, "ти"_w1251, "чь"_w1251, "ться"_w1251, "тись"_w1251,
                                           "чься"_w1251};
    for (const char* e : kEndings) {
      const std::size_t k = std::strlen(e);
      if (n > k && std::strncmp(blank - k, e, k) == 0) return blank + 1;
    }
    return nullptr;
  }
  // For an adjective's translation of several words: the complement after
  // an opening adjective (связанный | с сетью), which stays as it is while
  // the adjective agrees. Null when the phrase ends in its adjective
  // (очень большой), which takes the form at its end.
  static char* AdjectiveTail(char* text) {
    char* blank = std::strchr(text, ' ');
    if (blank == nullptr || blank == text || blank[1] == '\0') return nullptr;
    if (AdjectiveEnding(text, std::strlen(text))) return nullptr;
    return AdjectiveEnding(text, static_cast<std::size_t>(blank - text)) ? blank + 1 : nullptr;
  }
  // Whether an adjective's translation is a phrase with no adjective at
  // either end (только для чтения, в сети): it has no forms to take.
  static bool FixedPhrase(const char* text) {
    const char* blank = std::strchr(text, ' ');
    if (blank == nullptr) return false;
    return !AdjectiveEnding(text, std::strlen(text)) && !AdjectiveEnding(text, static_cast<std::size_t>(blank - text));
  }
  bool Held() const { return held_; }
  // Whether a blank stood before the tail.
  bool HadBlank() const { return blank_; }
  // Puts the tail back after whatever the text has become: `blank` puts a
  // blank between them. A tail that no longer fits is dropped.
  void Restore(in_word* w, bool blank) {
    if (!held_) return;
    held_ = false;
    char* t = OwnTranslation(w);
    std::size_t n = std::strlen(t), k = std::strlen(tail_), b = blank ? 1 : 0;
    if (n + b + k > static_cast<std::size_t>(kTranBufMax)) return;
    if (blank) t[n++] = ' ';
    std::memcpy(t + n, tail_, k + 1);
  }

 private:
  void Cut(char* text, char* open) {
    if (open == nullptr) return;
    strncpy0(tail_, open, kTranBufMax);
    if (open > text && open[-1] == ' ') {
      --open;
      blank_ = true;
    }
    *open = '\0';
    held_ = true;
  }
  char tail_[kTranBufSize] = {};
  bool held_ = false;
  bool blank_ = false;
};

// The adjectives that open a noun's translation of several words (закрытый
// ключ, адресная книга): the first `noun` bytes, cut off and kept here so
// that the noun alone is looked up and takes its form, and put back in
// front of whatever it has become, agreeing with it or as they were.
class LeadCut {
 public:
  LeadCut(char* text, std::size_t noun) {
    if (noun == 0 || noun >= std::strlen(text) || noun > static_cast<std::size_t>(kTranBufMax)) return;
    std::memcpy(lead_, text, noun);
    lead_[noun] = '\0';
    std::memmove(text, text + noun, std::strlen(text + noun) + 1);
    held_ = true;
  }
  bool Held() const { return held_; }
  // The adjectives with the blank after each, to be edited in place.
  char* Lead() { return lead_; }
  void Restore(in_word* w) {
    if (!held_) return;
    held_ = false;
    char* t = OwnTranslation(w);
    std::size_t n = std::strlen(t), k = std::strlen(lead_);
    if (n + k > static_cast<std::size_t>(kTranBufMax)) return;
    std::memmove(t + k, t, n + 1);
    std::memcpy(t, lead_, k);
  }

 private:
  char lead_[kTranBufSize] = {};
  bool held_ = false;
};

}  // namespace zq::gen
