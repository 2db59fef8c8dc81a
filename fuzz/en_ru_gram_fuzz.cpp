// The English-Russian grammar readers over the input's entry text and word
// record, against a model: where each reader stops (the grammar text's own
// stop, then one closing backslash); that the grammar records, the
// semantics and the `&` bytes hold exactly what the grammar reader makes of
// the same text; the agreement bytes, classes, paradigm and marks that the
// four conversion tables (English and Russian grammar, each way) and the
// verb conversions derive, written here from the tables; that the
// translation grows by the rest of the entry (after "1" unless it begins
// with a digit) and never past its buffer. get_equ and xv_syn have models
// of their own.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/gram_text.h"
#include "common/in_word.h"
#include "fuzz/gram_stop.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;
using namespace zq::literals;

// Bits count from the least significant, so Bit(g, 1, 4) tests 0x10 in g.w[1].
bool Bit(const GRAMINFO& g, int word, int bit) { return (g.w[word] >> bit) & 1; }
// The width must stay below 32, because the mask shifts 1u by it. Field(g, 3, 8, 16) gives bits 8
// to 23 of word 3 as a number from 0 to 65535.
unsigned Field(const GRAMINFO& g, int word, int shift, int width) { return (g.w[word] >> shift) & ((1u << width) - 1); }

// The case letters in case order.
constexpr std::string_view kCases = "ИРДВТП"_v1251;

// Both bits may be set, so the result runs from 0 to 3. The value 3 matters to English(), which
// turns it into 0 for nouns coming from Russian.
unsigned char Gender(const GRAMINFO& g) { return static_cast<unsigned char>(Bit(g, 1, 0) + 2 * Bit(g, 1, 1)); }
unsigned char Person(const GRAMINFO& g) { return static_cast<unsigned char>(Field(g, 5, 16, 2)); }
// This is a set and not an index: bits 16 to 21 come down to bits 0 to 5, several may be on at
// once, and 0 means that the grammar names no case. The default 8 used below is bit 3, the fourth
// letter of kCases.
unsigned char CaseSet(const GRAMINFO& g) { return static_cast<unsigned char>(Field(g, 1, 16, 6)); }

// The verb grammar in the agreement bytes, English to Russian and Russian
// to English. Verb flags are bits: 1 reflexive, 2 subjunctive, 4 imperative.
void ErVerb(unsigned char* agr, const GRAMINFO& g) {
  if (Bit(g, 5, 31)) agr[9] = 1;
  // Bit 4 wins when bits 3 and 4 are both set, and with neither the earlier number stays. ReVerb
  // treats the same pair differently and makes it 2.
  if (Bit(g, 1, 4)) agr[0] = 1;
  else if (Bit(g, 1, 3)) agr[0] = 0;
  // The gender is overwritten even by 0, while the person on the next line only fills an empty
  // byte and the case changes only when the grammar names one.
  agr[5] = Gender(g);
  if (agr[2] == 0 && Person(g) != 0) agr[2] = Person(g);
  if (CaseSet(g)) agr[4] = CaseSet(g);
  if (Bit(g, 1, 9)) agr[3] = 1;
  if (Bit(g, 1, 11)) agr[8] = 1;
  if (Bit(g, 1, 22)) agr[6] |= 1;
  if (Bit(g, 1, 12)) agr[6] |= 4;
  // Bit 10 only fills an empty agr[1], but bit 14 overrides whatever is there, so it has to come
  // second: with both bits set the result is 2.
  if (Bit(g, 1, 10) && agr[1] == 0) agr[1] = 1;
  if (Bit(g, 1, 14)) agr[1] = 2;
}

// Unlike ErVerb, this keeps a number, gender or person that is already nonzero and never touches
// the case in agr[4]. Callers in ReRussian settle the case themselves, before or after the call.
void ReVerb(unsigned char* agr, const GRAMINFO& g) {
  if (Bit(g, 5, 31)) agr[9] = 1;
  if (agr[0] == 0) agr[0] = Bit(g, 1, 4) && Bit(g, 1, 3) ? 2 : Bit(g, 1, 4) ? 1 : 0;
  if (agr[5] == 0) agr[5] = Gender(g);
  if (agr[2] == 0) agr[2] = Person(g);
  if (Bit(g, 1, 9)) agr[3] = 1;
  if (Bit(g, 1, 11)) agr[8] = 1;
  if (Bit(g, 1, 22)) agr[6] |= 1;
  if (Bit(g, 1, 12)) agr[6] |= 4;
  // The subjunctive flag is set in this direction only; ErVerb has no rule for bit 15.
  if (Bit(g, 1, 15)) agr[6] |= 2;
  if (Bit(g, 1, 10)) agr[1] = 1;
  if (Bit(g, 1, 14)) agr[1] = 2;
}

