#include "dictionary/dic_iterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using platform::test_support::TempDir;
using zq::test_support::DicFixture;
using zq::test_support::DicFixtureOptions;
using zq::test_support::WriteDicFixture;

// The parts an iterator hands out for one entry.
struct Parts {
  std::string word, cls, body, ref;
  bool operator==(const Parts&) const = default;
};

void PrintTo(const Parts& p, std::ostream* os) {
  *os << "{" << p.word << " | " << p.cls << " | " << p.body << " | " << p.ref << "}";
}

// Entry lines from converted literals. (A braced list of converted
// literals that builds strings directly stops clang 14.)
std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

// Every entry of a walk, by its words, from GetFirstEntry in `mode`.
std::vector<std::string> Walk(CDicEntryIterator* it, short mode = 0, const char* start = nullptr) {
  std::vector<std::string> words;
  char word[zq::kDicTextSize] = {}, cls[2], body[zq::kDicTextSize], ref[zq::kDicTextSize];
  if (start != nullptr) std::strcpy(word, start);
  for (const char* e = DicIteratorGetFirstEntry(it, word, cls, body, ref, mode); e != nullptr;
       e = DicIteratorGetNextEntry(it, word, cls, body, ref))
    words.push_back(word);
  return words;
}

class DicIteratorTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<std::string>& entries, const char* language,
                    bool frontCoded = false, bool extraBlock = false) {
    DicFixtureOptions o;
    o.language = language;
    o.frontCoded = frontCoded;
    o.extraBlock = extraBlock;
    const DicFixture f = WriteDicFixture(dir_ / name, entries, o);
    EXPECT_FALSE(f.path.empty());
    return f.path;
  }

  TempDir dir_;
};

const std::vector<std::string> kRussian = Lines({
    "а*Nx"_w1251,  "ба*Nx"_w1251, "в*Nx"_w1251,  "ёж*Nx"_w1251,  "ка*Nx"_w1251,
    "ко*Nx"_w1251, "ку*Nx"_w1251, "ла*Nx"_w1251, "ящик*Nx"_w1251,
});

TEST_F(DicIteratorTest, LetterRangeOfARussianDictionary) {
  const std::string path = Write("ru.dic", kRussian, "RUEN");
  auto words = [](const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const std::string& e : entries) out.push_back(e.substr(0, e.find('*')));
    return out;
  };
  // No words: from а to я.
  CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), nullptr, "", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), words(kRussian));
  EXPECT_EQ(DicIteratorGetCounter(it), static_cast<long>(kRussian.size()));
  char language[5];
  EXPECT_STREQ(DicIteratorGetLanguage(it, language), "RUEN");
  EXPECT_STREQ(language, "RUEN");
  DicIteratorClose(it);

  // From к, without an end word: the entries of к alone.
  it = DicIteratorOpen(nullptr, path.c_str(), "к"_w1251, nullptr, 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), Lines({"ка"_w1251, "ко"_w1251, "ку"_w1251}));
  DicIteratorClose(it);

  // From к with an empty end word: to the end of the alphabet.
  it = DicIteratorOpen(nullptr, path.c_str(), "к"_w1251, "", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), Lines({"ка"_w1251, "ко"_w1251, "ку"_w1251, "ла"_w1251, "ящик"_w1251}));
  DicIteratorClose(it);

  // ё counts as е: a walk from е takes it.
  it = DicIteratorOpen(nullptr, path.c_str(), "е"_w1251, nullptr, 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), Lines({"ёж"_w1251}));
  DicIteratorClose(it);
}

TEST_F(DicIteratorTest, EnglishRangeSkipsEarlierLettersAndStopsAfterTheLast) {
  const std::vector<std::string> entries = {"a*N", "ab*N", "b*N", "bc*V", "c*A", "d*N", "dz*N", "e*N", "f*N"};
  for (bool frontCoded : {false, true}) {
    const std::string path = Write("en.dic", entries, "ENRU", frontCoded);
    CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), "b", "d", 0, nullptr, 0);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(Walk(it), (std::vector<std::string>{"b", "bc", "c", "d", "dz"}));
    EXPECT_EQ(DicIteratorGetCounter(it), 5);
    // Walked again from the start it gives the same.
    EXPECT_EQ(Walk(it), (std::vector<std::string>{"b", "bc", "c", "d", "dz"}));
    // A search in prefix mode starts at the word given.
    EXPECT_EQ(Walk(it, 1, "c"), (std::vector<std::string>{"c"}));
    DicIteratorClose(it);
  }
}

