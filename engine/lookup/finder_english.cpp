// English in German and French text: the dictionary of the same folder
// that reads it, and the pass that reads a sentence's English words
// through it.

#include <strings.h>

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "platform/fs.h"

namespace {

// The English dictionary lies beside the direction's own.
constexpr const char* kEnglishDictionary = "baseenru.dic";

// How a word that no headword holds as written is an English form of one.
enum class EnglishForm {
  kHeadword,  // the headword as written
  kS,         // a noun's plural or a verb's third person (edges, detects)
  kIng,       // a verb's -ing form (using, moving)
  kEd,        // a verb's past participle (moved, stopped, copied)
};

// Where the part of class `letter` of an entry's class parts begins: the
// first part, or one whose letter follows Cyrillic text; null when none.
const char* ClassPart(const char* parts, char letter) {
  if (parts[0] == letter) return parts;
  const auto* p = reinterpret_cast<const unsigned char*>(parts);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] == static_cast<unsigned char>(letter) && (p[i - 1] >= 0x80 || p[i - 1] == '^') &&
        (p[i + 1] == '[' || p[i + 1] >= 0x80))
      return parts + i;
  return nullptr;
}

// Cuts a class part at the next part (a capital Latin letter after
// Cyrillic text, or after the empty translation of an article: "T;Dтем").
void CutAtNextPart(char* part) {
  auto* p = reinterpret_cast<unsigned char*>(part);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] >= 'A' && p[i] <= 'Z' && (p[i - 1] >= 0x80 || p[i - 1] == ';')) {
      part[i] = '\0';
      return;
    }
}

bool EndsWith(const char* text, std::size_t len, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return n < len && std::memcmp(text + len - n, tail, n) == 0;
}

bool IsVowel(char c) { return std::strchr("aeiouy", c) != nullptr; }

// The lower-case letters of a word written as English words are: small
// letters, or a capital and small ones; into `lower` (kWordTextSize).
bool EnglishSpelling(const char* text, char* lower) {
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    const char c = text[i];
    const bool small = c >= 'a' && c <= 'z';
    if (!small && !(i == 0 && c >= 'A' && c <= 'Z')) return false;
    lower[i] = small ? c : static_cast<char>(c - 'A' + 'a');
  }
  lower[i] = '\0';
  // a, the article, is the one English word of one letter read so.
  return (i >= 2 || (i == 1 && lower[0] == 'a')) && i < static_cast<std::size_t>(kFinderMaxWordLen);
}

}  // namespace

void CFinder::ForgetEnglish() {
  DicClose(english_dic_);
  english_dic_ = nullptr;
  english_tried_ = false;
  if (english_slots_ != nullptr)
    for (std::size_t i = 0; i < kEnglishSlots; ++i) english_slots_[i].used = false;
}

bool CFinder::EnglishClassParts(const char* key, char* out) {
  const std::size_t length = std::strlen(key);
  if (length >= sizeof(EnglishSlot::key)) return ReadEnglishClassParts(key, out);
  if (english_slots_ == nullptr) english_slots_ = std::make_unique<EnglishSlot[]>(kEnglishSlots);
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(key[i])) * 16777619u;
  EnglishSlot& slot = english_slots_[hash % kEnglishSlots];
  if (!slot.used || std::memcmp(slot.key, key, length + 1) != 0) {
    slot.found = ReadEnglishClassParts(key, slot.parts);
    slot.used = true;
    std::memcpy(slot.key, key, length + 1);
  }
  if (slot.found) std::memcpy(out, slot.parts, sizeof slot.parts);
  return slot.found;
}

bool CFinder::ReadEnglishClassParts(const char* key, char* out) {
  if (!english_tried_) {
    english_tried_ = true;
    std::string path = settings != nullptr ? settings->dics_path : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += kEnglishDictionary;
    // No English dictionary beside the direction's: its own words alone.
    if (platform::FileExists(path)) english_dic_ = DicOpen(path.c_str(), 0);
  }
  if (english_dic_ == nullptr || key[0] == '\0') return false;
  for (const char* c = key; *c != '\0'; ++c)
    if (*c < 'a' || *c > 'z') return false;
  const char* found = DicFind(english_dic_, key, 0, 2);
  if (found == nullptr) return false;
  const char* star = std::strchr(found, '*');
  const std::size_t n = std::strlen(key);
  if (star == nullptr || static_cast<std::size_t>(star - found) != n || strncasecmp(found, key, n) != 0) return false;
  strncpy0(out, star + 1, kFinderCandidateSize - 1);
  return out[0] != '\0';
}

