#include "engine/lookup/morph_en.h"

#include <cstring>
#include <string_view>

#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/morph_table.h"
#include "engine/lookup/morph_split.h"

using namespace zq::en_morph;
using zq::morph::Letter;

namespace {

constexpr unsigned char kFound = zq::kStateLookAgain;

unsigned char& Agr(in_word* w, int index) { return w->agr[index]; }

template <std::size_t N>
bool InList(std::string_view word, const char* const (&list)[N]) {
  for (const char* item : list)
    if (word == item) return true;
  return false;
}

// The first contraction that ends the word and leaves something before its
// ending ("cannot" keeps "can" of its own). "let's" stands only for itself:
// "outlet's" is a possessive.
const Contraction* FindContraction(const char* word, short len) {
  for (const Contraction& c : kContractions) {
    const short n = isflex(word, len, c.ending);
    if (n == 0) continue;
    if (c.cls == 'M' ? len != n : c.kind != kContrCannot && len <= n) continue;
    return &c;
  }
  return nullptr;
}

// When the stem (the first `stem` characters) ends in a doubled letter, drops
// it into `alt` and gives the shorter stem length.
short DropDoubled(const char* word, short stem, char* alt) {
  if (stem >= 2 && word[stem - 1] == word[stem - 2]) {
    if (alt != nullptr) alt[0] = word[stem - 1];
    return static_cast<short>(stem - 1);
  }
  return stem;
}

}  // namespace

char* CEnMorphology::ContrAnalys(char* word, short len, in_word* w) {
  if (word == nullptr || w == nullptr || len <= 0) return nullptr;
  len = static_cast<short>(strnlen(word, static_cast<std::size_t>(len)));
  const Contraction* c = FindContraction(word, len);
  if (c == nullptr) return nullptr;
  const std::string_view whole(word, static_cast<std::size_t>(len));
  const short ending = static_cast<short>(std::strlen(c->ending));
  short stem = static_cast<short>(len - ending);  // the first part's length
  short textStem = stem;                           // how much of the written word it covers
  const char* rewrite = nullptr;                   // a first part that differs from the text
  w->state = kFound;

  switch (c->cls) {
    case 'M':
      stem = textStem = 3;
      break;
    case 'K': {
      // Only the forms of "will" and "shall" change their stem: "wouldn't"
      // and "shouldn't" keep theirs.
      const std::string_view before = whole.substr(0, static_cast<std::size_t>(stem));
      if (whole == "can't") {
        stem = textStem = 3;
      } else if (c->kind == kContrCannot) {
        stem = textStem = static_cast<short>(stem + 3);  // "can" of "cannot"
      } else if (before == "wo") {
        rewrite = "will";
      } else if (before == "sha") {
        rewrite = "shall";
      }
      if (rewrite != nullptr) stem = static_cast<short>(std::strlen(rewrite));
      break;
    }
    case 'X':
      if (!InList(whole, kIsWords) && !InList(whole.substr(0, static_cast<std::size_t>(stem)), kPronouns) &&
          c->kind == kContrAmbiguousS) {
        // A possessive, or "is" after a noun: the ending analysis takes it.
        w->state = zq::kStateNew;
        return nullptr;
      }
      break;
    default:  // 'T': the ending goes
      break;
  }

  in_word* part = enque_word(nullptr, c->cls, c->translation);
  if (part == nullptr) {
    w->state = zq::kStateSplitFailed;
    return nullptr;
  }
  strncpy0(part->text, c->part, kWordTextMax);
  part->len = static_cast<short>(std::strlen(part->text));
  part->state = kFound;
  if (c->cls == 'X') part->mark = '\'';
  // The part's text starts after the first part, past the apostrophe, and
  // inside the written word.
  short offset = static_cast<short>(textStem + 1);
  if (offset > len - 1) offset = static_cast<short>(len - 1);
  zq::morph::LinkSplitPart(host_ != nullptr ? host_->MorphWordQueue() : nullptr, w, part, offset);

  if (rewrite != nullptr) {
    // Both are shorter than the contraction they stand for.
    std::memcpy(word, rewrite, static_cast<std::size_t>(stem));
    std::memcpy(w->text, rewrite, static_cast<std::size_t>(stem));
  }
  word[stem] = '\0';
  if (stem < kWordTextSize) w->text[stem] = '\0';
  w->len = stem;
  return word;
}

