/*
 * Takes a German word form apart for dictionary lookup and turns a headword found through its stem
 * back into grammar for the form. MorphAnalys cuts an ending and records its code, digits and any
 * separable prefix in the object. WordMorphFlexFound then tests what the headword has after the
 * stem, IsSynMorphOk tests the headword's class, and MorphCorr writes class, tense, person, number
 * and case into the word. These later steps read what MorphAnalys left behind, so one object
 * serves one word at a time and the analysis must come first.
 */
#include "engine/lookup/morph_de.h"

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"

namespace zq::morph {

using namespace zq::literals;

namespace {

// The ending table, scanned from the top. The class string holds the
// flexion class and up to three digits: degree or tense, number, case set.
constexpr EndingRecord kDeEndings[] = {
    {"esten este ester ste"_w1252, "d2", nullptr, 1},  // 1
    {"sten"_w1252, "d2", nullptr, 2},  // 2
    {"estes stes"_w1252, "a2", nullptr, 1},  // 3
    {"estem stem"_w1252, "a204", nullptr, 1},  // 4
    {"eren eres erer ere"_w1252, "a1", nullptr, 1},  // 5
    {"erem"_w1252, "a104", nullptr, 1},  // 6
    {"dem"_w1252, "G004", nullptr, 1},  // 7
    {"den des der de"_w1252, "G", nullptr, 2},  // 8
    {"d"_w1252, "g", nullptr, 1},  // 9
    {"test"_w1252, "z", nullptr, 4},  // 10
    {"est"_w1252, "z", nullptr, 3},  // 11
    {"st"_w1252, "z", nullptr, 2},  // 12
    {"nisses"_w1252, "N002", nullptr, 2},  // 13
    {"sses"_w1252, "n002", nullptr, 3},  // 14
    {"ens ns"_w1252, "n002", nullptr, 1},  // 15
    {"innen"_w1252, "N01", nullptr, 2},  // 16
    {"ssen"_w1252, "n01", nullptr, 3},  // 17
    {"nisse"_w1252, "N01", nullptr, 2},  // 18
    {"sse"_w1252, "n01", nullptr, 3},  // 19
    {"enes"_w1252, "a", nullptr, 1},  // 20
    {"enen ener ene"_w1252, "a", nullptr, 22},  // 21
    {"enem"_w1252, "a004", nullptr, 1},  // 22
    {"eten ten"_w1252, "Z", nullptr, 1},  // 23
    {"ete te"_w1252, "Z", nullptr, 21},  // 24
    {"eter ter"_w1252, "Z", nullptr, 21},  // 25
    {"etes tes"_w1252, "A", nullptr, 21},  // 26
    {"etem tem"_w1252, "A", nullptr, 24},  // 27
    {"etet tet et t"_w1252, "E", nullptr, 20},  // 28
    {"em"_w1252, "a004", nullptr, 1},  // 29
    {"er"_w1252, "a1", nullptr, 2},  // 30
    {"es"_w1252, "z", nullptr, 13},  // 31
    {"s"_w1252, "z", nullptr, 14},  // 32
    {"e"_w1252, "z", nullptr, 10},  // 33
    {"en"_w1252, "z", nullptr, 12},  // 34
    {"n"_w1252, "z", nullptr, 11},  // 35
};
// A longer ending has to stand above a shorter one that it ends in: -nisses is above -sses, and
// -sses above -es, or the shorter row would take the word first. The last field of a row becomes
// code_, which the switches in IsSynMorphOk and MorphCorr test by number, so renumbering a row
// changes the grammar it gives.
static_assert(std::size(kDeEndings) == 35, "the German ending table has 35 records");

// The endings that a headword found through the stem may have after it.
constexpr const char* kDeBase1[] = {"t"_w1252, "et"_w1252, "ten"_w1252, "en"_w1252, "n"_w1252};
// The empty item accepts a headword that equals the stem. A list without it, such as kDeBase1,
// demands that something follows the stem.
constexpr const char* kDeBase2[] = {
    ""_w1252, "eten"_w1252, "ten"_w1252, "te"_w1252, "t"_w1252, "en"_w1252, "n"_w1252
};
// "Freunden" loses -den and leaves "freun"; the headword "Freund" then has the rest "d".
// "laufende" loses -de, and the headword "laufen" fits with an empty rest.
constexpr const char* kDeBase3[] = {""_w1252, "d"_w1252};
// "Lehrerinnen" loses -innen and leaves "lehrer". With no empty item here, the headword "Lehrer"
// is refused and "Lehrerin", with the rest "in", is taken.
constexpr const char* kDeBase4[] = {"nis"_w1252, "in"_w1252};
constexpr const char* kDeBase5[] = {""_w1252, "e"_w1252, "en"_w1252};
constexpr const char* kDeBase6[] = {
    ""_w1252, "et"_w1252, "st"_w1252, "t"_w1252, "en"_w1252, "n"_w1252, "er"_w1252
};
// For endings that took the double s along with them: "Bisse" loses -sse and leaves "bi", so the
// headword has "ss" or, in the older spelling, "ß" as its rest.
constexpr const char* kDeBase7[] = {"ß"_w1252, "ss"_w1252};
constexpr const char* kDeBase8[] = {""_w1252, "e"_w1252, "en"_w1252, "n"_w1252};
constexpr const char* kDeBase9[] = {"t"_w1252, "te"_w1252, "ten"_w1252, "en"_w1252, "n"_w1252};
constexpr const char* kDeBase10[] = {""_w1252, "e"_w1252, "en"_w1252, "n"_w1252};

// A list bound to a code stands before the kAlways list for the same class. In a search from the
// top the general list would otherwise hide it.
constexpr BaseEndingList kDeBaseLists[] = {
    {"AZ", BaseCond::kAlways, 0, kDeBase1},
    {"EV", BaseCond::kAlways, 0, kDeBase2},
    {"Gg", BaseCond::kAlways, 0, kDeBase3},
    {"N", BaseCond::kAlways, 0, kDeBase4},
    {"a", BaseCond::kCode, 2, kDeBase5},
    {"ad", BaseCond::kAlways, 0, kDeBase6},
    {"n", BaseCond::kCode, 3, kDeBase7},
    {"n", BaseCond::kAlways, 0, kDeBase8},
    {"z", BaseCond::kCode, 4, kDeBase9},
    {"z", BaseCond::kAlways, 0, kDeBase10},
};
static_assert(std::size(kDeBaseLists) == 10, "ten German base-ending lists");

// The longest ending of all the lists: a headword whose rest after the stem
// is longer has no base ending whatever the list.
constexpr std::size_t LongestDeBaseEnding() {
  // Worked out at compile time, so a longer item added to a list trips the assertion below instead
  // of being cut off silently by the length test in WordMorphFlexFound.
  std::size_t longest = 0;
  for (const BaseEndingList& list : kDeBaseLists)
    for (const char* item : list.items) {
      std::size_t n = 0;
      while (item[n] != '\0') ++n;
      if (n > longest) longest = n;
    }
  return longest;
}
constexpr std::size_t kLongestDeBaseEnding = LongestDeBaseEnding();
static_assert(kLongestDeBaseEnding == 4, "the longest German base ending is eten");

// Verb stems that take an e before -st and -t.
constexpr const char* kStemEndsNeedingE[] = {"t", "d", "dn", "tm", "fn", "gn", "dm", "chn"};

}  // namespace

using namespace zq::cls;

// A plain suffix test on the first len characters, so the caller can pass an infinitive with its
// -en still attached. "red" matches through "d" and "rechn" through "chn"; "mach" and "lern" match
// nothing.
bool DeStemNeedsE(const char* stem, std::size_t len) {
  for (const char* end : kStemEndsNeedingE)
    if (EndsWith(stem, len, end)) return true;
  return false;
}

namespace {

// Whether the entry's infinitive (its headword up to '*' or a blank) ends
// in "en" after a stem that takes no e before -st: a form in -est of such a
// verb is no plain present form.
bool InfinitiveStemTakesNoE(const char* entry_text) {
  if (entry_text == nullptr) return false;
  char infinitive[kWordTextSize];
  std::size_t n = 0;
  for (; entry_text[n] != '\0' && entry_text[n] != '*' && entry_text[n] != ' '; ++n) {
    // Keeps one byte for the terminator. A headword too long for the buffer answers false, which
    // leaves the form unmarked.
    if (n + 1 >= sizeof infinitive) return false;
    infinitive[n] = static_cast<char>(toansilower(static_cast<unsigned char>(entry_text[n])));
  }
  infinitive[n] = '\0';
  if (!EndsWith(infinitive, n, "en")) return false;
  // The -en test above guarantees n is at least 2, so the subtraction cannot wrap. "machen" gives
  // "mach" and true; "reden" gives "red" and false.
  return !DeStemNeedsE(infinitive, n - 2);
}

// A weak past participle (ge- ... -t) made into its infinitive: "gemach"
// becomes "machen", "gewander" becomes "wandern". The text never grows.
bool MakeInfinitive(char* s) {
  std::size_t len = std::strlen(s);
  // The text is left untouched on failure, so the caller may try again at another position. "geh"
  // from "geht" is too short to count as a participle.
  if (len <= 4 || s[0] != 'g' || s[1] != 'e') return false;
  // Moves len - 2 characters and the terminator. Two characters go and at most two come back,
  // which is why the result fits in place.
  std::memmove(s, s + 2, len - 1);
  len -= 2;
  const bool er_el = EndsWith(s, len, "er") || EndsWith(s, len, "el");
  if (!er_el) s[len++] = 'e';
  s[len++] = 'n';
  s[len] = '\0';
  return true;
}

}  // namespace

std::span<const EndingRecord> DeEndingTable() { return kDeEndings; }
std::span<const BaseEndingList> DeBaseEndingLists() { return kDeBaseLists; }

CDeMorphology::CDeMorphology(DeMorphLookup* lookup, const char* pair) : lookup_(lookup) {
  strncpy0(pair_, pair != nullptr ? pair : "", sizeof pair_ - 1);
}

// Without a lookup object the count is 0, and MorphCorr then sets none of the marks that depend on
// an umlaut.
short CDeMorphology::Accent() const { return lookup_ != nullptr ? lookup_->GetAccent() : 0; }

// Folds lower-case umlauts to their base vowel and ß to ss, and returns how many characters were
// changed. Capital umlauts pass through as they are. A null word gives an empty text and 0.
short CDeMorphology::ConvertAccent(const char* word, char* out, std::size_t cap, in_word*) {
  if (out == nullptr || cap == 0) return 0;
  short count = 0;
  std::size_t n = 0;
  for (const char* s = word; s != nullptr && *s != '\0'; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    char folded = *s;
    if (c == "ä"_c1252) folded = 'a';
    else if (c == "ö"_c1252) folded = 'o';
    else if (c == "ü"_c1252) folded = 'u';
    const bool sharp_s = c == "ß"_c1252;
    const std::size_t need = sharp_s ? 2 : 1;
    // Stops while there is still room for the terminator and does not write half of an ß: "groß"
    // with cap 5 gives "gro", with cap 6 "gross".
    if (n + need >= cap) break;
    if (sharp_s) {
      out[n++] = 's';
      out[n++] = 's';
    } else {
      out[n++] = folded;
    }
    if (sharp_s || folded != *s) ++count;
  }
  out[n] = '\0';
  return count;
}

// Splits "anzufangen" into "zu", which stays in w, and a new queued word "anfangen". Returns true
// when w needs no further analysis, which includes a failed enqueue; false leaves both words
// unchanged.
bool CDeMorphology::SplitZuInfinitive(char* word, std::size_t len, in_word* w) {
  const std::size_t p = static_cast<std::size_t>(prefix_len_);
  // At least three characters must follow the "zu". With the prefix "an", "anzug" has length 5
  // against a required 7 and stays whole.
  if (w->len < 0 || p + 4 >= static_cast<std::size_t>(w->len) || p + 2 > len) return false;
  if (word[p] != 'z' || word[p + 1] != 'u') return false;
  // The word text and the lookup buffer must hold the "zu" at the same
  // place (an ß before it would have moved it in the buffer).
  const std::size_t text_len = strnlen(w->text, sizeof w->text);
  if (p + 2 > text_len || toansilower(static_cast<unsigned char>(w->text[p])) != 'z' ||
      toansilower(static_cast<unsigned char>(w->text[p + 1])) != 'u')
    return false;

  char rest[kWordTextSize];
  std::memcpy(rest, w->text, p);
  strncpy0(rest + p, w->text + p + 2, static_cast<unsigned>(sizeof rest - 1 - p));

  // The new word is queued before w or the buffer is changed, so a failure here leaves the text
  // intact and alters just the state.
  in_word* added = enque_word(nullptr, kUnknown, rest);
  if (added == nullptr) {
    w->state = kStateSplitFailed;
    return true;
  }
  // Closes the gap in the lookup buffer too; the count covers the len - p - 2 remaining characters
  // and the terminator.
  std::memmove(word + p, word + p + 2, len - p - 1);
  // This state makes MorphAnalys skip its prefix search for the new word, so the prefix found for
  // the unsplit form still applies to it.
  added->state = kStateLookAgain;
  added->agr[kAgrFlags] |= 8;  // a zu-infinitive
  added->pos = static_cast<short>(w->pos + 3);
  CopyFmtWrd(w, added);
  if (lookup_ != nullptr) lookup_->LinkAfter(w, added);

  // Copied out first because the source is the text about to be overwritten. Taking the letters
  // from the word keeps their case.
  const char zu[3] = {w->text[p], w->text[p + 1], '\0'};
  strncpy0(w->text, zu, 2);
  w->cls = kGermanZu;
  w->state = kStateFixed;
  w->len = 2;
  return true;
}

// Returns the stem in the caller's buffer, which is shortened in place, or the whole word with
// class kUnknown when no ending fits. Null means there is nothing to look up: bad arguments, a
// finished zu split, or a stem of at most one character. A negative len means the whole string.
char* CDeMorphology::MorphAnalys(char* word, short len, in_word* w, char*) {
  if (word == nullptr || w == nullptr) return nullptr;
  std::size_t n = std::strlen(word);
  if (len >= 0 && static_cast<std::size_t>(len) < n) word[n = static_cast<std::size_t>(len)] = '\0';

  has_base_ = false;
  base_[0] = '\0';
  ending_[0] = '\0';

  if (w->state == kStateNew) {
    // The prefix found here stays for the words that skip this step (the
    // word that a zu-infinitive split leaves is looked up again with it).
    prefix_len_ = 0;
    prefix_[0] = '\0';
    const char* prefix = lookup_ != nullptr ? lookup_->FindSeparablePrefix(word) : nullptr;
    const std::size_t p = prefix != nullptr ? std::strlen(prefix) : 0;
    // The prefix is checked against the word again and must fit prefix_ with its terminator;
    // otherwise the word counts as having none.
    if (p > 0 && p < sizeof prefix_ && std::strncmp(word, prefix, p) == 0) {
      std::memcpy(prefix_, prefix, p + 1);
      prefix_len_ = static_cast<short>(p);
      if (lookup_ != nullptr && SplitZuInfinitive(word, n, w)) return nullptr;
    }
  }

  ending_len_ = 0;
  tail_[0] = '\0';
  participle_ = 0;
  code_ = 0;

  EndingMatch m;
  if (!MatchEnding(kDeEndings, word, n, 0, m)) {
    w->cls = kUnknown;
    return word;
  }
  const EndingRecord& rec = *m.record;
  // The class string is split here: "a204" gives class 'a' and the tail "204", which ApplyDigits
  // later spreads over the agreement bytes.
  strncpy0(tail_, rec.cls + 1, sizeof tail_ - 1);
  w->cls = rec.cls[0];
  const std::size_t kept = m.length < sizeof ending_ ? m.length : sizeof ending_ - 1;
  strncpy0(ending_, m.ending, static_cast<unsigned>(kept));
  ending_len_ = static_cast<short>(m.length);
  n -= m.length;
  word[n] = '\0';
  code_ = rec.code;

  // These codes belong to the endings built on t (-t, -te, -ter, -tes, -tem), which a weak
  // participle can have. "gemacht" loses -t, and "gemach" becomes "machen".
  if (code_ == 20 || code_ == 21 || code_ == 24) {
    // A held prefix counts only when it begins this stem: an item left by
    // an earlier word must not cut into another one.
    const std::size_t p = static_cast<std::size_t>(prefix_len_);
    const bool after_prefix =
        p > 0 && p < n && std::strncmp(word, prefix_, p) == 0 && MakeInfinitive(word + p);
    // The stem behind the prefix is tried first, because the ge- of "angemach" is not at the start
    // of the word; it becomes "anmachen". If that fails, the stem is tried from its beginning.
    if (after_prefix || MakeInfinitive(word)) {
      w->agr[kAgrTense] = 1;
      participle_ = 'E';
      return word;
    }
    // Not a participle, so the class from the table gives way to a verb: "macht" leaves "mach",
    // which is too short for MakeInfinitive.
    w->cls = kVerb;
  }
  if (n <= 1) return nullptr;
  w->state = kStateLookAgain;
  return word;
}

// Tells whether a headword of class e can carry an ending of class f. MorphCorr switches over the
// same set of f classes, so a new ending class needs a case in both.
short CDeMorphology::IsSynMorphOk(char e, char f) const {
  const short c = code_;
  switch (f) {
    case kAdverbAdjective:
    case kAdjective2:
      return ((c == 2 || c == 22) && OneOf(e, kNoun, kVerbNoun)) ||
             OneOf(e, kAdjective, kAdverbAdjective, kPronounI, kEdForm, kFrVerbE, kIngForm);
    case kAdjective:
      return OneOf(e, kVerb, kVerbNoun, kEdForm, kFrVerbE, kPronounI);
    case kIngForm:
      // Only code 2 restricts the headword's class here; with another code every class passes.
      return !(c == 2 && !OneOf(e, kVerb, kVerb3rdNounPl, kVerbNoun, kAdverbAdjective, kAdjective, kFrVerbE,
                                kVerb3rd, kNoun, kNounPlural, kPronounI));
    case kLetterG:
      return OneOf(e, kVerb, kVerb3rdNounPl, kVerbNoun, kFrVerbE);
    case kVerb3rdNounPl:
      if (c == 2 || c == 3 || c == 4)
        return (c == 2 && e == kPronounI) || (c == 3 && OneOf(e, kAdjective, kAdverbAdjective)) ||
               OneOf(e, kVerb, kVerbNoun, kFrVerbE, kPastVerb);
      return OneOf(e, kAdjective, kAdverbAdjective, kIngForm, kNoun, kEdForm, kFrVerbE, kPronounI, kPastVerb,
                   kVerb, kVerbNoun);
    case kEdForm:
    case kVerb:
      return OneOf(e, kVerb, kVerbNoun, kFrVerbE, kPastVerb, kNoun, kEdForm, kAdjective, kAdverbAdjective);
    case kVerbNoun:
      return OneOf(e, kVerb, kVerbNoun, kPastVerb, kEdForm, kFrVerbE, kAdjective, kAdverbAdjective, kNoun);
    case kNounPlural:
    case kNoun:
      return OneOf(e, kNoun, kVerbNoun, kEdForm, kFrVerbE, kIngForm, kAdjective, kAdverbAdjective);
    default:
      return 0;
  }
}

// Returns -1 to refuse the headword, 0 when no list applies and the headword equals the stem, 2
// when its rest is in the list, and 3 for a participle. The matched item is kept in base_ for
// MorphCorr, which must therefore follow the call that accepted its headword.
short CDeMorphology::WordMorphFlexFound(char f, const char* entry_class_string, const char* rest,
                                        const char*) {
  if (entry_class_string != nullptr && entry_class_string[0] == '$') return -1;
  // The stem is already a full infinitive, so no base ending is looked for and has_base_ stays as
  // it was.
  if (OneOf(f, kEdForm, kVerb) && participle_ == 'E') return 3;
  if (rest == nullptr) rest = "";
  // Most headwords that begin with a stem are longer words of their own
  // (compounds above all): their rest fits no list, nor the lack of one.
  if (strnlen(rest, kLongestDeBaseEnding + 1) > kLongestDeBaseEnding) return -1;
  BaseListState state;
  state.code = code_;
  const BaseEndingList* list = SelectBaseList(kDeBaseLists, f, state);
  if (list == nullptr) return rest[0] == '\0' ? 0 : -1;
  const char* item = FindBaseEnding(*list, rest, GetDeVowel(), pair_);
  if (item == nullptr) return -1;
  strncpy0(base_, item, sizeof base_ - 1);
  // Needed beside base_ because an empty item is a valid match, which an empty base_ alone cannot
  // tell from no match.
  has_base_ = true;
  return 2;
}

std::size_t CDeMorphology::LongestFlexRest(char f) const {
  // A participle already made an infinitive takes any rest.
  if (OneOf(f, kEdForm, kVerb) && participle_ == 'E') return static_cast<std::size_t>(-1);
  return kLongestDeBaseEnding;
}

// Digits go to tense, number and case in that order: "204" sets 2, 0 and 4, while "2" sets the
// tense byte alone. The first character that is no digit, the terminator included, ends the loop
// and leaves the other bytes untouched.
void CDeMorphology::ApplyDigits(in_word* w) const {
  static constexpr int kTargets[] = {kAgrTense, kAgrNumber, kAgrCase};
  for (int i = 0; i < 3 && tail_[i] >= '0' && tail_[i] <= '9'; ++i)
    w->agr[kTargets[i]] = static_cast<unsigned char>(tail_[i] - '0');
}

// Settles the class of the form from the headword's class e, the ending's class f and the stored
// code and base ending. A pair that no branch covers leaves w->cls as it was, and that value is
// returned.
char CDeMorphology::MorphCorr(char e, char f, in_word* w, const char* entry_text) {
  const short c = code_;
  const bool accent = Accent() != 0;
  unsigned char* g = w->agr;
  switch (f) {
    case kAdverbAdjective:
    case kAdjective2:
      ApplyDigits(w);
      if ((c == 2 || c == 22) && OneOf(e, kNoun, kVerbNoun)) {
        w->cls = kNoun;
        g[kAgrNumber] = 1;
      } else if (OneOf(e, kAdjective, kAdverbAdjective, kEdForm, kFrVerbE, kIngForm)) {
        // The degree stays in the tense byte; the subkind is the writer's
        // (a word glued to the one before), and a mark there lost the blank
        // before "passiver" wherever it moved.
        w->cls = kAdjective;
      }
      break;
    case kAdjective:
      if (OneOf(e, kVerb, kVerbNoun, kEdForm, kFrVerbE, kPronounI)) {
        w->cls = kAdjective;
        g[kAgrTense] = 1;
        // Code 24 is -etem and -tem; 4 is the case digit that the table gives the other endings in
        // -em.
        if (c == 24) g[kAgrCase] = 4;
      }
      break;
    case kIngForm:
      // This list is shorter than the one in IsSynMorphOk: kNoun, kNounPlural and kPronounI pass
      // there with code 2 but are missing here, so they keep their own class and get number 1.
      if (c == 2 && !OneOf(e, kVerb, kVerb3rdNounPl, kVerbNoun, kAdverbAdjective, kAdjective, kFrVerbE, kVerb3rd)) {
        w->cls = e;
        g[kAgrNumber] = 1;
      } else {
        w->cls = kAdjective;
      }
      break;
    case kLetterG:
      if (!OneOf(e, kVerb, kVerbNoun, kFrVerbE)) w->cls = e;
      break;
    case kVerb3rdNounPl:
      // With this class, codes 2, 3 and 4 are -st, -est and -test, the second person endings; the
      // adjective readings leave before the person is set.
      if (c == 2 || c == 3 || c == 4) {
        if (c == 2 && e == kPronounI) {
          w->cls = kAdjective;
          break;
        }
        if (c == 3 && OneOf(e, kAdjective, kAdverbAdjective)) {
          g[kAgrTense] = 2;
          w->cls = kAdjective;
          break;
        }
        w->cls = kVerb;
        g[kAgrPerson] = 2;
        if (OneOf(e, kVerb, kVerbNoun, kFrVerbE, kPastVerb)) {
          // "machtest" leaves "mach" and the base ending "en", so the t belongs to the past tense.
          // "startest" leaves "star" with "ten": the t is the verb's own and the form stays
          // present.
          if (c == 4 && has_base_ && !BaseBeginsWithT()) {
            g[kAgrTense] = 1;
            if (accent) g[kAgrFlags] |= 2;
          }
          if (c == 3) {
            // A past-tense headword is judged by its umlaut, since the test on the infinitive
            // would tell nothing about it.
            if (e == kPastVerb) {
              if (accent) g[kAgrFlags] |= 2;
            } else if (InfinitiveStemTakesNoE(entry_text)) {
              g[kAgrFlags] |= 2;
            }
          }
          if (e == kPastVerb) g[kAgrTense] = 1;
        }
        break;
      }
      if (OneOf(e, kAdjective, kAdverbAdjective, kIngForm, kEdForm, kFrVerbE, kPronounI)) {
        w->cls = kAdjective;
      } else if ((c == 13 || c == 14) && OneOf(e, kNoun, kVerbNoun)) {
        w->cls = kNoun;
        g[kAgrCase] = 2;
      } else if (e == kPastVerb) {
        w->cls = kVerb;
        if (accent) g[kAgrFlags] |= 2;
        if (c == 12) g[kAgrNumber] = 1;
        g[kAgrPerson] = 3;
        g[kAgrTense] = 1;
      } else if (e == kNoun || (e == kVerbNoun && base_[0] == '\0')) {
        w->cls = kNoun;
      } else if (OneOf(e, kVerb, kVerbNoun)) {
        w->cls = kVerb;
        if (c == 10) g[kAgrPerson] = 1;
        if (c == 12) g[kAgrFlags] |= 4;
      }
      break;
    case kEdForm:
    case kVerb:
      if (OneOf(e, kVerb, kVerbNoun, kFrVerbE, kPastVerb)) {
        if (participle_ == 'E') {
          w->cls = e == kFrVerbE ? kAdjective : f;
        } else {
          w->cls = kVerb;
          // -etet holds both the past mark and the personal ending, as in "redetet", so it needs
          // no look at the base ending.
          if (e == kPastVerb || std::strcmp(ending_, "etet") == 0) {
            g[kAgrTense] = 1;
            g[kAgrPerson] = 2;
            g[kAgrNumber] = 1;
          } else if (c == 21 && (std::strcmp(ending_, "te") == 0 || std::strcmp(ending_, "ete") == 0) && has_base_ &&
                     !BaseBeginsWithT()) {
            // The weak past (öffnete, speicherte); a stem that keeps its t
            // (starte: starten) is the present.
            g[kAgrTense] = 1;
            g[kAgrPerson] = 3;
          } else {
            g[kAgrPerson] = 3;
          }
        }
      }
      break;
    case kVerbNoun:
      if (e == kNoun) {
        w->cls = kNoun;
      } else if (OneOf(e, kVerb, kVerbNoun, kPastVerb)) {
        w->cls = kVerb;
        // The same t test as for -test: with -ten, the base ending "en" ("machten") gives the past
        // and person 3, while "ten" ("starten") gives person 1 in the present. The final n then
        // adds number 1 to either.
        if (!has_base_ || BaseBeginsWithT()) {
          g[kAgrPerson] = 1;
        } else {
          g[kAgrTense] = 1;
          g[kAgrPerson] = 3;
        }
        if (ending_len_ > 0 && ending_[ending_len_ - 1] == 'n') g[kAgrNumber] = 1;
      } else if (OneOf(e, kEdForm, kFrVerbE, kAdjective, kAdverbAdjective)) {
        w->cls = kAdjective;
      }
      break;
    case kNounPlural:
    case kNoun:
      if (OneOf(e, kNoun, kVerbNoun)) {
        ApplyDigits(w);
        w->cls = kNoun;
      } else if (OneOf(e, kEdForm, kFrVerbE, kIngForm, kAdjective, kAdverbAdjective)) {
        w->cls = kAdjective;
      }
      break;
    default:
      break;
  }
  return w->cls;
}

// Works from the class and the umlaut count passed in and reads nothing that MorphAnalys stored.
// An adjective is turned into an adverb whatever the count; for nouns an umlaut means number 1, as
// in "Väter", and for verbs it sets flag 2.
void CDeMorphology::MorphCorr1(char c, short accent, in_word* w) const {
  if (OneOf(c, kAdjective, kAdverbAdjective)) {
    w->cls = kAdverb;
    w->entry_cls = kAdjective;
  } else if (accent != 0) {
    if (OneOf(c, kNoun, kVerbNoun)) {
      w->cls = kNoun;
      w->agr[kAgrNumber] = 1;
    } else if (OneOf(c, kPastVerb, kVerb, kVerb3rd, kLetterU, kAuxiliary, kLetterY)) {
      w->agr[kAgrFlags] |= 2;
    }
  }
}

// Reduces a plural class to kNoun and moves the plural into the number byte. A verb class is
// accepted only if the first class is itself one of the verb classes listed; otherwise the first
// class wins.
char CDeMorphology::WcMorphCorr(char wc_class, in_word* w, char first_class) const {
  if (wc_class == kNounPlural) {
    w->agr[kAgrNumber] = 1;
    return kNoun;
  }
  if (wc_class == kVerb && !OneOf(first_class, kVerb, kAuxiliary, kVerb3rdNounPl)) return first_class;
  return wc_class;
}

}  // namespace zq::morph
