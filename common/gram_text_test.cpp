/*
 * Checks that grammar texts and GRAMINFO/SEMANTICS records turn into each other as the header
 * promises. The letter tables pair each text with its bit; AllGroups ties them to the
 * part-of-speech codes, and the tests of single letters, letter order and random round trips run
 * over them. Expected records are built with GB and compared as hex text from Dump, while Read and
 * Write wrap the library calls. Hand-made texts cover what a bit table cannot express: paradigms,
 * case sets, government, stops and buffer sizes. The row order of the tables matters, since it is
 * also the expected order of the written letters.
 */
#include "common/gram_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/char_codes.h"

namespace {

using namespace zq::literals;
using zq::GramBit;
using zq::GramField;

// Cyrillic letters as one-byte strings, so that texts that mix them with the
// Latin letters they resemble stay readable.
const std::string kNom(1, static_cast<char>(zq::kCaseNominative));
const std::string kGen(1, static_cast<char>(zq::kCaseGenitive));
const std::string kDat(1, static_cast<char>(zq::kCaseDative));
const std::string kAcc(1, static_cast<char>(zq::kCaseAccusative));
const std::string kIns(1, static_cast<char>(zq::kCaseInstrumental));
const std::string kPrep(1, static_cast<char>(zq::kCasePrepositional));
const std::string kNa(1, static_cast<char>(zq::kGramLetterNa));
const std::string kGe(1, static_cast<char>(zq::kGramLetterStatic));
const std::string kDe(1, static_cast<char>(zq::kGramLetterDe));
constexpr unsigned char kCyrSmallA = zq::cp1251(U'а');  // not the Latin a
constexpr unsigned char kCyrTe = zq::cp1251(U'Т');      // not the Latin T
const std::string kSmallA(1, static_cast<char>(kCyrSmallA));
const std::string kCyrG(1, static_cast<char>(zq::cp1251(U'Г')));    // in the range of case letters

// Part-of-speech codes, one of each group, and one in no group.
constexpr char kNoun = 'N';
constexpr char kAdj = 'A';
constexpr char kVerb = 'V';
constexpr char kGroupI = 'I';
constexpr char kMinor = 'M';
constexpr char kNoGroup = 'W';

// Builds a GRAMINFO for the expectations.
struct GB {
  // Starts all zero, which is not the same as empty: paradigm number 0 is a real value that nouns,
  // adjectives and verbs write as `#0`.
  GRAMINFO g{};
  // Only adds a bit, so calls can be chained in any order; `word` indexes GRAMINFO::w and `bit`
  // counts from the lowest bit.
  GB& Bit(int word, int bit) {
    g.w[word] |= 1u << bit;
    return *this;
  }
  GB& Set(GramBit b) {
    zq::GrSet(g, b);
    return *this;
  }
  GB& Put(GramField f, std::uint32_t v) {
    zq::GrPut(g, f, v);
    return *this;
  }
  // Needed in expectations without a paradigm, because the zeroed record would otherwise stand for
  // paradigm 0.
  GB& NoPara() { return Put(zq::kGrParaNumber, kNoParadigmNumber); }
  GB& Para(unsigned number, unsigned base = 0, unsigned flag = 0) {
    return Put(zq::kGrParaNumber, number).Put(zq::kGrParaBase, base).Put(zq::kGrParaFlag, flag);
  }
  // Lets a finished chain such as GB().NoPara().Set(...) be passed or assigned directly where a
  // GRAMINFO is wanted.
  operator GRAMINFO() const { return g; }  // NOLINT
};

// Turns the seven words into hex so that a failed comparison shows which word and bit differ. Bits
// 0 and 3 of word 1, for example, make the second group end in 9.
std::string Dump(const GRAMINFO& g) {
  char buf[160];
  std::string s;
  for (int i = 0; i < 7; ++i) {
    std::snprintf(buf, sizeof buf, "%s%08X", i ? " " : "", g.w[i]);
    s += buf;
  }
  return s;
}

// The record a text gives for a code, read into a record without paradigm.
GRAMINFO Read(char pos, const std::string& text, SEMANTICS* sem = nullptr) {
  // The reader adds to the record it is given and leaves the paradigm alone when the text has no
  // `#`, so the start value must already say that there is none.
  GRAMINFO g = GB().NoPara();
  char posOut = 0;
  StrToGram(text.c_str(), &posOut, &g, sem, pos, nullptr);
  return g;
}

// Writes through the unsized GramToStr and checks that it returns its buffer. The `~` filling
// keeps a stray zero byte from ending the text in the writer's place.
std::string Write(char pos, const GRAMINFO& g, const SEMANTICS* sem = nullptr) {
  char out[kGramTextSize];
  std::memset(out, '~', sizeof out);
  EXPECT_EQ(GramToStr(pos, &g, sem, out), out);
  return out;
}

// ---------------------------------------------------------------------------
// Every letter of every group, with the bit it stands for; written alone it
// is the whole text, read alone it gives exactly that bit (and the extra bit
// where the reader adds one).

struct LetterCase {
  // One item of text: a letter, or a `-` together with the letter it negates.
  std::string text;
  int word, bit;
  // -1 means that nothing is added. Nominal `-S` is written from bit 6 of word 1 alone, but
  // reading it sets bit 4, the bit of `P`, as well.
  int xword = -1, xbit = -1;  // a bit the reader adds
};

// Rows stand in the order in which the writer puts the letters, so a new letter must go in at its
// written place. A negated form has a bit of its own and is not the mere absence of the plain one:
// `T` is bit 24 of word 1 and `-T` is bit 25.
const std::vector<LetterCase> kNominalLetters = {
    {"M", 1, 0},  {"F", 1, 1},   {"N", 1, 2},   {"P", 1, 4},   {"-S", 1, 6, 1, 4}, {"S", 1, 3},
    {"-P", 1, 5, 1, 3},          {"C", 5, 12},  {"U", 5, 13},  {"L", 5, 11},       {"O", 5, 8},
    {"A", 4, 24}, {"D", 4, 26},  {"V", 5, 23},  {"@", 1, 7},   {"a", 5, 9},        {kNa, 5, 22},
    {"b", 4, 28}, {"p", 5, 21},  {"r", 5, 10},  {"w", 4, 15},  {"T", 1, 24},       {"-T", 1, 25},
    {"e", 5, 5},  {"J", 5, 3},   {"j", 5, 2},   {"c", 5, 1},   {"d", 5, 4},        {"i", 4, 3},
    {"x", 4, 0},  {"y", 4, 1},   {"z", 4, 2},   {"f", 5, 14},  {"-f", 5, 15},      {"g", 4, 5},
    {"-g", 4, 6},
};

// Letters shared with the nominal table can have other bits here: `N` is bit 25 of word 4 instead
// of bit 2 of word 1, and `c` moves from word 5 to word 6.
const std::vector<LetterCase> kAdjectivalLetters = {
    {"P", 1, 4},  {"S", 1, 3},   {"M", 1, 0},   {"F", 1, 1},  {"q", 6, 8},   {"o", 6, 9},
    {"m", 6, 10}, {"r", 6, 11},  {"e", 2, 6},   {"i", 4, 17}, {"H", 5, 31},  {"-H", 5, 24},
    {"c", 6, 12}, {"s", 6, 13},  {"N", 4, 25},  {"a", 5, 26}, {"y", 5, 25},  {"j", 5, 2},
    {"J", 5, 3},  {"K", 4, 7},   {"@", 1, 7},   {"p", 4, 27}, {"L", 4, 31},  {"V", 5, 28},
    {">", 5, 30}, {"<", 5, 29},  {"D", 4, 26},  {"b", 4, 28}, {"t", 4, 30},  {"T", 1, 24},
    {"x", 4, 0},  {"z", 4, 2},   {"-T", 1, 25}, {"f", 5, 14}, {"-f", 5, 15},
};

// The plain and negated forms need not be neighbours: `V` is in word 1 and `-V` in word 4.
// Government (`C` with case letters) and the person digit are fields with values, not single bits,
// so they have no row and are tested separately.
const std::vector<LetterCase> kVerbalLetters = {
    {"P", 1, 4},   {"S", 1, 3},   {"M", 1, 0},   {"F", 1, 1},   {"n", 2, 7},   {"<", 1, 10},
    {"^", 1, 13},  {">", 1, 14},  {"T", 1, 8},   {"I", 4, 18},  {"e", 1, 9},   {"V", 1, 11},
    {"r", 1, 22},  {"!", 1, 12},  {"U", 1, 15},  {"H", 5, 31},  {"-E", 1, 27}, {"E", 1, 26},
    {"-V", 4, 19}, {"Y", 4, 20},  {"X", 1, 29},  {"R", 1, 28},  {"L", 4, 31},  {"i", 4, 17},
    {"g", 4, 5},   {"-g", 4, 22}, {"A", 4, 24},  {"N", 4, 25},  {"O", 4, 27},  {"D", 4, 26},
    {"b", 4, 28},  {"-b", 4, 29}, {"h", 4, 30},  {"w", 4, 15},  {"t", 1, 24},  {"-t", 1, 25},
    {"f", 5, 14},  {"-f", 5, 15}, {"c", 5, 1},   {"a", 5, 5},   {"d", 5, 4},   {"j", 5, 2},
    {"J", 5, 3},   {"s", 5, 6},   {"p", 5, 7},   {"o", 4, 21},  {"x", 4, 0},   {"y", 4, 1},
    {"z", 4, 2},   {"?", 4, 16},  {"K", 4, 7},   {"l", 4, 23},  {"@", 1, 7},   {kGe, 1, 30},
    {kDe, 1, 31},
};

// `S` is bit 15 of word 1 here, the bit that verbs write as `U`; in the other four tables `S` is
// bit 3.
const std::vector<LetterCase> kGroupILetters = {{"P", 1, 4}, {"S", 1, 15}};

// Some bits appear under another letter than in the verbal table: bit 7 of word 2 is `I` here and
// `n` there, bit 22 of word 1 is `R` here and `r` there.
const std::vector<LetterCase> kMinorLetters = {
    {"@", 1, 7},  {"R", 1, 22}, {"P", 1, 4},  {"S", 1, 3},   {"M", 1, 0},  {"F", 1, 1},  {"I", 2, 7},
    {"i", 5, 6},  {"m", 6, 10}, {"?", 4, 16}, {"K", 4, 7},   {"N", 4, 4},  {"A", 4, 24}, {"D", 4, 26},
    {"T", 1, 24}, {"-T", 1, 25}, {"f", 5, 14}, {"-f", 5, 15}, {"x", 4, 0},  {"y", 4, 1},  {"z", 4, 2},
};

struct GroupLetters {
  const char* name;
  // The first code stands for the whole group in the order and round-trip tests.
  std::vector<char> codes;
  const std::vector<LetterCase>* letters;
};

// The order of the groups is relied on: EveryCodeFallsInItsGroup and RoundTripOfRandomRecords keep
// arrays of GramGroup values that are matched to this list by index.
const std::vector<GroupLetters>& AllGroups() {
  static const std::vector<GroupLetters> groups = {
      {"nominal", {'#', 'N', 'n', static_cast<char>(zq::cp1251(U'Д')), static_cast<char>(zq::cp1251(U'Й')),
                   static_cast<char>(zq::cp1251(U'Ф'))},
       &kNominalLetters},
      {"adjectival", {'A', 'D', 'a', 'd', 'i', static_cast<char>(zq::cp1251(U'П')),
                      static_cast<char>(zq::cp1251(U'н'))},
       &kAdjectivalLetters},
      {"verbal", {'B', 'E', 'F', 'G', 'J', 'P', 'U', 'V', 'X', 'Y', 'Z', 'e', 'f', 'g', 'p', 'u', 'v', 'x',
                  'y', 'z', static_cast<char>(zq::cp1251(U'Б')), static_cast<char>(zq::cp1251(U'Ч')),
                  static_cast<char>(zq::cp1251(U'Э')), static_cast<char>(zq::cp1251(U'Ю')),
                  static_cast<char>(zq::cp1251(U'в')), static_cast<char>(zq::cp1251(U'д')),
                  static_cast<char>(zq::cp1251(U'п'))},
       &kVerbalLetters},
      {"group I", {'I'}, &kGroupILetters},
      {"minor", {'L', 'M', 'O', 'Q', 'R', 'S', 'T', 'm', 'q', 'r', 't', static_cast<char>(kCyrTe),
                 static_cast<char>(zq::cp1251(U'м')), static_cast<char>(zq::cp1251(U'т'))},
       &kMinorLetters},
  };
  return groups;
}

TEST(GramText, EveryCodeFallsInItsGroup) {
  const GramGroup expected[] = {GramGroup::kNominal, GramGroup::kAdjectival, GramGroup::kVerbal,
                                GramGroup::kGroupI, GramGroup::kMinor};
  // The loop below shows that the listed codes are in the right groups; the count shows that no
  // other code is in a group. Both totals are 55, and a code listed twice would break the match.
  int inGroups = 0;
  for (std::size_t i = 0; i < AllGroups().size(); ++i)
    for (char code : AllGroups()[i].codes) {
      EXPECT_EQ(GetGramGroup(static_cast<unsigned char>(code)), expected[i]) << code;
      ++inGroups;
    }
  int counted = 0;
  for (int c = 0; c < 256; ++c) counted += GetGramGroup(static_cast<unsigned char>(c)) != GramGroup::kNone;
  EXPECT_EQ(counted, inGroups);
}

TEST(GramText, EachLetterAloneWritesAndReadsItsBit) {
  for (const GroupLetters& group : AllGroups()) {
    for (char code : group.codes) {
      for (const LetterCase& lc : *group.letters) {
        SCOPED_TRACE(std::string(group.name) + " code " + code + " letter " + lc.text);
        // Without NoPara the nominal, adjectival and verbal texts would end in `#0`.
        const GRAMINFO only = GB().NoPara().Bit(lc.word, lc.bit);
        EXPECT_EQ(Write(code, only), lc.text);
        // What is read back can hold more than what was written: nominal `-P` comes from bit 5 of
        // word 1 and returns with bit 3 set too.
        GB expected = GB().NoPara().Bit(lc.word, lc.bit);
        if (lc.xword >= 0) expected.Bit(lc.xword, lc.xbit);
        EXPECT_EQ(Dump(Read(code, lc.text)), Dump(expected));
      }
    }
  }
}

// All the letters of a group written together come out in the group's order.
TEST(GramText, LettersComeInTheGroupsOrder) {
  for (const GroupLetters& group : AllGroups()) {
    GB all = GB().NoPara();
    std::string text;
    for (const LetterCase& lc : *group.letters) {
      // The extra bits need no handling here, since the rows for `P` and `S` set the same ones.
      all.Bit(lc.word, lc.bit);
      text += lc.text;
    }
    SCOPED_TRACE(group.name);
    EXPECT_EQ(Write(group.codes[0], all), text);
  }
}

// ---------------------------------------------------------------------------
// Texts and the records they give, group by group.

struct ReadCase {
  char pos;
  std::string text;
  GRAMINFO expected;
  // Rows that leave this out also check that the text sets no semantics bit.
  std::uint32_t sem = 0;
};

// A `-` waits for the next letter that has a negated form. In `-MS` the `M` is read as usual and
// `S` takes the negation; in `-#5:2S` the `-` even passes over the paradigm. It is used up once,
// so `--SS` gives the negated form and then the plain `S`.
TEST(GramText, TextsGiveTheirRecords) {
  // Numbers wrap to the width of their field: `#70000` gives 4464, base 300 gives 44 and `&40`
  // gives 8. Case letters add up for nouns, but for verbs И, Р or Т starts the set anew, so ДИ
  // leaves 1 and ВТП leaves 16 + 32. After `&` the case set has no nominative and sits one bit
  // lower: Р is 1 and П is 16.
  const std::vector<ReadCase> cases = {
      // Nominal.
      {kNoun, "MS@" + kGen + "#12:3",
       GB().Set(zq::kGrMasculine).Set(zq::kGrSingular).Set(zq::kGrAnimate).Put(zq::kGrCaseSet, 2).Para(12, 3)},
      {kNoun, "-MS", GB().NoPara().Set(zq::kGrMasculine).Set(zq::kGrPluralOnly).Set(zq::kGrPlural)},
      {kNoun, "-M", GB().NoPara().Set(zq::kGrMasculine)},
      {kNoun, "-#5:2S", GB().Para(5, 2).Set(zq::kGrPluralOnly).Set(zq::kGrPlural)},
      {kNoun, "--SS", GB().NoPara().Set(zq::kGrPluralOnly).Set(zq::kGrPlural).Set(zq::kGrSingular)},
      {kNoun, kNom + kGen + kPrep, GB().NoPara().Put(zq::kGrCaseSet, 1 | 2 | 32)},
      {kNoun, "2M", GB().NoPara().Set(zq::kGrMasculine)},  // a noun's person is not read
      {kNoun, "#", GB().NoPara()},
      {kNoun, "#0", GB().Para(0)},
      {kNoun, "#70000", GB().Para(70000 % 65536)},
      {kNoun, "#12b", GB().Para(12, 0, 'b')},
      {kNoun, "#12S", GB().Para(12, 0, 'S')},  // a letter after the number is its flag
      {kNoun, "#12" + kSmallA + ":7", GB().Para(12, 7, kCyrSmallA)},
      {kNoun, "#12:300", GB().Para(12, 300 % 256)},
      {kNoun, "#12:", GB().Para(12)},
      {kNoun, "=XS", GB().NoPara().Set(zq::kGrSingular)},
      {kNoun, "MS%AT", GB().NoPara().Set(zq::kGrMasculine).Set(zq::kGrSingular), zq::kSemAction | zq::kSemTime},
      {kNoun, "%A|M", GB().NoPara(), zq::kSemAction | zq::kSemMeasure},  // semantics run past `|`
      // Adjectival.
      {kAdj, "PS" + kDat + kAcc + "q-H", GB().NoPara().Set(zq::kGrPlural).Set(zq::kGrSingular)
                                             .Put(zq::kGrCaseSet, 4 | 8).Set(zq::kGrQualitative)
                                             .Set(zq::kGrFullFormOnly)},
      {kAdj, "?", GB().NoPara().Bit(4, 16)},
      {kAdj, "#3:2", GB().Para(3, 2)},
      // Verbal.
      {kVerb, "P^TC" + kAcc + ":" + kDat, GB().NoPara().Set(zq::kGrPlural).Set(zq::kGrPresent)
                                              .Set(zq::kGrTransitive).Put(zq::kGrGovern1, 8)
                                              .Put(zq::kGrGovern2, 4)},
      {kVerb, "C:" + kGen, GB().NoPara().Put(zq::kGrGovern2, 2)},
      {kVerb, "C" + kAcc + kCyrG + kDat, GB().NoPara().Put(zq::kGrGovern1, 4)},  // the last case stays
      {kVerb, "#1234:12", GB().Para(1234, 12)},
      {kVerb, "3", GB().NoPara().Put(zq::kGrPerson, 3)},
      {kVerb, "21", GB().NoPara().Put(zq::kGrPerson, 1)},
      {kVerb, "7", GB().NoPara()},
      {kVerb, kNom + kDat, GB().NoPara().Put(zq::kGrCaseSet, 1 | 4)},
      {kVerb, kDat + kNom, GB().NoPara().Put(zq::kGrCaseSet, 1)},
      {kVerb, kAcc + kIns + kPrep, GB().NoPara().Put(zq::kGrCaseSet, 16 | 32)},
      {kVerb, "v-v", GB().NoPara().Set(zq::kGrPassive).Bit(4, 19)},
      {kVerb, "-ME", GB().NoPara().Set(zq::kGrMasculine).Set(zq::kGrImperfectiveOnly)},
      // Group I.
      {kGroupI, "PS" + kAcc + kGen, GB().NoPara().Set(zq::kGrPlural).Set(zq::kGrSubjunctive).Put(zq::kGrCaseSet, 2)},
      {kGroupI, "-PM#3", GB().NoPara().Set(zq::kGrPlural)},
      // Minor.
      {kMinor, "2" + kGen + kAcc + "R", GB().NoPara().Put(zq::kGrPerson, 2).Put(zq::kGrCaseSet, 2 | 8)
                                            .Set(zq::kGrReflexive)},
      {kMinor, "#12", GB().NoPara().Put(zq::kGrPerson, 2)},  // no paradigm here: the digits are persons
      // A code in no group keeps only the common prefix and the semantics.
      {kNoGroup, "$.&5MS" + kGen + "#3%Q", GB().NoPara().Set(zq::kGrDollar).Set(zq::kGrDot)
                                               .Put(zq::kGrAmpNumber, 5),
       zq::kSemQuality},
      // The `&` forms.
      {kNoun, "&31", GB().NoPara().Put(zq::kGrAmpNumber, 31)},
      {kNoun, "&40", GB().NoPara().Put(zq::kGrAmpNumber, 8)},
      {kNoun, "&" + kSmallA + kGen + "12", GB().NoPara().Put(zq::kGrAmpLetter, kCyrSmallA)
                                               .Put(zq::kGrAmpCases, 1).Put(zq::kGrAmpNumber, 12)},
      {kNoun, "&" + kPrep, GB().NoPara().Put(zq::kGrAmpCases, 16)},
      {kNoun, "&" + kNom + "M", GB().NoPara().Set(zq::kGrMasculine)},
      {kNoun, "&" + kSmallA + "3", GB().NoPara().Put(zq::kGrAmpLetter, kCyrSmallA).Put(zq::kGrAmpNumber, 3)},
      {kNoun, "&M", GB().NoPara()},  // the Latin form goes to the caller's buffer
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string("code ") + c.pos + " text " + c.text);
    SEMANTICS sem{};
    EXPECT_EQ(Dump(Read(c.pos, c.text, &sem)), Dump(c.expected));
    EXPECT_EQ(sem.w, c.sem);
  }
}

