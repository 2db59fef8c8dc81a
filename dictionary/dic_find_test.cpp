// DicFind and DicFindNext against a naive scan of the entry lines, over
// generated dictionaries of a few thousand entries with shared prefixes,
// accents, digits and punctuation: plain and front-coded, with and without
// an extra block, at each index depth, without the block cache and with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using platform::test_support::TempDir;
using zq::test_support::DicFixture;
using zq::test_support::DicFixtureOptions;
using zq::test_support::WriteDicFixture;

// The letters of each index alphabet in index order (ё counts as е).
const std::string kEnglishLetters = "abcdefghijklmnopqrstuvwxyz";
const std::string kRussianLetters = "абвгдежзийклмнопрстуфхцчшщъыьэюя"_w1251;
const std::string kLatinLetters = "aàâäbcçdeèéêëfghiîïjklmnoôöœpqrsßtuùûüvwxyz"_w1252;

// One language of the generated dictionaries.
struct Language {
  const char* code;
  const std::string* alphabet;
  std::string common;  // letters most headwords are made of, for shared prefixes
  std::string rare;    // letters that appear now and then (accents)
  std::string uncodable;  // letters that keep a dictionary plain
};

const Language kLanguages[] = {
    {"ENRU", &kEnglishLetters, "abcdst", "eilmnoruz", ""},
    {"RUEN", &kRussianLetters, "абвкост"_w1251, "еёжзилмнпря"_w1251, "ё"_w1251},
    {"FRRU", &kLatinLetters, "abcder", "éèàâçêôöüßîï"_w1252, "œ"_w1252},
};

// The position of a character in the index alphabet; -1 for anything else,
// so that words that end or go on with a non-letter come first, as the
// shorter prefix's cell comes before the longer ones.
int Weight(const Language& lang, unsigned char c) {
  if (c == "ё"_c1251 && lang.alphabet == &kRussianLetters) c = "е"_c1251;
  const std::size_t at = lang.alphabet->find(static_cast<char>(c));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The order of a dictionary: character by character by index position,
// then by byte, so that entries fall into their index cells in file order
// and each range is sorted as the front-coded key scan expects.
bool EntryLess(const Language& lang, const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int wa = Weight(lang, a[i]), wb = Weight(lang, b[i]);
    if (wa != wb) return wa < wb;
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return a.size() < b.size();
}

// Headwords with shared prefixes, digits and punctuation; `plainOnly`
// letters only when the dictionary may be written plain.
std::vector<std::string> Headwords(const Language& lang, std::mt19937& rng, std::size_t count, bool kindS,
                                   bool codable) {
  std::string rare;
  for (char c : lang.rare)
    if (codable ? lang.uncodable.find(c) == std::string::npos : true) rare.push_back(c);
  if (!codable) rare += lang.uncodable;
  const std::string punctuation = " -.'";
  auto pick = [&](const std::string& from) { return from[rng() % from.size()]; };
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string w;
    const unsigned shape = rng() % 20;
    if (shape == 0 && !kindS) w.push_back(static_cast<char>('0' + rng() % 10));
    const std::size_t length = 1 + rng() % 7;
    while (w.size() < length) {
      const unsigned r = rng() % 20;
      if (r < 14)
        w.push_back(pick(lang.common));
      else if (r < 18)
        w.push_back(pick(rare));
      else if (r < 19 && !w.empty() && !kindS)
        w.push_back(pick(punctuation));
      else if (!kindS && !w.empty())
        w.push_back(static_cast<char>('0' + rng() % 10));
    }
    if (w.back() == ' ') w.back() = lang.common[0];
    // A letter that shares its index position with another (ё with е)
    // stands only where the index does not look.
    for (std::size_t i = 0; i < 3 && i < w.size(); ++i)
      if (lang.uncodable.find(w[i]) != std::string::npos && lang.alphabet->find(w[i]) == std::string::npos)
        w[i] = lang.common[0];
    if (kindS && Weight(lang, w[0]) < 0) continue;
    words.push_back(w);
  }
  return words;
}

