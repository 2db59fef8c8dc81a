/*
 * Pins down the 154-byte header that opens a dictionary file: its byte layout, the checks it must
 * pass against the file's size, the upgrade of older forms, the rewriting of its properties and
 * its checksum. Helpers build a header in memory and turn it into a file image of a chosen length,
 * which the tests check directly or write to a temporary folder and open by path. Where both
 * routes are tried on one image, they must agree. Some tests first fill a structure with a marker
 * byte, so that a field left alone or written by mistake shows up. No data is shared between
 * tests, so their order does not matter.
 */
#include "dictionary/dic_header.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/sc_file.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_password.h"
#include "platform/test_temp_dir.h"

namespace {

using platform::test_support::TempDir;
using zq::kDicErrorFile;
using zq::kDicErrorFormat;

// The length is passed in rather than found, so NUL bytes are kept and a comparison covers a whole
// field, padding included. All n bytes at p must be readable.
std::string Bytes(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

// A valid current header of a plain dictionary of `length` bytes whose
// index (when there is room for one) takes the file's last 100 bytes.
tagDIC_FILE_HEADER ValidHeader(std::uint32_t length) {
  // Cleared first because DicHeaderStart leaves fields such as the description and the time as it
  // finds them; without this, stack contents would get into the images and sums.
  tagDIC_FILE_HEADER h;
  std::memset(&h, 0, sizeof h);
  DicHeaderStart(&h, "ENRU", "C", 'W', 538, 2, 0);
  h.fileLength = length;
  // 254 is the 154-byte header plus the 100 index bytes. At length 1000 the index begins at 900
  // and the entries have bytes 154 to 899; at 254 the index follows the header directly. Anything
  // shorter gets offset 0, which stands for no index.
  h.indexOffset = length >= 254 ? static_cast<std::int32_t>(length - 100) : 0;
  h.extraOffset = length >= 254 ? length - 100 : length;
  return h;
}

// The file image of a header followed by filler up to `length` bytes.
std::string FileImage(const tagDIC_FILE_HEADER& h, std::size_t length) {
  std::string image = Bytes(&h, sizeof h);
  image.resize(std::max(length, image.size()), '\n');
  // Cuts the image when the wanted length is below the header's size: with 153 the header loses
  // its last byte, and with 0 nothing is left. The length recorded in the header does not change,
  // so the two can be made to disagree.
  image.resize(length);
  return image;
}

// An oldest-form header: 124 bytes, read as the first 124 of 154.
std::string OldestImage(char lang1, char lang2, std::uint16_t version, std::int32_t indexOffset,
                        std::uint32_t length) {
  // The zero fill also supplies the padding after the 17 characters of the description and the
  // bytes that are not set below.
  std::string old(124, '\0');
  std::memcpy(old.data(), DicHeaderSignature(kDicHeaderOldest), 40);
  std::memcpy(&old[40], "OLD-ID01", 8);
  old[48] = lang1;
  old[49] = lang2;
  std::memcpy(&old[50], "an old dictionary", 17);
  old[98] = 0x1A;
  old[99] = 'R';
  // The numbers are packed without alignment (the index offset is at 106, for instance), so they
  // are written byte by byte, which also fixes their order on any machine.
  auto put = [&](std::size_t at, std::uint64_t v, std::size_t width) {
    zq::PutLittleEndian(reinterpret_cast<unsigned char*>(&old[at]), v, width);
  };
  put(100, version, 2);
  put(102, 2, 2);
  put(104, 26, 2);
  put(106, static_cast<std::uint32_t>(indexOffset), 4);
  put(110, length, 4);
  put(114, 1234567890, 4);
  put(118, 3, 4);
  // In a 3,000-byte image the filler begins at byte 124, so bytes 124 to 153, where the newer
  // header has fields of its own, hold '\n' and not zero. A field that the upgrade forgets to
  // clear there would show.
  old.resize(length, '\n');
  return old;
}

TEST(DicHeader, FieldsAreLittleEndianAtTheirFileOffsets) {
  tagDIC_FILE_HEADER h;
  std::memset(&h, 0, sizeof h);
  DicHeaderStart(&h, "RUEN", "C", 'R', 539, 3, 3);
  // The four bytes all differ, so a swapped order or a shifted offset cannot pass unnoticed.
  h.indexOffset = 0x01020304;
  h.recordCount = 0xA1B2C3D4;
  h.checksum = 0xBEEF;
  const auto* b = reinterpret_cast<const unsigned char*>(&h);
  EXPECT_EQ(Bytes(b, 44), DicHeaderSignature(kDicHeaderCurrent));
  EXPECT_EQ(Bytes(b + 44, 4), std::string(4, '\0'));
  // Texts with a NUL inside are built with an explicit length; from a plain literal the string
  // would end at the first NUL and the comparison would fail on length.
  EXPECT_EQ(Bytes(b + 56, 5), std::string("RUEN\0", 5));
  EXPECT_EQ(Bytes(b + 61, 2), std::string("C\0", 2));
  EXPECT_EQ(b[103], 0x1A);
  EXPECT_EQ(b[112], 'R');
  EXPECT_EQ(Bytes(b + 113, 2), "\x1b\x02");     // 539
  EXPECT_EQ(Bytes(b + 115, 2), std::string("\x03\0", 2));
  EXPECT_EQ(Bytes(b + 117, 2), std::string("\x20\0", 2));  // 32 letters: the language begins with R
  EXPECT_EQ(Bytes(b + 119, 4), "\x04\x03\x02\x01");
  EXPECT_EQ(Bytes(b + 123, 4), std::string("\x9a\0\0\0", 4));  // entries at 154
  EXPECT_EQ(Bytes(b + 139, 2), "\xef\xbe");
  EXPECT_EQ(b[141], 3);
  EXPECT_EQ(Bytes(b + 146, 4), "\xd4\xc3\xb2\xa1");
  EXPECT_EQ(h.recordCount, 0xA1B2C3D4u);
  // The index offset is signed: all bits set must read back as -1 and not as a large position.
  h.indexOffset = -1;
  EXPECT_EQ(Bytes(b + 119, 4), "\xff\xff\xff\xff");
  EXPECT_EQ(h.indexOffset, -1);
}

TEST(DicHeader, StartKeepsTheOtherFieldsAndSizesTheAlphabet) {
  tagDIC_FILE_HEADER h;
  // A non-zero marker tells the fields that DicHeaderStart sets, zeros included, from those it
  // leaves for the caller.
  std::memset(&h, 0x55, sizeof h);
  DicHeaderStart(&h, "DERUX", "GG", 0, 768, 5, 1);
  EXPECT_STREQ(h.language, "DERU");  // cut to the field, NUL kept
  EXPECT_STREQ(h.kind, "G");
  EXPECT_EQ(h.alphabetSize, 43);
  EXPECT_EQ(h.firstEntry, 154u);
  EXPECT_EQ(h.indexOffset, 0);
  EXPECT_EQ(h.fileLength, 0u);
  EXPECT_EQ(h.entryCount, 0u);
  EXPECT_EQ(h.flags, 1);
  EXPECT_EQ(Bytes(h.description, 40), std::string(40, 0x55));
  EXPECT_EQ(h.time, 0x55555555u);

  struct Case {
    const char* language;
    unsigned short size;
  };
  // The first letter decides: R gives 32 and E gives 26, whatever language follows, and the
  // remaining cases, a null pointer among them, give 43.
  for (const Case& c : {Case{"RUEN", 32}, Case{"RU", 32}, Case{"ENRU", 26}, Case{"EN", 26}, Case{"DERU", 43},
                        Case{"FR", 43}, Case{"", 43}, Case{nullptr, 43}})
    EXPECT_EQ(DicHeaderAlphabetSize(c.language), c.size) << (c.language ? c.language : "null");
  EXPECT_EQ(DicHeaderSignature(3), nullptr);
  EXPECT_EQ(std::strlen(DicHeaderSignature(kDicHeaderCurrent)), 44u);
  EXPECT_EQ(std::strlen(DicHeaderSignature(kDicHeaderIntermediate)), 44u);
  EXPECT_EQ(std::strlen(DicHeaderSignature(kDicHeaderOldest)), 40u);
}

// Each case changes a valid header of a 1,000-byte file and says whether
// the readers accept it.
TEST(DicHeader, ChecksOffsetsAndSizesAgainstTheFile) {
  // `length` is the real size of the image, while the size recorded in the header stays 1000
  // unless `change` alters it; `result` is expected from the in-memory check in both modes and
  // from the open by path.
  struct Case {
    const char* what;
    std::function<void(tagDIC_FILE_HEADER&)> change;
    std::size_t length;
    short result;
  };
  // The unchanged header has its index at 900, leaving 100 bytes up to the end. A depth-5 record
  // takes 8 bytes, so 12 records need 96 and fit, while 13 need 104 and do not. An extra block at
  // 800 may take 100 bytes, but 101 would run into the index. The wrapping cases need sums wider
  // than 32 bits: 0x20000001 records make 0x100000008 bytes, which would be cut to 8, and 800 +
  // 0xFFFFFFFF would come out as 799.
  const Case cases[] = {
      {"valid", [](auto&) {}, 1000, 0},
      {"header only, no index", [](auto& h) { h.indexOffset = 0; h.fileLength = 154; }, 154, 0},
      {"index at the end of the header", [](auto& h) { h.indexOffset = 154; h.extraOffset = 154; }, 1000, 0},
      {"index inside the header", [](auto& h) { h.indexOffset = 153; }, 1000, kDicErrorFormat},
      {"index at the file's end", [](auto& h) { h.indexOffset = 1000; }, 1000, 0},
      {"index past the end", [](auto& h) { h.indexOffset = 1001; }, 1000, kDicErrorFormat},
      {"negative index", [](auto& h) { h.indexOffset = -1; }, 1000, kDicErrorFormat},
      {"file one byte short", [](auto&) {}, 999, kDicErrorFormat},
      {"file longer than recorded", [](auto&) {}, 1200, 0},
      {"short header", [](auto&) {}, 153, kDicErrorFormat},
      {"empty file", [](auto&) {}, 0, kDicErrorFormat},
      {"entries inside the header", [](auto& h) { h.firstEntry = 153; }, 1000, kDicErrorFormat},
      {"entries after the index", [](auto& h) { h.firstEntry = 901; }, 1000, kDicErrorFormat},
      {"entries where the index begins", [](auto& h) { h.firstEntry = 900; }, 1000, 0},
      {"entries past the end, no index", [](auto& h) { h.indexOffset = 0; h.firstEntry = 1001; }, 1000,
       kDicErrorFormat},
      {"wrong signature", [](auto& h) { h.signature[0] ^= 1; }, 1000, kDicErrorFormat},
      {"bytes after the signature's NUL", [](auto& h) { h.signature[46] = 'x'; }, 1000, 0},
      {"extra block inside the entry area",
       [](auto& h) { h.format = 539; h.flags = 3; h.extraOffset = 800; h.extraSize = 100; }, 1000, 0},
      {"extra block over the index",
       [](auto& h) { h.format = 539; h.flags = 2; h.extraOffset = 800; h.extraSize = 101; }, 1000, kDicErrorFormat},
      {"extra block past the end, no index",
       [](auto& h) { h.indexOffset = 0; h.format = 539; h.flags = 2; h.extraOffset = 990; h.extraSize = 11; }, 1000,
       kDicErrorFormat},
      {"extra block size that wraps",
       [](auto& h) { h.format = 539; h.flags = 2; h.extraOffset = 800; h.extraSize = 0xFFFFFFFF; }, 1000,
       kDicErrorFormat},
      {"extra block before the entries",
       [](auto& h) { h.format = 539; h.flags = 2; h.extraOffset = 100; h.extraSize = 0; }, 1000, kDicErrorFormat},
      {"extra fields unused below format 539",
       [](auto& h) { h.format = 538; h.flags = 2; h.extraOffset = 5000; h.extraSize = 5000; }, 1000, 0},
      {"extra fields unused without the flag",
       [](auto& h) { h.format = 539; h.flags = 1; h.extraOffset = 5000; h.extraSize = 5000; }, 1000, 0},
      {"extra fields unused for kind S",
       [](auto& h) { h.kind[0] = 'S'; h.format = 768; h.flags = 3; h.extraOffset = 5000; h.extraSize = 9; }, 1000,
       0},
      {"depth-5 records fill the index", [](auto& h) { h.indexDepth = 5; h.recordCount = 12; }, 1000, 0},
      {"depth-5 records past the end", [](auto& h) { h.indexDepth = 5; h.recordCount = 13; }, 1000,
       kDicErrorFormat},
      {"depth-5 record count that wraps", [](auto& h) { h.indexDepth = 5; h.recordCount = 0x20000001; }, 1000,
       kDicErrorFormat},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tagDIC_FILE_HEADER h = ValidHeader(1000);
    c.change(h);
    const std::string image = FileImage(h, c.length);
    tagDIC_FILE_HEADER out;
    std::memset(&out, 0x77, sizeof out);
    EXPECT_EQ(DicHeaderCheck(image.data(), image.size(), image.size(), 0, &out), c.result);
    // These headers keep the current signature's 44 characters and its NUL, so the dictionary mode
    // must give the same answer as the header mode. The output pointer may be null when just the
    // verdict is wanted.
    EXPECT_EQ(DicHeaderCheck(image.data(), image.size(), image.size(), 1, nullptr), c.result);
    if (c.result == 0) {
      EXPECT_EQ(Bytes(&out, sizeof out), Bytes(&h, sizeof h));
    }

    dir.Write("d.dic", image);
    // Filled again because the check above may have written to it; otherwise the open could pass
    // on a stale copy.
    std::memset(&out, 0x77, sizeof out);
    EXPECT_EQ(DicHeaderOpen((dir / "d.dic").c_str(), &out, nullptr), c.result);
    // Accepted cases follow refused ones in the table, so a successful open must also reset the
    // error left by the one before.
    EXPECT_EQ(zq_dict_dic_errno(), c.result);
    if (c.result == 0) {
      EXPECT_EQ(Bytes(&out, sizeof out), Bytes(&h, sizeof h));
    } else {
      EXPECT_EQ(Bytes(&out, sizeof out), std::string(sizeof out, 0x77));  // a wrong header is not handed out
    }
  }
}

// The header reader wants the whole 48-byte field of the current form; the
// open of a dictionary compares its 44 significant characters.
TEST(DicHeader, SignatureFieldCompare) {
  tagDIC_FILE_HEADER h = ValidHeader(1000);
  // Byte 44 is the NUL that ends the signature. Mode 0 includes it in the comparison and refuses
  // the space; mode 1 stops after 44 characters and accepts it.
  h.signature[44] = ' ';
  std::string image = FileImage(h, 1000);
  EXPECT_EQ(DicHeaderCheck(image.data(), image.size(), image.size(), 0, nullptr), kDicErrorFormat);
  EXPECT_EQ(DicHeaderCheck(image.data(), image.size(), image.size(), 1, nullptr), 0);
  // Index 43 is the last of the 44 characters, so a change here is refused in mode 1 as well.
  h.signature[43] = 'x';
  image = FileImage(h, 1000);
  EXPECT_EQ(DicHeaderCheck(image.data(), image.size(), image.size(), 1, nullptr), kDicErrorFormat);
  // A null buffer is refused even though the sizes given with it would be enough for a header.
  EXPECT_EQ(DicHeaderCheck(nullptr, 154, 1000, 1, nullptr), kDicErrorFormat);
}

TEST(DicHeader, OpenGivesTheFileTimeAndTestsAFileWithoutAHeader) {
  TempDir dir;
  tagDIC_FILE_HEADER h = ValidHeader(1000);
  h.time = 42;
  dir.Write("d.dic", FileImage(h, 1000));
  // The first entry is the access time and the second the modification time. They differ so that
  // the check below proves which one is returned; the 42 stored in the header is a separate value
  // that must come through unchanged.
  struct timespec times[2] = {{1500000000, 0}, {1600000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "d.dic").c_str(), times, 0), 0);
  tagDIC_FILE_HEADER out;
  std::uint32_t time = 0;
  EXPECT_EQ(DicHeaderOpen((dir / "d.dic").c_str(), &out, &time), 0);
  EXPECT_EQ(time, 1600000000u);
  EXPECT_EQ(out.time, 42u);

  dir.Write("empty", "");
  // A marker: when no header is asked for, the call succeeds without touching the time.
  time = 7;
  EXPECT_EQ(DicHeaderOpen((dir / "empty").c_str(), nullptr, &time), 0);  // only opened
  EXPECT_EQ(time, 7u);
  EXPECT_EQ(DicHeaderOpen((dir / "missing").c_str(), nullptr, nullptr), kDicErrorFile);
  EXPECT_EQ(DicHeaderOpen(nullptr, &out, nullptr), kDicErrorFile);
  EXPECT_EQ(DicHeaderOpen(dir.path().c_str(), &out, nullptr), kDicErrorFile);  // a folder
}

TEST(DicHeader, OldestFormIsUpgradedInMemory) {
  struct Case {
    char lang1, lang2;
    const char* language;
    const char* kind;
  };
  // The two language letters become a four-letter pair with kind C, as E and R give ENRU, while a
  // single E or R gives a two-letter language with kind G.
  const Case cases[] = {{'E', 'R', "ENRU", "C"}, {'R', 'E', "RUEN", "C"}, {'E', '\0', "EN", "G"},
                        {'R', '\0', "RU", "G"},  {'E', 'D', "", ""},      {'D', '\0', "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const std::string image = OldestImage(c.lang1, c.lang2, 256, 3000, 3000);
    tagDIC_FILE_HEADER h;
    // Copies 154 bytes although this form's header has 124, so the last 30 come from the filler
    // behind it. The upgrade works in place on this buffer, hence the image must be at least 154
    // bytes long.
    std::memcpy(&h, image.data(), sizeof h);
    ASSERT_EQ(DicUpgradeHeader(&h), 1);
    EXPECT_EQ(Bytes(h.signature, 48), Bytes(DicHeaderSignature(kDicHeaderCurrent), 45) + std::string(3, '\0'));
    EXPECT_EQ(Bytes(h.id, 8), "OLD-ID01");
    // Compares the field to its full width, so bytes of the old layout left behind a shorter text
    // would fail.
    EXPECT_EQ(Bytes(h.language, 5), Bytes(c.language, std::strlen(c.language)) +
                                         std::string(5 - std::strlen(c.language), '\0'));
    EXPECT_EQ(Bytes(h.kind, 2), Bytes(c.kind, std::strlen(c.kind)) + std::string(2 - std::strlen(c.kind), '\0'));
    EXPECT_EQ(Bytes(h.description, 40), Bytes(image.data() + 50, 40));
    EXPECT_EQ(h.eofMark, 0x1A);
    EXPECT_EQ(h.access, 'R');
    EXPECT_EQ(h.format, 256);
    EXPECT_EQ(h.indexDepth, 2);
    // Taken from the file and not worked out from the language: the cases that become RUEN and RU
    // keep 26 too, where DicHeaderAlphabetSize would give 32.
    EXPECT_EQ(h.alphabetSize, 26);
    EXPECT_EQ(h.indexOffset, 3000);
    // The entries stay where they are in the file, right after the 124-byte header, even though
    // the header in memory has grown to 154 bytes.
    EXPECT_EQ(h.firstEntry, 124u);
    EXPECT_EQ(h.fileLength, 3000u);
    EXPECT_EQ(h.time, 1234567890u);
    EXPECT_EQ(h.entryCount, 3u);
    // From here on come fields that the upgrade has to zero. The record count, for example, lies
    // at bytes 146 to 149, which held '\n' filler before the call.
    EXPECT_EQ(Bytes(h.password, 8), std::string(8, '\0'));
    EXPECT_EQ(h.checksum, 0);
    EXPECT_EQ(h.flags, 0);
    EXPECT_EQ(h.extraOffset, 0u);
    EXPECT_EQ(h.recordCount, 0u);
    EXPECT_EQ(h.extraSize, 0u);
  }
}

TEST(DicHeader, OlderFormsOpenOnlyAsDictionaries) {
  TempDir dir;
  // The oldest form with the version word 256, and with 257.
  dir.Write("oldest.dic", OldestImage('E', 'R', 256, 3000, 3000));
  dir.Write("oldest257.dic", OldestImage('E', 'R', 257, 3000, 3000));
  // A small oldest-form dictionary whose index begins before byte 154: it
  // lies after that form's 124-byte header, so it is valid.
  dir.Write("oldest_index_inside_newer_header.dic", OldestImage('R', 'E', 256, 130, 3000));
  // The oldest form cannot put its entries into its own header.
  dir.Write("oldest_index_inside_its_header.dic", OldestImage('R', 'E', 256, 123, 3000));
  tagDIC_FILE_HEADER intermediate = ValidHeader(1000);
  // The intermediate form is made from a valid current header by changing the signature alone, so
  // whatever result differs comes from the signature.
  std::memcpy(intermediate.signature, DicHeaderSignature(kDicHeaderIntermediate), 44);
  dir.Write("intermediate.dic", FileImage(intermediate, 1000));

  struct Case {
    const char* file;
    short asDictionary;
  };
  for (const Case& c : {Case{"oldest.dic", 0}, Case{"oldest257.dic", kDicErrorFormat},
                        Case{"oldest_index_inside_newer_header.dic", 0},
                        Case{"oldest_index_inside_its_header.dic", kDicErrorFormat}, Case{"intermediate.dic", 0}}) {
    SCOPED_TRACE(c.file);
    tagDIC_FILE_HEADER h;
    // Opening by path for the header refuses each of these files, including those that the
    // dictionary mode accepts below.
    EXPECT_EQ(DicHeaderOpen((dir / c.file).c_str(), &h, nullptr), kDicErrorFormat);
    SCFile file((dir / c.file).c_str(), SCFile::modeRead);
    ASSERT_NE(static_cast<int>(file), SCFile::hFileNull);
    EXPECT_EQ(DicHeaderRead(file, 1, &h), c.asDictionary);
    if (c.asDictionary != 0) continue;
    // The read leaves the file after 154 bytes for the oldest form too, although its entries begin
    // at 124. The position is therefore no guide to the first entry; firstEntry is.
    EXPECT_EQ(file.GetPosition(), 154u);
    const bool intermediateFile = std::strcmp(c.file, "intermediate.dic") == 0;
    // An oldest-form header comes back already upgraded and carries the current signature, while
    // an intermediate one keeps its own.
    EXPECT_EQ(Bytes(h.signature, 44), DicHeaderSignature(intermediateFile ? kDicHeaderIntermediate : kDicHeaderCurrent));
  }

  // The intermediate form is recognised and left as it is.
  tagDIC_FILE_HEADER h = intermediate;
  // A result of 1 means that an older form was recognised, not that bytes were changed. A current
  // header, a null pointer and an oldest-form header with version word 257 give 0.
  EXPECT_EQ(DicUpgradeHeader(&h), 1);
  EXPECT_EQ(Bytes(&h, sizeof h), Bytes(&intermediate, sizeof h));
  tagDIC_FILE_HEADER current = ValidHeader(1000);
  EXPECT_EQ(DicUpgradeHeader(&current), 0);
  EXPECT_EQ(DicUpgradeHeader(nullptr), 0);
  std::string old257 = OldestImage('E', 'R', 257, 3000, 3000);
  std::memcpy(&h, old257.data(), sizeof h);
  EXPECT_EQ(DicUpgradeHeader(&h), 0);
  EXPECT_EQ(Bytes(&h, sizeof h), old257.substr(0, sizeof h));  // untouched
}

TEST(DicHeader, SetPropertiesRewritesOnlyTheHeaderFields) {
  TempDir dir;
  tagDIC_FILE_HEADER h = ValidHeader(1000);
  std::memcpy(h.description, "old", 3);
  std::memcpy(h.id, "ID", 2);
  h.access = 'W';
  const std::string image = FileImage(h, 1000);
  dir.Write("d.dic", image);
  const std::string path = dir / "d.dic";

  // Fifty characters for a field of 40: the digits at the end must be dropped and must not spill
  // into the next field.
  const std::string description50 = std::string(40, 'd') + "0123456789";
  ASSERT_EQ(DicHeaderSetProperties(path.c_str(), description50.c_str(), "IDENTIFIER", 0, "pw"), 0);
  std::string after = dir.Read("d.dic");
  ASSERT_EQ(after.size(), image.size());
  EXPECT_EQ(after.substr(154), image.substr(154));  // the entries and index are untouched
  tagDIC_FILE_HEADER out;
  std::memcpy(&out, after.data(), sizeof out);
  EXPECT_EQ(Bytes(out.description, 40), std::string(40, 'd'));  // first 40 characters, no NUL
  EXPECT_EQ(Bytes(out.id, 8), "IDENTIFI");
  EXPECT_EQ(out.access, 'W');  // access 0 keeps the letter
  // DicPwCmp returns 1 on a match. The candidate is padded with NULs to the full 8 bytes, the
  // width of the stored field.
  EXPECT_EQ(DicPwCmp(out.password, std::string("pw\0\0\0\0\0\0", 8).c_str()), 1);
  // Starts from the original header and takes over just the three fields meant to change, so a
  // change to any other byte makes the whole comparison fail.
  tagDIC_FILE_HEADER expected = h;
  std::memcpy(expected.description, out.description, 40);
  std::memcpy(expected.id, out.id, 8);
  std::memcpy(expected.password, out.password, 8);
  // Must come after the copies above, because the sum covers the fields they alter.
  expected.checksum = zq_dict_set_csd(&expected);  // the header is written with its sum
  EXPECT_EQ(Bytes(&out, sizeof out), Bytes(&expected, sizeof out));

  // Short texts are zero-padded; null arguments leave their fields.
  ASSERT_EQ(DicHeaderSetProperties(path.c_str(), "new", nullptr, 'R', nullptr), 0);
  std::memcpy(&out, dir.Read("d.dic").data(), sizeof out);
  EXPECT_EQ(Bytes(out.description, 40), "new" + std::string(37, '\0'));
  EXPECT_EQ(Bytes(out.id, 8), "IDENTIFI");
  EXPECT_EQ(out.access, 'R');
  EXPECT_EQ(DicPwCmp(out.password, std::string("pw\0\0\0\0\0\0", 8).c_str()), 1);
  ASSERT_EQ(DicHeaderSetProperties(path.c_str(), nullptr, "", 0, ""), 0);
  std::memcpy(&out, dir.Read("d.dic").data(), sizeof out);
  EXPECT_EQ(Bytes(out.id, 8), std::string(8, '\0'));
  EXPECT_EQ(Bytes(out.password, 8), std::string(8, '\0'));
}

TEST(DicHeader, SetPropertiesLeavesAWrongFileUntouched) {
  TempDir dir;
  tagDIC_FILE_HEADER intermediate = ValidHeader(1000);
  std::memcpy(intermediate.signature, DicHeaderSignature(kDicHeaderIntermediate), 44);
  // Three ways to be refused: an older signature, a file one byte shorter than its header records,
  // and a file too short to hold a header.
  const std::string images[] = {FileImage(intermediate, 1000), FileImage(ValidHeader(1000), 999), "short"};
  for (const std::string& image : images) {
    dir.Write("d.dic", image);
    EXPECT_EQ(DicHeaderSetProperties((dir / "d.dic").c_str(), "x", "y", 'R', "z"), kDicErrorFormat);
    // The file must be byte for byte as before, so the checks have to come ahead of the first
    // write.
    EXPECT_EQ(dir.Read("d.dic"), image);
  }
  EXPECT_EQ(DicHeaderSetProperties((dir / "missing").c_str(), "x", "y", 'R', "z"), kDicErrorFile);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFile);
}

TEST(DicHeader, StoredChecksumVerifies) {
  tagDIC_FILE_HEADER h;
  std::memset(&h, 0, sizeof h);
  EXPECT_EQ(zq_dict_set_csd(&h), 0);
  EXPECT_EQ(zq_dict_chk_csd(&h), 1);

  h = ValidHeader(5000);
  // Bytes of 0xFF show whether the sum takes bytes as unsigned: these 40 add 40 * 255 = 10200,
  // where signed ones would subtract 40.
  std::memset(h.description, 0xFF, sizeof h.description);
  const unsigned short sum = zq_dict_set_csd(&h);
  // The checksum field is still 0 here and does not match the sum just computed, which
  // zq_dict_set_csd returns without storing.
  EXPECT_EQ(zq_dict_chk_csd(&h), 0);
  h.checksum = sum;
  EXPECT_EQ(zq_dict_set_csd(&h), sum);  // the field does not count itself
  EXPECT_EQ(zq_dict_chk_csd(&h), 1);
  // Flipping this bit moves the byte, and with it the sum, by 16; flipping it again restores the
  // header for the steps below.
  h.id[3] ^= 0x10;
  EXPECT_EQ(zq_dict_chk_csd(&h), 0);
  h.id[3] ^= 0x10;

  // The sum covers bytes 0 to 151: the last two bytes are outside it.
  auto* b = reinterpret_cast<unsigned char*>(&h);
  b[152] = 0x12;
  b[153] = 0x34;
  EXPECT_EQ(zq_dict_chk_csd(&h), 1);
  b[151] = 0x01;
  // Byte 151 is the last one counted, and raising it from 0 to 1 raises the sum by exactly 1. The
  // cast keeps the expected value within 16 bits, as addition in int would not wrap.
  EXPECT_EQ(zq_dict_set_csd(&h), static_cast<unsigned short>(sum + 1));

  // 150 bytes count.
  std::memset(&h, 0xFF, sizeof h);
  // Bytes 0 to 151 are 152, less the 2 of the checksum field, which is also 0xFF here and must not
  // count: 150 * 255 = 38250.
  EXPECT_EQ(zq_dict_set_csd(&h), static_cast<unsigned short>(150 * 255));
  EXPECT_EQ(zq_dict_set_csd(nullptr), 0);
  // For a null header the check answers 0, so it never reports a match, although the computed sum
  // for null is 0 as well.
  EXPECT_EQ(zq_dict_chk_csd(nullptr), 0);
}

}  // namespace