TEST(GramText, ReaderAddsToWhatTheRecordHolds) {
  // The case set starts as 8 (accusative); the genitive read below adds 2, giving 10, so for a
  // noun the old case stays.
  GRAMINFO g = GB().NoPara().Set(zq::kGrFeminine).Put(zq::kGrCaseSet, 8);
  SEMANTICS sem{zq::kSemPlace};
  // Null records are allowed: what they would get is dropped.
  EXPECT_EQ(*StrToGram("MS|A", nullptr, nullptr, nullptr, kNoun, nullptr), '|');
  const std::string text = "M" + kGen + "%A";
  StrToGram(text.c_str(), nullptr, &g, &sem, kNoun, nullptr);
  EXPECT_EQ(Dump(g), Dump(GB().NoPara().Set(zq::kGrFeminine).Set(zq::kGrMasculine).Put(zq::kGrCaseSet, 8 | 2)));
  EXPECT_EQ(sem.w, zq::kSemPlace | zq::kSemAction);
}

TEST(GramText, AmpersandLatinLetterGoesToTheCallersBuffer) {
  GRAMINFO g = GB().NoPara();
  // The `?` marks show which of the two bytes the reader writes.
  char amp[2] = {'?', '?'};
  StrToGram("&x5M", nullptr, &g, nullptr, kNoun, amp);
  EXPECT_EQ(amp[0], 'x');
  EXPECT_EQ(amp[1], '5');
  EXPECT_EQ(Dump(g), Dump(GB().NoPara().Set(zq::kGrMasculine)));

  g = GB().NoPara();
  amp[0] = amp[1] = '?';
  // With no digit after the letter the second byte keeps its old value, so a caller must preset it
  // to notice that the digit is missing.
  StrToGram("&xM", nullptr, &g, nullptr, kNoun, amp);
  EXPECT_EQ(amp[0], 'x');
  EXPECT_EQ(amp[1], '?');
  EXPECT_EQ(Dump(g), Dump(GB().NoPara().Set(zq::kGrMasculine)));

  g = GB().NoPara();
  StrToGram("&x5M", nullptr, &g, nullptr, kNoun, nullptr);  // no buffer: consumed all the same
  EXPECT_EQ(Dump(g), Dump(GB().NoPara().Set(zq::kGrMasculine)));
}

