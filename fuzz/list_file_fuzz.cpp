// The two-column word list CListFile, loaded from a file of the input's
// bytes, against a model that splits the bytes into lines and columns with
// std::string: lines end at LF (a CR before it, or before the end of the
// file, is part of the line end), a line is an entry when it begins with a
// letter of Windows-1251 or Windows-1252, and its first two runs of
// non-blanks are the columns. Lookups, the walk and a second load that
// appends are checked against the model's items. A list with a NUL byte, or
// whose first line records a sum ("* sum " and 16 hexadecimal digits) that
// the bytes after it do not have, is refused whole; half the inputs get the
// right sum line put before them, so that sealed lists are loaded too.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

struct Item {
  std::string wordFor, wordTo;
};

std::vector<Item> Items(const std::string& bytes) {
  std::vector<Item> items;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t lf = bytes.find('\n', from);
    std::size_t end = lf == std::string::npos ? bytes.size() : lf;
    std::string line = bytes.substr(from, end - from);
    from = lf == std::string::npos ? bytes.size() : lf + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, line.find('\0'));  // the columns are read as a C text
    if (line.empty() || !zq_fuzz::BeginsEntry(static_cast<unsigned char>(line[0]))) continue;
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < line.size() && columns.size() < 2;) {
      std::size_t start = line.find_first_not_of(" \t\r\n", i);
      if (start == std::string::npos) break;
      std::size_t stop = line.find_first_of(" \t\r\n", start);
      if (stop == std::string::npos) stop = line.size();
      columns.push_back(line.substr(start, stop - start));
      i = stop;
    }
    items.push_back({columns[0], columns.size() > 1 ? columns[1] : columns[0]});
  }
  return items;
}

// 64-bit FNV-1a of the bytes.
std::uint64_t Fnv(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// Whether the model loads the bytes: no NUL, and the recorded sum right
// where a first line records one.
bool Loads(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  if (bytes.rfind("* sum ", 0) != 0) return true;
  const std::size_t lf = bytes.find('\n');
  if (lf == std::string::npos) return false;
  std::string line = bytes.substr(6, lf - 6);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() != 16 || line.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  return std::stoull(line, nullptr, 16) == Fnv(bytes.substr(lf + 1));
}

// The first item whose word begins `word`, or -1.
int Match(const std::vector<Item>& items, const std::string& word) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (word.compare(0, items[i].wordFor.size(), items[i].wordFor) == 0) return static_cast<int>(i);
  return -1;
}

void CheckItems(CListFile& list, const std::vector<Item>& items, const std::string& where) {
  ZQ_FUZZ_CHECK(list.GetList()->GetSize() == static_cast<int>(items.size()),
                where + ": " + std::to_string(list.GetList()->GetSize()) + " items, the model has " +
                    std::to_string(items.size()));
  std::size_t k = 0;
  for (CListItem* item = list.First(); item != nullptr; item = list.Next(), ++k) {
    ZQ_FUZZ_CHECK(k < items.size() && items[k].wordFor == item->GetWordFor() && items[k].wordTo == item->GetWordTo(),
                  where + ": item " + std::to_string(k) + " is " + Printable(item->GetWordFor()) + " -> " +
                      Printable(item->GetWordTo()));
    ZQ_FUZZ_CHECK(list.GetCurrentItem() == item && list.GetWordFor() == item->GetWordFor(), where + ": current item");
  }
  ZQ_FUZZ_CHECK(k == items.size() && list.GetWordFor() == nullptr && list.GetWordTo() == nullptr,
                where + ": the walk ended after " + std::to_string(k) + " items");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::string> probes;
  for (int i = input.ConsumeIntegralInRange<int>(0, 4); i > 0; --i) {
    std::string probe = input.ConsumeRandomLengthString(24);
    probes.push_back(probe.substr(0, probe.find('\0')));
  }
  const bool seal = input.ConsumeBool();
  std::string bytes = input.ConsumeRemainingBytesAsString();
  if (seal) {
    char line[32];
    std::snprintf(line, sizeof line, "* sum %016llx\r\n", static_cast<unsigned long long>(Fnv(bytes)));
    bytes = line + bytes;
  }
  const std::string where = "list " + Printable(bytes);
  zq_fuzz::WorkDir().Write("zq-fuzz-words.lst", bytes);
  const std::string dir = zq_fuzz::WorkDir().path() + "/";

  CListFile list;
  if (!Loads(bytes)) {
    ZQ_FUZZ_CHECK(list.Load("zq-fuzz-words.lst", dir.c_str()) == kListFileDamaged, where + ": a damaged list loaded");
    ZQ_FUZZ_CHECK(CListFile::CheckFile((dir + "zq-fuzz-words.lst").c_str()) == kListFileDamaged, where + ": CheckFile");
    CheckItems(list, {}, where + " (refused)");
    return 0;
  }
  ZQ_FUZZ_CHECK(CListFile::CheckFile((dir + "zq-fuzz-words.lst").c_str()) == kListFileOk, where + ": CheckFile");
  std::vector<Item> items = Items(bytes);
  // Found in the folder after the name alone is not found.
  ZQ_FUZZ_CHECK(list.Load("zq-fuzz-words.lst", dir.c_str()) == kListFileOk, where + ": Load");
  CheckItems(list, items, where);

  // Every word of the list, a longer word and a shorter one find what the
  // model finds, and so do the input's own probes.
  for (const Item& item : items) {
    probes.push_back(item.wordFor);
    probes.push_back(item.wordFor + "s");
    probes.push_back(item.wordFor.substr(0, item.wordFor.size() - 1));
  }
  for (const std::string& probe : probes) {
    const int want = Match(items, probe);
    const char* to = list.Find(probe.c_str());
    auto at = [&] { return where + ": Find " + Printable(probe); };
    if (want < 0) {
      ZQ_FUZZ_CHECK(to == nullptr && list.GetCurrentItem() == nullptr, at() + " found " + Printable(to ? to : ""));
    } else {
      ZQ_FUZZ_CHECK(to != nullptr && items[want].wordTo == to && list.GetWordFor() == items[want].wordFor,
                    at() + " should give item " + std::to_string(want));
    }
  }

  // A second load appends the same items again.
  ZQ_FUZZ_CHECK(list._LoadList((dir + "zq-fuzz-words.lst").c_str()) == kListFileOk, where + ": second load");
  std::vector<Item> twice = items;
  twice.insert(twice.end(), items.begin(), items.end());
  CheckItems(list, twice, where + " (loaded twice)");
  list.FreeList();
  CheckItems(list, {}, where + " (freed)");
  return 0;
}
