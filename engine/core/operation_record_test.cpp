/*
 * Pins down the operation record from outside: the field table, the generated accessors, the
 * stored image, the defaults and copying. Image tests start from bytes, either RandomImage with a
 * seed or a hand-made pattern, read them into a record with ReadOperationImage and write them out
 * again with OperationImage, so that reader and writer check each other. Literal offsets and byte
 * values in a few tests tie both to the file format, which a round trip alone cannot do. Pointers
 * never show in an image, so PointEverywhere sets them and the tests compare them by hand beside
 * DifferenceName.
 */
#include "engine/core/operation_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zq::kOperationFields;
using zq::kOperationImageSize;
using zq::OperationFieldInfo;
using zq::OperationImageError;
using zq::OpFieldType;
using Image = std::array<unsigned char, kOperationImageSize>;

// Throws instead of returning null, so a field renamed in the table fails the test with its name
// in the message. The reference is to the row in this program's own table, which lives as long as
// the program; a later test compares its address.
const OperationFieldInfo& Field(std::string_view name) {
  const OperationFieldInfo* f = zq::FindOperationField(name);
  if (f == nullptr) throw std::runtime_error("no field " + std::string(name));
  return *f;
}

// Both pointer kinds count: they differ in memory (char* against void*) but take the same zeroed
// four bytes in the image.
bool IsAddressSlot(const OperationFieldInfo& f) {
  return f.type == OpFieldType::ptext || f.type == OpFieldType::pdata;
}

// Gives the name instead of the index, so that a failed comparison prints the field at fault. The
// index -1 must be caught before it is used as a subscript.
std::string DifferenceName(const tag_OperationMessage& a, const tag_OperationMessage& b) {
  int i = zq::FirstStoredFieldDifference(a, b);
  return i < 0 ? std::string("(none)") : std::string(kOperationFields[i].name);
}

// A well-formed image of random bytes: every text field terminated somewhere
// inside it, every address slot zero, as a writer leaves them.
Image RandomImage(unsigned seed) {
  // The standard fixes the output of mt19937 for a given seed, so a seed stands for the same image
  // on each run and platform, and a failure can be repeated.
  std::mt19937 rng(seed);
  Image image;
  for (auto& b : image) b = static_cast<unsigned char>(rng());
  for (const auto& f : kOperationFields) {
    // The remainder is between 0 and size - 1, so the terminator always falls inside the field.
    // The random bytes behind it stay, which makes a round trip prove that texts are stored over
    // their whole fields and not just up to the terminator.
    if (f.type == OpFieldType::text) image[f.offset + rng() % f.size] = 0;
    if (IsAddressSlot(f)) std::memset(image.data() + f.offset, 0, f.size);
  }
  // Fields of kind bytes keep whatever the generator gave them, since the reader asks no
  // terminator of them.
  return image;
}

// One buffer serves all the outside pointers; each gets a different offset into it, so two slots
// that were swapped would be noticed.
char g_external[16] = "external";

// A record whose every pointer is set, to see what the image does with them.
void PointEverywhere(tag_OperationMessage& r) {
  r.Buffer = g_external;
  r.StrIn = g_external + 1;
  r.StrOut = g_external + 2;
  // These two point into the record itself. They are the pointers that a copy has to aim at its
  // own inpath and outpath, while the others are carried over unchanged.
  r.InFileName = r.inpath;
  r.OutFileName = r.outpath;
  r.Formatting = g_external + 3;
  r.FormattingIn = g_external + 4;
}

TEST(OperationRecordTable, ImageIs5491BytesAndBiMixtureEndsIt) {
  EXPECT_EQ(kOperationImageSize, 5491u);
  const auto& last = kOperationFields[zq::kOperationFieldCount - 1];
  EXPECT_STREQ(last.name, "BiMixture");
  // BiMixture is a 16-bit field, so it takes bytes 5489 and 5490 and the image ends at 5491.
  EXPECT_EQ(last.offset, 5489);
  EXPECT_EQ(last.offset + last.size, 5491);
  EXPECT_EQ(zq::FindOperationField("no_such_field"), nullptr);
}

TEST(OperationRecordTable, SevenAddressSlots) {
  std::vector<std::string> slots;
  for (const auto& f : kOperationFields)
    if (IsAddressSlot(f)) slots.emplace_back(f.name);
  // The comparison covers order as well as names, since the slots are collected in record order.
  EXPECT_EQ(slots, (std::vector<std::string>{"Buffer", "StrIn", "StrOut", "InFileName", "OutFileName",
                                             "Formatting", "FormattingIn"}));
}