TEST(GramText, ReaderStopsAndSaysWhere) {
  struct Stop {
    const char* text;
    std::ptrdiff_t at;  // offset of the returned position
  };
  // At `|` and NUL the returned position is the character itself, at `)`, `]` and `\` the one
  // after it: `%AT)` has its bracket at 3 and returns 4. `%A|M` runs on to the NUL at 4, because
  // `|` does not end the semantics. In `-M|S` the unused `-` does not reach across the `|`.
  const Stop stops[] = {
      {"NP|MS", 2}, {"%AT)", 4}, {"MS]rest", 3}, {"MS\\ref", 3}, {"MS", 2}, {"", 0}, {"-M|S", 2}, {"%A|M", 4},
  };
  for (const Stop& s : stops) {
    GRAMINFO g{};
    EXPECT_EQ(StrToGram(s.text, nullptr, &g, nullptr, kNoun, nullptr) - s.text, s.at) << s.text;
  }
  // Only the grammar before the `|` may reach the record; the caller has to start again behind it
  // for the second one.
  GRAMINFO g = GB().NoPara();
  StrToGram("NP|MS", nullptr, &g, nullptr, kNoun, nullptr);
  EXPECT_EQ(Dump(g), Dump(GB().NoPara().Set(zq::kGrNeuter).Set(zq::kGrPlural)));
  EXPECT_EQ(StrToGram(nullptr, nullptr, &g, nullptr, kNoun, nullptr), nullptr);
}