// The Russian grammar `gram` of a word into its agreement bytes (and the
// one grammar bit the verb row clears).
void ErRussian(in_word& w, unsigned char code) {
  // A reference into the word, not a copy: the verb row clears a bit through it, and the later
  // comparison of the grammar records covers that change too.
  GRAMINFO& g = w.gram;
  unsigned char* agr = w.agr;
  auto number2 = [&] {
    if (Bit(g, 1, 4)) agr[0] = 1;
    else if (Bit(g, 1, 3)) agr[0] = 0;
  };
  switch (code) {
    case '#': case 'N': case 'n':
      // Both number bits are tested before either alone, and bits 5 and 6 act as second sources
      // for 0 and 1. Bits 3 and 6 together give 1, because the test for 1 comes before the test
      // for 0.
      if (Bit(g, 1, 4) && Bit(g, 1, 3)) agr[0] = 2;
      else if (Bit(g, 1, 4) || Bit(g, 1, 6)) agr[0] = 1;
      else if (Bit(g, 1, 3) || Bit(g, 1, 5)) agr[0] = 0;
      agr[5] = Gender(g);
      agr[2] = 3;
      w.paradigm = Field(g, 3, 8, 16);
      break;
    case 'A': case 'a':
      if (Bit(g, 5, 31)) agr[9] = 1;
      number2();
      w.paradigm = Field(g, 3, 8, 16);
      break;
    case 'E': case 'F': case 'V': {
      if (Bit(g, 5, 31)) agr[9] = 1;
      number2();
      // The governed cases in the low six bits of word 2 stand in for agr[4] only when the grammar
      // has no case of its own. They also go to agr[7], but only while that byte is empty.
      const unsigned char cases = CaseSet(g), governed = static_cast<unsigned char>(Field(g, 2, 0, 6));
      if (cases) agr[4] = cases;
      else if (governed) agr[4] = governed;
      if (agr[7] == 0 && governed) agr[7] = governed;
      if (Bit(g, 1, 9)) agr[3] = 1;
      if (Bit(g, 1, 11)) agr[8] = 1;
      // This must follow the two lines above, since it undoes what bits 9 and 11 set. The aspect
      // rules below may still set agr[3] again afterwards.
      if (Bit(g, 4, 19)) agr[8] = agr[3] = 0;
      if (Bit(g, 1, 12)) agr[6] |= 4;
      if (Bit(g, 1, 10)) agr[1] = 1;
      if (Bit(g, 1, 14)) agr[1] = 2;
      // The two bits cancel out: when both are set, neither rule below fires and agr[3] keeps the
      // value it has reached so far.
      const bool perfectiveOnly = Bit(g, 1, 26), imperfectiveOnly = Bit(g, 1, 27);
      if (perfectiveOnly && !imperfectiveOnly) agr[3] = 1;
      if (imperfectiveOnly && !perfectiveOnly) agr[3] = 0;
      if (Bit(g, 4, 20)) agr[8] = 0;
      // With bits 28, 29 and 9 all set, bit 28 is dropped from the record. The test two lines
      // below reads the record again, so it then no longer sets the reflexive flag.
      if (Bit(g, 1, 28) && Bit(g, 1, 29) && Bit(g, 1, 9)) g.w[1] &= ~(1u << 28);
      // Clearing comes before setting, so a bit 28 that survived the line above wins over bit 29.
      if (Bit(g, 1, 29) && (imperfectiveOnly || Bit(w.src_gram, 4, 17))) agr[6] &= ~1u;
      if (Bit(g, 1, 28)) agr[6] |= 1;
      w.paradigm = Field(g, 3, 8, 16);
      break;
    }
    case 'P': case 'f':
      // An entry of class 'B' keeps a case it already has; any other entry takes the new one. An
      // empty case set changes nothing for either.
      if (CaseSet(g) && !(w.entry_cls == 'B' && agr[4] != 0)) agr[4] = CaseSet(g);
      break;
    default:
      break;
  }
}

