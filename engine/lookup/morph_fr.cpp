#include "engine/lookup/morph_fr.h"

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/morph_split.h"
#include "engine/lookup/morph_table.h"

using namespace zq::fr_morph;
using zq::morph::Letter;

namespace {

// The full form of an elided word replaces it in place: it must fit.
consteval bool FullFormsFit() {
  for (const Elision& e : kElisions)
    if (std::char_traits<char>::length(e.full) > static_cast<std::size_t>(e.length)) return false;
  return true;
}
static_assert(FullFormsFit());

// Folds the accented letters that the search ignores; 'é' only with at least
// two letters after it, so that the participle endings -é, -ée, -és keep it.
// Returns the number of letters folded. `out` may be `word`.
short FoldAccents(const char* word, char* out) {
  short folds = 0;
  const std::size_t n = std::strlen(word);
  for (std::size_t i = 0; i <= n; ++i) {
    unsigned char c = static_cast<unsigned char>(word[i]);
    unsigned char base = c;
    switch (c) {
      case zq::cp1252(U'ê'):
      case zq::cp1252(U'è'):
        base = 'e';
        break;
      case zq::cp1252(U'é'):
        if (n - i > 2) base = 'e';
        break;
      case zq::cp1252(U'â'):
        base = 'a';
        break;
      case zq::cp1252(U'û'):
      case zq::cp1252(U'ù'):
        base = 'u';
        break;
      case zq::cp1252(U'ç'):
        base = 'c';
        break;
      case zq::cp1252(U'î'):
        base = 'i';
        break;
      case zq::cp1252(U'ô'):
        base = 'o';
        break;
      default:
        break;
    }
    if (base != c) ++folds;
    out[i] = static_cast<char>(base);
  }
  return folds;
}

// The first of the blank-separated endings that ends the word: its length,
// or 0.
short MatchEndings(const char* word, short len, const char* endings) {
  for (const char* p = endings; *p != '\0';) {
    const char* end = std::strchr(p, ' ');
    const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
    if (n > 0 && n <= static_cast<std::size_t>(len) &&
        std::memcmp(word + len - static_cast<short>(n), p, n) == 0)
      return static_cast<short>(n);
    if (end == nullptr) break;
    p = end + 1;
  }
  return 0;
}

bool OneOf(unsigned char c, std::string_view letters) { return letters.find(static_cast<char>(c)) != letters.npos; }

}  // namespace

short CFrMorphology::ConvertAccent(const char* word, char* out, in_word* w) {
  if (out == nullptr) return 0;
  if (word == nullptr) {
    out[0] = '\0';
    return 0;
  }
  const std::string_view text(word);
  const char* whole = nullptr;
  if (text == "à"_v1252) {
    whole = "a";
  } else if (text == "là"_v1252) {
    whole = "la";
  } else if (text == "été"_v1252) {
    whole = "ete";
    if (w != nullptr) w->cls = static_cast<char>(zq::cls::kCyrHardSign);
  }
  if (whole != nullptr) {
    std::memcpy(out, whole, std::strlen(whole) + 1);  // as long as the word it replaces
    return 1;
  }
  return FoldAccents(word, out);
}

