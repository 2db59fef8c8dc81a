// The grammar text: GramToStr against a writer built here from the letter
// tables of the five part-of-speech groups (written in a notation of their
// own, "letter word.bit" in written order), reading the written text back
// with StrToGram against the bits the model says the text carries, and
// StrToGram over arbitrary text: where it stops, that it reads nothing past
// its text, and that reading the same text twice changes nothing more.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/graminfo.h"
#include "fuzz/gram_stop.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using namespace zq::literals;
using zq_fuzz::Printable;

// One step of a group's written order.
struct Item {
  enum Kind { kLetter, kNegated, kPerson, kCasesUnlessNominative, kCases, kGovernment, kParadigm } kind;
  unsigned char letter = 0;
  int word = 0, bit = 0;
};

// Parses "M1.0 -S1.6 <person> <cases> <cases-but-nominative> <government>
// <paradigm>" (Windows-1251).
std::vector<Item> Parse(std::string_view text) {
  std::vector<Item> items;
  while (!text.empty()) {
    std::size_t blank = text.find(' ');
    std::string_view token = text.substr(0, blank);
    text = blank == std::string_view::npos ? "" : text.substr(blank + 1);
    if (token == "<person>") items.push_back({Item::kPerson});
    else if (token == "<cases>") items.push_back({Item::kCases});
    else if (token == "<cases-but-nominative>") items.push_back({Item::kCasesUnlessNominative});
    else if (token == "<government>") items.push_back({Item::kGovernment});
    else if (token == "<paradigm>") items.push_back({Item::kParadigm});
    else {
      Item item{Item::kLetter};
      if (token[0] == '-' && token.size() > 1 && token[1] != '.' && (token[1] < '0' || token[1] > '9')) {
        item.kind = Item::kNegated;
        token.remove_prefix(1);
      }
      item.letter = static_cast<unsigned char>(token[0]);
      const std::size_t dot = token.find('.', 1);
      item.word = std::stoi(std::string(token.substr(1, dot - 1)));
      item.bit = std::stoi(std::string(token.substr(dot + 1)));
      items.push_back(item);
    }
  }
  return items;
}

enum Group { kNone, kNominal, kAdjectival, kVerbal, kGroupI, kMinor };

// The written order of each group. (The converted texts stand at namespace
// scope: clang 14 fails on such literals inside some initializers.)
constexpr std::string_view kNominalOrder =
    "M1.0 F1.1 N1.2 P1.4 -S1.6 S1.3 -P1.5 C5.12 U5.13 L5.11 O5.8 A4.24 D4.26 V5.23 @1.7 a5.9 н5.22 b4.28 "
    "p5.21 r5.10 w4.15 T1.24 -T1.25 e5.5 J5.3 j5.2 c5.1 d5.4 i4.3 x4.0 y4.1 z4.2 f5.14 -f5.15 g4.5 -g4.6 "
    "<person> <cases-but-nominative> <paradigm>"_v1251;
constexpr std::string_view kAdjectivalOrder =
    "P1.4 S1.3 M1.0 F1.1 <cases-but-nominative> q6.8 o6.9 m6.10 r6.11 e2.6 i4.17 H5.31 -H5.24 c6.12 s6.13 "
    "N4.25 a5.26 y5.25 j5.2 J5.3 K4.7 @1.7 p4.27 L4.31 V5.28 >5.30 <5.29 D4.26 b4.28 t4.30 T1.24 x4.0 z4.2 "
    "-T1.25 f5.14 -f5.15 <paradigm>"_v1251;
constexpr std::string_view kVerbalOrder =
    "P1.4 S1.3 M1.0 F1.1 n2.7 <person> <cases> <1.10 ^1.13 >1.14 T1.8 I4.18 e1.9 V1.11 r1.22 !1.12 U1.15 "
    "H5.31 -E1.27 E1.26 -V4.19 Y4.20 X1.29 R1.28 L4.31 i4.17 g4.5 -g4.22 A4.24 N4.25 O4.27 D4.26 b4.28 "
    "-b4.29 h4.30 w4.15 t1.24 -t1.25 f5.14 -f5.15 c5.1 a5.5 d5.4 j5.2 J5.3 s5.6 p5.7 o4.21 x4.0 y4.1 z4.2 "
    "?4.16 K4.7 l4.23 @1.7 г1.30 д1.31 <government> <paradigm>"_v1251;
