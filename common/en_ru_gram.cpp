/*
 * Fills the agreement bytes of a word record from dictionary grammar text. A reader such as
 * er_get_wgram has StrToGram parse the text into one or both GRAMINFO of the word, then calls a
 * setter that picks a row by class code and turns the parsed bits into `agr`, sometimes also
 * `cls`, `entry_cls` and `paradigm`. The setters read bits and not text, so parsing must come
 * first. Many writes depend on whether a byte is still 0, so the outcome also depends on what the
 * record held before and on the order of the steps. Rows that several codes share live in the
 * helpers of the unnamed namespace.
 */
#include "common/en_ru_gram.h"

#include <cstdint>
#include <cstring>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/misc_text.h"

using namespace zq;

namespace {

// Part-of-speech codes above 0x7F that the tables name.
constexpr unsigned char kCodeBe = cp1251(U'Б');
constexpr unsigned char kCodeGe = cp1251(U'Г');
constexpr unsigned char kCodeVe = cp1251(U'в');
constexpr unsigned char kCodeShortI = cp1251(U'Й');
constexpr unsigned char kCodeEm = cp1251(U'м');
constexpr unsigned char kCodeEn = cp1251(U'н');
constexpr unsigned char kCodeChe = cp1251(U'Ч');
constexpr unsigned char kCodeDe = cp1251(U'д');
constexpr unsigned char kCodePe = cp1251(U'п');
constexpr unsigned char kCodeE = cp1251(U'Э');
constexpr unsigned char kCodeYu = cp1251(U'Ю');

// Bits that have no name of their own in common/graminfo.h.
constexpr GramBit kGrFlagK{4, 7};         // `K`: a mark carried into agr[3]
constexpr GramBit kGrNotPassive{4, 19};   // `-V`
constexpr GramBit kGrFlagY{4, 20};        // `Y`
constexpr GramBit kGrAdjFlagP{4, 27};     // `p` (`O` for verbs)
constexpr GramBit kGrVerbFlagN{2, 7};     // `n` of verbs, set on "be"
constexpr GramBit kGrVerbFlagP{5, 7};     // `p` of verbs

// Keeps the low byte, so a code sign-extended from char still matches: м is 0xEC, arrives as
// 0xFFEC and comes out as 0xEC again.
unsigned char code_of(unsigned pos) { return static_cast<unsigned char>(pos & 0xFF); }

unsigned char case_set(const GRAMINFO& g) { return static_cast<unsigned char>(GrGet(g, kGrCaseSet)); }
unsigned char gov1(const GRAMINFO& g) { return static_cast<unsigned char>(GrGet(g, kGrGovern1)); }
unsigned char gov2(const GRAMINFO& g) { return static_cast<unsigned char>(GrGet(g, kGrGovern2)); }
unsigned char person_of(const GRAMINFO& g) { return static_cast<unsigned char>(GrGet(g, kGrPerson)); }
// Masculine gives 1, feminine 2, both 1 + 2 = 3 and neither 0. re_set_egram turns the 3 into 0 for
// nouns; the other rows store it as it is.
unsigned char gender_of(const GRAMINFO& g) {
  return static_cast<unsigned char>(GrTest(g, kGrMasculine) + 2 * GrTest(g, kGrFeminine));
}

// The shorthand of the conversion tables, each on the agreement bytes of w.
struct Agree {
  // Neither pointer nor reference is owned. Because g is a reference, a bit that a setter clears
  // in the grammar is seen here at once.
  in_word* w;
  const GRAMINFO& g;
  // Both marks give 2. The plural side is tested before the singular one, so singular together
  // with plural-only gives 1. With none of the four marks the byte keeps its old value.
  void number3() {
    bool pl = GrTest(g, kGrPlural), sg = GrTest(g, kGrSingular);
    if (pl && sg) {
      w->agr[kAgrNumber] = 2;
    } else if (pl || GrTest(g, kGrPluralOnly)) {
      w->agr[kAgrNumber] = 1;
    } else if (sg || GrTest(g, kGrSingularOnly)) {
      w->agr[kAgrNumber] = 0;
    }
  }
  // Has no value for both numbers: plural is tested first and wins, giving 1 where number3 would
  // give 2. With neither mark the byte stays.
  void number2() {
    if (GrTest(g, kGrPlural)) {
      w->agr[kAgrNumber] = 1;
    } else if (GrTest(g, kGrSingular)) {
      w->agr[kAgrNumber] = 0;
    }
  }
  // Writes even a 0, so a gender set earlier is lost when g names none. cases(), person() and
  // paradigm() overwrite in the same way; rows that must keep an older value test for it first.
  void gender() { w->agr[kAgrGender] = gender_of(g); }
  void cases() { w->agr[kAgrCase] = case_set(g); }
  void cases_if_any() {
    if (case_set(g)) cases();
  }
  void person() { w->agr[kAgrPerson] = person_of(g); }
  // Third person is the fallback when the grammar names no person.
  void person3() {
    unsigned char p = person_of(g);
    w->agr[kAgrPerson] = p ? p : 3;
  }
  void paradigm() { w->paradigm = GrGet(g, kGrParaNumber); }
  // Fills the accusative in only where no case is set, so a row that takes its case from the
  // grammar by cases() must do that first.
  void acc_default() {
    if (w->agr[kAgrCase] == 0) w->agr[kAgrCase] = kCaseBitAccusative;
  }
  // Can set the aspect byte but does not clear it: without the mark an earlier value stays.
  void mark_k() {
    if (GrTest(g, kGrFlagK)) w->agr[kAgrAspect] = 1;
  }
  void plural_gives_number() {
    if (GrTest(g, kGrPlural)) w->agr[kAgrNumber] = 1;
  }
  // Verb flags are bits: a flag met twice stays one flag.
  void flag(unsigned char bit) { w->agr[kAgrFlags] |= bit; }
};

// Separate bits of one agreement byte, so they combine: reflexive with imperative gives 1 | 4 = 5.
constexpr unsigned char kFlagReflexive = 1;
constexpr unsigned char kFlagSubjunctive = 2;
constexpr unsigned char kFlagImperative = 4;

// The noun number of the English grammar: both, plural (which makes the
// class 'n'), or singular.
void noun_number(in_word* w, const GRAMINFO& g, bool plural_code) {
  bool pl = GrTest(g, kGrPlural), sg = GrTest(g, kGrSingular);
  if (pl && sg) {
    w->agr[kAgrNumber] = 2;
  } else if (plural_code || pl || GrTest(g, kGrPluralOnly)) {
    w->cls = 'n';
    w->agr[kAgrNumber] = 1;
  } else if (sg || GrTest(g, kGrSingularOnly)) {
    w->agr[kAgrNumber] = 0;
  }
}

// The common part of the English verb rows of er_set_egram and
// re_set_egram: tense, the class changes of 'h' and 'F', and the paradigm,
// skipped for a word of class 'G'.
void english_verb_tail(in_word* w, unsigned char code, bool from_russian) {
  Agree a{w, w->src_gram};
  // Runs before the class test, so a word of class 'G' still gets the default case although it
  // takes nothing else from here.
  a.acc_default();
  if (static_cast<unsigned char>(w->cls) == 'G') return;
  if (GrTest(w->src_gram, kGrPast)) w->agr[kAgrTense] = 1;
  // These codes mean past by themselves, without a past mark in the text. An `entry_cls` of 'E'
  // left by an earlier reading counts too, but not in the Russian to English direction.
  if (code == 'E' || code == 'F' || code == 'h' || (!from_russian && w->entry_cls == 'E')) {
    w->agr[kAgrTense] = 1;
  }
  if (from_russian) {
    // Tense may already be 1 here. er_set_vgram does not lower it, but a future mark still raises
    // it to 2.
    er_set_vgram(w, &w->src_gram);
  } else if (code == 'V') {
    if (w->agr[kAgrPerson] == 0 && person_of(w->src_gram) != 0) a.person();
    if (GrTest(w->src_gram, kGrPlural)) w->agr[kAgrNumber] = 1;
    // Comes after the plural test so that it wins: a 'z' entry read under code 'V' ends with
    // number 0 even when the text says plural.
    if (w->entry_cls == 'z') w->agr[kAgrNumber] = 0;
  }
  if (code == 'h') {
    // Both class fields change together, so later code that looks at either sees the new class.
    // After 'F' the stored 'E' also makes a later English to Russian reading under 'V' set past
    // tense.
    w->entry_cls = 'V';
    w->cls = 'V';
  } else if (code == 'F') {
    w->feat = 'n';
    w->entry_cls = 'E';
    w->cls = 'E';
  }
  a.paradigm();
}

// The Russian verb tail of re_set_rgram.
void russian_verb_tail(in_word* w) {
  const GRAMINFO& g = w->gram;
  Agree a{w, g};
  bool pf = GrTest(g, kGrPerfectiveOnly), ipf = GrTest(g, kGrImperfectiveOnly);
  // The two "only" marks cancel out when both are present. The plain marks are applied after them
  // and override them, and not-perfective, being last, wins over perfective.
  if (pf && !ipf) w->agr[kAgrAspect] = 1;
  if (ipf && !pf) w->agr[kAgrAspect] = 0;
  if (GrTest(g, kGrPerfective)) w->agr[kAgrAspect] = 1;
  if (GrTest(g, kGrNotPerfective)) w->agr[kAgrAspect] = 0;
  // Clearing comes before setting, so a verb carrying both marks ends up reflexive.
  if (GrTest(g, kGrNonReflexiveOnly)) w->agr[kAgrFlags] &= static_cast<unsigned char>(~kFlagReflexive);
  if (GrTest(g, kGrReflexiveOnly)) a.flag(kFlagReflexive);
  unsigned char c = case_set(g);
  // An accusative already in the byte may be just the default, so an explicit case replaces it;
  // any other earlier case is kept. For code 'E' with a genitive, re_set_rgram has already put 8
  // there, and this line turns it into 2.
  if (c && (w->agr[kAgrCase] == 0 || w->agr[kAgrCase] == kCaseBitAccusative)) w->agr[kAgrCase] = c;
  a.acc_default();
  // Goes to the second case byte independently of the first: `[C:Д]` leaves the default 8 in the
  // first and puts 4 into the second.
  if (gov2(g)) w->agr[kAgrCase2] = gov2(g);
}

// The rows of the English grammar that both directions read alike, from
// `src_gram`; other codes change nothing.
void english_common_row(in_word* w, unsigned char code) {
  GRAMINFO& g = w->src_gram;
  Agree a{w, g};
  switch (code) {
    case 'A':
      a.paradigm();
      break;
    case 'B':
    case 'P':
    case 'b':
    case 'f':
    case 'p':
      if (GrTest(g, kGrFuture)) w->agr[kAgrTense] = 2;
      // Overwrites with 0 when the text names no case, so a case from an earlier reading does not
      // survive in these rows.
      a.cases();
      break;
    case 'I':
      a.plural_gives_number();
      break;
    case 'J':
      er_set_vgram(w, &g);
      a.mark_k();
      break;
    case 'M':
    case 'Q':
    case 'R':
    case 'q':
    case 'r':
    case 't':
      // Person may end as 0 in this row; the row for 'O' and 'S' falls back to 3 instead.
      a.number2();
      a.gender();
      a.person();
      a.cases();
      break;
    case 'O':
    case 'S':
      a.number2();
      a.gender();
      a.cases();
      a.mark_k();
      a.person3();
      break;
    case 'U':
    case 'v':
      er_set_vgram(w, &g);
      // Set after er_set_vgram so that third person wins over a person from the text. The default
      // case also has to wait, since er_set_vgram may supply one.
      w->agr[kAgrPerson] = 3;
      a.acc_default();
      break;
    case 'X':
    case 'Y':
    case 'x':
      er_set_vgram(w, &g);
      // 'Y' forces the accusative over a case that er_set_vgram has just taken from the text; 'X'
      // and 'x' keep that case.
      if (code == 'Y') w->agr[kAgrCase] = kCaseBitAccusative;
      break;
    case 'a':
      w->mark = 'a';
      break;
    default:
      break;
  }
}

// Reads one grammar text into g with its code byte; the two `&`-form bytes
// of the record are handed over as one buffer.
const char* read_gram(const char* text, in_word* w, char* pos_out, GRAMINFO* g, unsigned char code) {
  // Loaded from the record first, so a byte that the parse leaves alone is written back unchanged:
  // `&y` without a digit keeps the old `tran_mark2`.
  char amp[2] = {static_cast<char>(w->tran_mark), static_cast<char>(w->tran_mark2)};
  const char* p = StrToGram(text, pos_out, g, &w->sem, static_cast<char>(code), amp);
  w->tran_mark = static_cast<unsigned char>(amp[0]);
  w->tran_mark2 = static_cast<unsigned char>(amp[1]);
  return p;
}

// The position after the grammar read from start up to p: a '\' right
// after a closing ']' or ')' ends the grammar too and is passed (one that
// stopped the reader has been passed by it already).
const char* past_end(const char* start, const char* p) {
  // The first test keeps p[-1] inside the text when nothing was read. For `[P]\x` p stands just
  // after the bracket, so the backslash is passed and the result points at x.
  if (p > start && (p[-1] == ']' || p[-1] == ')') && *p == '\\') ++p;
  return p;
}

const char* past_backslash(const char* text) { return *text == '\\' ? text + 1 : text; }

// The exported functions take const text but return char*; the cast serves that return type, and
// nothing here writes through the result.
char* mut(const char* p) { return const_cast<char*>(p); }

// Appends rest to the word's translation (after a "1" when rest does not
// begin with a digit), never past `tran_buf`.
void append_rest(in_word* w, const char* rest) {
  if (!rest || !*rest) return;
  char* buf = w->tran_buf;
  const std::size_t cap = sizeof w->tran_buf;
  // The translation can be null, a view that starts anywhere inside `tran_buf`, or a string stored
  // elsewhere. Each branch leaves `at` as the index in buf where the text ends.
  char* t = w->tran;
  std::size_t at;
  if (!t) {
    buf[0] = 0;
    w->tran = buf;
    at = 0;
  } else {
    // The addresses are compared as integers because ordering pointers into unrelated objects with
    // < has no specified result in C++.
    auto tp = reinterpret_cast<std::uintptr_t>(t);
    auto bp = reinterpret_cast<std::uintptr_t>(buf);
    if (tp >= bp && tp < bp + cap) {
      // The index counts from the start of buf, not from t: a view at offset 5 holding "word"
      // gives 5 + 4 = 9. The length scan stops at the end of the buffer even if no terminator is
      // found.
      at = (tp - bp) + strnlen(t, cap - (tp - bp));
    } else {
      // A translation held elsewhere is not ours to extend: bring it into
      // the word's own buffer first.
      at = std::strlen(strncpy0(buf, t, static_cast<unsigned>(cap - 1)));
      w->tran = buf;
    }
  }
  // Index cap - 1 is reserved for the terminator. At cap - 2 the '1' takes the last free place,
  // room becomes 0 and nothing of rest is copied; without this test that digit could land on the
  // terminator's place and room would wrap around.
  if (at >= cap - 1) return;
  if (!_isdigit(static_cast<unsigned char>(*rest))) buf[at++] = '1';
  std::size_t room = cap - 1 - at;
  std::size_t n = std::strlen(rest);
  if (n > room) n = room;
  std::memcpy(buf + at, rest, n);
  buf[at + n] = 0;
}

}  // namespace