char* CFrMorphology::ContrAnalys(char* word, short len, in_word* w) {
  if (word == nullptr || w == nullptr || len <= 0) return nullptr;
  len = static_cast<short>(strnlen(word, static_cast<std::size_t>(len)));
  const Elision* e = nullptr;
  for (const Elision& r : kElisions) {
    if (len >= r.length && std::memcmp(word, r.prefix, static_cast<std::size_t>(r.length)) == 0) {
      e = &r;
      break;
    }
  }
  if (e == nullptr) return nullptr;
  // Before "il" and "ils" the elided word is "si", not the reflexive
  // ("s'il faut": если нужно).
  static constexpr Elision kSi{"s'", 'C', "si", 2};
  if (e->full[0] == 's' && len >= 4 && (word[2] == 'i' || word[2] == 'I') && (word[3] == 'l' || word[3] == 'L') &&
      (len == 4 || (len == 5 && (word[4] == 's' || word[4] == 'S'))))
    e = &kSi;
  // The rest keeps its case and accents: it is taken from the word's text.
  const std::size_t textLen = strnlen(w->text, kWordTextSize);
  const char* rest = textLen >= static_cast<std::size_t>(e->length) ? w->text + e->length : word + e->length;
  in_word* part = enque_word(nullptr, zq::cls::kUnknown, rest);
  if (part == nullptr) {
    w->state = zq::kStateSplitFailed;
    return nullptr;
  }
  w->cls = static_cast<char>(e->cls);
  w->len = e->length;
  w->state = zq::kStateFixed;
  // The rest begins right after the apostrophe, which the prefix length counts.
  zq::morph::LinkSplitPart(host_.MorphWordQueue(), w, part, e->length);
  strncpy0(w->text, e->full, kWordTextMax);
  std::memcpy(word, e->full, std::strlen(e->full) + 1);
  return word;
}

char* CFrMorphology::MorphAnalys(char* word, short len, in_word* w, char* /*alt*/) {
  tail_[0] = '\0';
  code_ = code2_ = 0;
  if (word == nullptr || w == nullptr) return nullptr;
  len = static_cast<short>(strnlen(word, len > 0 ? static_cast<std::size_t>(len) : 0));
  bool refused = false;
  for (const Ending& r : kEndings) {
    const short n = MatchEndings(word, len, r.endings);
    if (n == 0) continue;
    const short stem = static_cast<short>(len - n);
    if (stem <= 2) {
      // Too short a stem: a later, shorter ending may leave a real one
      // ("maisons" is no -isons form of "ma", but "maison" + -s).
      refused = true;
      continue;
    }
    strncpy0(tail_, r.cls + 1, kMaxDigits);
    w->cls = r.cls[0];
    code_ = r.code;
    word[stem] = '\0';
    if (r.code == kCodeParticiple || r.code == kCodeIent || r.code == kCodePlainS) code2_ = r.code;
    if (r.cls[0] == 'Z' && Digit(1) >= 0) w->agr[zq::kAgrNumber] = static_cast<unsigned char>(Digit(1));
    return word;
  }
  if (refused) return nullptr;
  if (len > 0 && word[len - 1] == 'd') {
    // prend, vend: a verb form of the third person.
    w->cls = 'V';
    w->agr[zq::kAgrPerson] = 3;
    w->mark = '?';
  } else {
    w->cls = zq::cls::kUnknown;
  }
  return word;
}

short CFrMorphology::IsSynMorphOk(char entry_class, char flex_class) const {
  const unsigned char e = Letter(entry_class);
  switch (Letter(flex_class)) {
    case 'V':
      return OneOf(e, "VvZ");
    case 'G':
      return e == 'V';
    case 'e':
      return OneOf(e, "Ve");
    case 'E':
      return code2_ == kCodeParticiple ? OneOf(e, "VEeAN") : e == 'V';
    case 'Z':
      return OneOf(e, "VN");
    case 'z':
      return OneOf(e, "VEeGNA");
    case 'n':
      return OneOf(e, "NA");
    case 'A':
      return e == 'A';
    default:
      return 0;
  }
}

short CFrMorphology::WordMorphFlexFound(char flex_class, const char* /*entry_class_string*/, const char* rest,
                                        const char* /*stem*/) {
  if (rest == nullptr) rest = "";
  const BaseEndings* list = nullptr;
  for (const BaseEndings& b : kBaseEndings) {
    if (b.flex == flex_class && (b.code == kAnyCode || b.code == code2_)) {
      list = &b;
      break;
    }
  }
  if (list == nullptr) return rest[0] == '\0' ? 0 : -1;
  // An element matches the whole rest, not only its beginning.
  const std::size_t n = std::strlen(rest);
  for (const char* element : list->rests)
    if (std::strlen(element) == n && host_.lexcmp(rest, element, GetFrVowel()) == 1) return 3;
  return -1;
}

