#include "common/word_bits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/gram_text.h"
#include "common/misc_heap.h"
#include "common/russian_bits.h"
#include "common/semantic_bits.h"
#include "common/source_bits.h"
#include "common/target_bits.h"
#include "common/word_queue.h"

namespace {

// A word record made as the engine makes one, released at the end.
struct Word {
  in_word* w;
  explicit Word(char cls = 'N') : w(enque_word(nullptr, cls, nullptr)) {}
  ~Word() { zq_misc_free(free_wrd(w)); }
  Word(const Word&) = delete;
  Word& operator=(const Word&) = delete;
};

// The part-of-speech codes of every group, for the bits no letter writes.
constexpr unsigned char kEveryGroup[] = {'N', 'A', 'V', 'I', 'S', 'C'};

template <zq::GramRecord R>
std::string Text(const in_word* w, unsigned char pos) {
  GRAMINFO g = zq::RecordOf<R>(w);
  zq::GrPut(g, zq::kGrParaNumber, kNoParadigmNumber);  // the paradigm would be written too
  char out[kGramTextSize];
  return GramToStr(pos, &g, nullptr, out);
}

template <zq::GramRecord R>
std::string Where(const zq::RecordBit<R>& b) {
  return std::to_string(b.at.word) + "." + std::to_string(b.at.bit) + " '" + (b.letters ? b.letters : "") + "'";
}

// Each name, set through the name on a word, is written as its letters in
// the record it names, and nothing else; the letters read into that record
// give that name and no other of the record. A bit no letter writes is
// written by no part of speech. Read-only forms (`&` and a case letter) are
// only read.
template <zq::GramRecord R>
void CheckNames(std::span<const zq::RecordBit<R>> names) {
  for (const auto& b : names) {
    SCOPED_TRACE(Where(b));
    Word w;
    zq::Set(w.w, b);
    ASSERT_TRUE(zq::Has(w.w, b));
    // The other record of the word stays clear.
    GRAMINFO other = R == zq::GramRecord::kRussian ? w.w->src_gram : w.w->gram;
    EXPECT_EQ(other, GRAMINFO{});
    if (b.letters == nullptr) {
      for (unsigned char pos : kEveryGroup) EXPECT_EQ(Text<R>(w.w, pos), "") << pos;
      continue;
    }
    const bool readOnly = b.letters[0] == '&';
    EXPECT_EQ(Text<R>(w.w, b.pos), readOnly ? "" : b.letters);

    Word read;
    GRAMINFO& into = zq::RecordOf<R>(read.w);
    char amp[2] = {};
    StrToGram(b.letters, nullptr, &into, nullptr, static_cast<char>(b.pos), amp);
    // A noun's -S and -P bring the number they leave.
    GRAMINFO only{};
    zq::GrSet(only, b.at);
    if (GetGramGroup(b.pos) == GramGroup::kNominal && std::string(b.letters) == "-S") zq::GrSet(only, zq::kGrPlural);
    if (GetGramGroup(b.pos) == GramGroup::kNominal && std::string(b.letters) == "-P") zq::GrSet(only, zq::kGrSingular);
    EXPECT_EQ(into, only);
    for (const auto& n : names) EXPECT_EQ(zq::Has(read.w, n), zq::GrTest(only, n.at)) << Where(n);
    zq::Clear(read.w, b);
    EXPECT_FALSE(zq::Has(read.w, b));
  }
}

// One name per bit.
template <class Name>
void CheckDistinct(std::span<const Name> names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(names[i].at.word == names[j].at.word && names[i].at.bit == names[j].at.bit)
          << Where(names[i]) << " and " << Where(names[j]);
}

TEST(WordBits, SourceNamesAreTheirLetters) {
  CheckNames<zq::GramRecord::kSource>(zq::src::kNamed);
  CheckDistinct<zq::src::Bit>(zq::src::kNamed);
}

TEST(WordBits, RussianNamesAreTheirLetters) {
  CheckNames<zq::GramRecord::kRussian>(zq::ru::kNamed);
  CheckDistinct<zq::ru::Bit>(zq::ru::kNamed);
}

TEST(WordBits, TargetNamesAreTheirLetters) {
  CheckNames<zq::GramRecord::kTarget>(zq::tgt::kNamed);
  CheckDistinct<zq::tgt::Bit>(zq::tgt::kNamed);
}

TEST(WordBits, SemanticNamesAreTheirLetters) {
  std::uint32_t all = 0;
  for (const zq::SemBit& s : zq::sem::kNamed) {
    SCOPED_TRACE(std::string(1, static_cast<char>(s.letter)));
    EXPECT_EQ(all & s.mask, 0u) << "two names for one class";
    all |= s.mask;
    Word w;
    zq::Set(w.w, s);
    char out[40] = {};
    *set_semantics(out, &w.w->sem) = '\0';
    EXPECT_EQ(out, std::string("%") + static_cast<char>(s.letter));
    Word read;
    const char letter[2] = {static_cast<char>(s.letter), '\0'};
    get_semantics(letter, &read.w->sem);
    EXPECT_EQ(read.w->sem.w, s.mask);
    EXPECT_TRUE(zq::Has(read.w, s));
    zq::Clear(read.w, s);
    EXPECT_EQ(read.w->sem.w, 0u);
  }
}

// The fields read what the grammar text writes for them.
TEST(WordBits, FieldsReadTheirText) {
  using namespace zq::literals;
  struct Case {
    const char* text;
    unsigned char pos;
    bool russian;
    zq::GramField field;
    std::uint32_t value;
  };
  const Case cases[] = {
      {zq::W1251<"CД:Т">.data(), 'V', false, zq::src::kGovernedCases.at, zq::kCaseBitDative},
      {zq::W1251<"CД:Т">.data(), 'V', false, zq::src::kSecondGovernedCases.at, zq::kCaseBitInstrumental},
      {zq::W1251<"РВ">.data(), 'N', false, zq::src::kCases.at, zq::kCaseBitGenitive | zq::kCaseBitAccusative},
      {zq::W1251<"&в">.data(), 'P', false, zq::src::kPrepositionLetter.at, "в"_c1251},
      {"&7", 'V', false, zq::src::kPrepositionNumber.at, 7},
      {zq::W1251<"C:Р">.data(), 'V', true, zq::ru::kSecondGovernedCases.at, zq::kCaseBitGenitive},
      {"&1", 'V', true, zq::ru::kPrepositionNumber.at, 1},
      {"&3", 'V', false, zq::tgt::kIrregularClass.at, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Word w;
    char amp[2] = {};
    StrToGram(c.text, nullptr, c.russian ? &w.w->gram : &w.w->src_gram, nullptr, static_cast<char>(c.pos), amp);
    const GRAMINFO& g = c.russian ? w.w->gram : w.w->src_gram;
    EXPECT_EQ(zq::GrGet(g, c.field), c.value);
  }
  Word w;
  zq::Put(w.w, zq::src::kGovernedCases, zq::kCaseBitAccusative);
  EXPECT_EQ(zq::Get(w.w, zq::src::kGovernedCases), zq::kCaseBitAccusative);
  EXPECT_EQ(zq::Get(w.w, zq::ru::kGovernedCases), 0u);
  EXPECT_EQ(zq::Get(static_cast<const in_word*>(nullptr), zq::src::kGovernedCases), 0u);
}

// The agreement bytes are where the grammar readers put what the grammar
// text says.
TEST(WordBits, AgreementBytesHoldWhatTheTextSays) {
  struct Case {
    const char* text;  // the Russian grammar of a word, read as the generator reads it
    char pos;
    zq::Agr byte;
    unsigned char value;
  };
  const Case cases[] = {
      {"[P]", 'N', zq::kAgrNumber, 1},
      {"[<]", 'V', zq::kAgrTense, 1},
      {"[>]", 'V', zq::kAgrTense, 2},
      {"[S]", 'N', zq::kAgrPerson, 3},
      {"[e]", 'V', zq::kAgrAspect, 1},
      {zq::W1251<"[Т]">.data(), 'V', zq::kAgrCase, zq::kCaseBitInstrumental},
      {"[F]", 'N', zq::kAgrGender, 2},
      {"[!]", 'V', zq::kAgrFlags, zq::kFlImperative},
      {zq::W1251<"[CД]">.data(), 'V', zq::kAgrCase2, zq::kCaseBitDative},
      {"[V]", 'V', zq::kAgrPassive, 1},
      {"[H]", 'A', zq::kAgrShort, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Word w(c.pos);
    er_get_wgram(0, c.text, w.w, static_cast<unsigned char>(c.pos));
    EXPECT_EQ(zq::Gb(w.w, c.byte), c.value);
    EXPECT_TRUE(zq::GbIs(w.w, c.byte, c.value));
  }
}

TEST(WordBits, MissingWordsFailAndIgnore) {
  const in_word* none = nullptr;
  in_word* noneToo = nullptr;
  EXPECT_FALSE(zq::Has(none, zq::src::kPlural));
  EXPECT_FALSE(zq::Has(none, zq::sem::kTime));
  zq::Set(noneToo, zq::ru::kPlural);
  zq::SetGb(noneToo, zq::kAgrCase, 1);
  EXPECT_EQ(zq::Gb(none, zq::kAgrCase), 0);
  EXPECT_FALSE(zq::GbZero(none, zq::kAgrCase));
  EXPECT_FALSE(zq::GbSet(none, zq::kAgrCase));
  Word a, b;
  zq::SetGb(a.w, zq::kAgrCase, zq::kCaseBitGenitive | zq::kCaseBitDative);
  zq::SetGb(b.w, zq::kAgrCase, zq::kCaseBitDative);
  EXPECT_TRUE(zq::GbShare(a.w, b.w, zq::kAgrCase));
  EXPECT_FALSE(zq::SameGb(a.w, b.w, zq::kAgrCase));
  EXPECT_FALSE(zq::SameGb(a.w, none, zq::kAgrCase));
  zq::TakeGb(b.w, a.w, zq::kAgrCase);
  EXPECT_TRUE(zq::SameGb(a.w, b.w, zq::kAgrCase));
  zq::Set(a.w, zq::src::kPlural);
  zq::Take(b.w, a.w, zq::src::kPlural);
  EXPECT_TRUE(zq::Has(b.w, zq::src::kPlural));
  EXPECT_FALSE(zq::Has(b.w, zq::ru::kPlural));
}

}  // namespace