void er_set_vgram(in_word* w, GRAMINFO* gp) {
  const GRAMINFO& g = *gp;
  Agree a{w, g};
  if (GrTest(g, kGrShortForm)) w->agr[kAgrShort] = 1;
  // Number survives when g has neither mark, but gender is overwritten even with 0.
  a.number2();
  a.gender();
  if (w->agr[kAgrPerson] == 0 && person_of(g) != 0) a.person();
  a.cases_if_any();
  if (GrTest(g, kGrPerfective)) w->agr[kAgrAspect] = 1;
  if (GrTest(g, kGrPassive)) w->agr[kAgrPassive] = 1;
  if (GrTest(g, kGrReflexive)) a.flag(kFlagReflexive);
  if (GrTest(g, kGrImperative)) a.flag(kFlagImperative);
  // Past yields to a tense already present, while future overrides: with both marks an unset tense
  // goes 0, 1, 2, and a 2 from an earlier call stays.
  if (GrTest(g, kGrPast) && w->agr[kAgrTense] == 0) w->agr[kAgrTense] = 1;
  if (GrTest(g, kGrFuture)) w->agr[kAgrTense] = 2;
}

void re_set_vgram(in_word* w, GRAMINFO* gp) {
  const GRAMINFO& g = *gp;
  Agree a{w, g};
  if (GrTest(g, kGrShortForm)) w->agr[kAgrShort] = 1;
  // 0 stands for unset as well as for singular, so an earlier singular can still become plural or
  // both here; an earlier 1 or 2 is kept.
  if (w->agr[kAgrNumber] == 0) {
    bool pl = GrTest(g, kGrPlural);
    w->agr[kAgrNumber] = (pl && GrTest(g, kGrSingular)) ? 2 : (pl ? 1 : 0);
  }
  if (w->agr[kAgrGender] == 0) a.gender();
  if (w->agr[kAgrPerson] == 0) a.person();
  if (GrTest(g, kGrPerfective)) w->agr[kAgrAspect] = 1;
  if (GrTest(g, kGrPassive)) w->agr[kAgrPassive] = 1;
  if (GrTest(g, kGrReflexive)) a.flag(kFlagReflexive);
  if (GrTest(g, kGrImperative)) a.flag(kFlagImperative);
  if (GrTest(g, kGrSubjunctive)) a.flag(kFlagSubjunctive);
  // Overwrites an earlier tense, unlike er_set_vgram. Future is tested last and wins when both
  // marks are present. No case is written in this function; callers see to that themselves.
  if (GrTest(g, kGrPast)) w->agr[kAgrTense] = 1;
  if (GrTest(g, kGrFuture)) w->agr[kAgrTense] = 2;
}

