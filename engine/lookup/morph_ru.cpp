/*
 * Reads a Russian word form by its ending: the ending is cut to leave a stem for the dictionary
 * search, then each entry found is tested and the word's class and grammar are settled.
 * MorphAnalys must run first for a word, because it resets and fills the state (tails, ending
 * code, reflexive mark, л mark) that WordMorphFlexFound and MorphCorr read. One object therefore
 * serves one word at a time. IsSynMorphOk and MorphMerge use only their arguments.
 */
#include "engine/lookup/morph_ru.h"

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/morph_ru_tables.h"

namespace zq::morph {

using namespace zq::literals;

using namespace zq::cls;

namespace {

using uchar = unsigned char;

// The bit of a case letter of a grammar tail (И Р Д В Т П), 0 for another.
unsigned char TailCaseBit(uchar c) {
  if (c == "И"_c1251) return kCaseBitNominative;
  if (c == "Р"_c1251) return kCaseBitGenitive;
  if (c == "Д"_c1251) return kCaseBitDative;
  if (c == "В"_c1251) return kCaseBitAccusative;
  if (c == "Т"_c1251) return kCaseBitInstrumental;
  if (c == "П"_c1251) return kCaseBitPrepositional;
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A form of the verb's own (a participle, verbal adverb or verbal noun
// read through the verb's entry); no letter of the grammar text shows it.
constexpr GramBit kGrVerbalForm{4, 5};

}  // namespace

CRuMorphology::CRuMorphology(const char* pair) {
  // A null pair is stored as an empty string, so pair_ can be handed to FindBaseEnding without a
  // check.
  strncpy0(pair_, pair != nullptr ? pair : "", sizeof pair_ - 1);
}

const RuMorphTables& CRuMorphology::Tables() {
  // Fetches the active tables only if no word has been analysed yet. MorphAnalys renews the
  // pointer for each word, so the later steps use the same tables that matched the ending.
  if (tables_ == nullptr) tables_ = &ActiveRuMorphTables();
  return *tables_;
}

// Copies the word with ё written as е and returns how many were changed: "ёлка" gives "елка" and
// 1. Only the lower-case letter is replaced. The copy stops at cap - 1 characters, and the count
// covers just the part copied; a null word gives an empty string and 0.
short CRuMorphology::ConvertAccent(const char* word, char* out, std::size_t cap,
                                   in_word*) const {
  if (out == nullptr || cap == 0) return 0;
  short count = 0;
  std::size_t n = 0;
  for (const char* s = word; s != nullptr && *s != '\0' && n + 1 < cap; ++s) {
    if (static_cast<uchar>(*s) == "ё"_c1251) {
      out[n++] = static_cast<char>("е"_c1251);
      ++count;
    } else {
      out[n++] = *s;
    }
  }
  out[n] = '\0';
  return count;
}

// Shortens the word in place to its stem and puts the class given by the ending in w->cls. A
// negative len, or one beyond the string, means the whole word. Until the terminator is written at
// the end, only n marks where the stem stops.
char* CRuMorphology::MorphAnalys(char* word, short len, in_word* w, char*) {
  if (word == nullptr || w == nullptr) return word;
  std::size_t n = std::strlen(word);
  if (len >= 0 && static_cast<std::size_t>(len) < n) n = static_cast<std::size_t>(len);

  // Nothing of the previous word may survive here: the later steps have no other sign that a tail
  // or mark is out of date.
  tail_[0] = tail2_[0] = base_[0] = '\0';
  reflexive_ = secondary_ = raw_ = 0;
  guessed_ = l_form_ = false;

  // Every cut leaves at least one letter: an empty stem would begin every
  // headword of the dictionary.
  auto cut = [&n](std::size_t k) { n -= k < n ? k : n - (n > 0 ? 1 : 0); };
  auto ends_in_vowel = [&] { return n > 1 && IsRuVowel(static_cast<uchar>(word[n - 1])) != 0; };

  // The reflexive suffix comes off before the table is searched, so "моется" is matched as "моет"
  // and the table needs no reflexive copies of its endings.
  if (n > 2 && (EndsWith(word, n, "ся"_w1251) || EndsWith(word, n, "сь"_w1251))) {
    n -= 2;
    reflexive_ = 1;
  }

  EndingMatch m;
  tables_ = &ActiveRuMorphTables();
  if (tables_->Match(word, n, 1, m)) {
    const EndingRecord& rec = *m.record;
    const std::size_t l = m.length;
    // The first character of a record's class string is the class letter; what follows is the
    // grammar tail that ApplyVerbTail and ApplyNominalTail read later.
    strncpy0(tail_, rec.cls + 1, sizeof tail_ - 1);
    if (rec.cls2 != nullptr) strncpy0(tail2_, rec.cls2 + 1, sizeof tail2_ - 1);
    w->cls = rec.cls[0];
    raw_ = rec.code;
    l_form_ = w->cls == kVerbNoun && static_cast<uchar>(m.ending[0]) == "л"_c1251;
    // The code decides how much of the matched ending goes. Where l - 1, l - 2 or l - 3 is cut,
    // the ending's first one, two or three letters stay in the stem. Such a record needs an ending
    // at least that long: l is unsigned, and a wrapped difference would cut the stem to one
    // letter.
    switch (rec.code) {
      case 1:
        cut(l);
        secondary_ = 1;
        // The suffix rules out a noun, so a verb-or-noun ending becomes a plain verb. Any other
        // ending except exactly "им" is read as first person plural. The plural bit in src_gram is
        // what MorphCorr later turns into number 1, after the tail has been applied.
        if (reflexive_ != 0) {
          if (w->cls == kVerbNoun) {
            w->cls = kVerb;
          } else if (!(l == 2 && std::memcmp(m.ending, "им"_w1251, 2) == 0)) {
            w->cls = kVerb;
            w->agr[kAgrPerson] = 1;
            GrSet(w->gram, kGrPlural);
            GrSet(w->src_gram, kGrPlural);
          }
        }
        break;
      case 2:
        cut(l - 1);
        secondary_ = 2;
        break;
      case 3:
        cut(l);
        secondary_ = 3;
        if (w->cls == kEdForm) w->agr[kAgrPassive] = 1;
        break;
      case 4:
        cut(1);
        break;
      case 5:
        cut(2);
        secondary_ = 5;
        break;
      case 6:
        cut(l);
        // Verbs in -бить, -вить and -пить insert an л before such endings. With "купленный" cut to
        // "купл", the л must go too, since "куп" begins "купить" and "купл" does not.
        if (EndsWith(word, n, "вл"_w1251) || EndsWith(word, n, "бл"_w1251) ||
            EndsWith(word, n, "пл"_w1251))
          cut(1);
        if (w->cls == kEdForm) w->agr[kAgrPassive] = 1;
        break;
      case 7:
        cut(l - 2);
        // The two letters kept from the ending go as well when the stem stays long enough. With l
        // = 3, nine letters become eight and then six, while six become five and stop there.
        if (n > 5) cut(2);
        break;
      case 9:
        cut(l);
        // A ю or я left before the ending is dropped too. A reflexive word gets mark 2 instead of
        // 1: WordMorphFlexFound treats both alike, but MorphCorr gives kReflexiveVerb only for 1.
        if (n > 1 && (static_cast<uchar>(word[n - 1]) == "ю"_c1251 ||
                      static_cast<uchar>(word[n - 1]) == "я"_c1251)) {
          cut(1);
          reflexive_ = reflexive_ == 1 ? 2 : 0;
        }
        break;
      case 13:
      case 15:
        cut(l - 1);
        secondary_ = rec.code;
        break;
      case 14:
        cut(l - 2);
        secondary_ = 14;
        break;
      case 16:
      case 17:
      case 18:
      case 19:
      case 25:
        cut(l);
        secondary_ = rec.code;
        break;
      case 23:
        cut(l - 1);
        break;
      case 24:
        if (reflexive_ == 0) {
          cut(2);
        } else {
          // A reflexive past form has no noun reading: both tails are the
          // verb's.
          std::memcpy(tail2_, tail_, sizeof tail2_);
          cut(l);
          if (w->cls == kVerbNoun) w->cls = kVerb;
        }
        break;
      case 27:
        cut(l - 3);
        secondary_ = 27;
        break;
      case 30:
        cut(l);
        break;
      case 0:
        if (ends_in_vowel()) cut(1);
        break;
      // A code without a case, such as the 21 that MorphCorr tests, leaves the stem uncut; raw_
      // still carries it to the later steps.
      default:
        break;
    }
  } else {
    // No ending matched, so the class is a guess. A reflexive word must be a verb, but unless ь
    // stood before the suffix, subkind is set to kUnknown, which sends MorphCorr to compare the
    // word with the headword instead of using the empty tail.
    guessed_ = true;
    if (reflexive_ != 0) {
      w->cls = kVerb;
      if (n == 0 || static_cast<uchar>(word[n - 1]) != "ь"_c1251) w->subkind = kUnknown;
    } else {
      w->cls = kUnknown;
    }
    if (ends_in_vowel()) cut(1);
  }
  word[n] = '\0';
  return word;
}

// Tells whether an entry of class e can have a form whose ending gave class f. The relation is not
// symmetric: a kVerbNoun ending accepts a kNoun entry, but a kNoun ending refuses a kVerb one. A
// class f without a case refuses every entry.
short CRuMorphology::IsSynMorphOk(char e, char f) const {
  switch (f) {
    case kVerb:
    case kVerb3rd:
      return OneOf(e, kVerb, kVerb3rd, kVerbNoun);
    case kIngForm:
      return OneOf(e, kVerb, kVerb3rd, kIngForm, kAdjective, kRuPronounAdjective);
    case kEdForm:
      return OneOf(e, kEdForm, kVerb, kVerb3rd, kAdjective, kIngForm, kVerb3rdNounPl, kRuParticiple,
                   kCyrEf);
    case kLetterG:
      return OneOf(e, kVerb, kVerb3rd, kAdjective, kNoun, kIngForm, kEdForm, kVerb3rdNounPl, kCyrEf);
    case kFrVerbE:
      return OneOf(e, kVerb, kEdForm, kAdjective, kNoun, kVerb3rd, kVerb3rdNounPl, kCyrEf);
    case kAdjective:
    case kNounPlural:
      return OneOf(e, kAdjective, kEdForm, kIngForm, kNoun, kVerb3rdNounPl, kCyrEf);
    case kAdjective2:
      return e == kAdjective;
    case kRuVerbalNoun:
      return OneOf(e, kNoun, kVerb);
    case kNoun:
      return e == kNoun;
    case kUnknown:
      return OneOf(e, kNoun, kVerb, kVerb3rd, kAdjective);
    case kVerbNoun:
      return OneOf(e, kNoun, kVerb, kVerb3rd, kPronounI);
    case kVerb3rdNounPl:
      return OneOf(e, kNoun, kAdjective, kVerb, kVerb3rd, kVerb3rdNounPl, kEdForm, kIngForm, kCyrEf,
                   kRuPronounAdjective);
    case kRuShortPassiveH:
      return OneOf(e, kVerb, kEdForm, kAdjective);
    case kRuShortPassiveP:
      return OneOf(e, kVerb, kNoun, kEdForm, kAdjective);
    case kPastVerb:
      return OneOf(e, kAdjective, kNoun);
    default:
      return 0;
  }
}

// Tests the rest of a headword, the part after the stem, against the base endings allowed for
// class f and the ending code. Returns -1 to refuse the entry, and 0, 2 or 3 to accept it; the
// base ending found is kept in base_.
short CRuMorphology::WordMorphFlexFound(char f, const char* entry_class_string, const char* rest,
                                        const char*) {
  if (rest == nullptr) rest = "";
  // The noun reading of a form in -л, -ла, -ли keeps the л in the noun's own
  // stem (стол, стола, угла, рубли); a noun whose rest has none (видео for
  // видел) is only a headword that happens to begin with the verb's stem.
  if (l_form_ && entry_class_string != nullptr && entry_class_string[0] == kNoun &&
      std::strchr(rest, static_cast<char>("л"_c1251)) == nullptr)
    return -1;
  BaseListState state;
  state.code = raw_;
  state.reflexive = reflexive_;
  state.secondary = secondary_;
  const BaseEndingList* list = SelectBaseList(Tables().BaseLists(), f, state);
  // With no list to check against, the headword must be the stem itself.
  if (list == nullptr) return rest[0] == '\0' ? 0 : -1;
  const char* item = FindBaseEnding(*list, rest, GetRuVowel(), pair_);
  if (item == nullptr) return -1;
  strncpy0(base_, item, sizeof base_ - 1);
  if (f == kRuVerbalNoun)
    return entry_class_string != nullptr && entry_class_string[0] == kNoun ? 3 : 2;
  return reflexive_ == 1 || reflexive_ == 2 ? 2 : 3;
}

// The tail's digits go by position to tense, number, person, gender and flags, so "012" sets tense
// 0, number 1 and person 2. The first character that is not a digit ends the reading, and fields
// not reached keep their values.
void CRuMorphology::ApplyVerbTail(in_word* w, int digits) const {
  static constexpr int kTargets[] = {kAgrTense, kAgrNumber, kAgrPerson, kAgrGender, kAgrFlags};
  for (int i = 0; i < digits && i < 5 && IsDigit(tail_[i]); ++i)
    w->agr[kTargets[i]] = static_cast<unsigned char>(tail_[i] - '0');
}

// parts: 1 gender, 2 gender and number, 3 gender, number and cases.
void CRuMorphology::ApplyNominalTail(in_word* w, int parts) const {
  // A tail such as "10РД" gives gender 1, number 0 and the genitive and dative bits. Without a
  // leading digit nothing is set.
  if (!IsDigit(tail_[0])) return;
  w->agr[kAgrGender] = static_cast<unsigned char>(tail_[0] - '0');
  if (parts < 2 || !IsDigit(tail_[1])) return;
  w->agr[kAgrNumber] = static_cast<unsigned char>(tail_[1] - '0');
  if (parts < 3) return;
  // All six case letters lie between В and Т in this code page; other letters in that range add no
  // bit, and the terminator ends the loop. Bits are added to those already set.
  for (const char* p = tail_ + 2; static_cast<uchar>(*p) >= "В"_c1251 &&
                                  static_cast<uchar>(*p) <= "Т"_c1251;
       ++p)
    w->agr[kAgrCase] |= TailCaseBit(static_cast<uchar>(*p));
}

// Settles the class and grammar of the word once an entry of class e is accepted for an ending of
// class f. The branches go by e, and many return early, so their order matters. The result is
// w->cls, which keeps its earlier value where no rule applies.
char CRuMorphology::MorphCorr(char e, char f, in_word* w, const char* headword) {
  // The difference between the word (lower case, ё read as е) and the
  // headword (up to its '*').
  char word[kWordTextSize];
  std::size_t n = 0;
  for (; n + 1 < sizeof word && w->text[n] != '\0'; ++n) {
    uchar c = toruansilower(static_cast<uchar>(w->text[n]));
    word[n] = static_cast<char>(c == "ё"_c1251 ? "е"_c1251 : c);
  }
  word[n] = '\0';
  char head[2 * kWordTextSize];
  std::size_t h = 0;
  for (; headword != nullptr && headword[h] != '\0' && headword[h] != '*' && h + 1 < sizeof head;
       ++h)
    head[h] = headword[h];
  head[h] = '\0';
  char d[2 * kWordTextSize];
  // The difference is what remains of the headword, '*', then what remains of the word after their
  // common beginning: "книга" and "книгу" give "а*у". The full text is compared, not the cut stem,
  // so patterns may include ся or сь.
  FlexDiff(d, sizeof d, word, head);
  auto diff = [&d](const char* list) { return InWordList(d, list); };

  unsigned char* g = w->agr;

  if (e == kAuxiliary) {
    if (OneOf(f, kAuxiliary, kVerb, kVerbNoun)) ApplyVerbTail(w, 3);
    else if (OneOf(f, kIngForm, kLetterG)) w->cls = f;
    return w->cls;
  }
  if (e == kPronounI) return w->cls = kPronounI;
  // An adjective entry leaves here for these endings, so it reaches the adjective branch below
  // only with others, such as kRuShortPassiveP, kAdjective2 or kUnknown.
  if (e == kAdjective && OneOf(f, kAdjective, kEdForm, kFrVerbE, kLetterG, kNounPlural, kVerb3rdNounPl)) {
    RuTranFlags(w) = 3;
    return w->cls = kAdjective2;
  }
  if (Letter(e) == kCyrEf) {
    RuTranFlags(w) = 3;
    return w->cls = kCyrEf;
  }

  if (OneOf(e, kVerb, kVerb3rd)) {
    if (OneOf(f, kLetterG, kIngForm)) {
      w->cls = f;
    } else if (f == kUnknown || w->subkind == kUnknown) {
      if (diff("нуть*"_w1251)) {
        w->cls = kVerb;
        g[kAgrTense] = 1;
      } else if (diff("ет*у"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
      } else if (diff("*е"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 2;
        g[kAgrNumber] = 1;
        g[kAgrFlags] = 4;
      } else if (diff("ь*а"_w1251)) {
        w->cls = kEdForm;
        g[kAgrGender] = 2;
        g[kAgrPassive] = 1;
        g[kAgrShort] = 1;
      } else if (diff("ить*я ить*ясь иться*ясь"_w1251)) {
        w->cls = kLetterG;
      }
    } else if (f == kVerb3rdNounPl) {
      if (raw_ == 21) g[kAgrNumber] = 1;
      if (diff("ь*ую"_w1251)) {
        w->cls = kEdForm;
        g[kAgrPassive] = 1;
      } else if (diff("ть*м т*м"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
        g[kAgrNumber] = 1;
      } else if (diff("овать*ую"_w1251)) {
        w->cls = kVerb;
        g[kAgrPerson] = 1;
      }
    } else if (OneOf(f, kVerb, kVerbNoun)) {
      // The tail is applied before the plural bit from MorphAnalys is tested, so that its number
      // digit cannot overwrite the plural.
      ApplyVerbTail(w, 5);
      w->cls = reflexive_ == 1 ? kReflexiveVerb : kVerb;
      if (GrTest(w->src_gram, kGrPlural)) g[kAgrNumber] = 1;
    } else if (OneOf(f, kRuShortPassiveP, kRuShortPassiveH)) {
      ApplyNominalTail(w, 2);
      w->cls = kEdForm;
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
    } else if (f == kVerb3rd) {
      ApplyNominalTail(w, 1);
      w->cls = kVerb3rd;
    } else if (OneOf(f, kFrVerbE, kEdForm)) {
      w->cls = kEdForm;
      // Verbal adverbs do not decline, so both kinds return before the nominal tail is read:
      // "сделать" and "сделав" give "ть*в", while "играть" and "играя" give "ть*я".
      if (diff("ть*в ет*в ться*вшись тся*вшись"_w1251)) {
        GrSet(w->gram, kGrVerbalForm);
        g[kAgrAspect] = 1;
        g[kAgrPassive] = 0;
        return w->cls;
      }
      if (diff("ть*я ет*я ться*ясь ется*ясь"_w1251)) return w->cls = kLetterG;
      if (raw_ == 6) {
        GrSet(w->gram, kGrVerbalForm);
        g[kAgrAspect] = 0;
        g[kAgrPassive] = 1;
      }
      ApplyNominalTail(w, 3);
    } else if (f == kIngForm) {
      w->cls = kIngForm;
      ApplyNominalTail(w, 3);
    } else if (f == kRuVerbalNoun) {
      w->cls = kNoun;
      GrSet(w->gram, kGrVerbalForm);
      ApplyNominalTail(w, 3);
    }
    return w->cls;
  }

  if (OneOf(e, kEdForm, kRuParticiple)) {
    // Short forms have gender and number but no case, so only two parts of the tail are read; full
    // forms take all three.
    if (OneOf(f, kRuShortPassiveP, kRuShortPassiveH, kPastVerb)) {
      w->cls = kEdForm;
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
      ApplyNominalTail(w, 2);
    } else {
      w->cls = e;
      ApplyNominalTail(w, 3);
    }
    return w->cls;
  }

  if (OneOf(e, kAdjective, kVerb3rdNounPl, kIngForm, kRuPronounAdjective)) {
    // "быстрый" and "быстро" give "ый*о". This must come before the short-form test, which would
    // otherwise claim the same ending class.
    if (e == kAdjective && f == kRuShortPassiveP && diff("ый*о"_w1251)) return w->cls = kAdverb;
    if (OneOf(f, kRuShortPassiveH, kPastVerb, kRuShortPassiveP)) {
      g[kAgrPassive] = 1;
      g[kAgrShort] = 1;
      ApplyNominalTail(w, 2);
      return w->cls = e == kAdjective ? kAdjective : kEdForm;
    }
    if ((f == kAdjective && secondary_ == 1) || f == kUnknown) {
      if (diff("ый*ее кий*ьче гий*ьше кий*ьше"_w1251)) {
        // For adjectives the tense field holds the degree: 1 for a comparative such as "новее"
        // from "новый", and 2 for the superlative below.
        g[kAgrTense] = 1;
        return w->cls = kAdjective;
      }
      if (diff("ый*и"_w1251)) return w->cls = kPronounI;
      if (diff("ый*"_w1251)) return w->cls = kEdForm;
    }
    if (OneOf(f, kAdjective, kIngForm, kLetterG, kNounPlural, kAdjective2, kEdForm, kFrVerbE, kVerb3rdNounPl,
              kRuPronounAdjective) &&
        tail_[0] != '\0')
      ApplyNominalTail(w, 3);
    if (f == kAdjective2) {
      w->entry_cls = kAdjective2;
      g[kAgrTense] = 2;
      GrSet(w->gram, kGrFlagT);
      GrSet(w->gram, kGrSuperlative);
    }
    w->cls = e;
    if (e == kAdjective) g[kAgrPassive] = 0;
    return w->cls;
  }

  if (e == kNoun) {
    // Nouns start as kNounPlural, and only the differences listed below change that to kNoun; a
    // noun settled by its tail or by the table keeps it.
    w->cls = kNounPlural;
    if (f == kVerbNoun && diff("ь*и"_w1251)) {
      g[kAgrNumber] = 2;
      g[kAgrCase] |= 2 | 4;
      return w->cls;
    }
    if (OneOf(f, kAdjective, kNoun, kRuVerbalNoun) && reflexive_ == 0) {
      // Differences that name the case outright win over the tail. "стол" and "столов" give "*ов"
      // and set gender, number and case, while "часы" and "часов" give "ы*ов", where the number is
      // left as it was.
      if (f == kNoun && diff("а*у"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 2;
        g[kAgrCase] = 8;
      } else if (f == kNoun && diff("я*и"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 2;
        g[kAgrNumber] = 2;
        g[kAgrCase] |= 2 | 4 | 32;
      } else if (f == kNoun && diff("*ей *ов"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 1;
        g[kAgrCase] = 2;
        g[kAgrNumber] = 1;
      } else if (f == kNoun && diff("ы*ов"_w1251)) {
        w->cls = kNoun;
        g[kAgrCase] = 2;
      } else if (f == kRuVerbalNoun && diff("е*и"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 0;
        g[kAgrCase] = 32;
      } else if (f == kRuVerbalNoun && diff("е*я"_w1251)) {
        w->cls = kNoun;
        g[kAgrGender] = 0;
        g[kAgrNumber] = 2;
        g[kAgrCase] = 2;
      } else {
        ApplyNominalTail(w, 3);
      }
      return w->cls;
    }
    if (f == kUnknown) {
      RuTranFlags(w) = 3;
      return w->cls;
    }
    // The gender from the second tail is only a default, so it is set before the table is
    // searched. The first row that matches may replace it and ends the search, so row order
    // counts; a negative field in a row leaves the value alone.
    if (IsDigit(tail2_[0])) g[kAgrGender] = static_cast<unsigned char>(tail2_[0] - '0');
    for (const NounDiffRow& row : Tables().NounDiffs()) {
      if (!diff(row.diffs)) continue;
      if (row.gender >= 0) g[kAgrGender] = static_cast<unsigned char>(row.gender);
      if (row.number >= 0) g[kAgrNumber] = static_cast<unsigned char>(row.number);
      if (row.cases >= 0) g[kAgrCase] = static_cast<unsigned char>(row.cases);
      break;
    }
    return w->cls;
  }
  return w->cls;
}

// Carries a member's inflection over to the merged word. A verb hands over case, person, number
// and tense even when they are zero; a noun hands over only its case, and only when it has one, so
// an unknown case does not erase a known one. Other classes change nothing.
void CRuMorphology::MorphMerge(char member_class, in_word* merged, const in_word* member) const {
  if (OneOf(member_class, kReflexiveVerb, kVerb, kVerb3rd)) {
    merged->agr[kAgrCase] = member->agr[kAgrCase];
    merged->agr[kAgrPerson] = member->agr[kAgrPerson];
    merged->agr[kAgrNumber] = member->agr[kAgrNumber];
    merged->agr[kAgrTense] = member->agr[kAgrTense];
  } else if (OneOf(member_class, kNoun, kNounPlural) && member->agr[kAgrCase] != 0) {
    merged->agr[kAgrCase] = member->agr[kAgrCase];
  }
}

}  // namespace zq::morph