std::vector<std::string> Entries(const Language& lang, std::mt19937& rng, std::size_t count, bool kindS,
                                 bool codable) {
  std::vector<std::string> lines;
  for (const std::string& word : Headwords(lang, rng, count, kindS, codable)) {
    if (kindS) {
      lines.push_back(word);
      continue;
    }
    const char classes[] = "NVAD";
    std::string line = word + "*" + classes[rng() % 4];
    switch (rng() % 4) {
      case 0: line += "[g]" + word + "-t"; break;
      case 1: line += word + ";x" + std::to_string(rng() % 100) + "\\ref"; break;
      case 2: break;
      default: line += "{" + word + "}" + std::string(rng() % 40, 'y');
    }
    lines.push_back(line);
    // A homonym of another class now and then.
    if (rng() % 8 == 0) lines.push_back(word + "*Wsame");
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const std::string& a, const std::string& b) { return EntryLess(lang, a, b); });
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

// The naive scan: the first line that begins with a text, found through a
// table of every prefix of every line.
class NaiveScan {
 public:
  explicit NaiveScan(const std::vector<std::string>& lines) : lines_(lines) {
    for (std::size_t n = lines.size(); n-- > 0;) {
      for (std::size_t len = 1; len <= lines[n].size(); ++len) first_[lines[n].substr(0, len)] = n;
      whole_[lines[n]] = n;
    }
  }
  // The index of the first line beginning with text (equal to it when
  // `whole`), or -1.
  long First(const std::string& text, bool whole) const {
    const auto& table = whole ? whole_ : first_;
    const auto it = table.find(text);
    return it == table.end() ? -1 : static_cast<long>(it->second);
  }
  const std::string& operator[](long n) const { return lines_[static_cast<std::size_t>(n)]; }
  long size() const { return static_cast<long>(lines_.size()); }

 private:
  const std::vector<std::string>& lines_;
  std::unordered_map<std::string, std::size_t> first_;
  std::unordered_map<std::string, std::size_t> whole_;
};

// The search words: every headword and its prefixes, and words that are in
// no entry.
std::vector<std::string> Queries(const std::vector<std::string>& lines, std::mt19937& rng, const Language& lang) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    const std::string head = line.substr(0, line.rfind('*'));
    words.push_back(head);
    for (std::size_t len = 1; len < head.size(); ++len)
      if (rng() % 6 == 0) words.push_back(head.substr(0, len));
    if (rng() % 4 == 0) words.push_back(head + lang.common[rng() % lang.common.size()]);
    if (rng() % 4 == 0 && head.size() > 1) {
      std::string changed = head;
      changed[rng() % head.size()] = lang.common[rng() % lang.common.size()];
      words.push_back(changed);
    }
  }
  return words;
}

// Whether the range a search reads holds every entry that begins with the
// word: the word fills its index cell, or the mode widens the range.
bool RangeHoldsAllExtensions(const Language& lang, const std::string& word, short mode, unsigned short depth) {
  if (mode == -1) return true;
  if (depth == 5) return mode >= 2;
  for (std::size_t i = 0; i < depth; ++i) {
    if (i >= word.size()) {
      // A one-letter prefix at depth 3 reads its whole letter block; two
      // letters read theirs in mode 2.
      return depth == 3 && (i == 1 || (i == 2 && mode == 2));
    }
    // A character outside the alphabet ends the word's cell: every entry
    // that begins with the word is in it.
    if (Weight(lang, word[i]) < 0) return true;
  }
  return true;
}

struct Variant {
  const Language* lang;
  char kind;
  unsigned short depth;
  bool frontCoded;
  bool extraBlock;
};

std::string Describe(const Variant& v, short openMode) {
  return std::string(v.lang->code) + " kind " + v.kind + " depth " + std::to_string(v.depth) +
         (v.frontCoded ? " front-coded" : " plain") + (v.extraBlock ? " extra" : "") + " open mode " +
         std::to_string(openMode);
}