void er_set_rgram(in_word* w, short pos) {
  GRAMINFO& g = w->gram;
  Agree a{w, g};
  switch (code_of(static_cast<unsigned short>(pos))) {
    case '#':
    case 'N':
    case 'n':
      a.number3();
      a.gender();
      // Nouns are third person whatever the text says. This row does not touch the case byte, so a
      // case read from the text stays in `gram`.
      w->agr[kAgrPerson] = 3;
      a.paradigm();
      break;
    case 'A':
    case 'a':
      if (GrTest(g, kGrShortForm)) w->agr[kAgrShort] = 1;
      a.number2();
      a.paradigm();
      break;
    case 'E':
    case 'F':
    case 'V': {
      if (GrTest(g, kGrShortForm)) w->agr[kAgrShort] = 1;
      a.number2();
      // An explicit case goes first, otherwise the governed case is used. The governed case also
      // fills the second byte if that is free, so with a governed genitive alone both bytes become
      // 2.
      unsigned char c = case_set(g), gv = gov1(g);
      if (c) {
        w->agr[kAgrCase] = c;
      } else if (gv) {
        w->agr[kAgrCase] = gv;
      }
      if (w->agr[kAgrCase2] == 0 && gv) w->agr[kAgrCase2] = gv;
      if (GrTest(g, kGrPerfective)) w->agr[kAgrAspect] = 1;
      if (GrTest(g, kGrPassive)) w->agr[kAgrPassive] = 1;
      // Has to follow the perfective and passive tests to undo them: `[Ve-V]` ends with both bytes
      // 0. The "only" marks below come later and can set the aspect again.
      if (GrTest(g, kGrNotPassive)) {
        w->agr[kAgrPassive] = 0;
        w->agr[kAgrAspect] = 0;
      }
      if (GrTest(g, kGrImperative)) a.flag(kFlagImperative);
      if (GrTest(g, kGrPast)) w->agr[kAgrTense] = 1;
      if (GrTest(g, kGrFuture)) w->agr[kAgrTense] = 2;
      bool pf = GrTest(g, kGrPerfectiveOnly), ipf = GrTest(g, kGrImperfectiveOnly);
      if (pf && !ipf) w->agr[kAgrAspect] = 1;
      if (ipf && !pf) w->agr[kAgrAspect] = 0;
      if (GrTest(g, kGrFlagY)) w->agr[kAgrPassive] = 0;
      // The mark is removed from the record's own grammar, not just ignored, so later readers of
      // `gram` see the verb without it. It has to happen before the reflexive test below, which
      // would otherwise set the flag.
      if (GrTest(g, kGrReflexiveOnly) && GrTest(g, kGrNonReflexiveOnly) && GrTest(g, kGrPerfective)) {
        GrClear(g, kGrReflexiveOnly);
      }
      // Looks at `src_gram` as well, which er_get_wgram in mode 0 does not fill; the condition
      // then sees whatever an earlier reading left there.
      if (GrTest(g, kGrNonReflexiveOnly) && (ipf || GrTest(w->src_gram, kGrNotPerfective))) {
        w->agr[kAgrFlags] &= static_cast<unsigned char>(~kFlagReflexive);
      }
      if (GrTest(g, kGrReflexiveOnly)) a.flag(kFlagReflexive);
      a.paradigm();
      break;
    }
    case 'P':
    case 'f':
      // A word with entry class 'B' keeps a case it already has; others take the case from the
      // text, provided the text names one.
      if (case_set(g) && !(w->entry_cls == 'B' && w->agr[kAgrCase] != 0)) a.cases();
      break;
    default:
      break;
  }
}

