#include "dictionary/dic_entry_meaning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

// The meanings of an entry, each as tag{definition}mark and its synonyms in
// parentheses, separated by blanks.
std::string Meanings(CDicEntry& entry) {
  std::string out;
  for (short n = 0; n < entry.GetMeaningsSize(); ++n) {
    if (n > 0) out += ' ';
    const auto* meaning = static_cast<const CDicEntryMeaning*>(entry.Meanings[n]);
    out += std::string(meaning->Tag) + "{" + std::string(meaning->Definition) + "}" + std::string(meaning->Mark);
    for (int k = 0; k < meaning->Synonyms.GetSize(); ++k) out += "(" + std::string(meaning->Synonyms[k]) + ")";
  }
  return out;
}

struct ParseCase {
  const char* language;
  char kind;
  char classLetter;
  const char* body;
  const char* meanings;
};

TEST(DicEntryMeaning, BodiesParseIntoMeanings) {
  const ParseCase cases[] = {
      // The part code of the class letter tags the first meaning unless it
      // is the class letter itself.
      {"ENRU", 'c', 'N', "[gram]кот;кошка"_w1251, "{}(кот)(кошка)"_w1251},
      {"RUEN", 'c', 'G', "text", "V{}(text)"},
      {"RUEN", 'T', 'G', "text", "{}(text)"},
      // Numbered meanings with their labels.
      {"ENRU", 'c', 'N', "1. label: один;два/2. other: три"_w1251, "1. label{}(один)(два) 2. other{}(три)"_w1251},
      {"RUEN", 'c', 'N', "{explanation}word", "{explanation}(word)"},
      // A part letter starts a tagged meaning.
      {"ENRU", 'c', 'N', "кот;кошкаVкотить"_w1251, "{}(кот)(кошка) V{}(котить)"_w1251},
      {"ENRU", 'c', 'N', "кот/V.котить"_w1251, "{}(кот) V.{}(котить)"_w1251},
      {"RUEN", 'c', 'N', "houseVto house", "{}(house) V{}(to house)"},
      // Into English a Cyrillic capital is a part letter too.
      {"RUEN", 'c', 'N', "houseДhome"_w1251, "{}(house) Д{}(home)"_w1251},
      // Only bilingual and combination entries know part letters.
      {"ENRU", 'T', 'N', "кот;кошкаVкотить"_w1251, "{}(кот)(кошкаVкотить)"_w1251},
      {"RU", 'c', 'N', "кот;кошкаVкотить"_w1251, "{}(кот)(кошкаVкотить)"_w1251},
      // Groups in parentheses, braces and brackets do not end a synonym.
      {"ENRU", 'c', 'N', "кот (домашний/дикий);кошка"_w1251, "{}(кот (домашний/дикий))(кошка)"_w1251},
      // Word combinations run to their '/'; after ';' a further one goes on.
      {"ENRU", 'c', 'N', "Wбольшой кот/;Wкотище/Nкот"_w1251, "{}(большой кот)(котище) N{}(кот)"_w1251},
      {"ENRU", 'c', 'N', "Wбольшой кот/мурлыка"_w1251, "{}(большой кот/мурлыка)"_w1251},
      // The parse ends at the first '\'.
      {"ENRU", 'c', '$', R"(Vзаказывать\заказ\a)"_w1251, "V{}(заказывать)"_w1251},
      // A tag at the end of the body makes a meaning only when it carries
      // something.
      {"ENRU", 'C', 'V', "N", ""},
      {"ENRU", 'c', 'V', "N", "N{}()"},
      {"ENRU", 'c', 'V', "{def}1.", "1.{def}()"},
      // Cross-reference entries mark every meaning.
      {"ENRU", 'T', '=', "go;walk/run", "{}=(go)(walk) {}=(run)"},
      {"ENRU", 'c', 'N', "", ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.kind + " " + c.classLetter + " " + c.body);
    CDicEntry entry(c.language, c.kind);
    entry.Build("word", c.classLetter, c.body, "");
    EXPECT_EQ(Meanings(entry), c.meanings);
  }
}