// The plain accessors the record makes must be among the names the field
// lists, and follow its capitalisation, so that a wrong access column shows.
TEST(OperationRecordTable, AccessColumnAgreesWithAccessorNames) {
  for (const auto& f : kOperationFields) {
    SCOPED_TRACE(f.name);
    std::istringstream words(f.accessors);
    // Splits the blank-separated list into words; the empty braces become the default iterator,
    // which marks the end of the stream.
    std::vector<std::string> listed{std::istream_iterator<std::string>(words), {}};
    auto listedHas = [&](const std::string& n) {
      return std::find(listed.begin(), listed.end(), n) != listed.end();
    };
    std::string name = f.name;
    // Only the first letter decides: BufferLen must have a CAP kind of access, inpath a LOW kind.
    bool capital = name[0] >= 'A' && name[0] <= 'Z';
    std::vector<std::string> made;
    // Mirrors the accessor macros of the header. For LOW on inpath it gives get_inpath and
    // set_inpath, both of which must then be among the listed names. A new OpAccess value needs a
    // case here, or its fields go unchecked.
    switch (f.access) {
      case zq::OpAccess::NONE:
        break;
      case zq::OpAccess::CAP:
        made = {"Get" + name, "Set" + name};
        break;
      case zq::OpAccess::CAP_GET:
        made = {"Get" + name};
        break;
      case zq::OpAccess::CAP_SET:
        made = {"Set" + name};
        break;
      case zq::OpAccess::LOW:
        made = {"get_" + name, "set_" + name};
        break;
      case zq::OpAccess::LOW_GET:
        made = {"get_" + name};
        break;
    }
    // With NONE the record makes no accessor, so there is no spelling to hold against the field
    // name. Such a field may still list accessors that the engine provides.
    if (!made.empty()) {
      bool capitalAccess = f.access == zq::OpAccess::CAP || f.access == zq::OpAccess::CAP_GET ||
                           f.access == zq::OpAccess::CAP_SET;
      EXPECT_EQ(capitalAccess, capital);
    }
    for (const auto& n : made) EXPECT_TRUE(listedHas(n)) << n;
  }
}

// Accessors that do more than store and read must not be made as plain ones:
// a plain set_write_out would forget write_out_saved, a plain SetInCoding
// would miss the HTML coding, a plain GetCurrentWordOffset the start offset.
template <class R>
concept HasPlainSetWriteOut = requires(R r) { r.set_write_out(short{1}); };
template <class R>
concept HasPlainSetInCoding = requires(R r) { r.SetInCoding(short{1}); };
template <class R>
concept HasPlainGetCurrentWordOffset = requires(R r) { r.GetCurrentWordOffset(); };
template <class R>
concept HasPlainSetEntryChain = requires(R r) { r.set_entry_chain(""); };
template <class R>
concept HasPlainSetCurrPath = requires(R r) { r.set_curr_path(""); };
template <class R>
concept HasPlainSetLanguage = requires(R r) { r.SetLanguage(""); };
// The checks run at compile time. Each concept takes the record as a template parameter because a
// missing member makes a requires expression false only when it depends on one; named directly, it
// would be a compile error.
static_assert(!HasPlainSetWriteOut<tag_OperationMessage>);
static_assert(!HasPlainSetInCoding<tag_OperationMessage>);
static_assert(!HasPlainGetCurrentWordOffset<tag_OperationMessage>);
static_assert(!HasPlainSetEntryChain<tag_OperationMessage>);
static_assert(!HasPlainSetCurrPath<tag_OperationMessage>);
static_assert(!HasPlainSetLanguage<tag_OperationMessage>);

TEST(OperationRecordAccessors, PlainNumbersStoreAndRead) {
  tag_OperationMessage r;
  r.SetInLanguageId(1049);
  r.set_sifter(1);
  r.SetBufferLen(-1);
  // The largest unsigned value, like the smallest 16-bit one given to BiMixture below, would come
  // back changed if a field or its accessors had the wrong width or sign.
  r.SetCurrentStartChar(0xFFFFFFFFu);
  r.SetCurrentWordOffset(-3);
  r.set_inmode('B');
  // 0.25 and the 1.5 below are exact in binary, so plain equality is a fair test.
  r.set_per1000(0.25f);
  r.set_trans_time(1.5);
  r.set_start_time(-7);
  r.SetBiMixture(-32768);
  EXPECT_EQ(r.GetInLanguageId(), 1049);
  EXPECT_EQ(r.get_sifter(), 1);
  EXPECT_EQ(r.sifter, 1);
  EXPECT_EQ(r.GetBufferLen(), -1);
  EXPECT_EQ(r.GetCurrentStartChar(), 0xFFFFFFFFu);
  // Read straight from the member, because the plain getter must not exist for this field, as the
  // static assertions above require.
  EXPECT_EQ(r.CurrentWordOffset, -3);
  EXPECT_EQ(r.get_inmode(), 'B');
  EXPECT_EQ(r.get_per1000(), 0.25f);
  EXPECT_EQ(r.get_trans_time(), 1.5);
  EXPECT_EQ(r.get_start_time(), -7);
  EXPECT_EQ(r.GetBiMixture(), -32768);
  r.AppCode = 40;
  EXPECT_EQ(r.GetAppCode(), 40);
  // A ptext field can have a plain getter only: the header defines no setter macro for pointer
  // kinds, so the pointer is set through the member.
  r.InFileName = r.inpath;
  EXPECT_EQ(r.GetInFileName(), r.inpath);
  r.EosSpace = 5;
  EXPECT_EQ(r.GetEosSpace(), 5);
}