void er_set_egram(in_word* w, short pos) {
  GRAMINFO& g = w->src_gram;
  Agree a{w, g};
  unsigned char code = code_of(static_cast<unsigned short>(pos));
  switch (code) {
    case '#':
    case 'N':
    case 'n':
      noun_number(w, g, code == 'n');
      a.gender();
      a.cases();
      w->agr[kAgrPerson] = 3;
      a.paradigm();
      return;
    case 'E':
    case 'F':
    case 'G':
    case 'V':
    case 'Z':
    case 'h':
      english_verb_tail(w, code, false);
      return;
    case 'P':
      // The word "of" in any letter case gets aspect 1 unless the `p` mark forbids it. The code
      // then goes on to the common row, which fills tense and case and leaves aspect alone.
      if (!GrTest(g, kGrAdjFlagP) && (AsciiEqualNoCase(w->text, "of") || GrTest(g, kGrVerbFlagP))) {
        w->agr[kAgrAspect] = 1;
      }
      break;
    case 'z':
      er_set_vgram(w, &g);
      // Both values are forced after er_set_vgram and so override the number and person of the
      // text.
      w->agr[kAgrNumber] = 1;
      w->agr[kAgrPerson] = 3;
      a.acc_default();
      return;
    case kCodeBe:
    case kCodeGe:
    case kCodeVe:
      // These codes return without the common row. Tense and person are overwritten even with 0,
      // while number is only raised by a plural mark.
      a.plural_gives_number();
      w->agr[kAgrTense] = GrTest(g, kGrPast) ? 1 : 0;
      a.person();
      return;
    case kCodeShortI:
      // Takes nothing from the grammar: the values are fixed at third person and masculine, and
      // the case byte stays as it was.
      w->agr[kAgrPerson] = 3;
      w->agr[kAgrGender] = 1;
      return;
    case kCodeEm:
      code = 'M';  // the Cyrillic pronoun code reads as 'M'
      break;
    default:
      break;
  }
  english_common_row(w, code);
  // Marks the grammar itself, not an agreement byte. The whole word must match, in any letter
  // case.
  if (code == 'X' && AsciiEqualNoCase(w->text, "be")) GrSet(g, kGrVerbFlagN);
}