TEST_F(DicIteratorTest, ClassFilterKeepsOrDrops) {
  const std::vector<std::string> entries = {"a*N", "b*V", "c*A", "d*N", "e*D", "f*V"};
  const std::string path = Write("cls.dic", entries, "ENRU");
  CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), nullptr, "", 0, "NV", 1);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), (std::vector<std::string>{"a", "b", "d", "f"}));
  EXPECT_EQ(DicIteratorGetCounter(it), 4);
  DicIteratorClose(it);
  it = DicIteratorOpen(nullptr, path.c_str(), nullptr, "", 0, "NV", 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(Walk(it), (std::vector<std::string>{"c", "e"}));
  EXPECT_EQ(DicIteratorGetCounter(it), 2);
  DicIteratorClose(it);
}

TEST_F(DicIteratorTest, PartsOfAnEntry) {
  const std::vector<std::string> entries = Lines({
      "cat*N[g]кот\\ref\\\\Cat"_w1251, "dog*Vсобака"_w1251, "eel*N\\\\Eel", "fox*", "gnu*Nbody\\r1\\r2", "hen",
  });
  const char* const cat = "[g]кот"_w1251;
  const char* const dog = "собака"_w1251;
  const std::vector<Parts> expected = {
      {"Cat", "N", cat, "ref"}, {"dog", "V", dog, ""},         {"Eel", "N", "", ""},
      {"fox", "", "", ""},      {"gnu", "N", "body", "r1"}, {"hen", "", "", ""},
  };
  for (bool extra : {false, true}) {
    const std::string path = Write("parts.dic", entries, "ENRU", extra, extra);
    CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), nullptr, "", 0, nullptr, 0);
    ASSERT_NE(it, nullptr);
    std::vector<Parts> seen;
    char word[zq::kDicTextSize], cls[2], body[zq::kDicTextSize], ref[zq::kDicTextSize];
    for (const char* e = it->GetFirstEntry(word, cls, body, ref, 0); e != nullptr;
         e = it->GetNextEntry(word, cls, body, ref))
      seen.push_back({word, cls, body, ref});
    EXPECT_EQ(seen, expected) << "extra block " << extra;
    DicIteratorClose(it);
  }
}

