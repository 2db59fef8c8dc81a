#include "dictionary/dic_entry_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"

namespace {

using namespace zq::literals;
using namespace std::string_literals;
using zq_test::CodePage;

// A stretch of an entry written in UTF-8, with the alphabet it belongs to:
// Russian text is Windows-1251 or cp866, Latin text Windows-1252 or cp850.
struct Piece {
  std::string text;
  bool russian;
};

// The entry in one of its forms, each piece encoded by iconv.
std::string Encode(const std::vector<Piece>& pieces, bool oem) {
  static std::map<std::string, std::string> known;
  std::string out;
  for (const Piece& p : pieces) {
    const char* page = p.russian ? (oem ? "CP866" : "WINDOWS-1251") : (oem ? "CP850" : "WINDOWS-1252");
    std::string& encoded = known[std::string(page) + ":" + p.text];
    if (encoded.empty()) encoded = CodePage::Get(page).FromUtf8(p.text);
    out += encoded;
  }
  return out;
}

// One conversion into a buffer of the source's size, and the same in place.
std::string Convert(const std::string& text, const char* language,
                    char* (*convert)(const char*, char*, const char*)) {
  std::vector<char> out(text.size() + 1, '#');
  EXPECT_EQ(convert(text.c_str(), out.data(), language), out.data());
  std::string inPlace = text;
  convert(inPlace.c_str(), inPlace.data(), language);
  EXPECT_EQ(inPlace, std::string(out.data()));
  return out.data();
}

std::string ToOem(const std::string& ansi, const char* language) {
  return Convert(ansi, language, DicEntryAnsiToOem);
}

std::string ToAnsi(const std::string& oem, const char* language) {
  return Convert(oem, language, DicEntryOemToAnsi);
}

void ExpectBothWays(const char* language, const std::vector<Piece>& pieces) {
  const std::string ansi = Encode(pieces, false), oem = Encode(pieces, true);
  SCOPED_TRACE(std::string(language ? language : "null") + " " + Encode(pieces, false));
  EXPECT_EQ(ToOem(ansi, language), oem);
  EXPECT_EQ(ToAnsi(oem, language), ansi);
}

Piece Ru(const std::string& text) { return {text, true}; }
Piece Latin(const std::string& text) { return {text, false}; }

TEST(DicEntryConvert, EachElementTakesItsConverter) {
  // Russian headword, class letter and grammar; German or French body.
  ExpectBothWays("RUDE", {Ru("дом*N[мр]"), Latin("Häuser"), Ru("\\Дом")});
  ExpectBothWays("RUFR", {Ru("дом*N[м]"), Latin("maison;hôtel;forêt"), Ru("\\\\Дом")});
  // German or French headword, Russian body, Latin references.
  ExpectBothWays("DERU", {Latin("Straße*N"), Ru("[ж]улица;дорога"), Latin("\\Straßen")});
  ExpectBothWays("FRRU", {Latin("été*N"), Ru("лето"), Latin("\\été")});
  // English and Russian use the Russian converter throughout.
  ExpectBothWays("ENRU", {Ru("cat*N[gram]кот;кошка\\ref\\\\Cat")});
  ExpectBothWays("RUEN", {Ru("дом*Nhouse;homeVto house\\\\Дом")});
  ExpectBothWays("RU", {Ru("стол*N[м]")});
  // A part tail before the group is left as it is.
  ExpectBothWays("RUFR", {Ru("дом*Nx[м]"), Latin("été")});
  // A headword alone, a class letter alone.
  ExpectBothWays("FRRU", {Latin("garçon")});
  ExpectBothWays("FRRU", {Latin("garçon*")});
  ExpectBothWays("RUDE", {Ru("дом*Й")});
}

// Without its ']' the group is no attribute group: the body starts after the
// class letter and takes the body's converter.
TEST(DicEntryConvert, AnUnclosedGroupIsBody) {
  ExpectBothWays("RUFR", {Ru("дом*N"), Latin("[été")});
  const std::string ansi = Encode({Ru("дом*N[щ]")}, false);
  EXPECT_EQ(ToOem(ansi, "RUFR"), Encode({Ru("дом*N[щ]")}, true));
}

TEST(DicEntryConvert, NoLanguageConvertsOneMixedText) {
  // Latin letters and digits unchanged, Cyrillic letters Russian, the rest
  // through the Latin converter.
  ExpectBothWays(nullptr, {Ru("дом*N[м]house 12;кот")});
  ExpectBothWays("", {Ru("дом*N[м]house 12;кот")});
}

TEST(DicEntryConvert, MarkupPassesUnchanged) {
  std::string ascii;
  for (int c = 0x20; c < 0x7F; ++c) ascii += static_cast<char>(c);
  for (const char* language : {"ENRU", "RUEN", "RUDE", "DERU", "RUFR", "FRRU", "RU", "DE"}) {
    for (const std::string& line : {ascii, "a*b[c]d{e}#f#;g/h\\i\\\\j"s}) {
      EXPECT_EQ(ToOem(line, language), line) << language;
      EXPECT_EQ(ToAnsi(line, language), line) << language;
    }
  }
}

// German-target bodies mix German and Russian words; a byte that is an
// umlaut or ß in Windows-1252 and a Cyrillic letter in Windows-1251 (and
// likewise in the OEM pages) is read by the word it stands in.
TEST(DicEntryConvert, MixedGermanBodiesFollowTheirWords) {
  const std::vector<std::string> german = {"Häuser", "äpfel",  "Öl",     "über", "Straße", "Füße",
                                           "schön",  "Mädchen", "Übung", "groß", "Haus",   "Äste"};
  const std::vector<std::string> russian = {"дом",   "дядя", "Яблоко", "конь", "Цель", "сон",
                                            "Он",    "кусок", "подъезд", "Я", "ёж",  "Дьяк"};
  // Marks that end a word ('.', '-', '/' and '&' keep it going).
  const std::vector<std::string> separators = {"; ", " ", ", ", ";", "("};
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    std::vector<Piece> pieces = {Ru("слово*N[ср]")};
    const int words = 1 + static_cast<int>(random() % 5);
    for (int w = 0; w < words; ++w) {
      if (w > 0) pieces.push_back(Ru(separators[random() % separators.size()]));
      if (random() % 2 == 0)
        pieces.push_back(Latin(german[random() % german.size()]));
      else
        pieces.push_back(Ru(russian[random() % russian.size()]));
    }
    if (random() % 3 == 0) pieces.push_back(Ru("\\Дом"));
    ExpectBothWays("RUDE", pieces);
    if (HasFailure()) return;
  }
}

