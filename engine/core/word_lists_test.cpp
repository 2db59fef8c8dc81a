#include "engine/core/word_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "platform/sha256.h"
#include "engine/core/testing/repository_lists.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using zq::WordLists;
using zq::WordListsError;

namespace {

const std::string kFile = std::string(
                              "# Word lists of a test.\n"
                              "\n"
                              "# Object pronouns.\n"
                              "[clitic]\n"
                              "le la les l' y\n"
                              "lui\n"
                              "# Stems of clicking.\n"
                              "[click prefix]\n"
                              "cliqu clic\n"
                              "# Endings of a participle.\n"
                              "[participle ending]\n") +
                          "é ée és ées\n"_w1252 +
                          std::string(
                              "# Written as they stand.\n"
                              "[keys exact]\n"
                              "Ctrl Alt\n"
                              "# A list no declaration names.\n"
                              "[spare]\n"
                              "x\n") +
                          "# An accented word.\n[accented]\n" + "jusqu'à"_w1252 + "\n" +
                          "# The verbs of forms the lexicon holds as nouns.\n[verb_of_noun map ru]\n" +
                          "affiche  "_w1252 + "отображать"_w1251 + "\n" + "Aide\t"_w1252 + "помогать ему"_w1251 +
                          " \n# Phrases a rule writes.\n[phrases text]\n  as well as\nat  least \n";
const std::string_view kDeclared[] = {"clitic", "click", "participle", "keys", "accented", "verb_of_noun", "phrases"};
enum : unsigned { kClitic, kClick, kParticiple, kKeys, kAccented, kVerbOfNoun, kPhrases };

bool Has(const WordLists& l, unsigned list, std::string_view word) { return l.Has(list, word.data(), word.size()); }

TEST(WordLists, MatchesAsEachFormSays) {
  WordLists lists;
  ASSERT_TRUE(lists.Read(kFile, kDeclared).ok());
  const struct {
    unsigned list;
    std::string word;
    bool in;
  } cases[] = {
      {kClitic, "le", true},
      {kClitic, "LE", true},   // ASCII letters in either case
      {kClitic, "Lui", true},
      {kClitic, "l'", true},
      {kClitic, "l", false},
      {kClitic, "les ", false},
      {kClitic, "leur", false},
      {kClitic, "", false},
      {kClick, "cliquez", true},  // a prefix: the word begins with an item
      {kClick, "CLIC", true},
      {kClick, "cli", false},
      {kClick, "xcliquez", false},
      {kParticiple, "affiché"_w1252, true},  // an ending
      {kParticiple, "affichées"_w1252, true},
      {kParticiple, "affichÉ"_w1252, false},  // accented letters compare exactly
      {kParticiple, "affiche", false},
      {kKeys, "Ctrl", true},
      {kKeys, "ctrl", false},  // exact
      {kAccented, "jusqu'à"_w1252, true},
      {kAccented, "JUSQU'à"_w1252, true},
      {kAccented, "jusqu'À"_w1252, false},
      {kAccented, "jusqu'a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Has(lists, c.list, c.word), c.in) << c.list << " '" << c.word << "'";
  // A list that holds the word's key in another list's form is no match:
  // "x" of the undeclared list, "le" as a prefix.
  EXPECT_FALSE(Has(lists, kClick, "le"));
}

// A map gives each word the translation after it; a list of texts holds
// whole lines.
TEST(WordLists, MapsAndTextsKeepTheirLines) {
  WordLists lists;
  const zq::WordListsStatus s = lists.Read(kFile, kDeclared);
  ASSERT_TRUE(s.ok()) << s.line << ": " << s.message;
  const WordLists::Item* item = lists.Match(kVerbOfNoun, "AFFICHE", 7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text, "affiche");
  EXPECT_EQ(item->value, "отображать"_w1251);
  item = lists.Match(kVerbOfNoun, "aide", 4);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->value, "помогать ему"_w1251) << "blanks inside kept, those around taken off";
  EXPECT_EQ(lists.Match(kVerbOfNoun, "masque", 6), nullptr);
  EXPECT_TRUE(Has(lists, kPhrases, "AS WELL AS"));
  EXPECT_TRUE(Has(lists, kPhrases, "at  least"));
  EXPECT_FALSE(Has(lists, kPhrases, "at least"));
  ASSERT_EQ(lists.Items(kPhrases).size(), 2u);
  EXPECT_EQ(lists.Items(kPhrases)[0].text, "as well as");
  EXPECT_EQ(lists.Items(kPhrases)[0].value, "");
  EXPECT_EQ(lists.LayoutOf(kPhrases), WordLists::Layout::kText);
}

TEST(WordLists, NamesTheItemAndItsLine) {
  WordLists lists;
  ASSERT_TRUE(lists.Read(kFile, kDeclared).ok());
  const WordLists::Item* item = lists.Match(kClitic, "LUI", 3);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text, "lui");
  EXPECT_EQ(item->line, 6);
  item = lists.Match(kClick, "cliquer", 7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text, "cliqu");
  EXPECT_EQ(lists.HeaderLine(kClick), 8);
  ASSERT_EQ(lists.Items(kKeys).size(), 2u);
  EXPECT_EQ(lists.Items(kKeys)[1].text, "Alt");
  ASSERT_EQ(lists.Undeclared().size(), 1u);
  EXPECT_EQ(lists.Undeclared()[0], "spare");
}

// The hash and the quick refusals against a plain scan of the items, on
// words made of the items' letters.
TEST(WordLists, AgreesWithAPlainScan) {
  WordLists lists;
  ASSERT_TRUE(lists.Read(kFile, kDeclared).ok());
  const std::string alphabet = "leasuiqcCLItr'xy" + std::string("éÉà"_w1252);
  std::mt19937 random(7);
  auto fold = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  for (int n = 0; n < 20000; ++n) {
    std::string word;
    const int length = static_cast<int>(random() % 9);
    for (int k = 0; k < length; ++k) word += alphabet[random() % alphabet.size()];
    for (unsigned list = 0; list < lists.Count(); ++list) {
      bool plain = false;
      for (const WordLists::Item& item : lists.Items(list)) {
        const std::string a = lists.Exact(list) ? word : fold(word);
        const std::string b = lists.Exact(list) ? std::string(item.text) : fold(std::string(item.text));
        switch (lists.FormOf(list)) {
          case WordLists::Form::kWhole:
            plain = plain || a == b;
            break;
          case WordLists::Form::kPrefix:
            plain = plain || a.starts_with(b);
            break;
          case WordLists::Form::kEnding:
            plain = plain || a.ends_with(b);
            break;
        }
      }
      ASSERT_EQ(Has(lists, list, word), plain) << list << " '" << word << "'";
      // As a word's source text: NUL-ended in a fixed buffer, which the
      // first two bytes may settle before its length is counted.
      char text[12] = {};
      word.copy(text, word.size());
      ASSERT_EQ(lists.HasText(list, text, sizeof text), plain) << list << " '" << word << "' as a text";
    }
  }
}

TEST(WordLists, RefusesWhatDoesNotRead) {
  const struct {
    std::string text;
    WordListsError error;
    int line;
  } cases[] = {
      {"[clitic]\nle\n", WordListsError::kSyntax, 1},                          // no comment line
      {"# c\n\n[clitic]\nle\n", WordListsError::kSyntax, 3},                   // a blank between
      {"# c\n[clitic\nle\n", WordListsError::kSyntax, 2},                      // no ]
      {"# c\n[Clitic]\nle\n", WordListsError::kSyntax, 2},                     // not a name
      {"# c\n[]\nle\n", WordListsError::kSyntax, 2},                           // no name
      {"# c\n[clitic sorted]\nle\n", WordListsError::kSyntax, 2},              // no such form
      {"# c\n[clitic prefix ending]\nle\n", WordListsError::kSyntax, 2},       // two forms
      {"le\n# c\n[clitic]\nle\n", WordListsError::kSyntax, 1},                 // words before a header
      {"# c\n[clitic]\nle #la\n", WordListsError::kSyntax, 3},                 // a comment after words
      {"# c\n[clitic]\nle\x01la\n", WordListsError::kSyntax, 3},              // a control character
      {"# c\n[clitic]\n" + std::string(80, 'a') + "\n", WordListsError::kSyntax, 3},
      {"# c\n[clitic]\nle\n# c\n[clitic]\nla\n", WordListsError::kDuplicate, 5},
      {"# c\n[clitic]\nle la\nLE\n", WordListsError::kDuplicate, 4},          // the same word folded
      {"# c\n[clitic]\n# d\n[click]\ncl\n", WordListsError::kEmpty, 2},
      {"# c\n[clitic]\nle\n# d\n[click]\n", WordListsError::kEmpty, 5},
      {"# c\n[clitic]\nle\n", WordListsError::kMissingList, 0},               // click is declared
      {"# c\n[clitic map]\nle x\n", WordListsError::kSyntax, 2},              // a map names a language
      {"# c\n[clitic map xx]\nle x\n", WordListsError::kSyntax, 2},
      {"# c\n[clitic map ru text]\nle x\n", WordListsError::kSyntax, 2},
      {"# c\n[clitic text prefix]\nle x\n", WordListsError::kSyntax, 2},      // texts are whole
      {"# c\n[clitic map ru]\nle x\nla\n", WordListsError::kSyntax, 4},      // a word without translation
      {"# c\n[clitic text]\n" + std::string(255, 'a') + "\n", WordListsError::kSyntax, 3},
      {"# c\n[clitic text]\nle la\nLE LA\n", WordListsError::kDuplicate, 4},
  };
  const std::string_view declared[] = {"clitic", "click"};
  for (const auto& c : cases) {
    WordLists lists;
    const zq::WordListsStatus s = lists.Read(c.text, declared);
    EXPECT_EQ(s.error, c.error) << c.text << ": " << s.message;
    EXPECT_EQ(s.line, c.line) << c.text << ": " << s.message;
    EXPECT_FALSE(s.message.empty());
  }
  // The same word in an exact list twice with other capitals is two words.
  WordLists lists;
  EXPECT_TRUE(lists.Read("# c\n[clitic exact]\nle LE\n# d\n[click]\nx\r\n", declared).ok());
  WordLists missing;
  EXPECT_NE(missing.Read("# c\n[clitic]\nle\n", declared).message.find("click"), std::string::npos)
      << "the missing list is named";
}

// ---- The file in a data folder ----

// The English lists as the program declares them, and one more.
std::string GoodEnglish() {
  std::string text = "# English lists.\n";
  for (std::string_view name : zq::DeclaredListNames(zq::ListLanguage::kEn))
    text += "# a list\n[" + std::string(name) + "]\nword\n";
  return text + "# one more\n[extra]\nsome words here\n";
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A fresh folder for each state: the lists of a file are read once per
// state of the file, and two writes within a clock tick look alike.
struct Folder {
  platform::test_support::TempDir dir;
  std::string Path(const char* name) const { return dir.path() + "/" + name; }
  void Install(const std::string& bytes) const {
    Write(Path("lists-en.txt"), bytes);
    Write(Path("lists-en.txt.sha256"), platform::Sha256::Hex(platform::Sha256::Of(bytes)) + "  lists-en.txt\n");
  }
  const WordLists* Lists(std::string& problem) const {
    return zq::SharedWordLists(dir.path().c_str(), zq::ListLanguage::kEn, &problem);
  }
};

TEST(WordListsFolder, ReadsAnInstalledFileOnce) {
  Folder f;
  f.Install(GoodEnglish());
  std::string problem;
  const WordLists* a = f.Lists(problem);
  ASSERT_NE(a, nullptr) << problem;
  EXPECT_EQ(a->Path(), f.Path("lists-en.txt"));
  EXPECT_EQ(zq::SharedWordLists((f.dir.path() + "/").c_str(), zq::ListLanguage::kEn, &problem), a);
}

// Damage of every kind is refused by the file's name, never read as fewer
// words.
TEST(WordListsFolder, RefusesADamagedFile) {
  const std::string good = GoodEnglish();
  std::string flipped = good;
  flipped[flipped.size() - 3] ^= 0x01;
  const struct {
    const char* what;
    std::function<void(const Folder&)> damage;
    const char* problem;
  } cases[] = {
      {"missing", [](const Folder&) {}, "lists-en.txt: there is no such file"},
      {"no sum", [&](const Folder& f) { Write(f.Path("lists-en.txt"), good); }, "no sum is recorded"},
      {"a flipped bit",
       [&](const Folder& f) {
         f.Install(good);
         Write(f.Path("lists-en.txt"), flipped);
       },
       "differ from the sum"},
      {"truncated",
       [&](const Folder& f) {
         f.Install(good);
         Write(f.Path("lists-en.txt"), good.substr(0, good.size() / 2));
       },
       "differ from the sum"},
      {"the sum of another file",
       [&](const Folder& f) {
         Write(f.Path("lists-en.txt"), good);
         Write(f.Path("lists-en.txt.sha256"), platform::Sha256::Hex(platform::Sha256::Of(good)) + "  lists-de.txt\n");
       },
       "is no sum of it"},
      {"summed but not reading", [](const Folder& f) { f.Install("# c\n[extra\nword\n"); },
       "lists-en.txt: line 2:"},
      {"a directory", [](const Folder& f) { std::filesystem::create_directory(f.Path("lists-en.txt")); },
       "lists-en.txt: "},
  };
  for (const auto& c : cases) {
    Folder f;
    c.damage(f);
    std::string problem;
    EXPECT_EQ(f.Lists(problem), nullptr) << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(WordListsSet, DirectionNamesItsTwoLanguages) {
  zq::ListSet set;
  std::string problem;
  // A folder without the files: the source language's is named first.
  EXPECT_FALSE(zq::LoadDirectionLists("/nonexistent-folder", "FRRU", set, &problem));
  EXPECT_NE(problem.find("lists-fr.txt"), std::string::npos) << problem;
  // No known pair asks for nothing.
  EXPECT_TRUE(zq::LoadDirectionLists("/nonexistent-folder", "XXYY", set, &problem));
}

TEST(WordListsSet, ScopesNestAndRestore) {
  WordLists en, ru;
  const std::string_view none[1] = {};
  ASSERT_TRUE(en.Read("", std::span<const std::string_view>(none, 0)).ok());
  ASSERT_TRUE(ru.Read("", std::span<const std::string_view>(none, 0)).ok());
  zq::ListSet outer, inner;
  outer.of[static_cast<int>(zq::ListLanguage::kEn)] = &en;
  inner.of[static_cast<int>(zq::ListLanguage::kEn)] = &ru;
  {
    zq::ListScope a(&outer);
    EXPECT_EQ(&zq::ActiveLists(zq::ListLanguage::kEn), &en);
    {
      zq::ListScope b(&inner);
      EXPECT_EQ(&zq::ActiveLists(zq::ListLanguage::kEn), &ru);
    }
    EXPECT_EQ(&zq::ActiveLists(zq::ListLanguage::kEn), &en);
  }
  EXPECT_DEATH(zq::ActiveLists(zq::ListLanguage::kEn), "outside a translation");
}

}  // namespace

namespace {

// The repository's files hold every list the program declares (the test
// program's lists would not read otherwise) and no list that no rule names.
TEST(WordListFiles, EveryListIsDeclared) {
  for (int k = 0; k < zq::kListLanguageCount; ++k) {
    const auto language = static_cast<zq::ListLanguage>(k);
    WordLists lists;
    const zq::WordListsStatus s =
        lists.Read(zq::testing::InstalledListBytes(language), zq::DeclaredListNames(language));
    ASSERT_TRUE(s.ok()) << zq::ListFileName(language) << ":" << s.line << ": " << s.message;
    for (const std::string& name : lists.Undeclared())
      ADD_FAILURE() << "data/lists/" << zq::ListFileName(language) << ": the list " << name << " is named by no rule";
  }
}

}  // namespace
