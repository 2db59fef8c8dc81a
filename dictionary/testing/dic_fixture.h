#pragma once

// Dictionary files for tests: a whole dictionary (header, plain or
// front-coded entries, end marker, extra block, letter index) written from
// a list of entry lines through the library's own header, index and front
// coder, in the order the dictionary maintenance engine writes one. For the
// tests only; the maintenance engine is the real writer.
//
//   auto dic = zq::test_support::WriteDicFixture(dir / "baseenru.dic",
//       {"cat*Nкот", "dog*Nсобака"}, {.language = "ENRU", .frontCoded = true});
//   ... open dic.path ...
//
// Entry lines are 8-bit text in the dictionary's code page (Windows-1251
// for Russian and English, Windows-1252 for German and French) and come in
// the dictionary's sorted order; they are written in the order given. A
// line that does not begin a valid indexed word (IsValidWordBegin) is left
// out, as a writer leaves it out.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dictionary/dic_header.h"

namespace zq::test_support {

// What the fixture writes. The defaults give a plain two-language English
// dictionary of the current form with a depth-2 index.
struct DicFixtureOptions {
  std::string language = "ENRU";  // pair or one-language code; its first letter sizes the alphabet
  char kind = 'C';                // C, G, S, T or H
  // Entries front-coded (format 539 or more; kind S codes its headwords).
  // A dictionary holding an entry that cannot be front-coded is written
  // plain instead; DicFixture::frontCoded tells which.
  bool frontCoded = false;
  // Front-coded dictionaries of kinds other than S: every non-empty entry
  // body (the text after the class letter and a leading [grammar] group, up
  // to a backslash) goes to the extra block and its offset, in lower-case
  // hexadecimal, takes its place.
  bool extraBlock = false;
  bool index = true;          // false: no index, indexOffset 0
  unsigned short depth = 0;   // 2, 3 or 5; 0: 5 for kind S, else 2
  unsigned short format = 0;  // 0: 768 for kind S, 539 when front-coded or with an extra block, else 538
  char access = 'W';
  std::string description;          // up to 40 characters
  std::string id;                   // up to 8 characters
  std::string password;             // stored scrambled
  std::uint32_t time = 1700000000;  // the header's time of writing
  // The form of the header: kDicHeaderIntermediate writes the older
  // signature; kDicHeaderOldest writes the 124-byte header, its entries
  // plain from offset 124 (format 256).
  DicHeaderForm form = kDicHeaderCurrent;
  // Changes the final header before it is written (current and
  // intermediate forms), to make files with wrong or unusual fields.
  std::function<void(tagDIC_FILE_HEADER&)> patchHeader;
};

// A dictionary written by WriteDicFixture.
struct DicFixture {
  std::string path;             // the file; empty when it could not be written (the test has failed then)
  tagDIC_FILE_HEADER header{};  // the header as written (the oldest form: as the library upgrades it)
  bool frontCoded = false;      // the entries are stored front-coded
  long entries = 0;             // entries written
  std::string extra;            // the extra block as written
};

// Writes the dictionary at path (replacing any file there).
DicFixture WriteDicFixture(const std::string& path, const std::vector<std::string>& entries,
                           const DicFixtureOptions& options = {});
inline DicFixture WriteDicFixture(const std::string& path, std::initializer_list<const char*> entries,
                                  const DicFixtureOptions& options = {}) {
  return WriteDicFixture(path, std::vector<std::string>(entries.begin(), entries.end()), options);
}

// Writes the ten base dictionaries of the six directions into `folder`
// (with its trailing separator or without), each valid and holding no
// entry: what an operation needs so that its dictionaries load, where the
// test looks at everything but the words. False when one cannot be written.
bool WriteEmptyBaseDictionaries(const std::string& folder);

// Entry lines from texts. clang 14 fails on a braced list of converted
// literals ("кот*N"_w1251) that initialises strings; a list of the texts
// themselves is fine, so tests write DicLines({"кот*N"_w1251, ...}).
inline std::vector<std::string> DicLines(std::initializer_list<const char*> lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

// The entry with its body moved into the extra block at its end, as the
// writer stores it: "cat*N[gram]кот\ref" with an extra block of 31 bytes
// becomes "cat*N[gram]1f\ref" and "кот" and a NUL are appended. An entry
// without a body is returned unchanged.
std::string MoveBodyToExtra(const std::string& entry, std::string& extra);

}  // namespace zq::test_support
