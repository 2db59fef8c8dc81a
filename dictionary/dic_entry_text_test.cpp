#include "dictionary/dic_entry_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc_heap.h"

namespace {

using namespace zq::literals;

// Where a scan stopped, shown as the text from there on.
std::string Rest(const char* p) { return p != nullptr ? p : "<null>"; }

struct NextPartCase {
  const char* text;
  const char* language;
  char mode;
  const char* rest;  // the text from the returned position on
};

TEST(EntryScanner, GetNextPartStopsWhereTheNextPartBegins) {
  const NextPartCase cases[] = {
      // Translation variants into Russian: any Latin letter starts a part.
      {"кот Vкотить"_w1251, "ENRU", 'N', "Vкотить"_w1251},
      {"кот Vкотить"_w1251, "RU", 0, "Vкотить"_w1251},
      {"кот Vкотить"_w1251, nullptr, 0, "Vкотить"_w1251},
      // A sense code (letter and digit) is no part letter; the character
      // after the digit goes with it, but never past the end.
      {"банк a1) берег Nx"_w1251, "ENRU", 0, "Nx"},
      {"кот a1"_w1251, "ENRU", 0, ""},
      // A subject label is a Latin letter and starts a part.
      {"кот x) кошка"_w1251, "ENRU", 0, "x) кошка"_w1251},
      // '&' starts no variant; '#' and '\' end one.
      {"кот&Vx"_w1251, "ENRU", 0, "Vx"},
      {"кот#ид#"_w1251, "ENRU", 0, "#ид#"_w1251},
      {"кот\\ref"_w1251, "ENRU", 0, "\\ref"},
      // Groups are passed over whole; an unclosed one runs to the end.
      {"кот {Noun} [Adj] Vx"_w1251, "ENRU", 0, "Vx"},
      {"кот {Noun Vx"_w1251, "ENRU", 0, ""},
      {"кот [Adj Vx"_w1251, "ENRU", 0, ""},
      // Out of Russian: lower-case Latin letters belong to the text.
      {"in the houseNhome", "RUEN", 0, "Nhome"},
      {"house Дом"_w1251, "RUEN", 0, "Дом"_w1251},
      {"haus Дом Vwohnen"_w1251, "RUDE", 0, "Vwohnen"},
      {"maison Nfoyer", "RUFR", 0, "Nfoyer"},
      // A combination runs to its '/'; the next part begins after it.
      {"Wgo away/Vleave", "RUEN", 0, "Vleave"},
      {"Wgo away", "RUEN", 0, ""},
      {"кот Wbig cat/Nx"_w1251, "ENRU", 0, "Nx"},
      // Per-word parts of a combination entry ('W').
      {"присматривать Pза"_w1251, "RU", 'W', " Pза"_w1251},
      {"за~Vx"_w1251, "RU", 'W', "~Vx"},
      {"за/x"_w1251, "ENRU", 'W', "/x"},
      {"за;x"_w1251, "ENRU", 'W', ";x"},
      {"за&x"_w1251, "ENRU", 'W', "&x"},
      {"за#x#"_w1251, "ENRU", 'W', "#x#"},
      {"за\\x"_w1251, "ENRU", 'W', "\\x"},
      {"за{Nx} y"_w1251, "ENRU", 'W', " y"},
      {"заn"_w1251, "ENRU", 'W', "n"},
      {"go away", "EN", 'W', " away"},
      {"goVx", "RUEN", 'W', "Vx"},
      {"gox", "RUEN", 'W', ""},
      {"goд"_w1251, "RUEN", 'W', ""},
      {"gehenVx", "RUDE", 'W', "Vx"},
      // The words of a combination's translation ('w'): no stop at / ; ~ \.
      {"go away", "EN", 'w', " away"},
      {"goДx"_w1251, "RUEN", 'w', "Дx"_w1251},
      {"go/x;y~z\\q", "RUEN", 'w', ""},
      {"go#x#", "RUEN", 'w', "#x#"},
      {"go&x", "RUEN", 'w', "&x"},
      {"лечь nспать"_w1251, "RU", 'w', " nспать"_w1251},
      {"лечьnспать"_w1251, "RU", 'w', "nспать"_w1251},
  };
  for (const NextPartCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + (c.language ? c.language : "null") + " / " + c.mode);
    EXPECT_EQ(Rest(GetNextPart(c.text, c.language, c.mode)), c.rest);
    std::string copy = c.text;
    char* found = GetNextPart(copy.data(), c.language, c.mode);
    EXPECT_EQ(found - copy.data(), static_cast<std::ptrdiff_t>(copy.size() - std::strlen(c.rest)));
  }
  EXPECT_EQ(GetNextPart(static_cast<const char*>(nullptr), "RU", 0), nullptr);
}