void re_set_rgram(in_word* w, short pos) {
  GRAMINFO& g = w->gram;
  Agree a{w, g};
  unsigned char code = code_of(static_cast<unsigned short>(pos));
  switch (code) {
    case '#':
    case 'N':
    case 'i':
    case 'n':
      a.number3();
      a.gender();
      // A noun without a case in its text keeps the one already in the record; the adjective row
      // below overwrites it even with 0.
      a.cases_if_any();
      a.person3();
      break;
    case 'A':
    case 'D':
    case 'a':
    case 'd':
    case kCodeEn:
      if (GrTest(g, kGrShortForm)) w->agr[kAgrShort] = 1;
      // Tested after the short form so that full-form-only wins when both marks are present.
      if (GrTest(g, kGrFullFormOnly)) w->agr[kAgrShort] = 0;
      a.number2();
      a.gender();
      a.cases();
      a.mark_k();
      // A text without a paradigm number must not wipe out one the record already has.
      if (GrGet(g, kGrParaNumber) != 0) a.paradigm();
      break;
    case 'E':
    case 'G':
    case 'Z':
    case 'e':
    case 'g':
    case 'v':
    case 'z':
    case kCodeE:
    case kCodeYu:
      re_set_vgram(w, &g);
      // Replaces even a person set earlier: a byte of 1 with no person in g becomes 3. If g does
      // name a person, re_set_vgram has put it in only where the byte was 0.
      if (person_of(g) == 0) w->agr[kAgrPerson] = 3;
      a.acc_default();
      russian_verb_tail(w);
      break;
    case 'V':
      // Number, gender, person and tense are left alone for 'V'; only aspect, reflexive flag and
      // the two case bytes can change.
      russian_verb_tail(w);
      break;
    case 'I':
      a.plural_gives_number();
      break;
    case 'J':
      re_set_vgram(w, &g);
      a.mark_k();
      break;
    case 'L':
    case 'M':
    case 'O':
    case 'Q':
    case 'R':
    case 'S':
    case 'l':
    case 'm':
    case 'o':
    case 'q':
    case 'r':
    case 's':
      a.number2();
      a.gender();
      a.cases();
      a.mark_k();
      a.person3();
      break;
    case 'P':
    case 'p':
    case kCodeChe:
    case kCodeDe:
    case kCodePe:
      re_set_vgram(w, &g);
      // re_set_vgram does not write a case, so a nonzero value here comes from before the call and
      // is kept.
      if (w->agr[kAgrCase] == 0) a.cases();
      break;
    case 'U':
      re_set_vgram(w, &g);
      if (person_of(g) == 0) w->agr[kAgrPerson] = 3;
      a.acc_default();
      break;
    case 'X':
    case 'Y':
    case 'x':
      re_set_vgram(w, &g);
      if (code == 'Y') w->agr[kAgrCase] = kCaseBitAccusative;
      break;
    case 'y':
      re_set_vgram(w, &g);
      // A case named in the grammar is not used in this row: the byte keeps its earlier value or
      // becomes genitive.
      if (w->agr[kAgrCase] == 0) w->agr[kAgrCase] = kCaseBitGenitive;
      break;
    default:
      break;
  }
}

