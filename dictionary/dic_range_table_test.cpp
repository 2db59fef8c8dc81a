// The headword table of a cached plain range against the scan it stands
// in for: the first line that begins with a word, found by memmem of a line
// feed and the word. Ranges in headword order answer by binary search;
// ranges out of that order must say they cannot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic_range_table.h"

namespace {

using zq::DicRangeTable;
using zq::literals::operator""_v1252;

// The offset of the line the scan finds, -1 for none.
long ScanFor(const std::string& range, const std::string& key) {
  const std::string pattern = "\n" + key;
  const void* hit = memmem(range.data(), range.size(), pattern.data(), pattern.size());
  return hit == nullptr ? -1 : static_cast<const char*>(hit) - range.data() + 1;
}

std::string Headword(const std::string& line) { return line.substr(0, line.find('*')); }

// Lines of headwords over few letters (so that many share a beginning),
// with blanks and hyphens inside, some with several senses after '*'.
std::vector<std::string> Lines(std::mt19937& rng, int count) {
  const std::string letters = "abc -";
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) {
    std::string word(1, "abc"[rng() % 3]);
    const int length = static_cast<int>(rng() % 6);
    for (int k = 0; k < length; ++k) word.push_back(letters[rng() % letters.size()]);
    std::string line = word + "*N";
    if (rng() % 3 == 0) line += "x*Vy";
    lines.push_back(line);
  }
  return lines;
}

std::string Range(const std::vector<std::string>& lines, bool endsWithFeed) {
  // A cached range begins with the line feed that ends the entry before it.
  std::string range = "\n";
  for (const std::string& line : lines) range += line + "\n";
  if (!endsWithFeed && !lines.empty()) range.pop_back();
  return range;
}

TEST(DicRangeTable, PrefixSearchOfAnOrderedRangeFindsWhatTheScanFinds) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines = Lines(rng, 1 + static_cast<int>(rng() % 60));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return Headword(a) < Headword(b); });
    const std::string range = Range(lines, round % 2 == 0);
    const auto table = DicRangeTable::FromPlain(range.data(), range.size());
    ASSERT_TRUE(table->CanFindPrefix()) << range;
    for (int q = 0; q < 40; ++q) {
      // Keys cut from the lines (found) and made up (mostly not found).
      std::string key;
      if (q % 2 == 0) {
        const std::string& line = lines[rng() % lines.size()];
        // Within the headword, or on past its '*' into the senses.
        key = line.substr(0, 1 + rng() % (rng() % 2 == 0 ? std::min<std::size_t>(line.find('*'), 7) : line.size()));
      } else {
        for (int k = 0, n = 1 + static_cast<int>(rng() % 5); k < n; ++k) key.push_back("abc -d"[rng() % 6]);
      }
      EXPECT_EQ(table->FindPrefix(key.data(), key.size()), ScanFor(range, key)) << "key \"" << key << "\"\n" << range;
    }
  }
}

TEST(DicRangeTable, ExactSearchFindsWhatTheScanFindsBeforeAndAfterItsHashTable) {
  // An ordered range answers its first searches by the binary search and
  // later ones by the hash table it then makes; a range out of order by the
  // hash table alone. Every answer is the scan's for the word and '*'.
  std::mt19937 rng(4040);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines = Lines(rng, 1 + static_cast<int>(rng() % 60));
    const bool ordered = round % 3 != 0;
    if (ordered)
      std::stable_sort(lines.begin(), lines.end(),
                       [](const std::string& a, const std::string& b) { return Headword(a) < Headword(b); });
    const std::string range = Range(lines, round % 2 == 0);
    const auto table = DicRangeTable::FromPlain(range.data(), range.size());
    if (ordered) {
      ASSERT_TRUE(table->CanFindPrefix()) << range;
    }
    for (int q = 0; q < 60; ++q) {
      std::string key;
      const std::string& line = lines[rng() % lines.size()];
      switch (q % 4) {
        case 0:  // a headword
        case 1:
          key = Headword(line);
          break;
        case 2:  // on past a '*' into the senses, or cut short
          key = line.substr(0, 1 + rng() % line.size());
          break;
        default:  // made up
          for (int k = 0, n = 1 + static_cast<int>(rng() % 5); k < n; ++k) key.push_back("abc -d*"[rng() % 7]);
      }
      EXPECT_EQ(table->Find(key.data(), key.size()), ScanFor(range, key + "*"))
          << "search " << q << " key \"" << key << "\"\n" << range;
    }
  }
}