// Each text setter against its field size and its neighbours.
struct TextCase {
  // The setter and getter are called through plain function pointers, which lambdas without
  // captures convert to. The lambda also picks the non-const getter, of which the record has two
  // overloads.
  const char* field;
  char* (*set)(tag_OperationMessage&, const char*);
  char* (*get)(tag_OperationMessage&);
};
const TextCase kTextCases[] = {
    {"inpath", [](tag_OperationMessage& r, const char* t) { return r.set_inpath(t); },
     [](tag_OperationMessage& r) { return r.get_inpath(); }},
    {"outpath", [](tag_OperationMessage& r, const char* t) { return r.set_outpath(t); },
     [](tag_OperationMessage& r) { return r.get_outpath(); }},
    {"cfg_path", [](tag_OperationMessage& r, const char* t) { return r.set_cfg_path(t); },
     [](tag_OperationMessage& r) { return r.get_cfg_path(); }},
    {"not_file", [](tag_OperationMessage& r, const char* t) { return r.set_not_file(t); },
     [](tag_OperationMessage& r) { return r.get_not_file(); }},
    {"cha_file", [](tag_OperationMessage& r, const char* t) { return r.set_cha_file(t); },
     [](tag_OperationMessage& r) { return r.get_cha_file(); }},
    {"NewWordsFile", [](tag_OperationMessage& r, const char* t) { return r.SetNewWordsFile(t); },
     [](tag_OperationMessage& r) { return r.GetNewWordsFile(); }},
    {"NewGramWordsFile", [](tag_OperationMessage& r, const char* t) { return r.SetNewGramWordsFile(t); },
     [](tag_OperationMessage& r) { return r.GetNewGramWordsFile(); }},
    {"syn_chain", [](tag_OperationMessage& r, const char* t) { return r.set_syn_chain(t); },
     [](tag_OperationMessage& r) { return r.get_syn_chain(); }},
    {"mark_beg", [](tag_OperationMessage& r, const char* t) { return r.set_mark_beg(t); },
     [](tag_OperationMessage& r) { return r.get_mark_beg(); }},
    {"mark_end", [](tag_OperationMessage& r, const char* t) { return r.set_mark_end(t); },
     [](tag_OperationMessage& r) { return r.get_mark_end(); }},
    {"mmbeg", [](tag_OperationMessage& r, const char* t) { return r.set_mmbeg(t); },
     [](tag_OperationMessage& r) { return r.get_mmbeg(); }},
    {"mmend", [](tag_OperationMessage& r, const char* t) { return r.set_mmend(t); },
     [](tag_OperationMessage& r) { return r.get_mmend(); }},
};

// For each case the steps depend on one another: fill the record with a known pattern, set a text
// that is too long, compare all bytes outside the field, then shorten the text and pass null.
TEST(OperationRecordAccessors, TextSettersCutToTheFieldAndTerminate) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(c.field);
    const auto& f = Field(c.field);
    // Fill the whole record with a pattern through an image, so that a write
    // past the field shows in a neighbour.
    Image pattern;
    pattern.fill('#');
    // The pattern must be one that the reader accepts and the writer reproduces: texts need a
    // terminator, here at the last byte, or the read is refused; address slots must be zero, or
    // the comparison below would differ there.
    for (const auto& g : kOperationFields) {
      if (g.type == OpFieldType::text) pattern[g.offset + g.size - 1] = 0;
      if (IsAddressSlot(g)) std::memset(pattern.data() + g.offset, 0, g.size);
    }
    tag_OperationMessage r;
    ASSERT_EQ(zq::ReadOperationImage(r, pattern.data(), pattern.size()), OperationImageError::None);

    // Longer than any field under test by 40 characters. With the 3-byte mmbeg that makes 43
    // characters, of which the setter keeps two.
    std::string longText(f.size + 40, 'x');
    char* field = c.set(r, longText.c_str());
    Image after = zq::OperationImage(r);
    EXPECT_EQ(field, c.get(r));
    // Measured on the field in memory, because the writer adds a missing terminator and the image
    // would show one in either case.
    EXPECT_EQ(std::strlen(field), f.size - 1u);
    for (std::size_t i = 0; i < kOperationImageSize; ++i) {
      // Skips the field under test, the half-open range from offset to offset + size; each other
      // byte must still be that of the pattern.
      if (i >= f.offset && i < f.offset + f.size) continue;
      ASSERT_EQ(after[i], pattern[i]) << "byte " << i << " outside the field changed";
    }
    EXPECT_EQ(after[f.offset + f.size - 1], 0);

    // A shorter text clears what the longer one left behind it.
    c.set(r, "a");
    after = zq::OperationImage(r);
    EXPECT_EQ(after[f.offset], 'a');
    // Covers the field to its last byte, so a setter that wrote only a terminator after the text
    // would fail here on the old x characters.
    for (std::size_t i = 1; i < f.size; ++i) ASSERT_EQ(after[f.offset + i], 0) << i;

    // A null text changes nothing and still gives the field.
    EXPECT_EQ(c.set(r, nullptr), field);
    EXPECT_STREQ(field, "a");
  }
}