constexpr std::string_view kGroupIOrder = "P1.4 S1.15 <cases>";
constexpr std::string_view kMinorOrder =
    "@1.7 R1.22 P1.4 S1.3 M1.0 F1.1 I2.7 i5.6 m6.10 ?4.16 K4.7 N4.4 A4.24 D4.26 T1.24 -T1.25 f5.14 -f5.15 "
    "x4.0 y4.1 z4.2";

// The part-of-speech codes of the groups.
constexpr std::string_view kNominalCodes = "#NnДЙФ"_v1251;
constexpr std::string_view kAdjectivalCodes = "ADadiПн"_v1251;
constexpr std::string_view kVerbalCodes = "BEFGJPUVXYZefgpuvxyzБЧЭЮвдп"_v1251;
constexpr std::string_view kMinorCodes = "LMOQRSTmqrtТмт"_v1251;

// Semantics letters in written order.
constexpr std::string_view kSemanticsLetters = "@NAWSOTPDIQnZCpMFGLarsd1234ioВТП"_v1251;

const std::vector<Item>& Order(Group g) {
  static const std::array<std::vector<Item>, 6> kOrders = {
      std::vector<Item>{}, Parse(kNominalOrder), Parse(kAdjectivalOrder), Parse(kVerbalOrder),
      Parse(kGroupIOrder), Parse(kMinorOrder),
  };
  return kOrders[g];
}

Group GroupOf(unsigned char pos) {
  auto in = [pos](std::string_view codes) { return codes.find(static_cast<char>(pos)) != std::string_view::npos; };
  if (pos == 0) return kNone;
  if (in(kNominalCodes)) return kNominal;
  if (in(kAdjectivalCodes)) return kAdjectival;
  if (in(kVerbalCodes)) return kVerbal;
  if (pos == 'I') return kGroupI;
  if (in(kMinorCodes)) return kMinor;
  return kNone;
}

constexpr std::string_view kCaseLetters = "ИРДВТП"_v1251;

// Semantics letters in written order, each with its bit.
const std::vector<std::pair<char, int>>& SemanticsOrder() {
  static const std::vector<std::pair<char, int>> order = [] {
    std::vector<std::pair<char, int>> v;
    const std::string_view letters = kSemanticsLetters;
    const int bits[] = {19, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 25, 10, 11, 12, 13,
                        14, 15, 24, 16, 26, 17, 18, 20, 21, 22, 23, 27, 28, 29, 30, 31};
    for (std::size_t i = 0; i < letters.size(); ++i) v.push_back({letters[i], bits[i]});
    return v;
  }();
  return order;
}

std::uint32_t Field(const GRAMINFO& g, int word, int shift, int width) {
  return (g.w[word] >> shift) & ((1u << width) - 1);
}
bool Bit(const GRAMINFO& g, int word, int bit) { return (g.w[word] >> bit) & 1; }

std::string Cases(std::uint32_t set) {
  std::string out;
  for (int i = 0; i < 6; ++i)
    if (set & (1u << i)) out += kCaseLetters[i];
  return out;
}

// A paradigm flag is read back when it is an ASCII or a Cyrillic letter.
bool FlagLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || zq_fuzz::RussianLetter(c);
}