TEST_F(DicIteratorTest, PartsAreCutToTheBuffersAndBuffersMayBeLeftOut) {
  const std::string path = Write("cut.dic", {"cat*N" + std::string(300, 'x') + "\\" + std::string(50, 'r')}, "ENRU");
  CDicEntryIterator* it = DicIteratorOpen(nullptr, path.c_str(), nullptr, "", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  char body[16], ref[4], cls[2];
  EXPECT_NE(it->GetFirstEntry(nullptr, cls, body, ref, sizeof ref, 0), nullptr);
  EXPECT_EQ(std::string(body, 3), "xxx");
  EXPECT_STREQ(ref, "rrr");
  EXPECT_STREQ(cls, "N");
  // Nothing given, nothing written.
  EXPECT_NE(it->GetFirstEntry(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
  DicIteratorClose(it);
}

// A look at the words an iterator keeps.
class PeekIterator : public CDicEntryIterator {
 public:
  const char* From() const { return m_fromWord; }
  const char* To() const { return m_toWord; }
};

TEST_F(DicIteratorTest, StartAndEndWordsAreCutToTheirFields) {
  const std::string path = Write("long.dic", {"a*N", "b*N"}, "ENRU");
  const std::string longWord(200, 'b');
  PeekIterator it;
  ASSERT_NE(it.OpenIterator(nullptr, path.c_str(), longWord.c_str(), longWord.c_str(), 0, nullptr, 0), nullptr);
  EXPECT_EQ(std::string(it.From()), longWord.substr(0, kDicIteratorWordSize - 1));
  EXPECT_EQ(std::string(it.To()), longWord.substr(0, kDicIteratorWordSize - 1));
  char word[zq::kDicTextSize], cls[2];
  EXPECT_STREQ(it.GetFirstEntry(word, cls, nullptr, nullptr, 0), "b*N");
}

TEST_F(DicIteratorTest, FailedOpenLeavesNothingOpen) {
  const std::string path = Write("fail.dic", {"ab*N", "b*N"}, "ENRU");
  // A path that does not open.
  EXPECT_EQ(DicIteratorOpen(nullptr, (dir_ / "missing.dic").c_str(), nullptr, nullptr, 0, nullptr, 0), nullptr);
  // A start word that is not in the index: the dictionary opened by path is
  // closed again (the leak checker of the test build would see it).
  EXPECT_EQ(DicIteratorOpen(nullptr, path.c_str(), "-x", nullptr, 0, nullptr, 0), nullptr);
  // A dictionary given by the caller stays the caller's and stays usable.
  CDic* dic = DicOpen(path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(DicIteratorOpen(dic, nullptr, "-x", nullptr, 0, nullptr, 0), nullptr);
  EXPECT_STREQ(DicFind(dic, "ab", 0, 2), "ab*N");
  // Given to an iterator that opens, it passes into its keeping: closing the
  // iterator closes it.
  CDicEntryIterator* it = DicIteratorOpen(dic, nullptr, "a", "b", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(DicIteratorGetDicHandler(it), dic);
  EXPECT_EQ(Walk(it), (std::vector<std::string>{"ab", "b"}));
  DicIteratorClose(it);
}

TEST_F(DicIteratorTest, ReopeningClosesTheFirstDictionary) {
  const std::string a = Write("a.dic", {"ab*N"}, "ENRU");
  const std::string b = Write("b.dic", {"b*N"}, "ENRU");
  CDicEntryIterator it;
  ASSERT_NE(it.OpenIterator(nullptr, a.c_str(), nullptr, "", 0, nullptr, 0), nullptr);
  ASSERT_NE(it.OpenIterator(nullptr, b.c_str(), nullptr, "", 0, nullptr, 0), nullptr);
  EXPECT_EQ(Walk(&it), (std::vector<std::string>{"b"}));
  it.CloseIterator(nullptr);
  EXPECT_EQ(it.GetState(), CDicEntryIterator::kClosed);
  EXPECT_EQ(Walk(&it), (std::vector<std::string>{}));
  EXPECT_EQ(it.GetLanguage(nullptr), nullptr);
}

TEST_F(DicIteratorTest, NullHandles) {
  char buf[8];
  EXPECT_EQ(DicIteratorGetDicHandler(nullptr), nullptr);
  EXPECT_EQ(DicIteratorGetFirstEntry(nullptr, buf, buf, buf, buf, 0), nullptr);
  EXPECT_EQ(DicIteratorGetNextEntry(nullptr, buf, buf, buf, buf), nullptr);
  EXPECT_EQ(DicIteratorGetLanguage(nullptr, buf), nullptr);
  EXPECT_EQ(DicIteratorGetCounter(nullptr), 0);
  DicIteratorClose(nullptr);
  DicSysIteratorClose(nullptr);
}

TEST_F(DicIteratorTest, SystemIteratorBorrowsTheSystemsDictionary) {
  const std::string path = Write("user.dic", Lines({"cat*Nкот"_w1251, "dog*Nсобака"_w1251}), "ENRU");
  const std::string other = Write("other.dic", Lines({"eel*Nугорь"_w1251}), "ENRU");
  CDicSys* sys = DicSysOpen(0, "ENRU", (dir_.path() + "/").c_str());
  ASSERT_NE(sys, nullptr);
  CDic* loaded = DicQueLoad(sys, -1, path.c_str(), 0);
  ASSERT_NE(loaded, nullptr);

  CDicSysEntryIterator* it = DicSysIteratorOpen(sys, path.c_str(), nullptr, "", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(DicIteratorGetDicHandler(it), loaded);
  EXPECT_EQ(Walk(it), (std::vector<std::string>{"cat", "dog"}));
  DicSysIteratorClose(it);
  // Still open in the system, and searched there.
  EXPECT_STREQ(DicQueFind(sys, 0, "dog", 0, 2), "dog*Nсобака"_w1251);

  // A file the system does not hold is opened by path and closed with the
  // iterator; a failed open leaves the system's dictionary alone.
  it = DicSysIteratorOpen(sys, other.c_str(), nullptr, "", 0, nullptr, 0);
  ASSERT_NE(it, nullptr);
  EXPECT_NE(DicIteratorGetDicHandler(it), loaded);
  EXPECT_EQ(Walk(it), (std::vector<std::string>{"eel"}));
  DicSysIteratorClose(it);
  EXPECT_EQ(DicSysIteratorOpen(sys, path.c_str(), "-x", nullptr, 0, nullptr, 0), nullptr);
  EXPECT_STREQ(DicQueFind(sys, 0, "cat", 0, 2), "cat*Nкот"_w1251);
  DicSysClose(sys);
}

}  // namespace
