#include "dictionary/dic_check.h"

#include <cstring>
#include <string>

#include "common/sc_file.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"

namespace {

// Closes a dictionary at the end of a scope.
struct Closer {
  CDic* dic;
  ~Closer() { DicClose(dic); }
};

// The headword an entry is searched by: its text up to the class ('*'),
// the whole text of a kind S entry.
std::string Headword(const char* entry, bool kindS) {
  const char* star = kindS ? nullptr : std::strrchr(entry, '*');
  return star != nullptr ? std::string(entry, static_cast<std::size_t>(star - entry)) : std::string(entry);
}

short Fail(zq::DicDefect defect) { return zq::DicSetDefect(zq::kDicErrorFormat, defect); }

}  // namespace

short DicCheckWhole(const char* path, short requireSum, long* entries) {
  if (entries != nullptr) *entries = 0;
  // One handle walks the entries, the other searches them: a search moves
  // the walk's place.
  CDic* walk = DicOpen(path, 0);
  if (walk == nullptr) return zq_dict_dic_errno();
  Closer closeWalk{walk};
  CDic* search = DicOpen(path, 4);
  if (search == nullptr) return zq_dict_dic_errno();
  Closer closeSearch{search};
  zq::DicClearError();

  // The header as the open took it (older forms upgraded), for its count
  // and its sum.
  tagDIC_FILE_HEADER header;
  if (DicHeaderRead(walk->m_file, 1, &header) != 0) return zq_dict_dic_errno();
  if (requireSum != 0 && header.checksum == 0) return Fail(zq::kDicDefectNoHeaderSum);

  const bool kindS = walk->m_kind[0] == 'S';
  long count = 0;
  for (const char* e = DicFind(walk, nullptr, 0, 2); e != nullptr; e = DicFindNext(walk, 2)) {
    ++count;
    // The text of every entry: a headword, and a class after it.
    if (e[0] == '\0' || (!kindS && std::strchr(e, '*') == nullptr)) return Fail(zq::kDicDefectEntries);
    const std::string word = Headword(e, kindS);
    // A headword too long for a search key is never searched for.
    if (word.size() + 3 > static_cast<std::size_t>(zq::kDicKeySize)) continue;
    const char* found = DicFind(search, word.c_str(), 0, 2);
    if (found == nullptr || Headword(found, kindS) != word) return Fail(zq::kDicDefectEntries);
  }
  if (zq_dict_dic_errno() != 0) return Fail(zq::kDicDefectEntries);
  if (entries != nullptr) *entries = count;
  if (static_cast<unsigned long>(count) != header.entryCount) return Fail(zq::kDicDefectCount);
  return 0;
}