// The agreement bytes from a grammar record, in the shorthand of the
// conversion tables.
struct Agreement {
  // Braces with {w, g} fill the two references in this order and leave agr to its initializer.
  // That initializer reads w, so w has to stay declared before agr. All writes land directly in
  // the caller's word.
  in_word& w;
  const GRAMINFO& g;
  unsigned char* agr = w.agr;
  void Number2() {
    if (Bit(g, 1, 4)) agr[0] = 1;
    else if (Bit(g, 1, 3)) agr[0] = 0;
  }
  void Number3() {
    if (Bit(g, 1, 4) && Bit(g, 1, 3)) agr[0] = 2;
    else if (Bit(g, 1, 4) || Bit(g, 1, 6)) agr[0] = 1;
    else if (Bit(g, 1, 3) || Bit(g, 1, 5)) agr[0] = 0;
  }
  // English nouns: a plural (or the plural code) makes the class 'n'.
  void NounNumber(bool pluralCode) {
    // Both number bits give 2 and leave the class alone, even for the plural code, so this test
    // must come first. The plural code with no number bits at all still gives class 'n' and number
    // 1.
    if (Bit(g, 1, 4) && Bit(g, 1, 3)) {
      agr[0] = 2;
    } else if (pluralCode || Bit(g, 1, 4) || Bit(g, 1, 6)) {
      w.cls = 'n';
      agr[0] = 1;
    } else if (Bit(g, 1, 3) || Bit(g, 1, 5)) {
      agr[0] = 0;
    }
  }
  // The members hide the free functions of the same names, so the leading :: is needed to reach
  // the ones that take a record.
  void Gender() { agr[5] = ::Gender(g); }
  void Case() { agr[4] = CaseSet(g); }
  void Person() { agr[2] = ::Person(g); }
  void Person3() { agr[2] = ::Person(g) ? ::Person(g) : 3; }
  // Fills in bit 3 only when no case is present, so where it runs relative to Case() or ErVerb
  // decides whether a case from the grammar gets in first.
  void AccDefault() {
    if (agr[4] == 0) agr[4] = 8;
  }
  void MarkK() {
    if (Bit(g, 4, 7)) agr[3] = 1;
  }
  // Overwrites the paradigm even with 0; callers that must keep an old one test the field first,
  // as the adjective row of ReRussian does.
  void Paradigm() { w.paradigm = Field(g, 3, 8, 16); }
};

// Whether the word is `word` (ASCII, ignoring case).
bool IsWord(const in_word& w, std::string_view word) {
  const std::string_view text = w.text;
  // Setting 0x20 lowers an ASCII capital: 'O' (0x4F) becomes 'o' (0x6F). The word passed in must
  // therefore be lower case, or it can never match.
  return text.size() == word.size() &&
         std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) { return a == (b | 0x20); });
}