TEST(DicRangeTable, ExactSearchOfLinesWithoutASense) {
  // A line that is its headword alone is no "word*" line: the search goes
  // on to the line of the same headword that has one.
  const std::string range = "\nab\nab*N\nabc\nb*A";
  const auto table = DicRangeTable::FromPlain(range.data(), range.size());
  ASSERT_TRUE(table->CanFindPrefix());
  for (int pass = 0; pass < 20; ++pass) {
    EXPECT_EQ(table->Find("ab", 2), 4) << pass;
    EXPECT_EQ(table->Find("abc", 3), -1) << pass;
    EXPECT_EQ(table->Find("b", 1), 13) << pass;
    EXPECT_EQ(table->Find("ab*N", 4), -1) << pass;
  }
}

TEST(DicRangeTable, EdgesOfThePrefixSearch) {
  const std::string range = "\nab*N\nab c*N\nab-*V\nabc*N\nb*A\n\nbb*N";
  const auto table = DicRangeTable::FromPlain(range.data(), range.size());
  ASSERT_TRUE(table->CanFindPrefix());
  struct Case {
    const char* key;
    long expected;
  };
  const Case cases[] = {
      {"a", 1},         // the first of a run
      {"ab", 1},        // the whole headword of the first line
      {"ab ", 6},       // a blank sorts before the hyphen and the letters
      {"ab-", 13},
      {"abc", 19},
      {"abcd", -1},     // longer than every headword it begins with
      {"b", 25},
      {"bb", 30},       // after an empty line, the last line with no feed
      {"bbb", -1},      // past the end of the last line
      {"0", -1},        // before every line
      {"z", -1},        // after every line
      {"ab*", 1},       // a headword and its '*'
      {"ab*N", 1},
      {"ab*V", -1},     // the headword is there, the sense is not
      {"ab-*V", 13},
      {"abc*N", 19},
      {"b*", 25},
      {"bb*N", 30},
      {"a*", -1},       // no headword is just "a"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table->FindPrefix(c.key, std::strlen(c.key)), c.expected) << c.key;
    EXPECT_EQ(ScanFor(range, c.key), c.expected) << c.key;
  }
}

TEST(DicRangeTable, AccentedLettersSortAfterThePlainOnes) {
  // A German range in byte order: ä, ö and ü (above 0x7F) after every
  // plain letter, so a comparison of signed bytes would put them first and
  // lose the lines after them.
  std::string range;
  for (const std::string_view line : {"abz*N"_v1252, "abä*N"_v1252, "abäu*N"_v1252, "abö*V"_v1252, "abü*A"_v1252})
    range += "\n" + std::string(line);
  range += "\nac*N";
  const auto table = DicRangeTable::FromPlain(range.data(), range.size());
  ASSERT_TRUE(table->CanFindPrefix());
  for (const std::string_view key : {"abz"_v1252, "abä"_v1252, "abäu"_v1252, "abö*V"_v1252, "abü*"_v1252,
                                     "abüx"_v1252, "ac"_v1252, "ab"_v1252, "ac*N"_v1252}) {
    const std::string k(key);
    EXPECT_EQ(table->FindPrefix(k.data(), k.size()), ScanFor(range, k)) << k;
  }
  for (const std::string_view word : {"abä"_v1252, "abäu"_v1252, "abü"_v1252, "ac"_v1252, "abu"_v1252}) {
    const std::string w(word);
    EXPECT_EQ(table->Find(w.data(), w.size()), ScanFor(range, w + "*")) << w;
  }
}

TEST(DicRangeTable, AFewLinesOutOfOrderAreSearchedBesideTheOrderedRest) {
  // An index order that is not byte order (an accented letter sorted with
  // the plain one) puts a few later headwords first. Both searches still
  // find what the scan finds, the exact one before and after its hash
  // table: a line set aside may be the first that begins with a key, or
  // come after the ordered line the binary search finds.
  std::mt19937 rng(5151);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines = Lines(rng, 2 + static_cast<int>(rng() % 60));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return Headword(a) < Headword(b); });
    // One to four lines moved elsewhere: out of order but for a few.
    for (int moves = 1 + static_cast<int>(rng() % 4); moves > 0; --moves) {
      const std::size_t from = rng() % lines.size(), to = rng() % lines.size();
      const std::string line = lines[from];
      lines.erase(lines.begin() + static_cast<long>(from));
      lines.insert(lines.begin() + static_cast<long>(to), line);
    }
    const std::string range = Range(lines, round % 2 == 0);
    const auto table = DicRangeTable::FromPlain(range.data(), range.size());
    ASSERT_TRUE(table->CanFindPrefix()) << range;
    for (int q = 0; q < 60; ++q) {
      const std::string& line = lines[rng() % lines.size()];
      const std::string key = q % 3 == 0 ? Headword(line) : line.substr(0, 1 + rng() % line.size());
      EXPECT_EQ(table->FindPrefix(key.data(), key.size()), ScanFor(range, key)) << "key \"" << key << "\"\n" << range;
      EXPECT_EQ(table->Find(key.data(), key.size()), ScanFor(range, key + "*"))
          << "search " << q << " key \"" << key << "\"\n" << range;
    }
  }
  // The line set aside is the one the scan meets first, and the one after
  // the ordered line found.
  const std::string range = "\nabe*N\nabc*N\nabd*N\nabc*V\n";
  const auto table = DicRangeTable::FromPlain(range.data(), range.size());
  ASSERT_TRUE(table->CanFindPrefix());
  EXPECT_EQ(table->FindPrefix("ab", 2), 1);
  EXPECT_EQ(table->FindPrefix("abe", 3), 1);
  EXPECT_EQ(table->FindPrefix("abc*V", 5), 19);
  EXPECT_EQ(table->Find("abc", 3), 7);
}