TEST(EntryScanner, NewPartLettersDependOnTheTargetLanguage) {
  struct Case {
    const char* text;
    const char* language;
    short part;
  };
  const Case cases[] = {
      {"N", "ENRU", 'N'},
      {"n)", "ENRU", 'n'},
      {"n1", "ENRU", 0},
      {"&", "ENRU", '&'},
      {"&", "RU", '&'},
      {"n", nullptr, 'n'},
      {"n", "", 'n'},
      {"&", "RUEN", 0},
      {"n", "RUEN", 0},
      {"N", "RUEN", 'N'},
      {"Д"_w1251, "RUEN", "Д"_c1251},
      {"д"_w1251, "EN", "д"_c1251},
      {"N", "RUDE", 'N'},
      {"n", "RUDE", 0},
      {"Д"_w1251, "RUDE", 0},
      {"n", "RUFR", 0},
      {"Д"_w1251, "ENRU", 0},
      {"1", "ENRU", 0},
      {"", "ENRU", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + (c.language ? c.language : "null"));
    EXPECT_EQ(IsDicEntryNewPart(c.text, c.language), c.part);
    EXPECT_EQ(IsDicEntryNewPart(c.text, c.language, 'V'), c.part);
  }
  EXPECT_EQ(IsDicEntryNewPart(nullptr, "RU"), 0);
}

TEST(EntryScanner, SynonymPartCodeFoldsVerbLetters) {
  for (const char* p = "EGUVXYZeghvz"; *p != '\0'; ++p) EXPECT_EQ(DicEntryGetSynPartCode(p, "ENRU"), 'V') << *p;
  EXPECT_EQ(DicEntryGetSynPartCode("N", "ENRU"), 'N');
  EXPECT_EQ(DicEntryGetSynPartCode("a", nullptr), 'a');
  EXPECT_EQ(DicEntryGetSynPartCode("И"_w1251, "RU"), "И"_c1251);
  EXPECT_EQ(DicEntryGetSynPartCode("", "RU"), 0);
  EXPECT_EQ(DicEntryGetSynPartCode(nullptr, "RU"), 0);
}