void re_set_egram(in_word* w, short pos, const char* rest) {
  GRAMINFO& g = w->src_gram;
  Agree a{w, g};
  unsigned char code = code_of(static_cast<unsigned short>(pos));
  switch (code) {
    case 'E':
    case 'F':
    case 'G':
    case 'V':
    case 'h':
      english_verb_tail(w, code, true);
      break;
    case 'N': {
      noun_number(w, g, false);
      unsigned char gd = gender_of(g);
      // Both genders count as none here, while er_set_egram stores 3 for the same bits.
      w->agr[kAgrGender] = gd == 3 ? 0 : gd;
      a.cases();
      w->agr[kAgrPerson] = 3;
      a.paradigm();
      break;
    }
    default:
      english_common_row(w, code);
      break;
  }
  // The rows above leave by break, not return, so that every class code reaches this step.
  if (w->state > 4) append_rest(w, rest);
}

char* er_get_wgram(short mode, const char* text, in_word* w, unsigned short pos) {
  if (!text || !w) return mut(text);
  if (mode != 0 && mode != 1 && mode != 3) return mut(past_backslash(text));
  if (*text == '[') ++text;
  unsigned char code = code_of(pos);
  const char* p;
  if (mode == 0) {
    p = read_gram(text, w, reinterpret_cast<char*>(&w->gen_flag), &w->gram, code);
    er_set_rgram(w, static_cast<short>(code));
  } else {
    p = read_gram(text, w, &w->entry_cls2, &w->src_gram, code);
    // Only the second text's bits are stored. er_set_rgram is not called, so `gram` has no effect
    // on the agreement bytes in this mode.
    if (mode == 3 && *p == '|') p = read_gram(p + 1, w, reinterpret_cast<char*>(&w->gen_flag), &w->gram, code);
    er_set_egram(w, static_cast<short>(code));
  }
  return mut(past_end(text, p));
}

