// Opening and searching a dictionary file of any bytes: every input either
// fails to open with an error number and a defect that can be told in
// words, or opens in each mode and answers searches, walks and entry copies
// without reading or writing outside a buffer. Texts handed out always fit
// the entry text. The whole read of set-up gives 0 or a defect as well.
//
// A header whose sum field is not 0 gets its right sum before the file is
// written: a fuzzer cannot work a sum out, and a wrong one would stop every
// such input at the first check.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_check.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_iterator.h"

using namespace zq::literals;

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const std::string& TempPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zq_dic_open_fuzz_" + std::to_string(getpid()) + ".dic";
  }();
  return path;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// A text handed out by the dictionary: terminated within the entry text.
void CheckText(const char* text) {
  if (text != nullptr) Require(std::strlen(text) < zq::kDicTextSize);
}

// Steps on from the current entry a bounded number of times.
void Walk(CDic* dic, short level, int steps) {
  for (int n = 0; n < steps; ++n) {
    const char* e = DicFindNext(dic, level);
    CheckText(e);
    if (e == nullptr) break;
  }
}

// Search words: fixed ones of each alphabet, and the first letters of the
// dictionary's own first entry. A quick pass searches once in each mode.
void Search(CDic* dic, bool thorough) {
  static const char* const kWords[] = {"a", "abc", "1a", "a-b", "z", "кот"_w1251, "ёж"_w1251, "éa"_w1252};
  char first[8] = {};
  if (const char* e = DicFind(dic, nullptr, 0, 2)) {
    CheckText(e);
    std::strncpy(first, e, sizeof first - 1);
    if (char* star = std::strchr(first, '*')) *star = '\0';
    Walk(dic, 2, 64);
  }
  for (short mode : {short{0}, short{1}, short{2}, short{-1}}) {
    for (const char* word : kWords) {
      CheckText(DicFind(dic, word, mode, 2));
      Walk(dic, 2, 3);
      if (!thorough) break;
    }
    for (std::size_t n = 1; n < sizeof first && first[n - 1] != '\0'; n += thorough ? 1 : 3) {
      const std::string prefix(first, n);
      CheckText(DicFind(dic, prefix.c_str(), mode, 2));
      Walk(dic, 2, 3);
    }
  }
  // Lower levels, and raising the level of the entry found.
  for (short level : {short{0}, short{1}}) {
    CheckText(DicFind(dic, first[0] != '\0' ? first : "a", 0, level));
    char buf[zq::kDicTextSize];
    CheckText(DicGetFound(dic, buf, 2));
    Walk(dic, level, 3);
  }
  char small[8] = "ab";
  DicGetEntry(dic, small, sizeof small, 0);
  Require(std::strlen(small) < sizeof small);
}

// A cached range answers its first exact searches by one search and later
// ones by a hash table it then makes: the answer to a word must not change
// from one to the other. The headword of the first entry and its first
// letters, each searched over the switch.
void RepeatExact(CDic* dic) {
  char first[8] = {};
  if (const char* e = DicFind(dic, nullptr, 0, 2)) {
    std::strncpy(first, e, sizeof first - 1);
    if (char* star = std::strchr(first, '*')) *star = '\0';
  }
  for (std::size_t n = 1; n < sizeof first && first[n - 1] != '\0'; ++n) {
    const std::string word(first, n);
    std::string answer;
    for (int pass = 0; pass < 20; ++pass) {
      const char* e = DicFind(dic, word.c_str(), 0, 2);
      CheckText(e);
      const std::string got = e != nullptr ? e : "<none>";
      if (pass == 0) answer = got;
      Require(got == answer);
    }
  }
}

// An entry iterator over the file: every entry it hands out is taken apart
// into buffers of their size.
void Iterate(const std::string& path, const char* from, const char* classes, short include) {
  CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), from, "", 0, classes, include);
  if (it == nullptr) return;
  char word[32], cls[2], body[64], ref[16];
  int n = 0;
  for (const char* e = it->GetFirstEntry(word, cls, body, ref, sizeof ref, 0); e != nullptr && n < 64;
       e = it->GetNextEntry(word, cls, body, ref, sizeof ref), ++n) {
    CheckText(e);
    Require(std::strlen(word) < sizeof ref && std::strlen(body) < sizeof ref && std::strlen(ref) < sizeof ref);
    Require(std::strlen(cls) < sizeof cls);
  }
  Require(DicIteratorGetCounter(it) >= 0);
  DicIteratorClose(it);
}

// The failure just reported: a known error with a defect, told in a text
// that fits its buffer.
void CheckFailure() {
  const short error = zq_dict_dic_errno();
  Require(error == zq::kDicErrorFile || error == zq::kDicErrorFormat || error == zq::kDicErrorMemory);
  const short defect = zq_dict_dic_defect();
  Require(defect > zq::kDicDefectNone && defect <= zq::kDicDefectNoHeaderSum);
  char text[48];
  DicDescribeFailure(error, defect, zq_dict_errno(), defect & 1, text, sizeof text);
  Require(std::strlen(text) < sizeof text && text[0] != '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = TempPath();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size >= sizeof(tagDIC_FILE_HEADER)) {
    tagDIC_FILE_HEADER h;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.checksum != 0) {
      h.checksum = zq_dict_set_csd(&h);
      std::memcpy(bytes.data(), &h, sizeof h);
    }
  }
  if (!WriteFile(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), size)) return 0;
  for (short mode : {short{0}, short{1}, short{4}, short{2}}) {
    CDic* dic = DicOpen(path.c_str(), mode);
    if (dic == nullptr) {
      CheckFailure();
      continue;
    }
    if (mode == 2) LoadAllOffsets(dic);
    // The file and the cache filled on demand are searched thoroughly; the
    // other modes share their code.
    Search(dic, mode == 0 || mode == 4);
    if (mode == 4) RepeatExact(dic);
    DicClose(dic);
  }
  Iterate(path, nullptr, "NV", 1);
  Iterate(path, "b", "N", 0);
  char buf[zq::kDicTextSize] = "ab";
  DicOpenGetEntry(path.c_str(), buf, 0);
  Require(std::strlen(buf) < sizeof buf);
  long entries = -1;
  if (DicCheckWhole(path.c_str(), static_cast<short>(size & 1), &entries) != 0) {
    CheckFailure();
  } else {
    Require(entries >= 0);
  }
  std::remove(path.c_str());
  return 0;
}