TEST(EntryScanner, PackEntryDropsTheBlanksNextToMarks) {
  struct Case {
    const char* source;
    const char* language;
    const char* packed;
  };
  const Case cases[] = {
      {"a ; b ( x ) { d } # e # f", "RUEN", "a;b(x){d}#e#f"},
      {"a ; b ( x ) { d } # e # f", "ENRU", "a;b(x){d}#e#f"},
      // Only one blank on each side goes.
      {"a  ;  b", "RUEN", "a ; b"},
      {"{  d  }", "RUEN", "{ d }"},
      {"кот ; кошка Vx "_w1251, "ENRU", "кот;кошкаVx"_w1251},
      {"дом | дома / Nx"_w1251, "RUEN", "дом|дома/Nx"_w1251},
      {"Wgo  away /Nx", "RUEN", "Wgo  away/Nx"},
      {"x # a b # y", "RUEN", "x#a b#y"},
      {"x [ gram ] y", "RUEN", "x[gram]y"},
      // A leading blank stays before '\' and when it is all there is.
      {" a", "RUEN", "a"},
      {" \\ref", "RUEN", " \\ref"},
      {" ", "RUEN", " "},
      {"", "RUEN", ""},
      // An unclosed group is copied to the end.
      {"x { a b", "RUEN", "x{a b"},
      {"x # a", "RUEN", "x#a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + c.language);
    std::vector<char> out(std::strlen(c.source) + 1, '?');
    EXPECT_EQ(PackEntry(c.source, out.data(), c.language, 'N'), out.data());
    EXPECT_STREQ(out.data(), c.packed);
    // In place.
    std::string inPlace = c.source;
    PackEntry(inPlace.c_str(), inPlace.data(), c.language, 'N');
    EXPECT_STREQ(inPlace.c_str(), c.packed);
    // Exactly large enough.
    const std::size_t need = std::strlen(c.packed) + 1;
    std::vector<char> exact(need + 1, '#');
    EXPECT_EQ(PackEntry(c.source, exact.data(), need, c.language, 'N'), exact.data());
    EXPECT_STREQ(exact.data(), c.packed);
    EXPECT_EQ(exact[need], '#');
  }
}

TEST(EntryScanner, SizedPackEntryCutsAndSaysSo) {
  char out[6];
  std::memset(out, '#', sizeof out);
  // "abcd;x" needs 7 bytes; the blank taken back on the way does not count.
  EXPECT_EQ(PackEntry("abcd ; x", out, 5, "RUEN", 0), nullptr);
  EXPECT_STREQ(out, "abcd");
  EXPECT_EQ(out[5], '#');
  EXPECT_EQ(PackEntry("abc ;", out, 5, "RUEN", 0), out);
  EXPECT_STREQ(out, "abc;");
  EXPECT_EQ(PackEntry("abc", out, 0, "RUEN", 0), nullptr);
  EXPECT_EQ(PackEntry(nullptr, out, sizeof out, "RUEN", 0), nullptr);
}

TEST(EntryScanner, SkipLabelsPassesLeadingLabels) {
  struct Case {
    const char* text;
    const char* rest;
  };
  const Case cases[] = {
      {"1) 2)word", "word"},
      {"a) b) c", " c"},
      {"abcdefgh)x", "x"},
      {"abcdefghij)x", "abcdefghij)x"},
      {"a;b)c", "a;b)c"},
      {"word", "word"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rest(SkipLabels(c.text)), c.rest) << c.text;
    std::string copy = c.text;
    EXPECT_EQ(Rest(SkipLabels(copy.data())), c.rest) << c.text;
  }
  EXPECT_EQ(SkipLabels(static_cast<const char*>(nullptr)), nullptr);
}

TEST(EntryScanner, SkipCLabelsCutsTheBracketBeforeTheFirstSemicolon) {
  struct Case {
    const char* text;
    const char* rest;      // from the returned position
    const char* whole;     // the text afterwards
  };
  const Case cases[] = {
      {"1) [x] word 12, 14", "word 12, 14", "1) [x] word 12, 14"},
      {"a [b] c;d", "a ;d", "a ;d"},
      {"a [b] c", "a ", "a "},
      {"a;[b]", "a;[b]", "a;[b]"},
      {"1) a", "a", "1) a"},
      {"[x word", "", "[x word"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string copy = c.text;
    EXPECT_EQ(Rest(SkipCLabels(copy.data())), c.rest) << c.text;
    EXPECT_STREQ(copy.c_str(), c.whole) << c.text;
  }
  EXPECT_EQ(SkipCLabels(nullptr), nullptr);
}

// A zero-filled word record; owns its information text.
struct Word {
  in_word w{};
  ~Word() { zq_misc_free(w.info_text); }
};

TEST(EntryScanner, GetInfCopiesTheInformationText) {
  struct Case {
    const char* text;
    const char* info;
    const char* rest;  // null: ran to the end
  };
  const Case cases[] = {
      {"info]rest", "info", "]rest"},
      {"a\\b", "a", "\\b"},
      {"x%y", "x", "%y"},
      {"abC:d", "ab", "C:d"},
      {"aC", "aC", nullptr},
      // The look starts at the second character.
      {"]abc", "]abc", nullptr},
      {"%", "%", nullptr},
      {"", "", nullptr},
  };
  Word word;
  for (const Case& c : cases) {
    const char* stop = GetInf(c.text, &word.w);
    ASSERT_NE(word.w.info_text, nullptr) << c.text;
    EXPECT_STREQ(word.w.info_text, c.info) << c.text;
    if (c.rest == nullptr)
      EXPECT_EQ(stop, nullptr) << c.text;
    else
      EXPECT_EQ(Rest(stop), c.rest) << c.text;
  }
  EXPECT_EQ(GetInf(static_cast<const char*>(nullptr), &word.w), nullptr);
  EXPECT_EQ(GetInf("x", nullptr), nullptr);
}

TEST(EntryScanner, GetExtSynTakesTheShortCode) {
  struct Case {
    const char* text;
    const char* code;
    const char* rest;
  };
  const Case cases[] = {
      {"Nmf текст"_w1251, "Nmf", "текст"_w1251},
      {"Nmfтекст"_w1251, "Nmf", "текст"_w1251},
      {"ABCDEF x", "ABCDEF", "x"},
      {"Nm{d}", "Nm", "{d}"},
      {"Nm\\x", "Nm", "\\x"},
      {"[x]", "", "[x]"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    Word word;
    std::memset(word.w.ext_code, 'z', sizeof word.w.ext_code);
    EXPECT_EQ(Rest(GetExtSyn(c.text, &word.w)), c.rest) << c.text;
    EXPECT_STREQ(word.w.ext_code, c.code) << c.text;
  }
  // Too long: the field is cleared and nothing is taken.
  Word word;
  std::memcpy(word.w.ext_code, "ABC", 4);
  const char* tooLong = "ABCDEFG x";
  EXPECT_EQ(GetExtSyn(tooLong, &word.w), tooLong);
  EXPECT_EQ(std::string(word.w.ext_code, sizeof word.w.ext_code), std::string(sizeof word.w.ext_code, '\0'));
  // A combination's code: left alone.
  std::memcpy(word.w.ext_code, "ABC", 4);
  const char* combination = "NWx";
  EXPECT_EQ(GetExtSyn(combination, &word.w), combination);
  EXPECT_STREQ(word.w.ext_code, "ABC");
}

TEST(EntryScanner, GetAttrBeginFindsANearBracket) {
  struct Case {
    const char* text;
    int offset;
  };
  const Case cases[] = {
      {"N[gram]", 1}, {"[gram]", 0},  {"abcdef[x]", 6}, {"abcdefg[x]", 0}, {"a b[x]", 0},
      {"a{b[x]", 0},  {"a;b[x]", 0},  {"a]b[x]", 0},    {"a\\[x]", 0},      {"[", 0},
      {"a", 0},       {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetAttrBegin(c.text) - c.text, c.offset) << c.text;
    std::string copy = c.text;
    EXPECT_EQ(GetAttrBegin(copy.data()) - copy.data(), c.offset) << c.text;
  }
  EXPECT_EQ(GetAttrBegin(static_cast<const char*>(nullptr)), nullptr);
}

}  // namespace