TEST(GramText, PartOfSpeechIsStoredWhenAGroupCharacterIsRead) {
  char posOut = 0;
  GRAMINFO g{};
  // The prefix and the semantics are common to all parts of speech, so they leave posOut as it
  // was.
  StrToGram("$.&3%A", &posOut, &g, nullptr, kNoun, nullptr);
  EXPECT_EQ(posOut, 0);
  StrToGram("$7", &posOut, &g, nullptr, kNoun, nullptr);  // a skipped character counts too
  EXPECT_EQ(posOut, kNoun);
  // Must be cleared, since the call before left the noun code in it.
  posOut = 0;
  // A code without a group has no group characters, so even letters that nouns would read store
  // nothing.
  StrToGram("MS", &posOut, &g, nullptr, kNoGroup, nullptr);
  EXPECT_EQ(posOut, 0);
}

TEST(GramText, OneItemAtATime) {
  struct Item {
    std::string text;
    std::ptrdiff_t last;  // offset of the last character consumed
  };
  // The offset is that of the last character consumed, so the next item starts one further on. An
  // offset of 0 is ambiguous: `MS` returns it after reading `M`, `)` after reading nothing, so a
  // caller has to look at the character for the end. In `=XS` the character after `=` is swallowed
  // with it, and in `-M)` the `-` finds no letter to negate and the item ends at `M`.
  const Item items[] = {
      {"MS", 0},       {"-MS", 2},      {"%AT)", 2},         {"#12:3MS", 4},   {"#12b:3", 5},
      {"C" + kAcc + ":" + kDat + "#1", 3}, {"&x5M", 2},      {"&" + kSmallA + kGen + "12M", 4},
      {"=XS", 1},      {"-M)", 1},      {")", 0},            {"|M", 0},        {"%", 0},
  };
  for (const Item& it : items) {
    GRAMINFO g{};
    const char* text = it.text.c_str();
    EXPECT_EQ(StrToGram1(text, nullptr, &g, nullptr, kVerb, nullptr) - text, it.last) << it.text;
  }
}