TEST(OperationRecordAccessors, TextSetterAcceptsItsOwnField) {
  tag_OperationMessage r;
  r.set_inpath("/data/in.txt");
  EXPECT_STREQ(r.set_inpath(r.get_inpath()), "/data/in.txt");
  // Skips the six characters of "/data/", so source and destination overlap. The text has to be
  // moved before the rest of the field is cleared, or the clearing could destroy what is still to
  // be copied.
  EXPECT_STREQ(r.set_inpath(r.get_inpath() + 6), "in.txt");
  // inpath has 260 bytes, so 259 characters fill it up to the terminator. Starting one character
  // in leaves 258, the longest possible overlap with a shift.
  std::string full(259, 'p');
  r.set_inpath(full.c_str());
  EXPECT_EQ(r.set_inpath(r.get_inpath() + 1), r.inpath);
  EXPECT_EQ(std::string(r.inpath), std::string(258, 'p'));
}

TEST(OperationRecordAccessors, TextGettersGiveTheField) {
  tag_OperationMessage r;
  // Compares addresses, not texts: a getter gives the field itself, so callers may write through
  // it.
  EXPECT_EQ(r.get_inpath(), r.inpath);
  EXPECT_EQ(r.GetNewWordsFile(), r.NewWordsFile);
  EXPECT_EQ(r.get_entry_chain(), r.entry_chain);
  EXPECT_EQ(r.get_smod_str(), r.smod_str);
  EXPECT_EQ(r.get_curr_path(), r.curr_path);
  // Through a const reference the second overload is chosen, the one that returns const char*.
  const tag_OperationMessage& c = r;
  EXPECT_EQ(c.get_dics_path(), r.dics_path);
}

TEST(OperationRecordImage, SampleFieldsAtTheirOffsets) {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  std::strcpy(r.CurrentWord, "abc");
  std::strcpy(r.CurrentWordTo, "xyz");
  r.SetInLanguageId(1049);
  std::strcpy(r.Language, "RUEN");
  // Set through the member, since this field has no plain setter.
  r.InCoding = -2;
  r.SetCurrentStartChar(0x11223344u);
  r.SetBufferLen(-1);
  r.set_inmode('B');
  r.set_inpath("/tmp/x");
  r.set_filemode('N');
  r.set_beep_yes(0x0102);
  // The set has 144 bytes, so the elements 0 and 143 land at 5020 and 5163 and prove both its
  // start and its length.
  r.labels_no_from_ru[0] = 'L';
  r.labels_no_from_ru[143] = 'Z';
  r.done_ratio = 0.5;
  r.set_per1000(0.1f);
  r.sentence_count = 0x01020304;
  std::strcpy(r.SpellingLanguage, "DERU");
  r.SetBiMixture(0x7FFF);
  // The pointers are set before writing, so the zeros expected at offset 244 come from the writer
  // and not from a null pointer.
  PointEverywhere(r);

  struct Expect {
    std::size_t offset;
    std::vector<unsigned char> bytes;
  };
  // Numbers are stored low byte first: 1049 is 0x0419 and becomes 19 04, -2 becomes FE FF, 8192 is
  // 0x2000 and becomes 00 20. Rows for fields not assigned above, such as r_margin, show the
  // table's default. A row checks only the bytes it lists.
  const Expect cases[] = {
      {0, {'a', 'b', 'c', 0}},                                // text, first field
      {81, {'x', 'y', 'z', 0}},                               // text
      {162, {0x19, 0x04}},                                    // u16 1049
      {166, {'R', 'U', 'E', 'N', 0}},                         // text[5]
      {176, {0xFE, 0xFF}},                                    // i16 -2
      {224, {0x44, 0x33, 0x22, 0x11}},                        // u32
      {244, {0, 0, 0, 0}},                                    // address slot
      {248, {0xFF, 0xFF, 0xFF, 0xFF}},                        // i32 -1
      {1860, {'B'}},                                          // char
      {1861, {'/', 't', 'm', 'p', '/', 'x', 0}},              // text at an odd offset
      {2121, {'U', 'N', 'T', 'I', 'T', 'L', 'E', 'D', 0}},    // default outpath
      {4467, {'N'}},                                          // char
      {4468, {0x02, 0x01}},                                   // i16 after a char
      {4500, {72, 0}},                                        // r_margin default
      {4512, {0x00, 0x20}},                                   // ri_margin 8192
      {4562, {0xFF, 0xFF, 0xFF, 0xFF}},                       // range_p_begin -1
      {5020, {'L'}},                                          // label set, first byte
      {5163, {'Z'}},                                          // label set, last byte
      {5231, {'V', 'v', 'N', 'n', 'A', 'a', 'D', 'd', 'Z', 'z', 'E', 'G', '#', 0}},
      {5326, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},                 // double 0.5
      {5392, {0xCD, 0xCC, 0xCC, 0x3D}},                       // float 0.1
      {5396, {'.', '1', '0', 0}},                             // smod_str
      {5476, {0x04, 0x03, 0x02, 0x01}},                       // i32
      {5484, {'D', 'E', 'R', 'U', 0}},                        // text, before the last field
      {5489, {0xFF, 0x7F}},                                   // the last field
  };
  Image image = zq::OperationImage(r);
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
      EXPECT_EQ(image[c.offset + i], c.bytes[i]) << "offset " << c.offset << " + " << i;
  }
  EXPECT_EQ(Field("inpath").offset, 1861);
  // 5326 is not a multiple of 8: the image has no padding, so a double can start at any offset and
  // must be copied bytewise, not read through a double pointer.
  EXPECT_EQ(Field("done_ratio").offset, 5326);
  EXPECT_EQ(Field("labels_no_from_ru").size, 144);
}

