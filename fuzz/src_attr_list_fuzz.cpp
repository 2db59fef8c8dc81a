// Source-word attribute lists: a text list of the input's bytes, loaded
// (which writes its cache) and loaded again from that cache, or a cache of
// the input's bytes alone. A model parses the text list and the cache
// format on its own, with the three attribute-name tables written here as
// plain lists of names, and says what each load holds, what Find gives for
// every listed word, for longer words that end in one and for the input's
// own probes, and the text form of each entry.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/src_attr_list.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// The attribute names of each kind, the code being the place in the list.
std::vector<std::string> Names(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    names.emplace_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? "" : text.substr(blank + 1);
  }
  return names;
}

const std::vector<std::string>& NamesOf(int kind) {
  static const std::vector<std::string> kinds[3] = {
      Names("EMPTY NM NMa NF NFa NMF NMFa N Na NMS NMaS NFS NFaS NMFS NMFaS NS NP NPa nSG nPN nPG AqyY Aqy AqY "
            "AqyYF AqyF AqYF AqF Ar ac asMN aHM aHSD V V1 V1P V2 V_R V1_R V1P_R V2_R VR V1R V1PR V2R imper v1S v3S "
            "v3P v_past_M v_past_F G G_past G_passive E dee Predicate InsWord D H P C J op M NFP"),
      Names("NOTHING ArRel ArOrd ArPos VImpTrans VImpIntr VPerTrans VPerIntr VT VI DComp opO opP MR1S MR2S MR3SM "
            "MR3SF MR3S MR1P MR2P MR3P MO MP MR MM"),
      Names("DoNothing D1 D2 D3 D4 D5 D6 D7 D8 C Z_C Z_D2 Z_Rj Z_Rx D1_C D1_U D1_UMin D1_CU D1_Rx D1_D1i D1_D1x "
            "D1_en D1_er D1_jat v d zh n t ch D1b D1d D1e D1zh D1l D1m D1n D1o D1t D1ch D1x D1im D1ud D1jazh D1eml "
            "D1obx D2d D2zh D2t D2ch D2sh D2sch D2el D2er D2zhd D2jm D2m D2ov D2on D2ym D2jad D2obx D2ovx D2ozhzh "
            "D2ozhm D2ozhn D2ojm D2olx D2omn D2opx D2oshx D2bovx D2bopx D2ozxm D3r D3u D3sch D3ju D3el D3re D3shl "
            "D3opx D3ocht D3oshx D4er D4esch D4ber D4gon D4der D4zov D4omr D4opr D4otr D4ser D4zocht D5zopr D5zotr "
            "D5krad D5stel D6sstel Ca Rxa Z_U D2_i D2_x D3zopx D3zoshx D1a D1ja D3eml D4bopr"),
  };
  return kinds[kind];
}

int CodeOf(int kind, const std::string& name) {
  const std::vector<std::string>& names = NamesOf(kind);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const char* NameOf(int kind, int code) {
  const std::vector<std::string>& names = NamesOf(kind);
  return code >= 0 && code < static_cast<int>(names.size()) ? names[code].c_str() : nullptr;
}

// One attribute record: the fields of its two words.
struct Record {
  unsigned grammar = 0, secondary = 0, stem = 0, number = 0, flag = 0, twoBits = 0;
  bool operator==(const Record&) const = default;
};

Record Unpack(const GRSRCATTR& a) {
  return {a.w[0] & 0xFF, (a.w[0] >> 8) & 0x3F, (a.w[0] >> 16) & 0xFF, a.w[1] & 0xFFFF, (a.w[1] >> 16) & 0xFF,
          (a.w[0] >> 14) & 3};
}

using Entries = std::map<std::string, std::vector<Record>>;

// The entries of a text list.
Entries ParseText(const std::string& bytes) {
  Entries entries;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t lf = bytes.find('\n', from);
    if (lf == std::string::npos) lf = bytes.size();
    std::string line = bytes.substr(from, lf - from);
    from = lf + 1;
    line = line.substr(0, line.find('\0'));
    if (line.empty() || !zq_fuzz::BeginsEntry(static_cast<unsigned char>(line[0]))) continue;
    std::vector<std::string> tokens;
    for (std::size_t i = 0;;) {
      const std::size_t begin = line.find_first_not_of(" \t\r\n", i);
      if (begin == std::string::npos) break;
      const std::size_t end = std::min(line.find_first_of(" \t\r\n", begin), line.size());
      tokens.push_back(line.substr(begin, end - begin));
      i = end;
    }
    if (tokens[0].size() >= 80 || tokens.size() < 2) continue;
    std::vector<Record> records(1);
    int slot = 0;  // the next name: grammar, secondary, stem change
    bool any = false;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
      const std::string& token = tokens[k];
      const auto first = static_cast<unsigned char>(token[0]);
      Record& r = records.back();
      if (first == '|') {
        if (records.size() == 4) break;
        records.emplace_back();
        slot = 0;
      } else if (first >= '0' && first <= '9') {
        std::size_t d = 0;
        unsigned number = 0;
        while (d < token.size() && token[d] >= '0' && token[d] <= '9') number = (number * 10 + (token[d++] - '0')) & 0xFFFF;
        r.number = number;
        if (d < token.size()) r.flag = static_cast<unsigned char>(token[d]);
        slot = 2;
      } else if ((first | 0x20) >= 'a' && (first | 0x20) <= 'z') {
        if (slot <= 2) {
          const unsigned code = static_cast<unsigned>(CodeOf(slot, token));  // an unknown name is -1, cut
          (slot == 0 ? r.grammar : slot == 1 ? r.secondary : r.stem) = code & (slot == 1 ? 0x3F : 0xFF);
        }
        ++slot;
      } else {
        break;
      }
      any = true;
    }
    if (any) entries[tokens[0]] = records;
  }
  return entries;
}