// The text the writer makes.
std::string Write(unsigned char pos, const GRAMINFO& g, const SEMANTICS* sem) {
  std::string body;
  for (const Item& it : Order(GroupOf(pos))) {
    switch (it.kind) {
      case Item::kLetter:
        if (Bit(g, it.word, it.bit)) body += static_cast<char>(it.letter);
        break;
      case Item::kNegated:
        if (Bit(g, it.word, it.bit)) body += std::string("-") + static_cast<char>(it.letter);
        break;
      case Item::kPerson:
        if (Field(g, 5, 16, 2)) body += static_cast<char>('0' + Field(g, 5, 16, 2));
        break;
      case Item::kCasesUnlessNominative:
        if (Field(g, 1, 16, 6) != 1) body += Cases(Field(g, 1, 16, 6));
        break;
      case Item::kCases:
        body += Cases(Field(g, 1, 16, 6));
        break;
      case Item::kGovernment:
        if (Field(g, 2, 0, 6)) body += "C" + Cases(Field(g, 2, 0, 6));
        if (Field(g, 4, 8, 6)) body += std::string(Field(g, 2, 0, 6) ? "" : "C") + ":" + Cases(Field(g, 4, 8, 6));
        break;
      case Item::kParadigm: {
        const std::uint32_t number = Field(g, 3, 8, 16), flag = Field(g, 3, 24, 8), base = Field(g, 3, 0, 8);
        if (number == 0xFFFF) break;
        body += "#" + std::to_string(number);
        // A flag that is no letter cannot be read back, so it is not written.
        if (flag && FlagLetter(static_cast<unsigned char>(flag))) body += static_cast<char>(flag);
        if (base != 0 && base != 0xFF) body += ":" + std::to_string(base);
        break;
      }
    }
  }
  if (sem && sem->w) {
    body += '%';
    for (auto [letter, bit] : SemanticsOrder())
      if (sem->w & (1u << bit)) body += letter;
  }
  std::string text;
  if (Bit(g, 0, 0)) text += '$';
  if (Bit(g, 0, 3)) text += '.';
  if (const std::uint32_t amp = Field(g, 6, 19, 5)) {
    // At most two digits are read after `&`: a body that begins with a
    // digit gets a two-digit number.
    text += '&';
    if (amp < 10 && !body.empty() && body[0] >= '0' && body[0] <= '9') text += '0';
    text += std::to_string(amp);
  }
  return text + body;
}

// What reading the written text back gives, from an empty record.
GRAMINFO ReadBack(unsigned char pos, const GRAMINFO& g) {
  GRAMINFO r{};
  auto copyBit = [&](int word, int bit) {
    if (Bit(g, word, bit)) r.w[word] |= 1u << bit;
  };
  auto put = [&](int word, int shift, int width, std::uint32_t value) {
    const std::uint32_t mask = ((1u << width) - 1) << shift;
    r.w[word] = (r.w[word] & ~mask) | ((value << shift) & mask);
  };
  auto last = [](std::uint32_t set) -> std::uint32_t {
    for (int i = 5; i >= 0; --i)
      if (set & (1u << i)) return 1u << i;
    return 0;
  };
  copyBit(0, 0);
  copyBit(0, 3);
  put(6, 19, 5, Field(g, 6, 19, 5));
  const Group group = GroupOf(pos);
  for (const Item& it : Order(group)) {
    switch (it.kind) {
      case Item::kLetter:
      case Item::kNegated:
        copyBit(it.word, it.bit);
        break;
      case Item::kPerson:
        if (group == kVerbal) put(5, 16, 2, Field(g, 5, 16, 2));  // the nominal digit is not read
        break;
      case Item::kCasesUnlessNominative:
        if (Field(g, 1, 16, 6) != 1) put(1, 16, 6, Field(g, 1, 16, 6));
        break;
      case Item::kCases: {
        std::uint32_t set = 0;
        for (int i = 0; i < 6; ++i) {
          if (!(Field(g, 1, 16, 6) & (1u << i))) continue;
          // Verbs: И, Р and Т stand alone, В, Д and П add; group I: each alone.
          const bool alone = group == kGroupI || i == 0 || i == 1 || i == 4;
          set = alone ? 1u << i : set | 1u << i;
        }
        put(1, 16, 6, set);
        break;
      }
      case Item::kGovernment:
        put(2, 0, 6, last(Field(g, 2, 0, 6)));
        put(4, 8, 6, last(Field(g, 4, 8, 6)));
        break;
      case Item::kParadigm: {
        const std::uint32_t number = Field(g, 3, 8, 16), flag = Field(g, 3, 24, 8), base = Field(g, 3, 0, 8);
        if (number == 0xFFFF) break;
        put(3, 8, 16, number);
        put(3, 24, 8, FlagLetter(static_cast<unsigned char>(flag)) ? flag : 0);
        put(3, 0, 8, base == 0xFF ? 0 : base);
        break;
      }
    }
  }
  // A nominal -S brings the plural that it leaves, -P the singular.
  if (group == kNominal) {
    if (Bit(g, 1, 6)) r.w[1] |= 1u << 4;
    if (Bit(g, 1, 5)) r.w[1] |= 1u << 3;
  }
  return r;
}