// The English grammar `src_gram` of a word into its agreement bytes: the
// English to Russian table, or (fromRussian) the Russian to English one.
void English(in_word& w, unsigned char code, bool fromRussian) {
  GRAMINFO& g = w.src_gram;
  Agreement a{w, g};
  unsigned char* agr = w.agr;
  // Done before the switch so that the Cyrillic code shares the 'M' row; from Russian it falls to
  // the default and changes nothing.
  if (!fromRussian && code == "м"_c1251) code = 'M';  // the Cyrillic pronoun code reads as M
  switch (code) {
    case '#': case 'n':
      if (fromRussian) return;
      [[fallthrough]];
    case 'N':
      a.NounNumber(!fromRussian && code == 'n');
      // Only the Russian to English direction reads both gender bits together as no gender; the
      // other keeps 3.
      agr[5] = fromRussian && ::Gender(g) == 3 ? 0 : ::Gender(g);
      a.Case();
      agr[2] = 3;
      a.Paradigm();
      return;
    case 'Z':
      if (fromRussian) return;
      [[fallthrough]];
    case 'E': case 'F': case 'G': case 'V': case 'h':
      // The default case is set before the early return, so a word of class 'G' still gets case 8
      // and nothing else from this row.
      a.AccDefault();
      if (w.cls == 'G') return;
      if (Bit(g, 1, 10)) agr[1] = 1;
      // These codes force 1 whatever the grammar says. From Russian, ErVerb runs afterwards, and
      // its bit 14 can still raise the value to 2.
      if (code == 'E' || code == 'F' || code == 'h' || (!fromRussian && w.entry_cls == 'E')) agr[1] = 1;
      if (fromRussian) {
        ErVerb(agr, g);
      } else if (code == 'V') {
        if (agr[2] == 0 && ::Person(g) != 0) agr[2] = ::Person(g);
        if (Bit(g, 1, 4)) agr[0] = 1;
        if (w.entry_cls == 'z') agr[0] = 0;
      }
      // The class and entry class change together, while the tests around this line look at code,
      // which stays as it was passed in.
      if (code == 'h') w.entry_cls = w.cls = 'V';
      if (code == 'F') {
        w.feat = 'n';
        w.entry_cls = w.cls = 'E';
      }
      a.Paradigm();
      return;
    case 'A':
      a.Paradigm();
      return;
    case 'B': case 'P': case 'b': case 'f': case 'p':
      // Bit 27 of word 4 blocks the rule altogether; otherwise either the word "of" or bit 7 of
      // word 5 is enough.
      if (!fromRussian && code == 'P' && !Bit(g, 4, 27) && (IsWord(w, "of") || Bit(g, 5, 7))) agr[3] = 1;
      if (Bit(g, 1, 14)) agr[1] = 2;
      a.Case();
      return;
    case 'I':
      if (Bit(g, 1, 4)) agr[0] = 1;
      return;
    case 'J':
      ErVerb(agr, g);
      a.MarkK();
      return;
    case 'M': case 'Q': case 'R': case 'q': case 'r': case 't':
      a.Number2();
      // Gender, person and case are overwritten here even by 0; the 'O' and 'S' row below puts 3
      // where the grammar gives no person.
      a.Gender();
      a.Person();
      a.Case();
      return;
    case 'O': case 'S':
      a.Number2();
      a.Gender();
      a.Case();
      a.MarkK();
      a.Person3();
      return;
    case 'U': case 'v':
      ErVerb(agr, g);
      // Set after ErVerb, so the third person replaces any person read from the grammar. The
      // default case also comes after it, so a case named by the grammar is kept.
      agr[2] = 3;
      a.AccDefault();
      return;
    case 'X': case 'Y': case 'x':
      ErVerb(agr, g);
      if (code == 'Y') agr[4] = 8;
      // This changes the grammar record itself, not just the agreement, which is why g is not
      // const in this function.
      if (!fromRussian && code == 'X' && IsWord(w, "be")) g.w[2] |= 1u << 7;
      return;
    case 'a':
      w.mark = 'a';
      return;
    case 'z':
      if (fromRussian) return;
      ErVerb(agr, g);
      agr[0] = 1;
      agr[2] = 3;
      a.AccDefault();
      return;
    default:
      break;
  }
  // The remaining rows are for Cyrillic codes, which reach this point through the default branch
  // and count only from English to Russian.
  if (fromRussian) return;
  if (code == "Б"_c1251 || code == "Г"_c1251 || code == "в"_c1251) {
    if (Bit(g, 1, 4)) agr[0] = 1;
    // Writes 0 as well as 1, so an earlier value is lost when bit 10 is clear, unlike in the verb
    // rows.
    agr[1] = Bit(g, 1, 10) ? 1 : 0;
    a.Person();
  } else if (code == "Й"_c1251) {
    agr[2] = 3;
    agr[5] = 1;
  }
}

// The Russian grammar `gram` of a Russian word into its agreement bytes.
constexpr std::string_view kRuVerbs = "EGZegvzЭЮ"_v1251;
constexpr std::string_view kRuAdjectives = "ADadн"_v1251;
constexpr std::string_view kRuParticiples = "PpЧдп"_v1251;
constexpr std::string_view kRuPronouns = "LMOQRSlmoqrs";

