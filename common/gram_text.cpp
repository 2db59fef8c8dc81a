#include "common/gram_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/char_class.h"
#include "common/char_codes.h"

namespace {

using zq::GramBit;
using zq::GramField;

// Part-of-speech codes above 0x7F. Т of the minor group is the Cyrillic
// capital, beside the Latin T of the same group.
constexpr unsigned char kPosCyrTe = zq::cp1251(U'Т');
constexpr unsigned char kPosCyrTeSmall = zq::cp1251(U'т');

// Semantics letters above 0x7F; they share their bytes with the case letters
// В, Т and П but are read only after `%`.
constexpr unsigned char kSemLetterVe = zq::cp1251(U'В');
constexpr unsigned char kSemLetterTe = zq::cp1251(U'Т');
constexpr unsigned char kSemLetterPe = zq::cp1251(U'П');

// The range of bytes that a governed case list runs over (В to Т).
constexpr unsigned char kGovernFirst = zq::kCaseAccusative;
constexpr unsigned char kGovernLast = zq::kCaseInstrumental;
static_assert(kGovernFirst == 0xC2 && kGovernLast == 0xD2);

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLatin(unsigned char c) { return _isalpha(c) != 0; }
// A letter that may stand as the paradigm flag.
bool IsFlagLetter(unsigned char c) { return _isalpha(c) || isruansialpha(c); }
// Characters that end a grammar text, `|` aside.
bool IsEnd(unsigned char c) { return c == 0 || c == ')' || c == ']' || c == '\\'; }
bool IsStop(unsigned char c) { return IsEnd(c) || c == '|'; }

// ---------------------------------------------------------------------------
// Groups.

constexpr std::array<GramGroup, 256> MakeGroups() {
  std::array<GramGroup, 256> t{};
  auto mark = [&t](std::initializer_list<unsigned char> codes, GramGroup g) {
    for (unsigned char c : codes) t[c] = g;
  };
  mark({'#', 'N', 'n', zq::cp1251(U'Д'), zq::cp1251(U'Й'), zq::cp1251(U'Ф')}, GramGroup::kNominal);
  mark({'A', 'D', 'a', 'd', 'i', zq::cp1251(U'П'), zq::cp1251(U'н')}, GramGroup::kAdjectival);
  mark({'B', 'E', 'F', 'G', 'J', 'P', 'U', 'V', 'X', 'Y', 'Z', 'e', 'f', 'g', 'p', 'u', 'v', 'x',
        'y', 'z', zq::cp1251(U'Б'), zq::cp1251(U'Ч'), zq::cp1251(U'Э'), zq::cp1251(U'Ю'),
        zq::cp1251(U'в'), zq::cp1251(U'д'), zq::cp1251(U'п')},
       GramGroup::kVerbal);
  mark({'I'}, GramGroup::kGroupI);
  mark({'L', 'M', 'O', 'Q', 'R', 'S', 'T', 'm', 'q', 'r', 't', kPosCyrTe, zq::cp1251(U'м'),
        kPosCyrTeSmall},
       GramGroup::kMinor);
  return t;
}
constexpr std::array<GramGroup, 256> kGroups = MakeGroups();

// ---------------------------------------------------------------------------
// The writer's order of each group.

// One step of a group's written order.
enum class WOp : unsigned char {
  kLetter,                 // the letter when the bit is set
  kNegated,                // `-` and the letter when the bit is set
  kPerson,                 // the person digit when not 0
  kCasesUnlessNominative,  // the case set unless it is {nominative} alone
  kCases,                  // the case set
  kGovernment,             // `C` and the first governed set, `:` and the second
  kParadigm,               // `#` number, flag, `:` base
};

struct WriteItem {
  WOp op;
  unsigned char letter;
  GramBit bit;
};

constexpr WriteItem L(unsigned char letter, int word, int bit) {
  return {WOp::kLetter, letter, {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(bit)}};
}
constexpr WriteItem Neg(unsigned char letter, int word, int bit) {
  return {WOp::kNegated, letter, {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(bit)}};
}
constexpr WriteItem Op(WOp op) { return {op, 0, {0, 0}}; }

constexpr WriteItem kNominalOrder[] = {
    L('M', 1, 0),   L('F', 1, 1),   L('N', 1, 2),   L('P', 1, 4),   Neg('S', 1, 6),
    L('S', 1, 3),   Neg('P', 1, 5), L('C', 5, 12),  L('U', 5, 13),  L('L', 5, 11),
    L('O', 5, 8),   L('A', 4, 24),  L('D', 4, 26),  L('V', 5, 23),  L('@', 1, 7),
    L('a', 5, 9),   L(zq::kGramLetterNa, 5, 22),    L('b', 4, 28),  L('p', 5, 21),
    L('r', 5, 10),  L('w', 4, 15),  L('T', 1, 24),  Neg('T', 1, 25), L('e', 5, 5),
    L('J', 5, 3),   L('j', 5, 2),   L('c', 5, 1),   L('d', 5, 4),   L('i', 4, 3),
    L('x', 4, 0),   L('y', 4, 1),   L('z', 4, 2),   L('f', 5, 14),  Neg('f', 5, 15),
    L('g', 4, 5),   Neg('g', 4, 6), Op(WOp::kPerson), Op(WOp::kCasesUnlessNominative),
    Op(WOp::kParadigm),
};

constexpr WriteItem kAdjectivalOrder[] = {
    L('P', 1, 4),   L('S', 1, 3),   L('M', 1, 0),    L('F', 1, 1),  Op(WOp::kCasesUnlessNominative),
    L('q', 6, 8),   L('o', 6, 9),   L('m', 6, 10),   L('r', 6, 11), L('e', 2, 6),
    L('i', 4, 17),  L('H', 5, 31),  Neg('H', 5, 24), L('c', 6, 12), L('s', 6, 13),
    L('N', 4, 25),  L('a', 5, 26),  L('y', 5, 25),   L('j', 5, 2),  L('J', 5, 3),
    L('K', 4, 7),   L('@', 1, 7),   L('p', 4, 27),   L('L', 4, 31), L('V', 5, 28),
    L('>', 5, 30),  L('<', 5, 29),  L('D', 4, 26),   L('b', 4, 28), L('t', 4, 30),
    L('T', 1, 24),  L('x', 4, 0),   L('z', 4, 2),    Neg('T', 1, 25), L('f', 5, 14),
    Neg('f', 5, 15), Op(WOp::kParadigm),
};

constexpr WriteItem kVerbalOrder[] = {
    L('P', 1, 4),   L('S', 1, 3),    L('M', 1, 0),    L('F', 1, 1),   L('n', 2, 7),
    Op(WOp::kPerson), Op(WOp::kCases), L('<', 1, 10), L('^', 1, 13),  L('>', 1, 14),
    L('T', 1, 8),   L('I', 4, 18),   L('e', 1, 9),    L('V', 1, 11),  L('r', 1, 22),
    L('!', 1, 12),  L('U', 1, 15),   L('H', 5, 31),   Neg('E', 1, 27), L('E', 1, 26),
    Neg('V', 4, 19), L('Y', 4, 20),  L('X', 1, 29),   L('R', 1, 28),  L('L', 4, 31),
    L('i', 4, 17),  L('g', 4, 5),    Neg('g', 4, 22), L('A', 4, 24),  L('N', 4, 25),
    L('O', 4, 27),  L('D', 4, 26),   L('b', 4, 28),   Neg('b', 4, 29), L('h', 4, 30),
    L('w', 4, 15),  L('t', 1, 24),   Neg('t', 1, 25), L('f', 5, 14),  Neg('f', 5, 15),
    L('c', 5, 1),   L('a', 5, 5),    L('d', 5, 4),    L('j', 5, 2),   L('J', 5, 3),
    L('s', 5, 6),   L('p', 5, 7),    L('o', 4, 21),   L('x', 4, 0),   L('y', 4, 1),
    L('z', 4, 2),   L('?', 4, 16),   L('K', 4, 7),    L('l', 4, 23),  L('@', 1, 7),
    L(zq::kGramLetterStatic, 1, 30), L(zq::kGramLetterDe, 1, 31),     Op(WOp::kGovernment),
    Op(WOp::kParadigm),
};

constexpr WriteItem kGroupIOrder[] = {
    L('P', 1, 4),
    L('S', 1, 15),
    Op(WOp::kCases),
};

constexpr WriteItem kMinorOrder[] = {
    L('@', 1, 7),  L('R', 1, 22), L('P', 1, 4),  L('S', 1, 3),    L('M', 1, 0),  L('F', 1, 1),
    L('I', 2, 7),  L('i', 5, 6),  L('m', 6, 10), L('?', 4, 16),   L('K', 4, 7),  L('N', 4, 4),
    L('A', 4, 24), L('D', 4, 26), L('T', 1, 24), Neg('T', 1, 25), L('f', 5, 14), Neg('f', 5, 15),
    L('x', 4, 0),  L('y', 4, 1),  L('z', 4, 2),
};

struct Order {
  const WriteItem* items;
  std::size_t count;
};

template <std::size_t N>
constexpr Order MakeOrder(const WriteItem (&items)[N]) {
  return {items, N};
}

constexpr Order OrderOf(GramGroup g) {
  switch (g) {
    case GramGroup::kNominal:
      return MakeOrder(kNominalOrder);
    case GramGroup::kAdjectival:
      return MakeOrder(kAdjectivalOrder);
    case GramGroup::kVerbal:
      return MakeOrder(kVerbalOrder);
    case GramGroup::kGroupI:
      return MakeOrder(kGroupIOrder);
    case GramGroup::kMinor:
      return MakeOrder(kMinorOrder);
    case GramGroup::kNone:
      break;
  }
  return {nullptr, 0};
}

// ---------------------------------------------------------------------------
// The reader's tables, derived from the writer's order so that the two agree
// letter for letter, with the forms that only the reader knows added.

// What the reader does with one character of a group.
enum class RKind : unsigned char {
  kSkip,         // not a letter of the group
  kBit,          // sets `bit` (and `extra` when it has one)
  kCaseAdd,      // adds the case `value` to the case set
  kCaseReplace,  // replaces the case set by the case `value`
  kPerson,       // a person digit
  kGovernment,   // `C` and the governed case sets
  kParadigm,     // `#` and the paradigm
};

struct ReadEntry {
  RKind kind;
  bool hasExtra;
  unsigned char value;
  GramBit bit;
  GramBit extra;
};

struct GroupReader {
  ReadEntry plain[256];
  ReadEntry negated[256];  // kBit for the letters that take a pending `-`
};

constexpr ReadEntry Bit(GramBit b) { return {RKind::kBit, false, 0, b, {0, 0}}; }
constexpr ReadEntry Bit2(GramBit b, GramBit extra) { return {RKind::kBit, true, 0, b, extra}; }
constexpr ReadEntry Kind(RKind k, unsigned value = 0) {
  return {k, false, static_cast<unsigned char>(value), {0, 0}, {0, 0}};
}

constexpr GroupReader BuildReader(GramGroup g) {
  GroupReader r{};
  const Order order = OrderOf(g);
  for (std::size_t i = 0; i < order.count; ++i) {
    const WriteItem& it = order.items[i];
    switch (it.op) {
      case WOp::kLetter:
        r.plain[it.letter] = Bit(it.bit);
        break;
      case WOp::kNegated:
        r.negated[it.letter] = Bit(it.bit);
        break;
      case WOp::kGovernment:
        r.plain[unsigned{'C'}] = Kind(RKind::kGovernment);
        break;
      case WOp::kParadigm:
        r.plain[unsigned{'#'}] = Kind(RKind::kParadigm);
        break;
      case WOp::kPerson:  // read below where the group reads it
      case WOp::kCases:
      case WOp::kCasesUnlessNominative:
        break;
    }
  }
  // Case letters: nominal, adjectival and minor add their case; the verbal
  // group's И, Р and Т stand alone while В, Д and П add; in group I every
  // case letter stands alone.
  for (unsigned i = 0; i < 6; ++i) {
    RKind k = RKind::kCaseAdd;
    if (g == GramGroup::kGroupI) k = RKind::kCaseReplace;
    if (g == GramGroup::kVerbal && (i == 0 || i == 1 || i == 4)) k = RKind::kCaseReplace;
    r.plain[zq::kCaseLetters[i]] = Kind(k, 1u << i);
  }
  // The person digit is read in the verbal and minor groups.
  if (g == GramGroup::kVerbal || g == GramGroup::kMinor)
    for (unsigned char d = '1'; d <= '3'; ++d) r.plain[d] = Kind(RKind::kPerson, d - '0');
  switch (g) {
    case GramGroup::kNominal:
      // -P and -S bring the number that they leave.
      r.negated[unsigned{'P'}] = Bit2(zq::kGrSingularOnly, zq::kGrSingular);
      r.negated[unsigned{'S'}] = Bit2(zq::kGrPluralOnly, zq::kGrPlural);
      break;
    case GramGroup::kAdjectival:
      r.plain[unsigned{'?'}] = Bit(GramBit{4, 16});
      break;
    case GramGroup::kVerbal:
      r.plain[unsigned{'v'}] = r.plain[unsigned{'V'}];
      r.negated[unsigned{'v'}] = r.negated[unsigned{'V'}];
      break;
    default:
      break;
  }
  return r;
}

constexpr GroupReader kNominalReader = BuildReader(GramGroup::kNominal);
constexpr GroupReader kAdjectivalReader = BuildReader(GramGroup::kAdjectival);
constexpr GroupReader kVerbalReader = BuildReader(GramGroup::kVerbal);
constexpr GroupReader kGroupIReader = BuildReader(GramGroup::kGroupI);
constexpr GroupReader kMinorReader = BuildReader(GramGroup::kMinor);

const GroupReader* ReaderOf(GramGroup g) {
  switch (g) {
    case GramGroup::kNominal:
      return &kNominalReader;
    case GramGroup::kAdjectival:
      return &kAdjectivalReader;
    case GramGroup::kVerbal:
      return &kVerbalReader;
    case GramGroup::kGroupI:
      return &kGroupIReader;
    case GramGroup::kMinor:
      return &kMinorReader;
    case GramGroup::kNone:
      break;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Semantics letters, in written order, with their bits.

struct SemLetter {
  unsigned char letter;
  unsigned char bit;
};

constexpr SemLetter kSemOrder[] = {
    {'@', 19}, {'N', 9},  {'A', 0},  {'W', 1},  {'S', 2},  {'O', 3},  {'T', 4},  {'P', 5},
    {'D', 6},  {'I', 7},  {'Q', 8},  {'n', 25}, {'Z', 10}, {'C', 11}, {'p', 12}, {'M', 13},
    {'F', 14}, {'G', 15}, {'L', 24}, {'a', 16}, {'r', 26}, {'s', 17}, {'d', 18}, {'1', 20},
    {'2', 21}, {'3', 22}, {'4', 23}, {'i', 27}, {'o', 28}, {kSemLetterVe, 29}, {kSemLetterTe, 30},
    {kSemLetterPe, 31},
};
static_assert(std::size(kSemOrder) == 32);

constexpr std::array<std::uint32_t, 256> MakeSemBits() {
  std::array<std::uint32_t, 256> t{};
  for (const SemLetter& s : kSemOrder) t[s.letter] = std::uint32_t{1} << s.bit;
  return t;
}
constexpr std::array<std::uint32_t, 256> kSemBits = MakeSemBits();

consteval bool SemBitsDistinct() {
  std::uint32_t all = 0;
  for (const SemLetter& s : kSemOrder) {
    if (all & (std::uint32_t{1} << s.bit)) return false;
    all |= std::uint32_t{1} << s.bit;
  }
  return all == 0xFFFFFFFFu;
}
static_assert(SemBitsDistinct());

// ---------------------------------------------------------------------------
// Writing.

char* PutNumber(char* out, unsigned value) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  while (n) *out++ = digits[--n];
  return out;
}

char* PutParadigm(char* out, const GRAMINFO& g) {
  const std::uint32_t number = zq::GrGet(g, zq::kGrParaNumber);
  if (number == kNoParadigmNumber) return out;
  *out++ = '#';
  out = PutNumber(out, number);
  // A flag is written only when it is a letter: the reader takes nothing
  // else for a flag, and a sign there would read back as a grammar letter.
  const auto flag = static_cast<unsigned char>(zq::GrGet(g, zq::kGrParaFlag));
  if (flag && IsFlagLetter(flag)) *out++ = static_cast<char>(flag);
  const std::uint32_t base = zq::GrGet(g, zq::kGrParaBase);
  if (base != 0 && base != 0xFF) {
    *out++ = ':';
    out = PutNumber(out, base);
  }
  return out;
}

// Writes the group letters of `g`; returns the position after them.
char* PutGroup(char* out, GramGroup group, const GRAMINFO& g) {
  const Order order = OrderOf(group);
  for (std::size_t i = 0; i < order.count; ++i) {
    const WriteItem& it = order.items[i];
    switch (it.op) {
      case WOp::kLetter:
        if (zq::GrTest(g, it.bit)) *out++ = static_cast<char>(it.letter);
        break;
      case WOp::kNegated:
        if (zq::GrTest(g, it.bit)) {
          *out++ = '-';
          *out++ = static_cast<char>(it.letter);
        }
        break;
      case WOp::kPerson:
        if (const std::uint32_t p = zq::GrGet(g, zq::kGrPerson)) *out++ = static_cast<char>('0' + p);
        break;
      case WOp::kCasesUnlessNominative: {
        const std::uint32_t cases = zq::GrGet(g, zq::kGrCaseSet);
        if (cases != zq::kCaseBitNominative) out = c_case(static_cast<int>(cases), out);
        break;
      }
      case WOp::kCases:
        out = c_case(static_cast<int>(zq::GrGet(g, zq::kGrCaseSet)), out);
        break;
      case WOp::kGovernment: {
        const std::uint32_t first = zq::GrGet(g, zq::kGrGovern1);
        const std::uint32_t second = zq::GrGet(g, zq::kGrGovern2);
        if (first) {
          *out++ = 'C';
          out = c_case(static_cast<int>(first), out);
        }
        if (second) {
          if (!first) *out++ = 'C';
          *out++ = ':';
          out = c_case(static_cast<int>(second), out);
        }
        break;
      }
      case WOp::kParadigm:
        out = PutParadigm(out, g);
        break;
    }
  }
  return out;
}

// Room for any text the writer makes, with a margin.
constexpr std::size_t kWorkSize = 192;

// Writes the whole text into `out` (kWorkSize bytes) and returns its length.
std::size_t WriteText(unsigned char pos, const GRAMINFO& g, const SEMANTICS* sem, char* out) {
  char* p = out;
  if (zq::GrTest(g, zq::kGrDollar)) *p++ = '$';
  if (zq::GrTest(g, zq::kGrDot)) *p++ = '.';
  const std::uint32_t ampNumber = zq::GrGet(g, zq::kGrAmpNumber);
  char body[kWorkSize];
  char* end = PutGroup(body, kGroups[pos], g);
  end = set_semantics(end, sem);
  if (ampNumber) {
    *p++ = '&';
    // The reader takes at most two digits after `&`; a one-digit number is
    // written with two when the text goes on with a digit (a verb's person),
    // so that the digit is not read as part of the number.
    if (ampNumber < 10 && end > body && IsDigit(static_cast<unsigned char>(body[0]))) *p++ = '0';
    p = PutNumber(p, ampNumber);
  }
  const auto bodyLen = static_cast<std::size_t>(end - body);
  std::memcpy(p, body, bodyLen);
  p += bodyLen;
  *p = '\0';
  return static_cast<std::size_t>(p - out);
}

// ---------------------------------------------------------------------------
// Reading.

struct Reader {
  GRAMINFO* g;
  SEMANTICS* sem;
  char* posOut;
  char* amp;
  char pos;
  const GroupReader* table;
};

// Reads up to two digits at `p` (there is one); returns the value and sets
// `last` to the last digit.
unsigned ReadTwoDigits(const char* p, const char*& last) {
  unsigned value = static_cast<unsigned>(*p - '0');
  last = p;
  if (IsDigit(static_cast<unsigned char>(p[1]))) {
    value = value * 10 + static_cast<unsigned>(p[1] - '0');
    last = p + 1;
  }
  return value;
}

const char* ReadAmp(Reader& r, const char* p) {
  const char* q = p + 1;
  auto c = static_cast<unsigned char>(*q);
  if (IsLatin(c)) {
    if (r.amp) r.amp[0] = static_cast<char>(c);
    if (IsDigit(static_cast<unsigned char>(q[1]))) {
      ++q;
      if (r.amp) r.amp[1] = *q;
    }
    return q;
  }
  const char* last = p;
  if (isruansilower(c)) {
    zq::GrPut(*r.g, zq::kGrAmpLetter, c);
    last = q;
    c = static_cast<unsigned char>(*++q);
  }
  if (isruansiupper(c)) {
    // Р Д В Т П give the five flags in the case order; any other capital is
    // taken without effect.
    for (unsigned i = 1; i < 6; ++i)
      if (c == zq::kCaseLetters[i]) r.g->w[zq::kGrAmpCases.word] |= 1u << (zq::kGrAmpCases.shift + i - 1);
    last = q;
    c = static_cast<unsigned char>(*++q);
  }
  if (IsDigit(c)) zq::GrPut(*r.g, zq::kGrAmpNumber, ReadTwoDigits(q, last) % 32);
  return last;
}

const char* ReadParadigm(Reader& r, const char* p) {
  GRAMINFO& g = *r.g;
  zq::GrPut(g, zq::kGrParaNumber, kNoParadigmNumber);
  zq::GrPut(g, zq::kGrParaBase, 0);
  zq::GrPut(g, zq::kGrParaFlag, 0);
  const char* q = p + 1;
  if (!IsDigit(static_cast<unsigned char>(*q))) return p;
  std::uint32_t number = 0;
  while (IsDigit(static_cast<unsigned char>(*q))) number = (number * 10 + static_cast<unsigned>(*q++ - '0')) & 0xFFFF;
  zq::GrPut(g, zq::kGrParaNumber, number);
  const char* last = q - 1;
  if (IsFlagLetter(static_cast<unsigned char>(*q))) {
    zq::GrPut(g, zq::kGrParaFlag, static_cast<unsigned char>(*q));
    last = q++;
  }
  if (*q == ':' && IsDigit(static_cast<unsigned char>(q[1]))) {
    ++q;
    std::uint32_t base = 0;
    while (IsDigit(static_cast<unsigned char>(*q))) base = (base * 10 + static_cast<unsigned>(*q++ - '0')) & 0xFF;
    zq::GrPut(g, zq::kGrParaBase, base);
    last = q - 1;
  }
  return last;
}

// The case bit of a case letter, 0 for another character.
unsigned CaseBitOf(unsigned char c) {
  for (unsigned i = 0; i < 6; ++i)
    if (c == zq::kCaseLetters[i]) return 1u << i;
  return 0;
}

// Reads the governed case letters after `p`, each replacing the set.
const char* ReadCaseList(GRAMINFO& g, GramField set, const char* p) {
  const char* last = p;
  for (const char* q = p + 1;; ++q) {
    const auto c = static_cast<unsigned char>(*q);
    if (c < kGovernFirst || c > kGovernLast) break;
    if (const unsigned bit = CaseBitOf(c)) zq::GrPut(g, set, bit);
    last = q;
  }
  return last;
}

const char* ReadGovernment(Reader& r, const char* p) {
  const char* last = ReadCaseList(*r.g, zq::kGrGovern1, p);
  if (last[1] == ':') last = ReadCaseList(*r.g, zq::kGrGovern2, last + 1);
  return last;
}

// Reads one item at `p` (not a stop character); `-` makes a negation
// pending in `neg`, which the next letter with a negated form takes.
const char* ReadItem(Reader& r, const char* p, bool& neg) {
  const auto c = static_cast<unsigned char>(*p);
  switch (c) {
    case '$':
      zq::GrSet(*r.g, zq::kGrDollar);
      return p;
    case '.':
      zq::GrSet(*r.g, zq::kGrDot);
      return p;
    case '%':
      return get_semantics(p + 1, r.sem) - 1;
    case '&':
      return ReadAmp(r, p);
    case '-':
      neg = true;
      return p;
    case '=':
      // A code for this item alone: the item is the code itself.
      return IsStop(static_cast<unsigned char>(p[1])) ? p : p + 1;
    default:
      break;
  }
  if (!r.table) return p;
  if (r.posOut) *r.posOut = r.pos;
  GRAMINFO& g = *r.g;
  if (neg && r.table->negated[c].kind == RKind::kBit) {
    const ReadEntry& e = r.table->negated[c];
    zq::GrSet(g, e.bit);
    if (e.hasExtra) zq::GrSet(g, e.extra);
    neg = false;
    return p;
  }
  const ReadEntry& e = r.table->plain[c];
  switch (e.kind) {
    case RKind::kSkip:
      break;
    case RKind::kBit:
      zq::GrSet(g, e.bit);
      if (e.hasExtra) zq::GrSet(g, e.extra);
      break;
    case RKind::kCaseAdd:
      zq::GrPut(g, zq::kGrCaseSet, zq::GrGet(g, zq::kGrCaseSet) | e.value);
      break;
    case RKind::kCaseReplace:
      zq::GrPut(g, zq::kGrCaseSet, e.value);
      break;
    case RKind::kPerson:
      zq::GrPut(g, zq::kGrPerson, e.value);
      break;
    case RKind::kGovernment:
      return ReadGovernment(r, p);
    case RKind::kParadigm:
      return ReadParadigm(r, p);
  }
  return p;
}

// One item, with the items up to the letter that takes a pending negation.
const char* ReadOne(Reader& r, const char* p) {
  bool neg = false;
  const char* last = ReadItem(r, p, neg);
  while (neg && !IsStop(static_cast<unsigned char>(last[1]))) last = ReadItem(r, last + 1, neg);
  return last;
}

Reader MakeReader(char* posOut, GRAMINFO* gram, GRAMINFO& scratch, SEMANTICS* sem, char pos, char* amp) {
  return {gram ? gram : &scratch, sem, posOut, amp, pos, ReaderOf(kGroups[static_cast<unsigned char>(pos)])};
}

}  // namespace

GramGroup GetGramGroup(unsigned char pos) { return kGroups[pos]; }

char* GramToStr(short pos, const GRAMINFO* gram, const SEMANTICS* sem, char* out) {
  return GramToStr(pos, gram, sem, out, kGramTextSize);
}

char* GramToStr(short pos, const GRAMINFO* gram, const SEMANTICS* sem, char* out, std::size_t size) {
  if (!out || size == 0) return nullptr;
  if (!gram) {
    *out = '\0';
    return nullptr;
  }
  char text[kWorkSize];
  const std::size_t len = WriteText(static_cast<unsigned char>(pos & 0xFF), *gram, sem, text);
  if (len >= size) {
    *out = '\0';
    return nullptr;
  }
  std::memcpy(out, text, len + 1);
  return out;
}

const char* StrToGram1(const char* text, char* posOut, GRAMINFO* gram, SEMANTICS* sem, char pos, char* amp) {
  if (!text || IsStop(static_cast<unsigned char>(*text))) return text;
  GRAMINFO scratch{};
  Reader r = MakeReader(posOut, gram, scratch, sem, pos, amp);
  return ReadOne(r, text);
}

const char* StrToGram(const char* text, char* posOut, GRAMINFO* gram, SEMANTICS* sem, char pos, char* amp) {
  if (!text) return nullptr;
  GRAMINFO scratch{};
  Reader r = MakeReader(posOut, gram, scratch, sem, pos, amp);
  const char* p = text;
  for (;;) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == 0 || c == '|') return p;
    if (IsEnd(c)) return p + 1;
    p = ReadOne(r, p) + 1;
  }
}