char* re_get_wgram(short mode, const char* text, in_word* w, unsigned short pos) {
  if (!text || !w) return mut(text);
  if (mode != 0 && mode != 1 && mode != 2) return mut(past_backslash(text));
  if (*text == '[') ++text;
  unsigned char code = code_of(pos);
  const char* p;
  if (mode == 1) {
    // The ending backslash must be passed before re_set_egram gets p as the rest, or it would
    // become part of the translation.
    p = past_end(text, read_gram(text, w, &w->entry_cls2, &w->src_gram, code));
    re_set_egram(w, static_cast<short>(code), p);
  } else {
    p = read_gram(text, w, reinterpret_cast<char*>(&w->gen_flag), &w->gram, code);
    // A bar is followed in both modes, but the agreement bytes come from `gram` alone: `[MS|P]`
    // leaves number 0 and class 'N' although `src_gram` now says plural.
    if (*p == '|') p = read_gram(p + 1, w, &w->entry_cls2, &w->src_gram, code);
    p = past_end(text, p);
    re_set_rgram(w, static_cast<short>(code));
  }
  return mut(p);
}

char* er_get_rgram_gt(const char* text, in_word* w) {
  if (!text || !w) return mut(text);
  unsigned char cls = static_cast<unsigned char>(w->cls);
  if (*text == '[') return er_get_wgram(0, text, w, cls);
  switch (cls) {
    case 'P':
      // Stops at the first character that is no case letter, which includes the terminator. Each
      // letter overwrites the one before.
      for (;; ++text) {
        unsigned char c = static_cast<unsigned char>(*text);
        if (c == kCaseAccusative) {
          w->agr[kAgrCase] = kCaseBitAccusative;
        } else if (c == kCaseDative) {
          w->agr[kAgrCase] = kCaseBitDative;
        } else if (c == kCaseNominative) {
          w->agr[kAgrCase] = 0;
        } else if (c == kCasePrepositional) {
          w->agr[kAgrCase] = kCaseBitPrepositional;
        } else if (c == kCaseGenitive) {
          w->agr[kAgrCase] = kCaseBitGenitive;
        } else if (c == kCaseInstrumental) {
          w->agr[kAgrCase] = kCaseBitInstrumental;
        } else {
          break;
        }
      }
      break;
    case 'S':
      w->agr[kAgrPerson] = 3;
      break;
    case 'n':
      // The opposite of noun_number: the plural moves from the class into the number byte, so the
      // word carries it once and a second call changes nothing.
      w->agr[kAgrNumber] = 1;
      w->cls = 'N';
      break;
    default:
      break;
  }
  return mut(text);
}