void ReRussian(in_word& w, unsigned char code) {
  const GRAMINFO& g = w.gram;
  Agreement a{w, g};
  unsigned char* agr = w.agr;
  // The tail shared by 'V' and the other verb classes. Its steps run from weaker to stronger: for
  // agr[3] the aspect pair comes first, then bit 9 sets it, and bit 17 of word 4 has the last word
  // and clears it. For the reflexive flag, bit 28 wins over bit 29.
  auto verbTail = [&] {
    const bool perfectiveOnly = Bit(g, 1, 26), imperfectiveOnly = Bit(g, 1, 27);
    if (perfectiveOnly && !imperfectiveOnly) agr[3] = 1;
    if (imperfectiveOnly && !perfectiveOnly) agr[3] = 0;
    if (Bit(g, 1, 9)) agr[3] = 1;
    if (Bit(g, 4, 17)) agr[3] = 0;
    if (Bit(g, 1, 29)) agr[6] &= ~1u;
    if (Bit(g, 1, 28)) agr[6] |= 1;
    // A case of 8 counts as a mere default and may be replaced. With agr[4] at 0 and a case set of
    // 2, the verb row first writes 8 and this line then makes it 2; an earlier case such as 1
    // stays.
    if (CaseSet(g) && (agr[4] == 0 || agr[4] == 8)) a.Case();
    a.AccDefault();
    if (Field(g, 4, 8, 6)) agr[7] = static_cast<unsigned char>(Field(g, 4, 8, 6));
  };
  auto in = [code](std::string_view set) { return code != 0 && set.find(static_cast<char>(code)) != std::string_view::npos; };
  if (code == '#' || code == 'N' || code == 'i' || code == 'n') {
    a.Number3();
    a.Gender();
    // An empty case set leaves the earlier case alone, whereas the adjective and pronoun rows
    // below overwrite it with 0.
    if (CaseSet(g)) a.Case();
    a.Person3();
  } else if (in(kRuAdjectives)) {
    if (Bit(g, 5, 31)) agr[9] = 1;
    if (Bit(g, 5, 24)) agr[9] = 0;
    a.Number2();
    a.Gender();
    a.Case();
    a.MarkK();
    if (Field(g, 3, 8, 16) != 0) a.Paradigm();
  } else if (in(kRuVerbs)) {
    ReVerb(agr, g);
    // A grammar without a person gives 3 even over an earlier value. Starting from 1, a grammar
    // person of 2 leaves 1, because ReVerb fills only an empty byte, but a grammar person of 0
    // gives 3.
    if (::Person(g) == 0) agr[2] = 3;
    a.AccDefault();
    verbTail();
  } else if (code == 'V') {
    verbTail();
  } else if (code == 'I') {
    if (Bit(g, 1, 4)) agr[0] = 1;
  } else if (code == 'J') {
    ReVerb(agr, g);
    a.MarkK();
  } else if (in(kRuPronouns)) {
    a.Number2();
    a.Gender();
    a.Case();
    a.MarkK();
    a.Person3();
  } else if (in(kRuParticiples)) {
    ReVerb(agr, g);
    // ReVerb leaves agr[4] alone, so this still sees the case the word came in with and fills it
    // only if empty.
    if (agr[4] == 0) a.Case();
  } else if (code == 'U') {
    ReVerb(agr, g);
    if (::Person(g) == 0) agr[2] = 3;
    a.AccDefault();
  } else if (code == 'X' || code == 'Y' || code == 'x') {
    ReVerb(agr, g);
    if (code == 'Y') agr[4] = 8;
  } else if (code == 'y') {
    ReVerb(agr, g);
    if (agr[4] == 0) agr[4] = 2;
  }
}

// Everything the conversions may change, side by side.
bool SameConversion(const in_word& a, const in_word& b) {
  return std::memcmp(a.agr, b.agr, kAgrSize) == 0 && a.paradigm == b.paradigm && a.cls == b.cls &&
         a.entry_cls == b.entry_cls && a.feat == b.feat && a.mark == b.mark && a.gram == b.gram &&
         a.src_gram == b.src_gram;
}