// ---------------------------------------------------------------------------
// Writing.

TEST(GramText, EmptyRecordsAndParadigms) {
  const GRAMINFO zero{};
  const GRAMINFO noPara = GB().NoPara();
  for (int code = 0; code < 256; ++code) {
    // Where char is signed, codes from 128 up arrive at the writer as negative shorts, for example
    // Д (196) as -60, and must still find their group.
    const char pos = static_cast<char>(code);
    const GramGroup group = GetGramGroup(static_cast<unsigned char>(code));
    const bool hasParadigm =
        group == GramGroup::kNominal || group == GramGroup::kAdjectival || group == GramGroup::kVerbal;
    EXPECT_EQ(Write(pos, zero), hasParadigm ? "#0" : "") << code;
    EXPECT_EQ(Write(pos, noPara), "") << code;
  }
  // The flag letter stands between number and base, which is also the order in which the reader
  // expects them.
  EXPECT_EQ(Write(kNoun, GB().Para(65534, 254, 'q')), "#65534q:254");
  // Base 255 is left out just as base 0 is, and `#7` reads back with base 0.
  EXPECT_EQ(Write(kNoun, GB().Para(7, 0xFF)), "#7");
  EXPECT_EQ(Write(kNoun, GB().Para(7, 0, '*')), "#7");  // a flag that is no letter would read as grammar
  // Cyrillic letters count as flags too, although their bytes lie above 127.
  EXPECT_EQ(Write(kAdj, GB().Para(7, 200, zq::cp1251(U'б'))), "#7" + std::string("б"_w1251) + ":200");
}