const char* CEnMorphology::MorphAnalys(char* word, short len, in_word* w, char* alt) {
  if (alt != nullptr) std::memset(alt, 0, kAltSize);
  if (word == nullptr || w == nullptr || len <= 0) return nullptr;
  len = static_cast<short>(strnlen(word, static_cast<std::size_t>(len)));
  const Ending* e = nullptr;
  short n = 0;
  for (const Ending& r : kEndings) {
    n = isflex(word, len, r.ending);
    // An ending that is the whole word leaves no stem to look up.
    if (n != 0 && n < len) {
      e = &r;
      break;
    }
  }
  if (e == nullptr) return nullptr;
  short stem = static_cast<short>(len - n);
  bool cut = true;
  if (e->ending[0] == 'e' && alt != nullptr) alt[0] = 'e';
  const char flex = e->cls[0];
  w->cls = flex;
  w->state = kFound;

  switch (flex) {
    case 'A':
      if (e->cls[1] == 'e') {
        // "-ous": stem + 'e' + "ous" (famous to fameous) is a key that no
        // headword matches; the suffix only marks an unfound word an adjective.
        cut = false;
        break;
      }
      w->mark = 'a';
      if (e->cls[1] != '\0' && e->cls[2] == 'c') w->src_gram.w[6] |= kGramComparative;
      if (e->cls[1] != '\0' && e->cls[2] == 's') w->src_gram.w[6] |= kGramSuperlative;
      if (e->ending[0] == 'i' && e->ending[1] == 'e') {
        word[stem++] = 'y';  // happiest to happy
      } else {
        stem = DropDoubled(word, stem, alt);  // bigger to big
      }
      break;
    case 'D':
      w->mark = 'a';
      break;
    case 'E':
      if (std::strcmp(e->ending, "ied") == 0) {
        word[stem++] = 'y';
      } else {
        stem = DropDoubled(word, stem, alt);
      }
      Agr(w, zq::kAgrCase) = kCaseAccusative;
      Agr(w, zq::kAgrTense) = 1;
      // As an -ed form that a dictionary holds (used, selected): a
      // participle of a done act, passive until the analysis finds it a
      // past with its subject (Files copied to the folder: скопированные,
      // not копировавшие).
      Agr(w, zq::kAgrAspect) = 1;
      Agr(w, zq::kAgrPassive) = 1;
      break;
    case 'G': {
      const short shorter = DropDoubled(word, stem, alt);  // stopping to stop
      if (shorter == stem && alt != nullptr) alt[0] = 'e';  // making to mak(e)
      stem = shorter;
      Agr(w, zq::kAgrCase) = kCaseAccusative;
      break;
    }
    case 'N':
      if (e->cls[1] == 'a') {
        word[len - 2] = 'a';  // women to woman
        Agr(w, zq::kAgrNumber) = 1;
        cut = false;
      } else if (std::strcmp(e->ending, "'s") == 0) {
        w->mark = '\'';
        w->entry_cls = '?';
        w->cls = static_cast<char>(zq::cls::kCyrEf);
      } else if (std::strcmp(e->ending, "or") == 0) {
        w->state = zq::kStateNew;
        return nullptr;
      } else {
        cut = false;
      }
      break;
    case 'V':
      if (e->cls[1] == 'z') word[len - 2] = 'z';  // realise to realize
      Agr(w, zq::kAgrCase) = kCaseAccusative;
      cut = false;
      break;
    case 'Z':
      if (std::strcmp(e->ending, "ies") == 0) word[stem++] = 'y';
      Agr(w, zq::kAgrNumber) = 1;
      Agr(w, zq::kAgrPerson) = 3;
      break;
    default:  // "-sation": the class alone
      cut = false;
      break;
  }
  if (cut) word[stem] = '\0';
  return e->ending;
}