TEST(DicEntryMeaning, TheBodyGivesTheAttributeOnlyWhenBuiltFromParts) {
  CDicEntry entry("ENRU", 'c');
  entry.Build("cat", 'N', "[gram]кот;кошка"_w1251, "");
  EXPECT_STREQ(entry.GetAttr(nullptr), "gram");
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
  // The first group that stands between meanings; groups inside a synonym
  // belong to it.
  entry.Build("cat", 'N', "кот [gram]/[уст.]кошка/[gram]"_w1251, "");
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[уст.]"_w1251);
  EXPECT_EQ(Meanings(entry), "{}(кот [gram]) {}(кошка)"_w1251);

  // From a line, the attribute is the one Split found.
  entry.Build("cat*N[gram]кот"_w1251, 0, nullptr, nullptr);
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
  EXPECT_STREQ(entry.GetAttr(nullptr), "gram");
  entry.Build("cat*N[gram]кот/[уст.]мышь"_w1251, 0, nullptr, nullptr);
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
  EXPECT_STREQ(entry.GetAttr(nullptr), "gram");
}

TEST(DicEntryMeaning, SynonymsNormaliseByKind) {
  struct Case {
    const char* language;
    char kind;
    const char* text;
    const char* synonyms;  // one a line
  };
  const Case cases[] = {
      // Combination entries: the words after the 'W', label groups as
      // words, part letters as separators.
      {"RUEN", 'C', "abWlook #after# it{x}N)the/;Vgo", "look  after  it{x} the\ngo"},
      {"RUEN", 'C', "W)x", "x"},
      {"RUEN", 'C', "N)x", ")x"},
      {"RUEN", 'C', "#a", "a"},
      {"RUEN", 'C', "x{a", "x{a"},
      {"ENRU", 'C', "Wрыба a) b кит/"_w1251, "рыба   кит"_w1251},
      // Bilingual entries: blanks around the markup.
      {"RUEN", 'c', "go(away)|leave#id#{def}[gr]Nhome", "go (away) | leave #id# {def} [gr] N home"},
      {"RUEN", 'c', "Wgo away/", "go away"},
      {"RUEN", 'c', "a #b", "a #b"},
      {"RUEN", 'c', ";;x", "\n\nx"},
      // Other kinds keep the pieces.
      {"RUEN", 'T', " Wgo (x);#y#", " Wgo (x)\n#y#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.kind + " " + c.text);
    CDicEntryMeaning meaning("", "", "", c.text, c.language, c.kind);
    std::string synonyms;
    for (int k = 0; k < meaning.Synonyms.GetSize(); ++k) synonyms += (k > 0 ? "\n" : "") + std::string(meaning.Synonyms[k]);
    EXPECT_EQ(synonyms, c.synonyms);
    EXPECT_STREQ(meaning.SynonymText, c.text);
  }
}

// The normalised synonyms have no size limit: long ones, and those that the
// normalisation lengthens, are kept whole.
TEST(DicEntryMeaning, LongSynonymsAreKeptWhole) {
  for (int length : {354, 355, 356, 357, 2040}) {
    SCOPED_TRACE(length);
    // Kind 'C': the words after the 'W', as long as the piece.
    const std::string words(static_cast<std::size_t>(length), 'x');
    CDicEntryMeaning combination("", "", "", ("W" + words + ";y").c_str(), "RUEN", 'C');
    ASSERT_EQ(combination.Synonyms.GetSize(), 2);
    EXPECT_EQ(std::string(combination.Synonyms[0]), words);
    EXPECT_EQ(std::string(combination.Synonyms[1]), "y");
    // Kind 'c': every '|' gains blanks, nearly doubling the piece.
    std::string piece, normalised;
    for (int i = 0; i < length; ++i) {
      piece += i % 2 == 0 ? 'a' : '|';
      normalised += i % 2 == 0 ? "a" : i + 1 < length ? " | " : " |";
    }
    CDicEntryMeaning bilingual("", "", "", piece.c_str(), "RUEN", 'c');
    ASSERT_EQ(bilingual.Synonyms.GetSize(), 1);
    EXPECT_EQ(std::string(bilingual.Synonyms[0]), normalised);
  }
}

TEST(DicEntryMeaning, AnEntryOfTheLongestLengthParses) {
  std::string body;
  while (body.size() < 2043) body += "ж|"_w1251;
  body.resize(2043);
  const std::string line = "cat*N" + body;
  ASSERT_EQ(line.size(), 2048u);
  CDicEntry entry("ENRU", 'c');
  entry.Build(line.c_str(), 0, nullptr, nullptr);
  ASSERT_EQ(entry.GetMeaningsSize(), 1);
  ASSERT_EQ(entry.GetSynonymsSize(0), 1);
  const std::string synonym = entry.GetSynonym(0, 0, nullptr);
  EXPECT_EQ(synonym.size(), 4085u);
  EXPECT_EQ(synonym.substr(0, 9), "ж | ж | ж"_w1251);
  std::vector<char> out(356, '#');
  out.push_back('@');
  EXPECT_EQ(entry.GetSynonym(0, 0, out.data(), 356), synonym);
  EXPECT_EQ(std::string(out.data()), synonym.substr(0, 355));
  EXPECT_EQ(out[356], '@');
  entry.Merge();
  EXPECT_EQ(std::string(entry.GetFullEntry(nullptr)), line);
}

TEST(DicEntryMeaning, CrossReferencesReadAsSee) {
  struct Case {
    const char* language;
    char kind;
    const char* synonym;
    const char* shown;
  };
  const Case cases[] = {
      {"ENRU", 'T', "=table", "See: table"},
      {"ENRU", 'T', "=123", "=123"},
      {"RU", 'T', "=стол"_w1251, "See: стол"_w1251},
      {"RU", 'T', "=table", "=table"},
      {"RUEN", 'T', "=стол"_w1251, "See: стол"_w1251},
      {"RU", 'c', "=стол"_w1251, "=стол"_w1251},
      {"ENRU", 'T', "=", "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.kind + " " + c.synonym);
    CDicEntry entry(c.language, c.kind);
    entry.Build("word", 'N', c.synonym, "");
    char out[32];
    EXPECT_STREQ(entry.GetSynonym(0, 0, out), c.shown);
    EXPECT_STREQ(out, c.shown);
    EXPECT_STREQ(DicEntryGetSynonym(&entry, 0, 0, out, sizeof out), c.shown);
  }
}

TEST(DicEntryMeaning, GettersOutsideTheMeaningsGiveNothing) {
  CDicEntry entry("ENRU", 'c');
  entry.Build("run", 'V', "{бег}1. движение: бежать;;мчаться"_w1251, "");
  ASSERT_EQ(entry.GetMeaningsSize(), 1);
  char out[32];
  EXPECT_STREQ(entry.GetMeaningTag(0, out), "1. движение"_w1251);
  EXPECT_STREQ(out, "1. движение"_w1251);
  EXPECT_STREQ(DicEntryGetMeaningDefinition(&entry, 0, out), "бег"_w1251);
  EXPECT_EQ(entry.GetSynonymsSize(0), 3);
  EXPECT_STREQ(entry.GetSynonym(0, 2, out), "мчаться"_w1251);
  for (short n : {-1, 1}) {
    std::strcpy(out, "stale");
    EXPECT_EQ(entry.GetMeaningTag(n, out), nullptr);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "stale");
    EXPECT_EQ(entry.GetMeaningDefinition(n, out), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(entry.GetSynonymsSize(n), 0);
  }
  for (short k : {-1, 3}) {
    std::strcpy(out, "stale");
    EXPECT_EQ(entry.GetSynonym(0, k, out), nullptr);
    EXPECT_STREQ(out, "");
  }
  // An empty synonym gives nothing.
  std::strcpy(out, "stale");
  EXPECT_EQ(entry.GetSynonym(0, 1, out), nullptr);
  EXPECT_STREQ(out, "");
  // An empty definition likewise.
  entry.Build("run", 'V', "бежать"_w1251, "");
  EXPECT_EQ(entry.GetMeaningDefinition(0, nullptr), nullptr);
  EXPECT_EQ(entry.GetMeaningTag(0, nullptr), nullptr);
}

TEST(DicEntryMeaning, SynonymValuesCutLabelsAndNumbers) {
  struct Case {
    const char* text;
    const char* rest;
    const char* labels;
    const char* numbers;
    short crossReference;
  };
  const Case cases[] = {
      {"1) [x] word 12, 14", "word", "1) [x] ", " 12, 14", 0},
      {"See: table", "See: table", "", "", 1},
      {"См.: стол 3"_w1251, "См.: стол"_w1251, "", " 3", 1},
      {"a) кот [уст.];кошка"_w1251, "кот ;кошка"_w1251, "a) ", "", 0},
      {"42", "", "", "42", 0},
      {"", "", "", "", 0},
  };
  CDicEntry entry("ENRU", 'c');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SCString text(c.text), labels("stale"), numbers("stale");
    EXPECT_EQ(entry.GetSynonymValues(text, labels, numbers), c.crossReference);
    EXPECT_STREQ(text, c.rest);
    EXPECT_STREQ(labels, c.labels);
    EXPECT_STREQ(numbers, c.numbers);

    char buffer[64], labelBuffer[64], numberBuffer[64];
    std::strcpy(buffer, c.text);
    EXPECT_EQ(DicEntryGetSynonymValues(&entry, buffer, labelBuffer, numberBuffer), c.crossReference);
    EXPECT_STREQ(buffer, c.rest);
    EXPECT_STREQ(labelBuffer, c.labels);
    EXPECT_STREQ(numberBuffer, c.numbers);
  }
  // Sized buffers cut.
  char buffer[32] = "1) [x] word 12, 14";
  char labels[4], numbers[3];
  EXPECT_EQ(DicEntryGetSynonymValues(&entry, buffer, labels, sizeof labels, numbers, sizeof numbers), 0);
  EXPECT_STREQ(labels, "1) ");
  EXPECT_STREQ(numbers, " 1");
  // Missing entry or text.
  std::strcpy(labels, "ab");
  std::strcpy(numbers, "ab");
  EXPECT_EQ(DicEntryGetSynonymValues(nullptr, buffer, labels, numbers), -1);
  EXPECT_STREQ(labels, "");
  EXPECT_STREQ(numbers, "");
  EXPECT_EQ(DicEntryGetSynonymValues(&entry, nullptr, nullptr, nullptr), -1);
}

TEST(DicEntryMeaning, FlatFunctionsRefuseANullEntry) {
  char out[8] = "stale";
  EXPECT_EQ(DicEntryGetMeaningsSize(nullptr), 0);
  EXPECT_EQ(DicEntryGetSynonymsSize(nullptr, 0), 0);
  EXPECT_EQ(DicEntryGetMeaningTag(nullptr, 0, out), nullptr);
  EXPECT_EQ(DicEntryGetMeaningDefinition(nullptr, 0, out, sizeof out), nullptr);
  EXPECT_EQ(DicEntryGetSynonym(nullptr, 0, 0, out), nullptr);

  CDicEntry* entry = DicEntryOpen("cat", 'N', "кот;кошка/Vкотить"_w1251, "", "ENRU", 'c');
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(DicEntryGetMeaningsSize(entry), 2);
  EXPECT_EQ(DicEntryGetSynonymsSize(entry, 0), 2);
  EXPECT_STREQ(DicEntryGetMeaningTag(entry, 1, out, sizeof out), "V");
  EXPECT_STREQ(DicEntryGetSynonym(entry, 0, 1, out, 4), "кошка"_w1251);
  EXPECT_STREQ(out, "кош"_w1251);
  DicEntryClose(entry);
}

}  // namespace