// One grammar text read into a record as the readers read it: the grammar
// reader on that record, the part-of-speech byte, the semantics and the
// two `&` bytes.
std::size_t Read(const std::string& text, std::size_t from, in_word& w, GRAMINFO& g, char& posByte,
                 unsigned char code) {
  // The two marks are separate unsigned bytes in the word, but the reader works on a pair of
  // chars. They are copied in first so that a mark the reader leaves alone survives the copy back.
  char amp[2] = {static_cast<char>(w.tran_mark), static_cast<char>(w.tran_mark2)};
  StrToGram(text.c_str() + from, &posByte, &g, &w.sem, static_cast<char>(code), amp);
  w.tran_mark = static_cast<unsigned char>(amp[0]);
  w.tran_mark2 = static_cast<unsigned char>(amp[1]);
  // The stop comes from the separate stop model, not from the reader's own result. It is counted
  // within the substring, so from is added back to make it an offset into the whole text.
  return from + zq_fuzz::GramTextStop(text.substr(from));
}

// Past one backslash right after a closing ']' or ')'.
std::size_t PastEnd(const std::string& text, std::size_t start, std::size_t p) {
  // The test p > start comes first for two reasons: it keeps p - 1 in range, and it demands that
  // the bracket was part of what was read. In "[a]\x" with start 1 and p 3, the result is 4; a
  // second backslash would stay.
  return p > start && (text[p - 1] == ']' || text[p - 1] == ')') && p < text.size() && text[p] == '\\' ? p + 1 : p;
}

std::string Agr(const unsigned char* agr) {
  std::string out;
  for (int i = 0; i < kAgrSize; ++i) out += std::to_string(agr[i]) + " ";
  return out;
}

// The fields that the readers fill from the grammar text.
bool SameReading(const in_word& a, const in_word& b) {
  // The general flag and the second entry class are here because they receive the part-of-speech
  // byte, the former for gram and the latter for src_gram.
  return a.gram == b.gram && a.src_gram == b.src_gram && a.sem == b.sem && a.tran_mark == b.tran_mark &&
         a.tran_mark2 == b.tran_mark2 && a.gen_flag == b.gen_flag && a.entry_cls2 == b.entry_cls2;
}

// get_equ: the first occurrence of the key (the position after its first
// character), else the first character outside {...} and [...] that is the
// key's first character or a capital; nothing past an unclosed span.
const char* Equ(const std::string& text, const std::string& key) {
  if (key.empty()) return nullptr;
  // A whole match counts even inside brackets and gives the position one past its start: "ab" in
  // "xab" gives offset 2. The fallback below gives the found character itself: "ab" in "[a]xa"
  // gives offset 4.
  if (std::size_t hit = text.find(key); hit != std::string::npos) return text.c_str() + hit + 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because the Cyrillic capitals of Windows-1251 lie at 0xC0 to 0xDF, with Ё at 0xA8,
    // and would be negative in a signed char.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '{' || c == '[') {
      // Spans do not nest: the first closing bracket of the same kind ends one, and the loop's own
      // increment then steps past it.
      const std::size_t close = text.find(c == '{' ? '}' : ']', i + 1);
      if (close == std::string::npos) return nullptr;
      i = close;
      continue;
    }
    if (c == static_cast<unsigned char>(key[0]) || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8)
      return text.c_str() + i;
  }
  return nullptr;
}

}  // namespace