char CEnMorphology::MorphCorr(char /*entry_class*/, char flex_class, in_word* w, char* /*entry_text*/) {
  const unsigned char f = Letter(flex_class);
  const unsigned char e = Letter(w->entry_cls);
  if (f == 'Z') {
    switch (e) {
      case 'Z':
        w->entry_cls = 'z';
        return 'Z';
      case 'I':
        return 'N';
      case 'A':
        return 'A';
      case 'X':
        Agr(w, zq::kAgrNumber) = 0;
        return 'X';
      case 'V':
        w->entry_cls = 'v';
        Agr(w, zq::kAgrNumber) = 0;
        return 'V';
      case 'y':
        return 'y';
      case 'N':
        w->entry_cls = 'n';
        return 'N';
      default:
        break;
    }
  }
  if (e == 'G' && Agr(w, zq::kAgrNumber) != 0) {
    // "buildings": an -ing noun in the plural.
    w->entry_cls = 'N';
    return 'N';
  }
  if ((f == 'D' || f == 'A') && e != 'A') {
    w->entry_cls = '?';
    return '?';
  }
  if ((f == 'G' || f == 'E') && e != 'V' && e != 'Z' && e != 'e' && e != 'u' && e != f) return '?';
  if (f == 'D') return 'D';  // the entry stays the adjective
  if (f == zq::cls::kCyrEf) {
    if (e == 'V') w->entry_cls = '?';
    return flex_class;
  }
  w->entry_cls = flex_class;
  return flex_class;
}

char CEnMorphology::WcMorphCorr(char wc_class, in_word* w, char first_class, char first_number, char aux_number,
                                char aux_tense) {
  const unsigned char c = Letter(wc_class);
  const unsigned char f = Letter(first_class);
  switch (c) {
    case 'N':
      if (first_number != 0 && w->entry_cls2 != 'N') Agr(w, zq::kAgrNumber) = 1;
      return 'N';
    case 'n':
      Agr(w, zq::kAgrNumber) = 1;
      return 'N';
    case 'Z':
      return f == 'G' || f == 'E' ? first_class : wc_class;
    case 'A':
      return wc_class;
    case 'V':
    case 'E': {
      char result = wc_class;
      if (f == 'G' || f == 'E') {
        w->entry_cls2 = first_class;
        Agr(w, zq::kAgrCase) = kCaseAccusative;
        if (w->cls == 'E') Agr(w, zq::kAgrTense) = 1;
        result = first_class;
      } else if (Letter(aux_number) != kNoAuxNumber) {
        Agr(w, zq::kAgrNumber) = static_cast<unsigned char>(aux_number);
        if (c == 'V') Agr(w, zq::kAgrTense) = static_cast<unsigned char>(aux_tense);
      } else if (f == 'F') {
        w->entry_cls2 = 'E';
        Agr(w, zq::kAgrCase) = kCaseAccusative;
        Agr(w, zq::kAgrTense) = 1;
        w->mark = 'n';
        result = 'E';
      } else if (f == 'h') {
        Agr(w, zq::kAgrCase) = kCaseAccusative;
        Agr(w, zq::kAgrTense) = 1;
      } else if (f == 'e') {
        Agr(w, zq::kAgrCase) = kCaseAccusative;
        Agr(w, zq::kAgrTense) = 0;
      } else if (f == zq::cls::kCyrSha || f == zq::cls::kCyrShcha) {
        Agr(w, zq::kAgrCase) = kCaseAccusative;
        w->cls = first_class;
        result = first_class;
      } else if (f == zq::cls::kCyrHardSign) {
        w->entry_cls = first_class;
        w->cls = 'E';
        result = 'E';
      }
      if (w->entry_cls == 'z') Agr(w, zq::kAgrNumber) = 0;
      return result;
    }
    case 'e':
    case 'u':
      if (f == 'G' || f == 'V') {
        Agr(w, zq::kAgrTense) = 0;
        w->entry_cls2 = first_class;
        return first_class;
      }
      return wc_class;
    case 'X':
      return Letter(w->entry_cls) == zq::cls::kCyrHardSign ? static_cast<char>(zq::cls::kCyrHardSign) : wc_class;
    case 'h':
    case 'F':
      return w->cls;
    default:
      return wc_class;
  }
}