TEST(OperationRecordImage, AddressSlotsAreWrittenAsZero) {
  tag_OperationMessage r;
  PointEverywhere(r);
  Image image;
  // A buffer of non-zero bytes shows that the writer really stores zeros in the slots and does not
  // just skip them.
  image.fill(0x77);
  ASSERT_EQ(zq::WriteOperationImage(r, image.data(), image.size()), OperationImageError::None);
  for (const auto& f : kOperationFields) {
    if (!IsAddressSlot(f)) continue;
    for (std::size_t i = 0; i < f.size; ++i) EXPECT_EQ(image[f.offset + i], 0) << f.name;
  }
}

TEST(OperationRecordImage, AddressSlotsAreIgnoredOnReading) {
  Image image = RandomImage(7);
  for (const auto& f : kOperationFields)
    if (IsAddressSlot(f)) std::memset(image.data() + f.offset, 0xAB, f.size);
  tag_OperationMessage r;
  PointEverywhere(r);
  ASSERT_EQ(zq::ReadOperationImage(r, image.data(), image.size()), OperationImageError::None);
  EXPECT_EQ(r.Buffer, g_external);
  EXPECT_EQ(r.StrIn, g_external + 1);
  EXPECT_EQ(r.StrOut, g_external + 2);
  EXPECT_EQ(r.InFileName, r.inpath);
  EXPECT_EQ(r.OutFileName, r.outpath);
  EXPECT_EQ(r.Formatting, g_external + 3);
  EXPECT_EQ(r.FormattingIn, g_external + 4);
  // A record whose pointers were null must keep them null; the 0xAB bytes in the slots must not
  // turn into addresses.
  tag_OperationMessage fresh;
  ASSERT_EQ(zq::ReadOperationImage(fresh, image.data(), image.size()), OperationImageError::None);
  EXPECT_EQ(fresh.Buffer, nullptr);
  EXPECT_EQ(fresh.InFileName, nullptr);
  // Everything else came from the image.
  for (const auto& f : kOperationFields)
    if (IsAddressSlot(f)) std::memset(image.data() + f.offset, 0, f.size);
  // The slots were zeroed just above because the writer puts zeros there; with the 0xAB bytes left
  // in, the images could not be equal.
  EXPECT_EQ(zq::OperationImage(r), image);
}

TEST(OperationRecordImage, RoundTrips) {
  // Random bytes can make any bit pattern in the float and double fields, including a NaN, which
  // is not equal to itself. The checks therefore rest on bytes and on the bitwise field
  // comparison.
  for (unsigned seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    Image image = RandomImage(seed);
    tag_OperationMessage r;
    ASSERT_EQ(zq::ReadOperationImage(r, image.data(), image.size()), OperationImageError::None);
    // image -> record -> image: byte for byte.
    ASSERT_EQ(zq::OperationImage(r), image);
    // record -> image -> record: every stored field equal, pointers aside.
    PointEverywhere(r);
    Image again = zq::OperationImage(r);
    tag_OperationMessage back;
    ASSERT_EQ(zq::ReadOperationImage(back, again.data(), again.size()), OperationImageError::None);
    // The pointers of r are set and those of back are null, yet no difference may be reported,
    // because address slots are passed over.
    EXPECT_EQ(DifferenceName(r, back), "(none)");
  }
}