TEST(GramText, WriterExamples) {
  EXPECT_EQ(Write(kNoun, GB().Set(zq::kGrMasculine).Set(zq::kGrSingular).Set(zq::kGrAnimate)
                             .Put(zq::kGrCaseSet, 2).Para(12, 3)),
            "MS@" + kGen + "#12:3");
  EXPECT_EQ(Write(kVerb, GB().NoPara().Set(zq::kGrPlural).Set(zq::kGrPresent).Set(zq::kGrTransitive)
                             .Put(zq::kGrGovern1, 8).Put(zq::kGrGovern2, 4)),
            "P^TC" + kAcc + ":" + kDat);
  // The colon stays when only the second government is set; without it the genitive would be read
  // into the first.
  EXPECT_EQ(Write(kVerb, GB().NoPara().Put(zq::kGrGovern2, 2)), "C:" + kGen);
  // Cases: a nominative alone is not written for nouns and adjectives.
  EXPECT_EQ(Write(kNoun, GB().NoPara().Put(zq::kGrCaseSet, 1)), "");
  EXPECT_EQ(Write(kAdj, GB().NoPara().Put(zq::kGrCaseSet, 1)), "");
  EXPECT_EQ(Write(kVerb, GB().NoPara().Put(zq::kGrCaseSet, 1)), kNom);
  EXPECT_EQ(Write(kNoun, GB().NoPara().Put(zq::kGrCaseSet, 0x3F)), kNom + kGen + kDat + kAcc + kIns + kPrep);
  // Not reversible: the reader takes persons and cases for this group, but the writer puts out
  // neither.
  EXPECT_EQ(Write(kMinor, GB().NoPara().Put(zq::kGrCaseSet, 2).Put(zq::kGrPerson, 1)), "");
  // The opposite case: a noun's person is written, yet the reader skips the digit.
  EXPECT_EQ(Write(kNoun, GB().NoPara().Set(zq::kGrMasculine).Put(zq::kGrPerson, 3).Put(zq::kGrCaseSet, 2)),
            "M3" + kGen);
  // Prefix and semantics.
  SEMANTICS sem{zq::kSemAction | zq::kSemTime | (1u << 19) | (1u << 31)};
  EXPECT_EQ(Write(kNoun, GB().NoPara().Set(zq::kGrDollar).Set(zq::kGrDot).Put(zq::kGrAmpNumber, 17)
                             .Set(zq::kGrMasculine), &sem),
            "$.&17M%@AT" + kPrep);
  // A semantics record of 0 must not leave a lone `%` behind.
  const SEMANTICS none{};
  EXPECT_EQ(Write(kNoun, GB().NoPara().Set(zq::kGrMasculine), &none), "M");
  // What is never written.
  EXPECT_EQ(Write(kNoun, GB().NoPara().Put(zq::kGrAmpLetter, 0xE0).Put(zq::kGrAmpCases, 31)), "");
}