// Each input drives one function. The real code works on w and the model on a copy of it, and the
// two records and the stop position are compared at the end. Cases that read no text set got to t
// and leave want at 0, so the stop check holds for them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int function = input.ConsumeIntegralInRange<int>(0, 7);
  // The range goes beyond the modes the readers accept: one takes 0, 1 and 3, the other 0, 1 and
  // 2. The rest must skip at most a leading backslash and leave the record as it was.
  const short mode = input.ConsumeIntegralInRange<short>(0, 4);
  const auto code = input.ConsumeIntegral<unsigned char>();
  const int tranKind = input.ConsumeIntegralInRange<int>(0, 2);

  in_word w{};
  // The class equals the code because the two readers for generated words take no code argument,
  // while the model is given code for them.
  w.cls = static_cast<char>(code);
  w.state = input.ConsumeIntegralInRange<unsigned char>(0, 7);
  w.entry_cls = input.ConsumeBool() ? 'B' : 'N';
  // Small values make zero common, which the many rules that fill only an empty byte depend on.
  for (unsigned char& a : w.agr) a = input.ConsumeIntegralInRange<unsigned char>(0, 3);
  for (std::uint32_t& x : w.gram.w) x = input.ConsumeIntegral<std::uint32_t>();
  for (std::uint32_t& x : w.src_gram.w) x = input.ConsumeIntegral<std::uint32_t>();
  w.sem.w = input.ConsumeIntegral<std::uint32_t>();
  w.tran_mark = input.ConsumeIntegral<unsigned char>();
  w.tran_mark2 = input.ConsumeIntegral<unsigned char>();
  std::string word = input.ConsumeRandomLengthString(kWordTextMax);
  // Cut at the first NUL, so that the string's length agrees with what C string functions see in
  // the buffer; without a NUL, everything is kept.
  word = word.substr(0, word.find('\0'));
  std::memcpy(w.text, word.c_str(), word.size() + 1);
  std::string tran = input.ConsumeRandomLengthString(300);
  tran = tran.substr(0, tran.find('\0'));
  std::string external = tran;  // a translation held outside the record
  if (tranKind == 1) {
    tran = tran.substr(0, kTranBufMax);
    std::memcpy(w.tran_buf, tran.c_str(), tran.size() + 1);
    w.tran = w.tran_buf;
  } else if (tranKind == 2) {
    // The word now points into this string, so it must not be changed or reallocated while w is in
    // use.
    w.tran = external.data();
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::string text = bytes.substr(0, bytes.find('\0'));
  const char* t = text.c_str();
  const std::string about = "function " + std::to_string(function) + " mode " + std::to_string(mode) + " code " +
                            std::to_string(code) + " text " + Printable(text);

  // Taken before the call under test. The copied tran still points at w's buffer or the external
  // string, not at the model's own buffer, so comparing the two pointers later shows whether the
  // translation moved.
  in_word model = w;
  const char* got = nullptr;
  std::size_t want = 0;
  const std::size_t start = !text.empty() && text[0] == '[' ? 1 : 0;
  switch (function) {
    case 0:  // English to Russian
      got = er_get_wgram(mode, t, &w, code);
      if (mode != 0 && mode != 1 && mode != 3) {
        want = !text.empty() && text[0] == '\\' ? 1 : 0;
      } else if (mode == 0) {
        want = PastEnd(text, start,
                       Read(text, start, model, model.gram, reinterpret_cast<char&>(model.gen_flag), code));
        ErRussian(model, code);
      } else {
        std::size_t p = Read(text, start, model, model.src_gram, model.entry_cls2, code);
        // The second grammar, after '|', goes to the Russian record, yet only the English
        // conversion follows, so the agreement comes from the English side alone.
        if (mode == 3 && p < text.size() && text[p] == '|')
          p = Read(text, p + 1, model, model.gram, reinterpret_cast<char&>(model.gen_flag), code);
        want = PastEnd(text, start, p);
        English(model, code, false);
      }
      break;
    case 1: {  // Russian to English
      got = re_get_wgram(mode, t, &w, code);
      if (mode != 0 && mode != 1 && mode != 2) {
        want = !text.empty() && text[0] == '\\' ? 1 : 0;
        break;
      }
      if (mode == 1) {
        want = PastEnd(text, start, Read(text, start, model, model.src_gram, model.entry_cls2, code));
        English(model, code, true);
        // The rest of the entry joins the translation of a word past state 4.
        const std::string rest = text.substr(want);
        if (w.state > 4 && !rest.empty()) {
          // Built from the saved strings, since the call has already written to the word's buffer.
          // An external translation counts only up to the buffer's limit.
          std::string now = tranKind == 0 ? "" : tranKind == 1 ? tran : external.substr(0, kTranBufMax);
          // A translation that is already full gains nothing. Otherwise "ab" followed by "cd"
          // gives "ab1cd", and followed by "2cd" gives "ab2cd"; the sum is then cut to the limit.
          if (now.size() < static_cast<std::size_t>(kTranBufMax)) {
            if (rest[0] < '0' || rest[0] > '9') now += '1';
            now += rest;
          }
          now = now.substr(0, kTranBufMax);
          // After an append, the translation must sit in the word's own buffer, even if it was
          // external or null before.
          ZQ_FUZZ_CHECK(w.tran == w.tran_buf && now == w.tran_buf,
                        about + ": translation " + Printable(w.tran ? w.tran : "") + ", the model " + Printable(now));
        } else {
          ZQ_FUZZ_CHECK(w.tran == model.tran, about + ": the translation moved");
        }
      } else {
        std::size_t p = Read(text, start, model, model.gram, reinterpret_cast<char&>(model.gen_flag), code);
        if (p < text.size() && text[p] == '|') p = Read(text, p + 1, model, model.src_gram, model.entry_cls2, code);
        want = PastEnd(text, start, p);
        ReRussian(model, code);
      }
      break;
    }
    case 2:  // what follows a generated Russian word
      got = er_get_rgram_gt(t, &w);
      if (start == 1) {
        want = PastEnd(text, 1, Read(text, 1, model, model.gram, reinterpret_cast<char&>(model.gen_flag), code));
        ErRussian(model, code);
      } else if (code == 'P') {
        // Each letter replaces the one before, so only the last counts: "РД" passes through 2 and
        // ends at 4. The first case letter gives 0 instead of 1, and every letter read moves the
        // stop.
        while (want < text.size() && kCases.find(text[want]) != std::string_view::npos) {
          const std::size_t k = kCases.find(text[want++]);
          model.agr[4] = k == 0 ? 0 : static_cast<unsigned char>(1u << k);
        }
      } else if (code == 'S') {
        model.agr[2] = 3;
      } else if (code == 'n') {
        model.agr[0] = 1;
        model.cls = 'N';
      }
      break;
    case 3:  // what follows a generated English word
      got = re_get_egram_gt(t, &w);
      if (start == 1) {
        want = PastEnd(text, 1, Read(text, 1, model, model.src_gram, model.entry_cls2, code));
        English(model, code, true);
      } else if (code == 'S') {
        model.agr[2] = 3;
      }
      break;
    case 4:
    case 5: {  // the verb conversions
      function == 4 ? er_set_vgram(&w, &w.src_gram) : re_set_vgram(&w, &w.src_gram);
      function == 4 ? ErVerb(model.agr, model.src_gram) : ReVerb(model.agr, model.src_gram);
      ZQ_FUZZ_CHECK(std::memcmp(w.agr, model.agr, kAgrSize) == 0,
                    about + ": agreement " + Agr(w.agr) + ", the model " + Agr(model.agr));
      got = t;
      break;
    }
    case 6:
      er_set_rgram(&w, code);
      ErRussian(model, code);
      ZQ_FUZZ_CHECK(std::memcmp(w.agr, model.agr, kAgrSize) == 0 && w.gram == model.gram,
                    about + ": agreement " + Agr(w.agr) + ", the model " + Agr(model.agr));
      got = t;
      break;
    default: {
      const std::string key = word.substr(0, 4);
      const char* equ = get_equ(t, key.c_str());
      ZQ_FUZZ_CHECK(equ == Equ(text, key), "get_equ of " + Printable(key) + " in " + Printable(text));
      static constexpr std::string_view kVerbs = "EGVZegv";
      // The view ends before its terminating NUL, so code 0 is not found and must come back
      // unchanged like any other non-verb code.
      ZQ_FUZZ_CHECK(xv_syn(static_cast<char>(code)) ==
                        (kVerbs.find(static_cast<char>(code)) != std::string_view::npos ? 'V' : static_cast<char>(code)),
                    "xv_syn of " + std::to_string(code));
      got = t;
      break;
    }
  }
  if (function <= 3)
    ZQ_FUZZ_CHECK(SameReading(w, model) && SameConversion(w, model),
                  about + ": agreement " + Agr(w.agr) + "paradigm " + std::to_string(w.paradigm) + ", the model " +
                      Agr(model.agr) + std::to_string(model.paradigm));
  // Compared as pointers into the same text, so a reader that returns null or a place in another
  // string fails here as well.
  ZQ_FUZZ_CHECK(got == t + want, about + ": stopped at " + std::to_string(got - t) + ", the model at " +
                                     std::to_string(want));
  ZQ_FUZZ_CHECK(w.tran == nullptr || w.tran == external.data() || std::strlen(w.tran_buf) < sizeof w.tran_buf,
                about + ": the translation lost its end");
  return 0;
}