TEST(OperationRecordImage, DefaultRecordRoundTrips) {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  r.set_cfg_path("/home/user/work/job.pro");
  r.set_per1000(0.37f);
  // Negative zero equals zero under == but has its sign bit set, so losing the sign shows only in
  // a comparison of bits.
  r.done_ratio = -0.0;
  Image image = zq::OperationImage(r);
  tag_OperationMessage back;
  ASSERT_EQ(zq::ReadOperationImage(back, image.data(), image.size()), OperationImageError::None);
  EXPECT_EQ(DifferenceName(r, back), "(none)");
  EXPECT_EQ(zq::OperationImage(back), image);
}

TEST(OperationRecordImage, StoredFieldDifferenceNamesTheField) {
  tag_OperationMessage a, b;
  EXPECT_EQ(zq::FirstStoredFieldDifference(a, b), -1);
  b.StrIn = g_external;  // not stored
  EXPECT_EQ(zq::FirstStoredFieldDifference(a, b), -1);
  // Two fields differ at once; the one earlier in the record must be named. Once r_margin is set
  // back, accent is the first difference left.
  b.r_margin = 1;
  b.accent = 1;
  EXPECT_EQ(DifferenceName(a, b), "r_margin");
  b.r_margin = 0;
  EXPECT_EQ(DifferenceName(a, b), "accent");
  b.accent = 0;
  // Index 259 is the last byte of inpath. The text is empty in both records, but an image stores
  // the whole field, so the records would not be stored alike.
  b.inpath[259] = 'x';  // after the terminator: still stored
  EXPECT_EQ(DifferenceName(a, b), "inpath");
}

// A record that must come through a failed read untouched.
tag_OperationMessage Sample() {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  r.set_inpath("/keep/me.txt");
  r.SetRunMode(2);
  PointEverywhere(r);
  // InFileName points into the local record here. The record's own copy constructor aims it at the
  // returned object, so it does not dangle whether or not the compiler elides the copy.
  return r;
}

// DifferenceName passes over the address slots, so the pointers are checked separately. InFileName
// is compared with r's own inpath, not with before.InFileName, since each record points into
// itself.
void ExpectUnchanged(const tag_OperationMessage& r, const tag_OperationMessage& before) {
  EXPECT_EQ(DifferenceName(r, before), "(none)");
  EXPECT_EQ(r.StrIn, before.StrIn);
  EXPECT_EQ(r.Buffer, before.Buffer);
  EXPECT_EQ(r.InFileName, r.inpath);
}

TEST(OperationRecordImage, ShortImageIsRefusedAndChangesNothing) {
  Image image = RandomImage(3);
  tag_OperationMessage r = Sample();
  const tag_OperationMessage before = r;
  // Starts at 0, a valid index, so that the -1 expected below must have been written by the call.
  int bad = 0;
  // One byte short is the tightest failing case. The calls after it cover an empty buffer and a
  // null one with a sufficient size, and leave out the optional index.
  EXPECT_EQ(zq::ReadOperationImage(r, image.data(), kOperationImageSize - 1, &bad),
            OperationImageError::TooShort);
  EXPECT_EQ(bad, -1);
  EXPECT_EQ(zq::ReadOperationImage(r, image.data(), 0), OperationImageError::TooShort);
  EXPECT_EQ(zq::ReadOperationImage(r, nullptr, kOperationImageSize), OperationImageError::TooShort);
  ExpectUnchanged(r, before);
}

TEST(OperationRecordImage, UnterminatedTextIsRefusedAndChangesNothing) {
  // The list runs from the first field to SpellingLanguage, which lies just before the last one. A
  // reader that stored fields while checking them would have changed nearly the whole record by
  // then, so all texts must be checked before anything is stored.
  for (const char* name : {"CurrentWord", "inpath", "mmend", "smod_str", "SpellingLanguage"}) {
    SCOPED_TRACE(name);
    const auto& f = Field(name);
    Image image = RandomImage(11);
    // Leaves the field without a zero byte. Every other text in the image is terminated, so this
    // is the only field that can be reported.
    std::memset(image.data() + f.offset, 'x', f.size);
    tag_OperationMessage r = Sample();
    const tag_OperationMessage before = r;
    int bad = -1;
    EXPECT_EQ(zq::ReadOperationImage(r, image.data(), image.size(), &bad),
              OperationImageError::UnterminatedText);
    // The field comes as an index, which leads to the row of this program's
    // own copy of the table: the engine library holds another copy.
    ASSERT_GE(bad, 0);
    ASSERT_LT(bad, static_cast<int>(zq::kOperationFieldCount));
    EXPECT_EQ(&kOperationFields[bad], &f);
    ExpectUnchanged(r, before);
  }
}

