/*
 * Makes dictionary files for tests by driving CDicWriter over the given entry lines and then going
 * back to offset 0 to write the final header. WriteDicFixture runs a temporary Writer, which
 * settles format and coding from the options, stores the entries and the index, and completes the
 * header last, when length and count are known. A step that fails goes through Failed, so callers
 * get a fixture with an empty path. WriteEmptyBaseDictionaries repeats the same run without
 * entries for each name in its table.
 */
#include "dictionary/testing/dic_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/little_endian.h"
#include "common/sc_file.h"
#include "dictionary/dic_alphabet.h"
#include "dictionary/dic_password.h"
#include "dictionary/dic_steno.h"
#include "dictionary/dic_writer.h"

namespace zq::test_support {

namespace {

// The header offset and format that the oldest form writes.
constexpr std::uint32_t kOldestFirstEntry = 124;
constexpr std::uint16_t kOldestFormat = 256;

// The header of the oldest form for a dictionary whose current-form header
// has been filled in: 124 bytes, only the fields that form has.
std::string OldestHeaderBytes(const tagDIC_FILE_HEADER& h) {
  // Starting from zeros matters: bytes 90 to 97 and the last two, 122 and 123, are not set below.
  std::string old(kOldestFirstEntry, '\0');
  auto* b = reinterpret_cast<unsigned char*>(old.data());
  std::memcpy(b, DicHeaderSignature(kDicHeaderOldest), 40);
  std::memcpy(b + 40, h.id, 8);
  // Two letters: the first of each half of a pair code, or one letter.
  b[48] = static_cast<unsigned char>(h.language[0]);
  // For "ENRU" the two bytes are 'E' and 'R'.
  b[49] = static_cast<unsigned char>(h.language[2]);
  std::memcpy(b + 50, h.description, 40);
  b[98] = h.eofMark;
  b[99] = static_cast<unsigned char>(h.access);
  PutLittleEndian(b + 100, kOldestFormat, 2);
  PutLittleEndian(b + 102, h.indexDepth, 2);
  PutLittleEndian(b + 104, h.alphabetSize, 2);
  PutLittleEndian(b + 106, static_cast<std::uint32_t>(static_cast<std::int32_t>(h.indexOffset)), 4);
  PutLittleEndian(b + 110, h.fileLength, 4);
  PutLittleEndian(b + 114, h.time, 4);
  PutLittleEndian(b + 118, h.entryCount, 4);
  return old;
}

// Copies a text into a fixed field, zero-padded, without a NUL when it
// fills the field.
void SetField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

// The headword of an entry: the text before its last '*', or all of it.
std::string Headword(const std::string& entry) {
  // The last star counts, so "a*b*N" gives "a*b".
  const std::size_t star = entry.rfind('*');
  return star == std::string::npos ? entry : entry.substr(0, star);
}

// Serves one Write call. It keeps a reference to the options, so they must outlive it.
class Writer {
 public:
  Writer(const std::string& path, const DicFixtureOptions& options) : path_(path), options_(options) {}

  DicFixture Write(const std::vector<std::string>& entries) {
    DicFixture result;
    const bool oldest = options_.form == kDicHeaderOldest;
    const bool kindS = options_.kind == 'S';
    const unsigned short depth = options_.depth != 0 ? options_.depth : kindS ? 5 : 2;
    unsigned short format = options_.format;
    // The oldest form overrides even a format the caller asked for.
    if (oldest) format = kOldestFormat;
    // Chosen before the entries are checked, so a dictionary that falls back to plain entries
    // below still carries 539.
    if (format == 0) format = kindS ? 768 : (options_.frontCoded || options_.extraBlock) ? 539 : 538;
    // A request for front coding is dropped without failure when the format is too low or the
    // header is the oldest form. The extra block depends on it, so extraBlock alone raises the
    // format to 539 but moves no bodies.
    bool coded = options_.frontCoded && format >= kDicFlagsFormat && !oldest;
    const bool extraBlock = coded && options_.extraBlock && !kindS;
    // An entry that cannot be front-coded makes the whole dictionary plain,
    // and plain entries keep their bodies.
    if (coded && !AllCodable(entries, kindS, extraBlock)) coded = false;
    const char kind[2] = {options_.kind, '\0'};

    tagDIC_FILE_HEADER& h = result.header;
    std::memset(&h, 0, sizeof h);
    h.time = options_.time;
    DicHeaderStart(&h, options_.language.c_str(), kind, options_.access, format, depth, 0);
    // Must be set before the writer starts, so that the entries follow the short header directly.
    if (oldest) h.firstEntry = kOldestFirstEntry;

    if (!file_.Open(path_.c_str(), SCFile::modeCreate | SCFile::modeReadWrite)) return Failed("cannot create");
    CDicWriter writer;
    if (writer.Start(file_, h, coded, extraBlock) != 0) return Failed("cannot start the file");
    for (const std::string& entry : entries)
      if (writer.Put(entry.c_str()) < 0) return Failed("cannot write the entries");
    if (writer.Finish(options_.index) != 0) return Failed("cannot finish the file");
    // Taken from the writer, not from the request, so a test sees what was really stored.
    result.frontCoded = writer.IsFrontCoded();
    result.entries = writer.GetCount();
    result.extra = writer.GetExtra();

    h.access = options_.access;
    SetField(h.description, sizeof h.description, options_.description);
    SetField(h.id, sizeof h.id, options_.id);
    if (!options_.password.empty()) DicPwSet(h.password, options_.password.c_str());

    if (options_.form == kDicHeaderIntermediate)
      std::memcpy(h.signature, DicHeaderSignature(kDicHeaderIntermediate), kDicSignatureLength);
    // Runs after the other fields are set, so a test can override them. A checksum it sets does
    // not last in the returned header, because it is computed again after the write.
    if (options_.patchHeader && !oldest) options_.patchHeader(h);
    const std::string oldHeader = oldest ? OldestHeaderBytes(h) : std::string();
    if (oldest) {
      // Only the first 124 bytes are replaced; the entries begin right behind them.
      if (file_.Seek(0, SCFile::begin) != 0 || file_.Write(oldHeader.data(), static_cast<unsigned>(oldHeader.size())) !=
                                                    oldHeader.size())
        return Failed("cannot rewrite the header");
    } else if (!DicWriteHeader(file_, h)) {
      return Failed("cannot rewrite the header");
    } else {
      h.checksum = zq_dict_set_csd(&h);  // as the writer stored it
    }
    file_.Close();
    // The bytes just written, padded with zeros, replace h. Fields the oldest form has no place
    // for, such as the password, are thereby lost from the returned header too.
    if (oldest) {
      // The header as the library reads it.
      std::memcpy(&h, (oldHeader + std::string(kDicHeaderSize - oldHeader.size(), '\0')).data(), sizeof h);
      DicUpgradeHeader(&h);
    }
    // Set only on success, which is what lets an empty path mean failure.
    result.path = path_;
    return result;
  }