void CheckVariant(const TempDir& dir, const Variant& v, unsigned seed) {
  std::mt19937 rng(seed);
  const bool kindS = v.kind == 'S';
  const std::vector<std::string> lines = Entries(*v.lang, rng, 1500, kindS, v.frontCoded);
  DicFixtureOptions options;
  // One-language kinds carry the source language alone.
  options.language = v.kind == 'C' ? std::string(v.lang->code) : std::string(v.lang->code, 2);
  options.kind = v.kind;
  options.depth = v.depth;
  options.frontCoded = v.frontCoded;
  options.extraBlock = v.extraBlock;
  const DicFixture f = WriteDicFixture(dir / "generated.dic", lines, options);
  ASSERT_FALSE(f.path.empty());
  ASSERT_EQ(f.frontCoded, v.frontCoded);
  ASSERT_EQ(f.entries, static_cast<long>(lines.size()));
  const NaiveScan naive(lines);
  // A depth-5 index has one record for each five-letter prefix; a search
  // starts at the record of the word's own prefix and finds nothing without
  // one.
  std::unordered_map<std::string, bool> records;
  for (const std::string& line : lines) records[line.substr(0, 5)] = true;
  const std::vector<std::string> words = Queries(lines, rng, *v.lang);

  for (short openMode : {short{0}, short{4}, short{2}}) {
    SCOPED_TRACE(Describe(v, openMode));
    CDic* dic = DicOpen(f.path.c_str(), openMode);
    ASSERT_NE(dic, nullptr);
    if (openMode == 2) LoadAllOffsets(dic);

    // The walk from the first entry gives every line.
    long n = 0;
    for (const char* e = DicFind(dic, nullptr, 0, 2); e != nullptr; e = DicFindNext(dic, 2), ++n)
      ASSERT_LT(n, naive.size()) << e;
    EXPECT_EQ(n, naive.size());

    int failures = 0;
    for (const std::string& word : words) {
      for (short mode : {short{0}, short{1}, short{2}, short{-1}}) {
        const bool exact = mode == 0;
        long expected = naive.First(exact && !kindS ? word + "*" : word, exact && kindS);
        if (v.depth == 5 && !records.count(word.substr(0, 5)))
          expected = -1;
        else if (v.depth == 5 && word.size() < 5 && mode < 2 && mode >= 0)
          expected = naive.First(word, true);  // the record of a shorter word holds that word alone
        const char* found = DicFind(dic, word.c_str(), mode, 2);
        const std::string got = found != nullptr ? found : "<null>";
        const std::string want = expected >= 0 ? naive[expected] : "<null>";
        if (got != want) {
          ADD_FAILURE() << "DicFind(\"" << word << "\", " << mode << ") gave " << got << ", the scan " << want;
          if (++failures > 20) return;
          continue;
        }
        if (expected < 0) continue;
        // The entries after it are those that follow in the file, up to the
        // end of the range, which holds at least every entry that begins
        // with the word when the mode and the word's letters make it so.
        const std::string run = exact && !kindS ? word + "*" : word;
        long at = expected;
        bool ended = false;
        while (at + 1 < naive.size() && naive[at].compare(0, run.size(), run) == 0) {
          const char* e = DicFindNext(dic, 2);
          if (e == nullptr) {
            ended = true;
            break;
          }
          ++at;
          if (naive[at] != e) {
            ADD_FAILURE() << "DicFindNext after \"" << word << "\", " << mode << " gave " << e << ", the file "
                          << naive[at];
            if (++failures > 20) return;
            break;
          }
        }
        if (ended && mode != 0 && RangeHoldsAllExtensions(*v.lang, word, mode, v.depth) &&
            naive[at + 1].compare(0, word.size(), word) == 0) {
          ADD_FAILURE() << "the range of \"" << word << "\", " << mode << " ends before " << naive[at + 1];
          if (++failures > 20) return;
        }
      }
    }
    DicClose(dic);
  }
}

class DicFindDifferential : public ::testing::TestWithParam<Variant> {
 protected:
  TempDir dir_;
};

TEST_P(DicFindDifferential, AgreesWithANaiveScan) {
  const Variant& v = GetParam();
  CheckVariant(dir_, v, 0x5eed + v.depth * 7 + (v.frontCoded ? 1 : 0) + (v.extraBlock ? 2 : 0));
}

std::vector<Variant> Variants() {
  std::vector<Variant> all;
  for (const Language& lang : kLanguages)
    for (unsigned short depth : {2, 3})
      for (int form = 0; form < 3; ++form) all.push_back({&lang, 'C', depth, form > 0, form == 2});
  all.push_back({&kLanguages[1], 'S', 5, true, false});
  all.push_back({&kLanguages[1], 'G', 3, true, false});
  return all;
}

std::string VariantName(const testing::TestParamInfo<Variant>& info) {
  const Variant& v = info.param;
  return std::string(v.lang->code) + "_" + v.kind + "_depth" + std::to_string(v.depth) +
         (v.frontCoded ? "_frontcoded" : "_plain") + (v.extraBlock ? "_extra" : "");
}

INSTANTIATE_TEST_SUITE_P(Generated, DicFindDifferential, testing::ValuesIn(Variants()), VariantName);

}  // namespace