// The number after `&` and a verb's person digit would run together; the
// number is then written with two digits.
TEST(GramText, AmpersandNumberBeforeAPersonDigit) {
  // Plain `&13` would be read as number 13 with no person, because the reader takes up to two
  // digits after `&`.
  const GRAMINFO g = GB().NoPara().Put(zq::kGrAmpNumber, 1).Put(zq::kGrPerson, 3);
  EXPECT_EQ(Write(kVerb, g), "&013");
  EXPECT_EQ(Dump(Read(kVerb, "&013")), Dump(g));
  // Number 12 already fills both digits, so the following 2 can only be the person and no padding
  // is needed.
  const GRAMINFO g2 = GB().NoPara().Put(zq::kGrAmpNumber, 12).Put(zq::kGrPerson, 2);
  EXPECT_EQ(Write(kVerb, g2), "&122");
  EXPECT_EQ(Dump(Read(kVerb, "&122")), Dump(g2));
  // `P` separates the number from the person here, so one digit is enough.
  EXPECT_EQ(Write(kVerb, GB().NoPara().Put(zq::kGrAmpNumber, 1).Set(zq::kGrPlural).Put(zq::kGrPerson, 3)), "&1P3");
}

TEST(GramText, LongestTextFitsTheBuffer) {
  GRAMINFO full;
  for (auto& word : full.w) word = 0xFFFFFFFFu;
  zq::GrPut(full, zq::kGrPerson, 3);
  zq::GrPut(full, zq::kGrAmpNumber, 31);
  // With all bits set the base would be 255, which is not written. These values give the long form
  // `#65534q:254`, 11 characters.
  full = GB{full}.Para(65534, 254, 'q');
  const SEMANTICS sem{0xFFFFFFFFu};
  std::size_t longest = 0;
  for (int code = 0; code < 256; ++code) {
    char out[kGramTextSize];
    // Codes from 128 up are passed as positive shorts here, while Write passes them through char.
    ASSERT_EQ(GramToStr(static_cast<short>(code), &full, &sem, out), out);
    longest = std::max(longest, std::strlen(out));
  }
  // strlen leaves out the NUL, so the length must stay strictly below the buffer size.
  EXPECT_LT(longest, kGramTextSize);
  EXPECT_GE(longest, 120u);  // the verbal group does fill most of it
}

TEST(GramText, SizedWriterNeverCutsAText) {
  const GRAMINFO g = GB().NoPara().Set(zq::kGrMasculine).Set(zq::kGrSingular);
  char out[8];
  std::memset(out, '~', sizeof out);
  // Size 3 is the exact fit: `M`, `S` and the NUL.
  EXPECT_EQ(GramToStr(kNoun, &g, nullptr, out, 3), out);
  EXPECT_STREQ(out, "MS");
  std::memset(out, '~', sizeof out);
  EXPECT_EQ(GramToStr(kNoun, &g, nullptr, out, 2), nullptr);
  EXPECT_STREQ(out, "");
  // A text that does not fit touches only the first byte, so no part of it is left behind the NUL.
  EXPECT_EQ(out[1], '~');
  EXPECT_EQ(GramToStr(kNoun, nullptr, nullptr, out, sizeof out), nullptr);
  // With size 0 there is no room even for the empty string; null is the only sign of failure.
  EXPECT_EQ(GramToStr(kNoun, &g, nullptr, out, 0), nullptr);
}

// ---------------------------------------------------------------------------
// Round trip record -> text -> record over random records of every group,
// drawn from what each group writes in a form that reads back unchanged.

// Case sets that read back as written in each group.
std::uint32_t RandomCaseSet(GramGroup group, std::mt19937& rng) {
  // Six random bits, from И as 1 to П as 32.
  std::uint32_t set = rng() & 0x3F;
  switch (group) {
    case GramGroup::kNominal:
    case GramGroup::kAdjectival:
      // A nominative alone is not written for these groups and would come back as 0.
      return set == 1 ? 0 : set;
    case GramGroup::kVerbal: {
      // Every case written before the last of И, Р and Т is dropped.
      if (set & 16) return set & (16 | 32);
      // Without Т, a genitive discards only the nominative written before it: 7 (ИРД) becomes 6.
      // Sets with neither Р nor Т lose nothing, as И is written first.
      if (set & 2) return set & ~1u;
      return set;
    }
    case GramGroup::kGroupI:
      return set ? (1u << (rng() % 6)) : 0;
    default:
      // Minor parts of speech get no case letters from the writer, so a case put in the record
      // would be lost.
      return 0;
  }
}