TEST(DicEntryConvert, AmbiguousLettersFollowTheirNeighbours) {
  // In a German word: more Latin letters before, or a Latin letter after.
  ExpectBothWays("RUDE", {Ru("x*N"), Latin("Bär;äb")});
  // In a Russian word: more Cyrillic letters before, or a Cyrillic letter
  // or another such letter after.
  ExpectBothWays("RUDE", {Ru("x*Nад;дом;Яд")});
  // Alone before a blank or at the end: Russian.
  ExpectBothWays("RUDE", {Ru("x*NЯ и Я")});
  // ß alone ends the body: read as Russian, not as German.
  const std::string ansi = Encode({Ru("x*N"), Latin("ß")}, false);
  EXPECT_EQ(ToOem(ansi, "RUDE"), Encode({Ru("x*NЯ")}, true));
}

TEST(DicEntryConvert, MixedTextConverters) {
  const std::string ansi = Encode({Latin("Häuser "), Ru("дом")}, false);
  std::vector<char> out(ansi.size() + 1);
  EXPECT_EQ(strdicansitooem(ansi.c_str(), out.data(), "DE"), out.data() + ansi.size());
  EXPECT_EQ(std::string(out.data()), Encode({Latin("Häuser "), Ru("дом")}, true));
  std::vector<char> back(ansi.size() + 1);
  EXPECT_EQ(strdicoemtoansi(out.data(), back.data(), "RUDE"), back.data() + ansi.size());
  EXPECT_EQ(std::string(back.data()), ansi);
  // Russian and English texts go to the Russian converter whole.
  const std::string russian = Encode({Ru("кот cat")}, false);
  std::vector<char> oem(russian.size() + 1);
  EXPECT_EQ(strdicansitooem(russian.c_str(), oem.data(), "ENRU"), oem.data() + russian.size());
  EXPECT_EQ(std::string(oem.data()), Encode({Ru("кот cat")}, true));
  // Missing arguments.
  EXPECT_EQ(strdicansitooem(nullptr, oem.data(), "DE"), oem.data());
  EXPECT_EQ(DicEntryAnsiToOem(nullptr, oem.data(), "DE"), oem.data());
  EXPECT_EQ(DicEntryOemToAnsi("x", nullptr, "DE"), nullptr);
}

}  // namespace