// A label set is of kind bytes: it may be full to its last byte, and demanding a terminator would
// refuse valid images.
TEST(OperationRecordImage, LabelSetsNeedNoTerminator) {
  Image image = RandomImage(5);
  const auto& f = Field("labels_yes_to_ru");
  std::memset(image.data() + f.offset, 'L', f.size);
  tag_OperationMessage r;
  int bad = 0;
  EXPECT_EQ(zq::ReadOperationImage(r, image.data(), image.size(), &bad), OperationImageError::None);
  EXPECT_EQ(bad, -1);
  EXPECT_EQ(zq::OperationImage(r), image);
}

TEST(OperationRecordImage, ReadsOnlyTheImageOfALongerBuffer) {
  // The 20 extra bytes stand for whatever follows the record in a project file; only a minimum
  // size is required of the buffer.
  std::vector<unsigned char> body(kOperationImageSize + 20, 0xEE);
  Image image = RandomImage(9);
  std::copy(image.begin(), image.end(), body.begin());
  tag_OperationMessage r;
  EXPECT_EQ(zq::ReadOperationImage(r, body.data(), body.size()), OperationImageError::None);
  EXPECT_EQ(zq::OperationImage(r), image);
}

TEST(OperationRecordImage, WriteIntoTooSmallBufferWritesNothing) {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  std::vector<unsigned char> small(kOperationImageSize - 1, 0x5A);
  EXPECT_EQ(zq::WriteOperationImage(r, small.data(), small.size()), OperationImageError::TooShort);
  // The size is checked before the first byte is written, so a refused write leaves no partial
  // image behind.
  for (unsigned char b : small) ASSERT_EQ(b, 0x5A);
  EXPECT_EQ(zq::WriteOperationImage(r, nullptr, kOperationImageSize), OperationImageError::TooShort);
}

TEST(OperationRecordImage, TextThatLostItsTerminatorIsWrittenTerminated) {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  // Fills all three bytes of each field, leaving no terminator in memory. The writer replaces the
  // third: mmbeg becomes x, x, 0 at 5302 to 5304, and mmend starts untouched at 5305. One
  // character is lost, but the image can be read back.
  std::memset(r.mmbeg, 'x', sizeof r.mmbeg);
  std::memset(r.mmend, 'y', sizeof r.mmend);
  Image image = zq::OperationImage(r);
  EXPECT_EQ(image[5302], 'x');
  EXPECT_EQ(image[5303], 'x');
  EXPECT_EQ(image[5304], 0);
  EXPECT_EQ(image[5305], 'y');
  tag_OperationMessage back;
  ASSERT_EQ(zq::ReadOperationImage(back, image.data(), image.size()), OperationImageError::None);
  EXPECT_STREQ(back.mmbeg, "xx");
  EXPECT_STREQ(back.mmend, "yy");
}

TEST(OperationRecordDefaults, TableDefaults) {
  tag_OperationMessage r;
  r.SetFieldDefaults();
  // Stored because a new record holds an empty text here; the next test shows that a language
  // already chosen is kept.
  EXPECT_STREQ(r.Language, "ENRU");
  EXPECT_EQ(r.GetInCoding(), 1);
  EXPECT_EQ(r.GetOutCoding(), 1);
  EXPECT_EQ(r.GetInCodingType(), 0);
  EXPECT_EQ(r.GetMenuLanguage(), 1);
  EXPECT_EQ(r.get_r_margin(), 72);
  EXPECT_EQ(r.get_ri_margin(), 8192);
  EXPECT_EQ(r.get_hold_lines(), 20);
  EXPECT_EQ(r.get_hold_line_size(), 8193);
  // The table holds number defaults as double. Converting to float gives exactly 0.1f, so equality
  // holds without a tolerance.
  EXPECT_EQ(r.get_per1000(), 0.1f);
  EXPECT_STREQ(r.get_smod_str(), ".10");
  EXPECT_STREQ(r.get_syn_chain(), "VN");
  EXPECT_STREQ(r.get_entry_chain(), "VvNnAaDdZzEG#");
  EXPECT_STREQ(r.get_mark_beg(), "{~");
  EXPECT_STREQ(r.get_mark_end(), "~}");
  EXPECT_STREQ(r.get_mmbeg(), "(");
  EXPECT_STREQ(r.get_mmend(), ")");
  EXPECT_STREQ(r.get_inpath(), "UNTITLED");
  EXPECT_STREQ(r.get_outpath(), "UNTITLED");
  EXPECT_STREQ(r.get_not_file(), "words.not");
  EXPECT_STREQ(r.get_cha_file(), "changes.cha");
  EXPECT_EQ(r.get_inmode(), 'F');
  EXPECT_EQ(r.get_filemode(), 'A');
  EXPECT_EQ(r.range_p_begin, -1);
  EXPECT_EQ(r.range_p_end, -1);
  EXPECT_EQ(r.spare_flag2, 1);
  EXPECT_EQ(r.spare_flag5, 1);
  EXPECT_EQ(r.GetSaveUnknown(), 1);
  EXPECT_EQ(r.GetSaveEntries(), 1);
  EXPECT_EQ(r.get_save_pro(), 1);
  EXPECT_EQ(r.GetBiMixture(), 1);
  EXPECT_EQ(r.get_sm_pay(), 1);
}