bool CFinder::EnglishReadable(const in_word* w) {
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  if (isansiupper(text[0]) != 0 && isansiupper(text[1]) != 0) return false;
  // The rest of a word the finder split at a dash or slash.
  if (w->subkind == zq::kSubSplitMark || w->subkind == zq::kSubSplitSlash) return false;
  // A mark glued to the next word joins it to what stands on its other side.
  const auto joins = [](const in_word* r) {
    return r != nullptr && r->kind == zq::kDelimKind && r->mark == ' ' && r->cls != 0 &&
           std::strchr("-^/$_#\\@=~%", r->cls) != nullptr;
  };
  const in_word* before = RecordBefore(const_cast<in_word*>(w), nullptr);
  if (joins(before) || (w->subkind != 0 && before != nullptr && before->kind == zq::kWordKind)) return false;
  // connect(2), open(): a function's name.
  const in_word* next = next_word(w);
  if (next != nullptr && next->kind == zq::kDelimKind && next->cls == '(' && next->subkind != zq::kSubBlank) return false;
  return !joins(next);
}

void CFinder::NoteEnglishWord(const in_word* w) {
  if (noted_english_count_ >= kNotedEnglish) return;
  NotedEnglish& n = noted_english_[noted_english_count_++];
  n.word = w;
  strncpy0(n.text, w->text, sizeof n.text - 1);
}