char* set_semantics(char* out, const SEMANTICS* sem) {
  if (!out || !sem || sem->w == 0) return out;
  *out++ = '%';
  for (const SemLetter& s : kSemOrder)
    if (sem->w & (std::uint32_t{1} << s.bit)) *out++ = static_cast<char>(s.letter);
  return out;
}

const char* get_semantics(const char* text, SEMANTICS* sem) {
  if (!text) return text;
  const char* p = text;
  for (; !IsEnd(static_cast<unsigned char>(*p)); ++p)
    if (sem) sem->w |= kSemBits[static_cast<unsigned char>(*p)];
  return p;
}

char* c_case(int caseSet, char* out) {
  if (!out) return out;
  for (unsigned i = 0; i < 6; ++i)
    if (static_cast<unsigned>(caseSet) & (1u << i)) *out++ = static_cast<char>(zq::kCaseLetters[i]);
  return out;
}

short x_case(unsigned caseSet) {
  if (caseSet & zq::kCaseBitGenitive) return 1;
  if (caseSet & zq::kCaseBitDative) return 2;
  if (caseSet & zq::kCaseBitAccusative) return 3;
  if (caseSet & zq::kCaseBitInstrumental) return 4;
  if (caseSet & zq::kCaseBitPrepositional) return 5;
  return 0;
}