// The entries of a cache, or false when it is malformed.
bool ParseCache(const std::string& bytes, Entries& entries) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() < 2) return false;
  const unsigned count = byte(0) | byte(1) << 8;
  std::size_t pos = 2;
  for (unsigned i = 0; i < count; ++i) {
    if (pos >= bytes.size()) return false;
    const unsigned n = byte(pos++);
    if (n < 1 || n > 4 || bytes.size() - pos < n * 8 + 1) return false;
    std::vector<Record> records;
    for (unsigned r = 0; r < n; ++r, pos += 8) {
      GRSRCATTR a{};
      for (int b = 0; b < 4; ++b) {
        a.w[0] |= static_cast<std::uint32_t>(byte(pos + b)) << (8 * b);
        a.w[1] |= static_cast<std::uint32_t>(byte(pos + 4 + b)) << (8 * b);
      }
      records.push_back(Unpack(a));
    }
    const unsigned length = byte(pos++);
    if (length < 1 || length >= 80 || bytes.size() - pos < length) return false;
    std::string word;
    for (unsigned k = 0; k < length; ++k) {
      const unsigned char c = byte(pos + k) ^ 0x98;  // the library's scrambling key
      if (c == 0) return false;
      word += static_cast<char>(c);
    }
    pos += length;
    entries[word] = records;
  }
  return pos == bytes.size();
}

// The final-letter index of the longest-ending table: а..я, ё as е.
int FinalIndex(unsigned char c) {
  if (c >= 0xE0) return c - 0xE0;
  if (c == 0xB8) return 5;
  return -1;
}

// The longest listed word (beginning with a small Cyrillic letter) for each
// final letter.
std::vector<std::size_t> Longest(const Entries& entries) {
  std::vector<std::size_t> longest(32, 0);
  for (const auto& [w, records] : entries) {
    const auto first = static_cast<unsigned char>(w[0]);
    const int index = FinalIndex(static_cast<unsigned char>(w.back()));
    if ((first >= 0xE0 || first == 0xB8) && index >= 0) longest[index] = std::max(longest[index], w.size());
  }
  return longest;
}

// What Find gives: the word's entry, else that of its longest listed ending
// no longer than the longest listed word that ends in the same letter.
const std::string* Find(const Entries& entries, const std::vector<std::size_t>& longestOf, const std::string& word) {
  if (word.empty() || word.size() >= 80 || word.find(' ') != std::string::npos) return nullptr;
  if (auto it = entries.find(word); it != entries.end()) return &it->first;
  const int index = FinalIndex(static_cast<unsigned char>(word.back()));
  if (index < 0) return nullptr;
  const std::size_t longest = longestOf[index];
  for (std::size_t start = std::max<std::size_t>(longest < word.size() ? word.size() - longest : 0, 1);
       start < word.size(); ++start)
    if (auto it = entries.find(word.substr(start)); it != entries.end()) return &it->first;
  return nullptr;
}

// The text form of an entry.
std::string TextForm(const std::string& word, const std::vector<Record>& records) {
  std::string out;
  for (std::size_t r = 0; r < records.size() && records[r].grammar != 0; ++r) {
    const Record& a = records[r];
    out += r == 0 ? word + " " : " | ";
    if (const char* name = NameOf(0, static_cast<int>(a.grammar))) out += std::string(name) + " ";
    const int secondary = a.secondary >= 32 ? static_cast<int>(a.secondary) - 64 : static_cast<int>(a.secondary);
    if (secondary != 0)
      if (const char* name = NameOf(1, secondary)) out += std::string(name) + " ";
    if (a.number != 0) out += std::to_string(a.number) + " ";
    if (a.stem != 0)
      if (const char* name = NameOf(2, static_cast<int>(a.stem))) out += name;
  }
  return out;
}