 private:
  // Whether every indexed entry can be front-coded as it would be stored.
  static bool AllCodable(const std::vector<std::string>& entries, bool kindS, bool extraBlock) {
    // Grows from entry to entry as the real extra block would, so the offsets tried here have the
    // same digits as those stored later. Its contents are then thrown away.
    std::string scratch;
    std::vector<char> moved(kDicEntryTextMax + 24);
    for (const std::string& entry : entries) {
      const std::string text = kindS ? Headword(entry) : entry;
      // The writer leaves such a line out, so it must not turn the whole dictionary plain.
      if (!IsValidWordBegin(text.c_str())) continue;
      const char* stored = text.c_str();
      if (extraBlock && DicMoveBodyToExtra(text.c_str(), scratch, moved.data(), moved.size())) stored = moved.data();
      if (!CGenSteno::IsCodable(stored)) return false;
    }
    return true;
  }

  // ADD_FAILURE marks the test as failed but does not stop it, so callers still have to look at
  // the path. The partial file is removed so that no later open finds it.
  DicFixture Failed(const char* what) {
    ADD_FAILURE() << "dictionary fixture " << path_ << ": " << what;
    file_.Close();
    std::remove(path_.c_str());
    return {};
  }

  std::string path_;
  const DicFixtureOptions& options_;
  SCFile file_;
};

}  // namespace

std::string MoveBodyToExtra(const std::string& entry, std::string& extra) {
  // The offset can be longer than the body it replaces: a one-letter body at offset 31 becomes
  // "1f". Even a 64-bit offset takes at most 16 digits and a NUL, which the 24 spare bytes cover.
  std::vector<char> out(entry.size() + 24);
  return DicMoveBodyToExtra(entry.c_str(), extra, out.data(), out.size()) ? std::string(out.data()) : entry;
}

DicFixture WriteDicFixture(const std::string& path, const std::vector<std::string>& entries,
                           const DicFixtureOptions& options) {
  return Writer(path, options).Write(entries);
}

bool WriteEmptyBaseDictionaries(const std::string& folder) {
  static const char* const kBases[][2] = {
      {"baseenru.dic", "ENRU"}, {"baseruen.dic", "RUEN"}, {"basederu.dic", "DERU"}, {"baserude.dic", "RUDE"},
      {"basefrru.dic", "FRRU"}, {"baserufr.dic", "RUFR"}, {"baseru.dig", "RU"},     {"baseen.dig", "EN"},
      {"basede.dig", "DE"},     {"basefr.dig", "FR"},
  };
  // The test for an empty name comes first because back() is undefined on an empty string.
  const std::string dir = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
  for (const auto& base : kBases) {
    DicFixtureOptions options;
    options.language = base[1];
    // A two-letter code ends at index 2, so "RU" gives kind G, while "ENRU" has 'R' there and
    // gives C.
    options.kind = base[1][2] == '\0' ? 'G' : 'C';
    // Stops at the first failure; the files written before it stay in the folder.
    if (WriteDicFixture(dir + base[0], std::vector<std::string>{}, options).path.empty()) return false;
  }
  return true;
}

}  // namespace zq::test_support