TEST(OperationRecordDefaults, LeaveWhatTheTableDoesNotSet) {
  tag_OperationMessage r;
  // Gives each field a value unlike its default or zero, so that the checks after SetFieldDefaults
  // can tell a kept value from a replaced one.
  std::strcpy(r.Language, "RUEN");
  r.SetTranslit(1);
  r.SetInLanguageId(1049);
  r.set_start_time(12345);
  r.set_sm_on_top(1);
  r.SetAutoLanguage(1);
  r.set_accent(2);
  r.SetRunMode(3);
  r.SetNewWordsFile("unknruen.unw");
  std::strcpy(r.SpellingLanguage, "RUEN");
  r.InFileName = r.inpath;
  r.StrIn = g_external;
  r.Formatting = g_external;
  std::memset(r.labels_no_to_ru, 'q', sizeof r.labels_no_to_ru);
  r.set_cfg_path("/old/common.pro");
  r.r_margin = 10;
  r.SetFieldDefaults();
  EXPECT_STREQ(r.Language, "RUEN");  // kept: not empty
  EXPECT_EQ(r.GetTranslit(), 1);
  EXPECT_EQ(r.GetInLanguageId(), 1049);
  EXPECT_EQ(r.get_start_time(), 12345);
  EXPECT_EQ(r.get_sm_on_top(), 1);
  EXPECT_EQ(r.GetAutoLanguage(), 1);
  EXPECT_EQ(r.get_accent(), 2);
  EXPECT_EQ(r.GetRunMode(), 3);
  EXPECT_STREQ(r.GetNewWordsFile(), "unknruen.unw");
  EXPECT_STREQ(r.SpellingLanguage, "RUEN");
  EXPECT_EQ(r.InFileName, r.inpath);
  // What the table does set.
  EXPECT_EQ(r.StrIn, nullptr);
  // A null default counts as a number default, which sets the pointer to null. InFileName has no
  // default and so kept its value above.
  EXPECT_EQ(r.Formatting, nullptr);
  // A set of bytes can take only a text default. An empty one clears the whole field, since the
  // rest after the text is zeroed.
  for (char c : r.labels_no_to_ru) ASSERT_EQ(c, 0);
  // Replaced although it held a path: this default applies always, unlike that of Language, which
  // is only for an empty field.
  EXPECT_STREQ(r.get_cfg_path(), "");
  EXPECT_EQ(r.r_margin, 72);
}

TEST(OperationRecord, ConstructionAndClearGiveZero) {
  tag_OperationMessage r;
  EXPECT_EQ(zq::OperationImage(r), Image{});
  r.SetFieldDefaults();
  // Setting the pointers first matters for Clear: the image shows zero slots in any case, so only
  // the direct checks for null below prove that the pointers were reset.
  PointEverywhere(r);
  r.Clear();
  EXPECT_EQ(zq::OperationImage(r), Image{});
  EXPECT_EQ(r.Buffer, nullptr);
  EXPECT_EQ(r.InFileName, nullptr);
  EXPECT_EQ(r.FormattingIn, nullptr);
}

TEST(OperationRecord, CopyKeepsFileNamesPointingIntoItself) {
  tag_OperationMessage a;
  a.SetFieldDefaults();
  PointEverywhere(a);
  tag_OperationMessage b = a;
  EXPECT_EQ(DifferenceName(a, b), "(none)");
  // A plain memberwise copy would leave b.InFileName pointing at a.inpath, and it would dangle
  // once a was gone.
  EXPECT_EQ(b.InFileName, b.inpath);
  EXPECT_EQ(b.OutFileName, b.outpath);
  EXPECT_EQ(b.StrIn, a.StrIn);  // the engine's, carried over
  EXPECT_EQ(b.Buffer, a.Buffer);
  tag_OperationMessage c;
  // Assignment is a separate function from the copy constructor and has to redirect the file-name
  // pointers as well.
  c = a;
  EXPECT_EQ(c.InFileName, c.inpath);
  EXPECT_EQ(c.Formatting, a.Formatting);
  const tag_OperationMessage& same = c;  // assigning a record to itself, without the compilers' warning
  c = same;
  // With itself as the source, the record must keep both its contents and the pointer into its own
  // inpath.
  EXPECT_EQ(c.InFileName, c.inpath);
  EXPECT_EQ(DifferenceName(a, c), "(none)");
}

}  // namespace