TEST(DicRangeTable, PrefixSearchInAnyOrderFindsWhatTheScanFinds) {
  // A range far out of order is left to the scan for its first searches
  // and then answered from its sorted lines; one in order (or nearly) by
  // the binary search. Every answer is the scan's: the line that stands
  // first in the range, not the first in sorted order.
  std::mt19937 rng(7070);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines = Lines(rng, 1 + static_cast<int>(rng() % 80));
    // Repeated lines and lines that begin one another stress the run.
    if (round % 4 == 0) lines.push_back(lines.front());
    const bool ordered = round % 5 == 0;
    if (ordered)
      std::stable_sort(lines.begin(), lines.end(),
                       [](const std::string& a, const std::string& b) { return Headword(a) < Headword(b); });
    std::string range = Range(lines, round % 2 == 0);
    // An empty line (the end marker) inside the range begins nothing.
    if (round % 3 == 0) range.insert(range.size() / 2, "\n\n");
    const auto table = DicRangeTable::FromPlain(range.data(), range.size());
    int declined = 0;
    for (int q = 0; q < 40; ++q) {
      std::string key;
      if (q % 2 == 0) {
        const std::string& line = lines[rng() % lines.size()];
        key = line.substr(0, 1 + rng() % line.size());
      } else {
        for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) key.push_back("abc -*N"[rng() % 7]);
      }
      const long found = table->FindPrefixInAnyOrder(key.data(), key.size());
      if (found == DicRangeTable::kDecline) {
        ++declined;
        continue;
      }
      EXPECT_EQ(found, ScanFor(range, key)) << "key \"" << key << "\"\n" << range;
    }
    // Only a range that the binary search cannot take declines, and only
    // its first few searches.
    if (table->CanFindPrefix()) {
      EXPECT_EQ(declined, 0);
    } else {
      EXPECT_GT(declined, 0);
      EXPECT_LT(declined, 10);
    }
  }
}

TEST(DicRangeTable, AKeyTooLongForTheHashTableIsFoundByTheScan) {
  // A line whose text before a '*' runs past what a slot can tell apart:
  // the exact search still finds what the scan finds once the range has
  // its hash table, in a range in order and in one far out of it.
  const std::string longHead(70000, 'q');
  for (const bool ordered : {true, false}) {
    std::string range = "\n";
    if (ordered) {
      range += "a*N\n" + longHead + "*N\n" + longHead + "*V\n" + longHead + "r*N\nz*N";
    } else {
      for (int n = 40; n > 0; --n) range += "w" + std::to_string(100 + n) + "*N\n";
      range += longHead + "*N\n" + longHead + "*V\n" + "a*N";
    }
    const auto table = DicRangeTable::FromPlain(range.data(), range.size());
    EXPECT_EQ(table->CanFindPrefix(), ordered);
    for (int pass = 0; pass < 40; ++pass) {
      EXPECT_EQ(table->Find(longHead.data(), longHead.size()), ScanFor(range, longHead + "*")) << pass;
      const std::string withSense = longHead + "*N";
      EXPECT_EQ(table->Find(withSense.data(), withSense.size()), ScanFor(range, withSense + "*")) << pass;
      const std::string other = longHead + "s";
      EXPECT_EQ(table->Find(other.data(), other.size()), ScanFor(range, other + "*")) << pass;
      EXPECT_EQ(table->Find("a", 1), ScanFor(range, "a*")) << pass;
    }
  }
}

TEST(DicRangeTable, ARangeFarOutOfOrderLeavesThePrefixSearchToTheScan) {
  // More lines out of order than the search tries one by one: the prefix
  // search declines and the exact search answers by the hash table.
  std::string range = "\n";
  for (int n = 40; n > 0; --n) range += "w" + std::to_string(100 + n) + "*N\n";
  const auto table = DicRangeTable::FromPlain(range.data(), range.size());
  EXPECT_FALSE(table->CanFindPrefix());
  EXPECT_EQ(table->FindPrefix("w101", 4), -1);
  EXPECT_EQ(table->Find("w101", 4), ScanFor(range, "w101*"));
  EXPECT_EQ(table->Find("w140", 4), 1);
}

}  // namespace