TEST(GramText, RoundTripOfRandomRecords) {
  // A fixed seed, so that a failing record turns up again on the next run.
  std::mt19937 rng(20240611);
  const GramGroup groups[] = {GramGroup::kNominal, GramGroup::kAdjectival, GramGroup::kVerbal,
                              GramGroup::kGroupI, GramGroup::kMinor};
  for (std::size_t gi = 0; gi < AllGroups().size(); ++gi) {
    const GroupLetters& letters = AllGroups()[gi];
    const GramGroup group = groups[gi];
    for (int round = 0; round < 400; ++round) {
      GB g;
      for (const LetterCase& lc : *letters.letters)
        if (rng() % 2) {
          g.Bit(lc.word, lc.bit);
          // The reader sets this bit anyway; a record without it would come back changed.
          if (lc.xword >= 0) g.Bit(lc.xword, lc.xbit);
        }
      if (rng() % 2) g.Set(zq::kGrDollar);
      if (rng() % 2) g.Set(zq::kGrDot);
      g.Put(zq::kGrAmpNumber, rng() % 32);
      g.Put(zq::kGrCaseSet, RandomCaseSet(group, rng));
      if (group == GramGroup::kVerbal) {
        // Only verbs get a person: nouns write it but do not read it, and the minor group reads it
        // but does not write it.
        g.Put(zq::kGrPerson, rng() % 4);
        // One case at most for each government, since the last case letter read replaces the
        // earlier ones.
        g.Put(zq::kGrGovern1, rng() % 2 ? 1u << (rng() % 6) : 0);
        g.Put(zq::kGrGovern2, rng() % 2 ? 1u << (rng() % 6) : 0);
      }
      const bool paradigm = group == GramGroup::kNominal || group == GramGroup::kAdjectival ||
                            group == GramGroup::kVerbal;
      if (paradigm && rng() % 4) {
        // No flag in a third of the draws, otherwise a small Latin letter or a byte from 0xE0 to
        // 0xFF, the small Cyrillic letters а to я.
        const unsigned flag = rng() % 3 == 0 ? 0 : (rng() % 2 ? 'a' + rng() % 26 : 0xE0 + rng() % 32);
        // The base stops at 254, because 255 would not be written and would read back as 0.
        g.Para(rng() % 65535, rng() % 255, flag);
      } else {
        // Also needed for groups that write no paradigm: Read starts from a record without one, so
        // the zero left by GB would not match.
        g.NoPara();
      }
      // Any 32-bit value will do, as each semantics bit has its own letter.
      SEMANTICS sem{static_cast<std::uint32_t>(rng())};
      const std::string text = Write(letters.codes[0], g, &sem);
      SCOPED_TRACE(letters.name + std::string(" ") + text);
      SEMANTICS back{};
      EXPECT_EQ(Dump(Read(letters.codes[0], text, &back)), Dump(g));
      EXPECT_EQ(back.w, sem.w);
    }
  }
}

// ---------------------------------------------------------------------------
// The small helpers.

TEST(GramText, SemanticsHelpers) {
  char out[40];
  EXPECT_EQ(set_semantics(out, nullptr), out);
  const SEMANTICS zero{};
  EXPECT_EQ(set_semantics(out, &zero), out);
  const SEMANTICS all{0xFFFFFFFFu};
  char* end = set_semantics(out, &all);
  // One `%` and 32 letters. The check comes before the NUL is stored at `end`, since set_semantics
  // writes none itself.
  ASSERT_EQ(end - out, 33);
  *end = '\0';
  EXPECT_EQ(std::string(out), "%@NAWSOTPDIQnZCpMFGLarsd1234io" + kAcc + kIns + kPrep);

  SEMANTICS sem{};
  // `x`, `y` and `|` are skipped and the letters after them still count. The result points at the
  // `]` itself, whereas StrToGram returns the character after it.
  const std::string text = "xAyT" + kIns + "|M]";
  const char* stop = get_semantics(text.c_str(), &sem);
  EXPECT_EQ(*stop, ']');
  EXPECT_EQ(sem.w, zq::kSemAction | zq::kSemTime | (1u << 30) | zq::kSemMeasure);
}

TEST(GramText, CaseHelpers) {
  char out[8];
  char* end = c_case(0x3F, out);
  // The text has no NUL, so the string is built from the start and the returned end.
  EXPECT_EQ(std::string(out, end), kNom + kGen + kDat + kAcc + kIns + kPrep);
  end = c_case(2 | 16, out);
  EXPECT_EQ(std::string(out, end), kGen + kIns);
  EXPECT_EQ(c_case(0, out), out);
  // A bit above the six cases is ignored and gives no letter.
  EXPECT_EQ(c_case(0x40, out), out);

  // The result is a case number and not a bit: accusative is bit 8 but number 3, and here the
  // genitive, number 1, goes before it.
  EXPECT_EQ(x_case(2 | 8), 1);
  EXPECT_EQ(x_case(1), 0);
  EXPECT_EQ(x_case(0), 0);
  // The nominative never decides the result, so the dative (bit 4) gives 2.
  EXPECT_EQ(x_case(1 | 4), 2);
  EXPECT_EQ(x_case(8 | 32), 3);
  EXPECT_EQ(x_case(16 | 32), 4);
  EXPECT_EQ(x_case(32), 5);
}

}  // namespace