char* re_get_egram_gt(const char* text, in_word* w) {
  if (!text || !w) return mut(text);
  unsigned char cls = static_cast<unsigned char>(w->cls);
  if (*text == '[') return re_get_wgram(1, text, w, cls);
  if (cls == 'S') w->agr[kAgrPerson] = 3;
  return mut(text);
}

// 'F' and 'h' come back unchanged, although english_verb_tail treats them as verb rows.
char xv_syn(char code) {
  switch (code) {
    case 'E':
    case 'G':
    case 'V':
    case 'Z':
    case 'e':
    case 'g':
    case 'v':
      return 'V';
    default:
      return code;
  }
}

char* get_equ(const char* text, const char* key) {
  if (!text || !key || !*key) return nullptr;
  // This search looks inside brackets too, unlike the scan below. It returns one past the start of
  // the match, not past the whole key: "bc" in "abc" gives position 2, the 'c'.
  if (const char* hit = std::strstr(text, key)) return mut(hit + 1);
  const unsigned char first = static_cast<unsigned char>(*key);
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '{' || c == '[') {
      const char* close = std::strchr(p + 1, c == '{' ? '}' : ']');
      // A bracket that is not closed ends the search with null, even if a capital follows. Nesting
      // is not counted: the first closing sign of the same kind ends the group.
      if (!close) return nullptr;
      p = close;
      continue;
    }
    // Returns the character itself, not the one after it, so the two ways of matching differ by
    // one position.
    if (c == first || _isupper(c) || isruansiupper(c)) return mut(p);
  }
  return nullptr;
}