void CFinder::ReadEnglishWords() {
  if (queue == nullptr) return;
  const auto noted = [&](const in_word* r) {
    for (int i = 0; i < noted_english_count_; ++i)
      if (noted_english_[i].word == r && std::strncmp(noted_english_[i].text, r->text, sizeof noted_english_[i].text - 1) == 0)
        return true;
    return false;
  };
  char lower[kWordTextSize];
  char key[kWordTextSize];
  char* parts = cand[2];
  if (parts == nullptr) return;

  // The English reading of `lower`: the headword it is a form of into
  // `key`, that headword's class parts into `parts`, and the form.
  const auto reading = [&](EnglishForm& form) -> bool {
    const std::size_t n = std::strlen(lower);
    std::memcpy(key, lower, n + 1);
    form = EnglishForm::kHeadword;
    if (EnglishClassParts(key, parts)) {
      // files*n\file, taken*F\take: the form of another headword.
      if (parts[0] == '\0' || parts[1] != '\\') return true;
      const char letter = parts[0];
      if (letter == 'n' || letter == 'v') {
        form = EnglishForm::kS;
      } else if (letter == 'E' || letter == 'F') {
        form = EnglishForm::kEd;
      } else if (letter == 'G') {
        form = EnglishForm::kIng;
      } else {
        return false;
      }
      strncpy0(key, parts + 2, sizeof key - 1);
      const char wanted = form == EnglishForm::kS && letter == 'n' ? 'N' : 'V';
      return EnglishClassParts(key, parts) && ClassPart(parts, wanted) != nullptr;
    }
    const auto tryStem = [&](std::size_t stem, const char* add, EnglishForm f, char letter) {
      if (stem < 2 || stem >= n || stem + std::strlen(add) >= sizeof key) return false;
      std::memcpy(key, lower, stem);
      std::strcpy(key + stem, add);
      if (!EnglishClassParts(key, parts)) return false;
      const bool noun = f == EnglishForm::kS && ClassPart(parts, 'N') != nullptr;
      if (!noun && ClassPart(parts, letter) == nullptr) return false;
      form = f;
      return true;
    };
    // A shorter word is read as written or not at all.
    if (n < 4 || n >= sizeof key) return false;
    // copies: copy; boxes, patches: box, patch; edges: edge.
    if (EndsWith(lower, n, "ies") && tryStem(n - 3, "y", EnglishForm::kS, 'V')) return true;
    if (EndsWith(lower, n, "es") && std::strchr("sxzh", lower[n - 3]) != nullptr &&
        tryStem(n - 2, "", EnglishForm::kS, 'V'))
      return true;
    if (EndsWith(lower, n, "s") && lower[n - 2] != 's' && lower[n - 2] != '\'' &&
        tryStem(n - 1, "", EnglishForm::kS, 'V'))
      return true;
    for (const auto& [tail, f] : {std::pair{"ing", EnglishForm::kIng}, std::pair{"ed", EnglishForm::kEd}}) {
      if (!EndsWith(lower, n, tail)) continue;
      const std::size_t stem = n - std::strlen(tail);
      // copied: copy; used, moved: use, move; stopped: stop; detected: detect.
      if (f == EnglishForm::kEd && lower[stem - 1] == 'i' && tryStem(stem - 1, "y", f, 'V')) return true;
      if (tryStem(stem, "e", f, 'V')) return true;
      if (tryStem(stem, "", f, 'V')) return true;
      if (stem >= 3 && lower[stem - 1] == lower[stem - 2] && !IsVowel(lower[stem - 1]) &&
          tryStem(stem - 1, "", f, 'V'))
        return true;
    }
    return false;
  };

  // Whether `r` is a word every road left unfound that English spells
  // (small letters, or a capital and small ones) and reads (its form into
  // `form`). Inside a German or French sentence a capitalised word is a
  // noun of the language or a name (Invariant Sections, Brush): one that
  // does not open the sentence counts only as a word English writes no
  // name with (The, To, Using).
  const auto englishWord = [&](const in_word* r, bool opening, EnglishForm& form) {
    if (r->kind != zq::kWordKind || r->state >= zq::kStateFound || r->tran_buf[0] != '\0' ||
        (r->tran != nullptr && r->tran[0] != '\0') || r->prefix[0] != '\0')
      return false;
    if (!EnglishSpelling(r->text, lower) || !EnglishReadable(r)) return false;
    // A single a is a variable or a list's item unless a word written
    // small follows it (a brush).
    if (lower[1] == '\0') {
      const in_word* next = next_word(r);
      if (next == nullptr || next->kind != zq::kWordKind || next->text[1] == '\0' ||
          isansilower(static_cast<unsigned char>(next->text[0])) == 0)
        return false;
    }
    if (!reading(form)) return false;
    if (opening || r->text[0] == lower[0]) return true;
    if (form == EnglishForm::kIng || form == EnglishForm::kEd) return true;
    return form == EnglishForm::kHeadword && std::strchr("NAn", parts[0]) == nullptr;
  };

  // Counted first: one word of English spelling among German or French
  // ones is more often a name or a slip than a piece of English text, and
  // so are two words that name things (info shared, a command's name and
  // its argument; a program's name said twice). English text has a word
  // of its grammar (the, to, and, you, is) or three words at least.
  const auto isWord = [](const in_word* r) { return r->kind == zq::kWordKind && r->cls != zq::cls::kBound; };
  const auto opens = [](const in_word* r) {
    return r->kind == zq::kDelimKind && r->cls != 0 && std::strchr(".:!?(\"", r->cls) != nullptr;
  };
  constexpr int kDistinct = 3;
  char seen[kDistinct][kWordTextSize];
  int english = 0;
  bool grammar = false;  // one of them is a word of English grammar
  bool opening = true;
  for (in_word* r = first_word(queue); r != nullptr && english < kDistinct && !(grammar && english >= 2);
       r = next_word(r)) {
    if (!isWord(r)) {
      opening = opening || opens(r);
      continue;
    }
    EnglishForm form;
    const bool isNoted = noted(r) && EnglishSpelling(r->text, lower);
    if (isNoted || englishWord(r, opening, form)) {
      bool again = false;
      for (int k = 0; k < english; ++k) again = again || std::strcmp(seen[k], lower) == 0;
      if (!again) {
        std::memcpy(seen[english++], lower, std::strlen(lower) + 1);
        grammar = grammar || (!isNoted && form == EnglishForm::kHeadword && std::strchr("TCPRXUMSKQfpx", parts[0]) != nullptr);
      }
    }
    opening = false;
  }
  if (english < kDistinct && !(grammar && english >= 2)) return;
  opening = true;
  bool infinitive = false;  // the word follows an infinitive's "to", which went
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (!isWord(r)) {
      opening = opening || opens(r);
      infinitive = false;
      continue;
    }
    const bool first = opening;
    const bool verb = infinitive;
    // the filter, le filter: a noun after an article.
    const bool article = before != nullptr && before->kind == zq::kWordKind && before->cls == 'T';
    opening = false;
    infinitive = false;
    EnglishForm form;
    if (noted(r)) {
      // Read as a noun or an adjective wherever it stood: inside English,
      // the headword's first reading (must: должен, wait: ждать), a verb
      // after "to".
      if (!EnglishSpelling(r->text, lower) || !reading(form) || form != EnglishForm::kHeadword) continue;
      if (std::strchr("NA", parts[0]) != nullptr && !(verb && ClassPart(parts, 'V') != nullptr)) continue;
    } else if (!englishWord(r, first, form)) {
      continue;
    }
    // to connect, to unlock: Russian says the infinitive alone.
    if (std::strcmp(lower, "to") == 0 && before != nullptr) {
      in_word* next = next_word(r);
      EnglishForm nextForm;
      bool nextVerb = false;
      if (next != nullptr && isWord(next)) {
        const bool english = noted(next) ? EnglishSpelling(next->text, lower) && reading(nextForm)
                                         : englishWord(next, false, nextForm);
        nextVerb = english && nextForm == EnglishForm::kHeadword && ClassPart(parts, 'V') != nullptr;
      }
      if (nextVerb) {
        LinkPast(before, next);
        if (engine != nullptr) engine->DropCoveredFormatting(r);
        ReleaseRecord(r, false);
        r = before;
        infinitive = true;
        continue;
      }
      // `lower` and the reading go back to the word itself.
      if (!englishWord(r, first, form)) continue;
    }
    char* part = parts;
    if (form != EnglishForm::kHeadword) {
      const char* noun = form == EnglishForm::kS ? ClassPart(parts, 'N') : nullptr;
      part = const_cast<char*>(noun != nullptr ? noun : ClassPart(parts, 'V'));
    } else if (verb && ClassPart(parts, 'V') != nullptr) {
      part = const_cast<char*>(ClassPart(parts, 'V'));
    } else if (article && ClassPart(parts, 'N') != nullptr) {
      part = const_cast<char*>(ClassPart(parts, 'N'));
    }
    const char letter = part[0];
    // French text has no modal's class: can, must would come out as the
    // Russian infinitive (мочь) or worse (должить), which no reader accepts.
    if (lang[0] == 'F' && letter == 'U') continue;
    CutAtNextPart(part);
    std::memset(r->agr, 0, sizeof r->agr);
    r->src_gram = {};
    r->gram = {};
    r->cls = letter;
    r->entry_cls = letter;
    r->entry_cls2 = letter;
    r->tran_buf[0] = '\0';
    r->tran = nullptr;
    dic_handler = nullptr;
    SetLemma(r, key);
    GetGram(part + 1, r, letter, 0);
    switch (form) {
      case EnglishForm::kHeadword:
        break;
      case EnglishForm::kS:
        if (letter == 'N') r->agr[zq::kAgrNumber] = 1;
        r->agr[zq::kAgrPerson] = 3;
        break;
      case EnglishForm::kIng:
        // The act of the verb (using: использование), as a gerund is
        // read where the sentence gives it no verb's place.
        r->cls = 'N';
        r->entry_cls = 'G';
        r->entry_cls2 = 'G';
        std::memset(r->agr, 0, sizeof r->agr);
        r->agr[zq::kAgrGender] = 2;
        r->agr[zq::kAgrPerson] = 3;
        break;
      case EnglishForm::kEd:
        r->cls = 'E';
        r->entry_cls = 'E';
        r->entry_cls2 = 'E';
        std::memset(r->agr, 0, sizeof r->agr);
        r->agr[zq::kAgrTense] = 1;
        r->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
        break;
    }
  }
}