void CheckList(CGrSrcWordFlex& list, const Entries& entries, const std::vector<std::string>& probes,
               const std::string& where) {
  ZQ_FUZZ_CHECK(list.GetCount() == static_cast<int>(entries.size()),
                where + ": " + std::to_string(list.GetCount()) + " words, the model " + std::to_string(entries.size()));
  std::size_t walked = 0;
  for (CGrSrcWordObj* obj = list.GetFirstFlex(); obj != nullptr; obj = list.GetNextFlex()) ++walked;
  ZQ_FUZZ_CHECK(walked == entries.size(), where + ": the walk met " + std::to_string(walked) + " words");
  for (const auto& [word, records] : entries) {
    // Find takes no word with a blank; only a cache can list one.
    if (word.find(' ') != std::string::npos) {
      ZQ_FUZZ_CHECK(list.Find(word.c_str()) == nullptr, where + ": Find of " + Printable(word) + " with a blank");
      continue;
    }
    CGrSrcWordObj* obj = list.Find(word.c_str());
    ZQ_FUZZ_CHECK(obj != nullptr && word == obj->m_szWord && obj->m_nLen == word.size() &&
                      obj->m_nAttr == records.size(),
                  where + ": Find of the listed word " + Printable(word));
    for (std::size_t r = 0; r < 4; ++r)
      ZQ_FUZZ_CHECK(r < records.size() ? Unpack(obj->m_attr[r]) == records[r] : Unpack(obj->m_attr[r]) == Record{},
                    where + ": record " + std::to_string(r) + " of " + Printable(word));
    char text[kGrSrcAttrTextSize];
    const std::string form = TextForm(word, records);
    ZQ_FUZZ_CHECK(list.GetStrAttr(obj, text) == text && form.substr(0, kGrSrcAttrTextSize - 1) == text,
                  where + ": text form " + Printable(text) + ", the model " + Printable(form));
    char small[13];
    list.GetStrAttr(obj, small, sizeof small);
    ZQ_FUZZ_CHECK(form.substr(0, sizeof small - 1) == small, where + ": cut text form " + Printable(small));
  }
  const std::vector<std::size_t> longest = Longest(entries);
  for (const std::string& probe : probes) {
    const std::string* want = Find(entries, longest, probe);
    CGrSrcWordObj* got = list.Find(probe.c_str());
    ZQ_FUZZ_CHECK(want ? got != nullptr && *want == got->m_szWord : got == nullptr,
                  where + ": Find of " + Printable(probe) + " gave " + Printable(got ? got->m_szWord : "(none)") +
                      ", the model " + Printable(want ? *want : "(none)"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool cacheOnly = input.ConsumeBool();
  std::vector<std::string> probes;
  for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
    std::string probe = input.ConsumeRandomLengthString(90);
    probes.push_back(probe.substr(0, probe.find('\0')));
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const auto& dir = zq_fuzz::WorkDir();
  std::remove((dir / "list.Dat").c_str());
  std::remove((dir / "list.txt").c_str());
  const std::string where = (cacheOnly ? "cache " : "list ") + Printable(bytes);

  Entries entries;
  short expected = kGrSrcLoadOk;
  if (cacheOnly) {
    dir.Write("list.Dat", bytes);
    // A cache that does not parse is refused; with no text list beside it
    // there is nothing to load.
    if (!ParseCache(bytes, entries)) {
      entries.clear();
      expected = kGrSrcNoFile;
    }
  } else {
    dir.Write("list.txt", bytes);
    entries = ParseText(bytes);
  }
  // Every listed word, with something in front, is a probe too.
  for (const auto& [word, records] : entries) probes.push_back(std::string(1, word[0]) + word);

  CGrSrcWordFlex first;
  ZQ_FUZZ_CHECK(first.Load("list.Dat", dir.path().c_str(), 1) == expected, where + ": load");
  CheckList(first, entries, probes, where);
  if (!cacheOnly) {
    // The load wrote the cache; a list loaded from it holds the same words.
    CGrSrcWordFlex again;
    ZQ_FUZZ_CHECK(again.Load("list.Dat", dir.path().c_str(), 1) == kGrSrcLoadOk, where + ": load of the cache");
    Entries cached;
    ZQ_FUZZ_CHECK(ParseCache(dir.Read("list.Dat"), cached) && cached == entries, where + ": the cache written");
    CheckList(again, entries, probes, where + " (from its cache)");
  }
  return 0;
}