int CFrMorphology::Digit(int i) const {
  for (int k = 0; k <= i; ++k)
    if (tail_[k] == '\0') return -1;
  return tail_[i] >= '0' && tail_[i] <= '9' ? tail_[i] - '0' : -1;
}

char CFrMorphology::MorphCorr(char entry_class, char flex_class, in_word* w, const char* entry_text) {
  const unsigned char e = Letter(entry_class);
  const unsigned char f = Letter(flex_class);
  unsigned char* agr = w->agr;
  // The number that the first digit gives; none is the singular.
  const auto firstNumber = [&] { agr[zq::kAgrNumber] = static_cast<unsigned char>(Digit(0) > 0 ? Digit(0) : 0); };
  // Tense, number and person, as far as the ending gives them.
  const auto verbDigits = [&] {
    constexpr int kIndex[] = {zq::kAgrTense, zq::kAgrNumber, zq::kAgrPerson};
    for (int digit = 0; digit < kMaxDigits; ++digit)
      if (Digit(digit) >= 0) agr[kIndex[digit]] = static_cast<unsigned char>(Digit(digit));
  };

  if (f == 'G') {
    w->cls = 'G';
  } else if (f == 'E') {
    w->cls = e == 'A' || e == 'N' ? entry_class : 'E';
    firstNumber();
  } else if (f == 'Z' && e == 'N') {
    agr[zq::kAgrNumber] = static_cast<unsigned char>(Digit(1) > 0 ? Digit(1) : 0);
    w->cls = 'N';
  } else if (f == 'n') {
    firstNumber();
    w->cls = entry_class;
  } else if (f == 'z') {
    firstNumber();
    if (e == 'V') {
      if (code2_ == kCodeParticiple) {
        w->cls = 'E';
      } else {
        w->cls = host_.GetAccent() == 0 && code2_ != kCodePlainS ? 'e' : 'V';
        agr[zq::kAgrPerson] = agr[zq::kAgrNumber] == 0 ? 3 : 2;
        if (w->cls == 'V') agr[zq::kAgrNumber] = 0;
      }
    } else if (e == 'e' && code2_ == kCodeParticiple) {
      w->cls = 'E';
    } else {
      w->cls = entry_class;
    }
  } else if (e == 'A' || e == 'N') {
    w->cls = entry_class;
  } else if (e == 'X') {
    if (f == 'X') verbDigits();
    if (f == 'Z') w->cls = w->entry_cls;
  } else if (e == 'V') {
    if (f == 'V' || f == 'Z' || f == 'e') verbDigits();
    if (f == 'V' && agr[zq::kAgrTense] == 2) agr[zq::kAgrAspect] = 1;
    if (f == 'Z') w->cls = 'V';
    if (f == 'V' && entry_text != nullptr) {
      // aiment against aimer: the plural of the present. The headword is
      // folded like the word, or étudient would not meet étudier.
      char word[kWordTextSize];
      char entry[kWordTextSize];
      strncpy0(word, w->text, kWordTextMax);
      strncpy0(entry, entry_text, kWordTextMax);
      FoldAccents(stransilwr(word), word);
      FoldAccents(stransilwr(entry), entry);
      std::size_t k = 0;
      while (word[k] != '\0' && word[k] == entry[k]) ++k;
      if (std::strcmp(entry + k, "r") == 0 && std::strcmp(word + k, "nt") == 0) agr[zq::kAgrNumber] = 1;
    }
  }
  return w->cls;
}

char CFrMorphology::WcMorphCorr(char wc_class, in_word* w, char first_class) {
  switch (Letter(wc_class)) {
    case 'n':
      w->agr[zq::kAgrNumber] = 1;
      return 'N';
    case 'A':
      return w->agr[zq::kAgrNumber] != 0 ? static_cast<char>(zq::cls::kCyrEl) : wc_class;
    case 'V':
      return OneOf(Letter(first_class), "VXz") ? wc_class : first_class;
    default:
      return wc_class;
  }
}