std::string Words(const GRAMINFO& g) {
  std::string out;
  for (std::uint32_t w : g.w) out += std::to_string(w) + " ";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto pos = input.ConsumeIntegral<unsigned char>();
  GRAMINFO g{};
  for (std::uint32_t& w : g.w) w = input.ConsumeIntegral<std::uint32_t>();
  SEMANTICS sem{input.ConsumeIntegral<std::uint32_t>()};
  const bool withSemantics = input.ConsumeBool();
  const int slack = input.ConsumeIntegralInRange<int>(0, 8);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::string text = bytes.substr(0, bytes.find('\0'));

  // The writer, and the reader on what it wrote.
  char out[kGramTextSize + 1];
  std::memset(out, '#', sizeof out);
  const std::string want = Write(pos, g, withSemantics ? &sem : nullptr);
  const char* written = GramToStr(static_cast<short>(pos), &g, withSemantics ? &sem : nullptr, out);
  ZQ_FUZZ_CHECK(want.size() < kGramTextSize && written == out && want == out && out[kGramTextSize] == '#',
                "GramToStr for " + std::to_string(pos) + " of " + Words(g) + " wrote " + Printable(out) +
                    ", the model " + Printable(want));
  GRAMINFO back{};
  SEMANTICS backSem{};
  char posOut = 0;
  const char* end = StrToGram(out, &posOut, &back, &backSem, static_cast<char>(pos), nullptr);
  const GRAMINFO expected = ReadBack(pos, g);
  ZQ_FUZZ_CHECK(end == out + want.size() && back == expected && backSem.w == (withSemantics ? sem.w : 0u),
                "reading " + Printable(out) + " for " + std::to_string(pos) + " gave " + Words(back) +
                    ", the model " + Words(expected));

  // Sized: the whole text or nothing.
  const std::size_t room = want.size() + slack - std::min<std::size_t>(want.size() + slack, 4);
  std::vector<char> small(room + 1, '#');
  written = GramToStr(static_cast<short>(pos), &g, withSemantics ? &sem : nullptr, small.data(), room);
  const bool fits = want.size() < room;
  ZQ_FUZZ_CHECK(small[room] == '#' && (fits ? written == small.data() && want == small.data()
                                            : written == nullptr && (room == 0 || small[0] == '\0')),
                "GramToStr into " + std::to_string(room) + " bytes");

  // Any text: where the reader stops, and a second reading adds nothing.
  GRAMINFO first = g;
  SEMANTICS firstSem = sem;
  char amp[3] = {'#', '#', '#'};
  end = StrToGram(text.c_str(), &posOut, &first, &firstSem, static_cast<char>(pos), amp);
  ZQ_FUZZ_CHECK(end == text.c_str() + zq_fuzz::GramTextStop(text) && amp[2] == '#',
                "StrToGram of " + Printable(text) + " stopped at " + std::to_string(end - text.c_str()));
  GRAMINFO second = first;
  SEMANTICS secondSem = firstSem;
  StrToGram(text.c_str(), &posOut, &second, &secondSem, static_cast<char>(pos), amp);
  ZQ_FUZZ_CHECK(second == first && secondSem == firstSem,
                "reading " + Printable(text) + " twice for " + std::to_string(pos) + ": " + Words(first) + "then " +
                    Words(second));
  return 0;
}
