#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/kept_name.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_folders.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/testing/accent_reading.h"
#include "engine/lookup/testing/finder_engine.h"

using namespace zq::literals;
using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::WriteDicFixture;

namespace {

constexpr unsigned short kEn = 1033, kRu = 1049, kDe = 1031, kFr = 1036;

using zq::test_support::FinderEngine;
using namespace zq::names;

// What a finder leaves in a word record.
struct Expected {
  const char* word;
  char cls;
  const char* text;         // the text after the lookup
  const char* translation;  // the translation text
  const char* lemma;        // null: none
  unsigned char state;
  unsigned char agr[10];
  const char* prefix = "";
  const char* prefixTran = "";
};

void Check(const in_word* w, const Expected& e) {
  SCOPED_TRACE(e.word);
  EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(e.cls));
  EXPECT_STREQ(w->text, e.text);
  EXPECT_STREQ(w->tran != nullptr ? w->tran : "", e.translation);
  if (e.lemma == nullptr) {
    EXPECT_EQ(w->lemma, nullptr);
  } else {
    EXPECT_STREQ(w->lemma != nullptr ? w->lemma : "(none)", e.lemma);
  }
  EXPECT_EQ(w->state, e.state);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w->agr[i], e.agr[i]) << "agr[" << i << "]";
  EXPECT_STREQ(w->prefix, e.prefix);
  EXPECT_STREQ(w->prefix_tran, e.prefixTran);
}

std::vector<std::string> EnglishLines() {
  return DicLines({"anti-war*Aантивоенный"_w1251, "book*Nкнига"_w1251, "books*n\\book", "color*Nцвет"_w1251,
                   "colour*=color", "dangling*=", "done*EДсделанный"_w1251, "loop1*=loop2", "loop2*=loop1",
                   "of*PРиз"_w1251, "went*hпошёл"_w1251});
}

std::vector<std::string> EnglishPrefixes() {
  return DicLines({"anti анти"_w1251, "over сверх"_w1251, "re пере"_w1251, "un не"_w1251});
}

TEST(EnglishFinder, ASentenceOfWordsFromTheDictionaryAndOthers) {
  FinderEngine o(kEn, kRu, "ENRU", EnglishLines(), EnglishPrefixes());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  ASSERT_NE(f, nullptr);
  o.Find(f, {"Book", "books", "went", "of", "done", "colour", "rebook", "overbook", "anti-book", "anti",
             "blorf", "qx", "e.g.", "loop1", "dangling"});
  const Expected expected[] = {
      {"Book", 'N', "Book", "книга"_w1251, nullptr, 3, {}},
      // A form whose entry names its base: the base's translation and headword.
      {"books", 'N', "books", "книга"_w1251, "book", 3, {1}},
      {"went", 'V', "went", "пошёл"_w1251, nullptr, 3, {0, 1, 0, 0, 8}},
      {"of", 'P', "of", "из"_w1251, nullptr, 3, {0, 0, 0, 1, 2}},
      {"done", 'E', "done", "сделанный"_w1251, nullptr, 3, {0, 1, 0, 1, 8, 0, 0, 4, 1}},
      // A reference: the word becomes the headword it refers to.
      {"colour", 'N', "color", "цвет"_w1251, nullptr, 3, {}},
      // "re" stands apart before the translation.
      {"rebook", 'N', "book", "книга"_w1251, nullptr, 3, {}, "re", "пере "_w1251},
      // Cut by the prefix ("over"), not by its translation's length.
      {"overbook", 'N', "book", "книга"_w1251, nullptr, 3, {}, "over", "сверх"_w1251},
      {"anti-book", 'N', "book", "книга"_w1251, nullptr, 3, {}, "anti-", "анти-"_w1251},
      // The prefix alone.
      {"anti", 'D', "anti", "анти"_w1251, nullptr, 2, {0, 0, 3, 0, 0, 1}},
      {"blorf", '?', "blorf", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"qx", '#', "qx", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"e.g.", '#', "e.g.", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      // Two entries that refer to each other end the search.
      {"loop1", '?', "loop1", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      // A reference to nothing leaves the word as it was; found nowhere, it
      // keeps the class its ending gave.
      {"dangling", 'G', "dangling", "", nullptr, 1, {0, 0, 3, 0, 8, 1}},
  };
  int i = 0;
  for (const Expected& e : expected) Check(o.Word(i++), e);
  EXPECT_EQ(o.Word(0)->entry_cls, 'N');
  EXPECT_EQ(o.Word(1)->entry_cls, 'n');
  EXPECT_EQ(o.Word(2)->entry_cls2, 'V');
  // The walk numbered every element in order.
  short id = 0;
  for (auto* w = first_word(&o.q); w != nullptr; w = next_word(w)) EXPECT_EQ(w->id, id++);
}

// A line in title case (Book Of Colour) keeps the capital of its first
// word and of the words no dictionary holds (names); a lower-case word
// other than a small title word shows the capitals are the text's own.
TEST(EnglishFinder, TitleCaseCapitalsOfKnownWordsGo) {
  FinderEngine o(kEn, kRu, "ENRU", EnglishLines(), EnglishPrefixes());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> after;
  } cases[] = {
      {{"Book", "Of", "Colour", "Blorf"}, {"Book", "of", "color", "Blorf"}},
      {{"Book", "of", "Books"}, {"Book", "of", "books"}},
      {{"Book", "Color", "books", "Book"}, {"Book", "Color", "books", "Book"}},
      {{"Book", "BOOK"}, {"Book", "BOOK"}},
  };
  for (const auto& c : cases) {
    o.Find(f, c.words);
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_STREQ(o.Word(static_cast<int>(i))->text, c.after[i].c_str());
  }
}

// A name entry (a noun whose translation is the headword itself) finds the
// word, which then goes on as any name no dictionary holds: its text as
// written, the class of an unknown word (an identifier when short), itself
// as its translation. An ordinary noun whose translation only looks alike
// is no name, nor is a longer word that merely begins with one.
TEST(EnglishFinder, ANameEntryKeepsTheWordAsWritten) {
  FinderEngine o(kEn, kRu, "ENRU",
                 DicLines({"book*Nкнига"_w1251, "cpu*NCPU", "firefox*NFirefox", "gnome*NGNOME", "mate*NMATE",
                           "openssl*NOpenSSL", "pdf*Npdf-файл"_w1251, "usb*NUSB", "wi-fi*NWi-Fi"}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  constexpr unsigned char kName = zq::cls::kUnknownCapital;
  const struct {
    const char* word;
    unsigned char cls;  // 0: whatever a word found nowhere gets
    const char* translation;
    char entry;         // 0: whatever a word found nowhere gets
  } cases[] = {
      {"GNOME", '?', "GNOME", 'N'},
      {"gnome", '?', "gnome", 'N'},
      {"Firefox", '?', "Firefox", 'N'},
      {"USB", '#', "USB", 'N'},
      // A capital inside keeps the word from the ordinary lookup, not from
      // its name entry.
      {"Wi-Fi", kName, "Wi-Fi", 'N'},
      {"OpenSSL", kName, "OpenSSL", 'N'},
      {"McDonald", kName, "", '?'},
      // The plural's ending alone leaves the name itself.
      {"CPUs", '#', "CPUs", 'N'},
      // mate: no form of MATE.
      {"mated", 0, "", 0},
      {"PDF", 'N', "pdf-файл"_w1251, 'N'},
      {"book", 'N', "книга"_w1251, 'N'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    o.Find(f, {c.word});
    const in_word* w = o.Word(0);
    if (c.cls != 0) {
      EXPECT_EQ(static_cast<unsigned char>(w->cls), c.cls);
    }
    EXPECT_STREQ(w->text, c.word);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
    if (c.entry != 0) {
      EXPECT_EQ(w->entry_cls, c.entry);
    }
    EXPECT_EQ(zq::IsKeptName(w), c.translation == std::string(c.word));
  }
  // In a title the known words lose their capitals; a name keeps its own.
  o.Find(f, {"Open", "Firefox", "Book"});
  EXPECT_STREQ(o.Word(1)->text, "Firefox");
  EXPECT_STREQ(o.Word(2)->text, "book");
}

// The lexer keeps a token with digits (MP3, IPv6) from the ordinary lookup;
// the name entries alone may find it, as written, in every source language.
// An entry that translates it is no name, and a token that is no name's
// shape (a file name, a number first) is not searched.
TEST(Finder, ATokenWithDigitsFindsOnlyItsNameEntry) {
  const std::vector<std::string> lines = DicLines({"3d*Nтрёхмерный"_w1251, "h264*NH264", "ipv6*NIPv6", "mp3*NMP3",
                                                    "utf-8*NUTF-8", "x11*NX11"});
  const struct {
    const char* word;
    const char* translation;  // empty: not found
  } cases[] = {
      {"MP3", "MP3"}, {"IPv6", "IPv6"}, {"UTF-8", "UTF-8"}, {"x11", "x11"}, {"h264", "h264"},
      {"MP4", ""},    {"3D", ""},       {"mp3.ogg", ""},    {"UTF-", ""},
  };
  for (const auto& [language, direction] : {std::pair{kEn, "ENRU"}, std::pair{kDe, "DERU"}, std::pair{kFr, "FRRU"}}) {
    FinderEngine o(language, kRu, direction, lines);
    ASSERT_EQ(o.handle, 0);
    CFinder* f = language == kEn ? static_cast<CFinder*>(o.Finder<CEnFinder>())
                 : language == kDe ? static_cast<CFinder*>(o.Finder<CDeFinder>())
                                   : static_cast<CFinder*>(o.Finder<CFrFinder>());
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(direction) + " " + c.word);
      o.Queue({c.word});
      in_word* w = o.Word(0);
      w->cls = static_cast<char>(zq::cls::kIdentifier);
      f->FindWords(0, &o.q);
      EXPECT_STREQ(w->text, c.word);
      EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
      EXPECT_EQ(zq::IsKeptName(w), c.translation[0] != '\0');
    }
  }
}

// A German entry's translation that begins with a capital (a place, an
// abbreviation) is the translation, not a code before it; a preposition's
// case letter still is one.
TEST(GermanFinder, ATranslationInCapitalsIsNoCode) {
  FinderEngine o(kDe, kRu, "DERU",
                 DicLines({"abruzzen*NАбруццо"_w1251, "durch*PВчерез"_w1251, "mb*NМБ"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CDeFinder>(), {"Abruzzen", "MB", "durch"});
  EXPECT_STREQ(o.Word(0)->tran != nullptr ? o.Word(0)->tran : "", "Абруццо"_w1251);
  EXPECT_STREQ(o.Word(1)->tran != nullptr ? o.Word(1)->tran : "", "МБ"_w1251);
  EXPECT_STREQ(o.Word(2)->tran != nullptr ? o.Word(2)->tran : "", "через"_w1251);
}

// The search folds accents, so an accented word can reach a name's line;
// only the name as written is the name.
TEST(FrenchFinder, ANameEntryTakesOnlyTheWordAsWritten) {
  FinderEngine o(kFr, kRu, "FRRU", DicLines({"evolution*NEvolution", "gnome*NGNOME"}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CFrFinder>(), {"Evolution", "GNOME", "évolution"_w1252});
  EXPECT_TRUE(zq::IsKeptName(o.Word(0)));
  EXPECT_STREQ(o.Word(0)->text, "Evolution");
  EXPECT_TRUE(zq::IsKeptName(o.Word(1)));
  // Not kept as a name found: its translation is no copy of itself.
  EXPECT_STRNE(o.Word(2)->tran != nullptr ? o.Word(2)->tran : "", "évolution"_w1252);
}

// "to" before the base form of a verb is the particle of the infinitive
// (B, no translation); before a noun, an article or a verb's third person
// it stays the preposition.
TEST(EnglishFinder, ToBeforeAVerbIsTheInfinitivesParticle) {
  FinderEngine o(kEn, kRu, "ENRU",
                 DicLines({"to*P[Д]к"_w1251, "read*Vчитать"_w1251, "reads*v\\read", "the*T", "book*Nкнига"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"to", "read", "to", "the", "book", "to", "book", "to", "reads"});
  const char expected[] = {'B', 'V', 'P', 'T', 'N', 'P', 'N', 'P'};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(o.Word(i)->cls, expected[i]) << i;
  EXPECT_STREQ(o.Word(0)->tran != nullptr ? o.Word(0)->tran : "", "");
  EXPECT_STREQ(o.Word(2)->tran, "к"_w1251);
}

TEST(EnglishFinder, AHyphenatedUnknownWordIsSplitAndItsPartsLookedUpInTurn) {
  FinderEngine o(kEn, kRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CEnFinder>(), {"book-blorf", "blorf--book", "book/color"});
  struct Part {
    char kind;
    char cls;
    const char* text;
    char subkind;
  };
  // The rest of a split word follows its mark with no blank: it carries the
  // split mark '!'.
  const Part parts[] = {{'W', 'N', "book", 0},    {'D', '-', "-", '/'},  {'W', '?', "blorf", '!'},
                        {'W', '?', "blorf", 0},   {'D', '-', "--", '!'}, {'W', 'N', "book", '!'},
                        {'W', 'N', "book", '/'},  {'D', '/', "/", '/'},  {'W', 'N', "color", '!'}};
  in_word* w = o.Word(0);
  short id = 1;
  for (const Part& p : parts) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(p.text);
    EXPECT_EQ(w->kind, p.kind);
    EXPECT_EQ(w->cls, p.cls);
    EXPECT_STREQ(w->text, p.text);
    EXPECT_EQ(w->subkind, p.subkind);
    EXPECT_EQ(w->id, id++);  // inserted records are numbered in turn
    w = next_word(w);
  }
  EXPECT_EQ(w->cls, '*');
}

TEST(EnglishFinder, EntriesAndPrefixTextsLongerThanTheBuffersAreCutAndTheDictionarysTextStaysWhole) {
  const std::string longTran(1200, "я"_c1251);
  const std::string longPrefix(100, "ы"_c1251);
  FinderEngine o(kEn, kRu, "ENRU", {"book*N" + longTran, "books*n\\book"}, {"re " + longPrefix});
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CEnFinder>(), {"book", "rebook", "books"});
  // The entry was cut to the finder's slot, its translation to the buffer.
  EXPECT_EQ(o.Word(0)->cls, 'N');
  EXPECT_EQ(std::strlen(o.Word(0)->tran), static_cast<std::size_t>(kTranBufMax));
  EXPECT_EQ(std::string(o.Word(0)->tran), longTran.substr(0, kTranBufMax));
  // The prefix's translation fills its field and stops there.
  EXPECT_EQ(std::string(o.Word(1)->prefix_tran), longPrefix.substr(0, kPrefixTranSize - 1));
  EXPECT_STREQ(o.Word(1)->text, "book");
  // The dictionary's own text was read, never cut.
  DicSetCurrent(o.Sys(), kDicChainDirection, 0);
  EXPECT_STREQ(DicQueFind(o.Sys(), kDicChainDirection, "books", 0, 2), "books*n\\book");
}

TEST(FrenchFinder, AnUnsettledEntryLeavesTheWordToTheFollowingDictionaries) {
  FinderEngine o(kFr, kRu, "FRRU", DicLines({"ferme*N:ферма"_w1251, "ou*N:x", "porte*N:дверь"_w1251}));
  ASSERT_EQ(o.handle, 0);
  ASSERT_TRUE(o.AddSecondDictionary("FRRU", DicLines({"ferme*Vзакрывать"_w1251})));
  o.Find(o.Finder<CFrFinder>(), {"ferme", "ou", "porte"});
  // The second dictionary settles the word with its own grammar.
  EXPECT_EQ(o.Word(0)->cls, 'V');
  EXPECT_STREQ(o.Word(0)->tran, "закрывать"_w1251);
  EXPECT_EQ(o.Word(0)->agr[zq::kAgrCase], 8);
  // Settled nowhere: a short word is an identifier; a longer one goes down
  // the stem road, finds the unsettled entry again and stays unknown with
  // the class of its ending (-e).
  EXPECT_EQ(o.Word(1)->cls, '#');
  EXPECT_EQ(o.Word(2)->cls, 'z');
  EXPECT_EQ(o.Word(2)->entry_cls, 'z');
  EXPECT_STREQ(o.Word(2)->tran, "");
}

TEST(FrenchFinder, TheTranslationSwitchLeavesStateAndTranslationAlone) {
  FinderEngine o(kFr, kRu, "FRRU", DicLines({"chat*Nкошка"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.engine->GetOperation()->t_switch = 'T';
  o.Find(o.Finder<CFrFinder>(), {"chat"});
  EXPECT_EQ(o.Word(0)->cls, 'N');
  EXPECT_EQ(o.Word(0)->state, zq::kStateNew);
  EXPECT_STREQ(o.Word(0)->tran_buf, "");
}

TEST(FrenchFinder, FoundEntriesAndUnknownWordsGoToTheEnginesLists) {
  FinderEngine o(kFr, kRu, "FRRU", DicLines({"chat*Nкошка"_w1251}));
  ASSERT_EQ(o.handle, 0);
  tag_OperationMessage* op = o.engine->GetOperation();
  op->SaveEntries = 1;
  op->SaveUnknown = 1;
  op->PostEdit = 1;
  ASSERT_EQ(o.engine->CreateUsedWordList(0, 8), 1);
  ASSERT_EQ(o.engine->CreateUsedWordList(1, 8), 1);
  o.Find(o.Finder<CFrFinder>(), {"chat", "blorf"});
  const char* entry = o.engine->GetUsedWordFirst(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry, "chat*Nкошка"_w1251);
  const char* unknown = o.engine->GetUsedWordFirst(1);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown, "blorf*");
}

TEST(FrenchFinder, ASentenceOfWordsFromTheDictionaryAndOthers) {
  FinderEngine o(kFr, kRu, "FRRU",
                 DicLines({"chat*Nкошка\\chat"_w1251, "chats*n\\chat", "de*PРиз"_w1251, "grand*Aбольшой"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CFrFinder>(), {"chat", "chats", "de", "grand", "Zorglub", "aab", "xq", "blorf"});
  const Expected expected[] = {
      {"chat", 'N', "chat", "кошка"_w1251, "chat", 3, {}},
      {"chats", 'N', "chats", "кошка"_w1251, "chat", 3, {1}},
      {"de", 'P', "de", "из"_w1251, "de", 3, {0, 0, 0, 0, 2}},
      // An adjective without a gender gets the first.
      {"grand", 'A', "grand", "большой"_w1251, "grand", 3, {0, 0, 0, 0, 0, 1}},
      {"Zorglub", static_cast<char>(0xC9), "Zorglub", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"aab", '#', "aab", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"xq", '#', "xq", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"blorf", '?', "blorf", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
  };
  int i = 0;
  for (const Expected& e : expected) Check(o.Word(i++), e);
  EXPECT_EQ(static_cast<unsigned char>(o.Word(4)->entry_cls), 0xC9);
}

TEST(GermanFinder, ASentenceOfWordsFromTheDictionaryAndOthers) {
  FinderEngine o(kDe, kRu, "DERU", DicLines({"hund*Nсобака"_w1251, "laufen*Vбегать"_w1251}));
  ASSERT_EQ(o.handle, 0);
  auto* de = o.Finder<CDeFinder>();
  o.Find(de, {"Hund", "laufen", "Blumentopf", "ssa", "ZDF"});
  const Expected expected[] = {
      {"Hund", 'N', "Hund", "собака"_w1251, "hund", 3, {}},
      {"laufen", 'V', "laufen", "бегать"_w1251, "laufen", 3, {0, 0, 0, 0, 8}},
      // A capitalised unknown German word is a noun.
      {"Blumentopf", 'N', "Blumentopf", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"ssa", '#', "ssa", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
      {"ZDF", '?', "ZDF", "", nullptr, 0, {0, 0, 3, 0, 0, 1}},
  };
  int i = 0;
  for (const Expected& e : expected) Check(o.Word(i++), e);
  // The separable prefixes came from the data folder.
  CListFile& prefixes = de->SeparablePrefixes();
  ASSERT_NE(prefixes.FindObj("zurückgehen"_w1252), nullptr);
  EXPECT_STREQ(prefixes.GetWordFor(), "zurück"_w1252);
  ASSERT_NE(prefixes.FindObj("herabsetzen"), nullptr);
  EXPECT_STREQ(prefixes.GetWordFor(), "herab");  // the longer prefix first
}

TEST(GermanFinder, CannotOpenWithoutItsPrefixList) {
  zq::test_support::EngineFolders folders;
  std::remove((folders.dir.path() + "/prefde.pre").c_str());
  CEngine host("test", nullptr, nullptr);
  host.GetOperation()->OperationType = zq::kTranslationOperation;
  host.set_dics_path(folders.dir.path().c_str());
  CDeFinder de;
  EXPECT_EQ(de.OpenFinder(&host), 0);
  EXPECT_EQ(de.IsFinderOpen(), 0);
  std::ofstream(folders.dir.path() + "/prefde.pre") << "ab ab\n";
  EXPECT_EQ(de.OpenFinder(&host), 1);
  EXPECT_NE(de.SeparablePrefixes().FindObj("abgehen"), nullptr);
  de.CloseFinder();
}

TEST(RussianFinder, ASentenceOfWordsFromTheDictionaryAndOthers) {
  FinderEngine o(kRu, kEn, "RUEN", DicLines({"идти*Vgo"_w1251, "кот*Ncat"_w1251, "коты*n\\кот"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CRuFinder>(), {"Кот"_w1251, "коты"_w1251, "Вася"_w1251, "ааб"_w1251, "word"});
  ASSERT_EQ(o.Word(0)->cls, 'N');
  EXPECT_STREQ(o.Word(0)->tran, "cat");
  EXPECT_STREQ(o.Word(0)->lemma, "кот"_w1251);
  EXPECT_EQ(o.Word(0)->state, zq::kStateFixed);
  EXPECT_EQ(o.Word(1)->cls, 'n');  // the Russian reading keeps the entry's letter
  EXPECT_STREQ(o.Word(1)->tran, "cat");
  EXPECT_STREQ(o.Word(1)->lemma, "кот"_w1251);
  EXPECT_EQ(static_cast<unsigned char>(o.Word(2)->cls), 0xC9);
  EXPECT_EQ(o.Word(3)->cls, '#');
  // A Latin word is no Russian word: not looked up.
  EXPECT_EQ(o.Word(4)->cls, '?');
  EXPECT_EQ(o.Word(4)->agr[kAgrPerson], 0);
}

// German and French dictionaries file a word under its folded key; a plain
// word and the accented one that fold alike share a line, the accented
// one's class part after "|^". A word written without accents reads the
// plain part, one written with them the accent part; an accented word
// whose entry has no accent part keeps the entry's reading and is marked
// '^' for the rule passes.
TEST(Finder, TheAccentPartServesTheWordWrittenWithAccents) {
  using Case = zq::testing::AccentReading;
  struct Language {
    unsigned short from;
    const char* direction;
    CFinder* (*finder)(FinderEngine&);
    std::vector<std::string> lines;
    std::vector<Case> cases;
  };
  const Language languages[] = {
      {kDe, "DERU", [](FinderEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); },
       DicLines({"haus*Nдом"_w1251, "schon*Dуже|^Aкрасивый"_w1251}),
       {{"schon", 'D', "уже"_w1251, 0},
        {"Schön"_w1252, 'D', "красивый"_w1251, 0},  // an adjective found as it stands
        {"Häuser"_w1252, 'N', "дом"_w1251, '^'},
        {"Haus", 'N', "дом"_w1251, 0}}},
      {kFr, "FRRU", [](FinderEngine& o) { return static_cast<CFinder*>(o.Finder<CFrFinder>()); },
       DicLines({"a*Xимеет|^PДк"_w1251, "ou*Cили|^Dгде"_w1251, "tres*Dочень"_w1251}),
       {{"a", 'X', "имеет"_w1251, 0},
        {"à"_w1252, 'P', "к"_w1251, 0},
        {"ou", 'C', "или"_w1251, 0},
        {"Où"_w1252, 'D', "где"_w1251, 0},
        {"très"_w1252, 'D', "очень"_w1251, '^'},
        {"tres", 'D', "очень"_w1251, 0}}},
  };
  for (const Language& l : languages) {
    FinderEngine o(l.from, kRu, l.direction, l.lines);
    ASSERT_EQ(o.handle, 0);
    for (const Case& c : l.cases) {
      o.Find(l.finder(o), {c.word});
      zq::testing::ExpectAccentReading(o.Word(0), c);
    }
  }
}

// A capitalised word whose form no ending explains is taken for a name
// rather than for a verb that only a guessed stem gives it: after the first
// word of the sentence, or with a "ся" after a vowel, which no verb form
// without an ending of its own has. A verb form first in the sentence keeps
// its reading, and so does a noun reading.
TEST(RussianFinder, ACapitalisedWordOnlyAGuessedStemExplainsIsNoVerb) {
  FinderEngine o(kRu, kEn, "RUEN",
                 DicLines({"вить*Vcurl"_w1251, "кол*Nstake"_w1251, "купить*Vbuy"_w1251, "лить*Vpour"_w1251,
                           "петь*Vsing"_w1251, "учиться*Vlearn"_w1251}));
  ASSERT_EQ(o.handle, 0);
  auto* ru = o.Finder<CRuFinder>();
  struct Case {
    std::vector<const char*> sentence;
    int word;
    unsigned char cls;
    const char* translation;
  };
  const Case cases[] = {
      // Names the morphology data know only as names come spelt in Latin
      // letters, from their nominative.
      {{"Вася"_w1251, "и"_w1251, "Петя"_w1251}, 0, 0xC9, "vasya"},  // вася: "ся" after a vowel
      {{"Вася"_w1251, "и"_w1251, "Петя"_w1251}, 2, 0xC9, "petya"},  // after the first word
      {{"Люся"_w1251}, 0, 0xC9, "lyusya"},
      // An imperative may open a sentence: the morphology data read it as
      // купить's.
      {{"Купи"_w1251}, 0, 'V', "buy"},
      {{"Учусь"_w1251}, 0, 'V', "learn"},  // "сь" after a vowel is a verb's
      {{"он"_w1251, "учусь"_w1251}, 1, 'V', "learn"},
      {{"он"_w1251, "петя"_w1251}, 1, '?', "sing"},  // lower case: no name
      {{"и"_w1251, "Коля"_w1251}, 1, 'N', "stake"},  // a noun reading stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence[static_cast<std::size_t>(c.word)]);
    o.Find(ru, c.sentence);
    const in_word* w = o.Word(c.word);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), c.cls);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
  }
}

// ---- Inflected words through the stem road ----

// What the stem road makes of one running-text word: its class, lemma and
// translation, and the grammar bytes that tell the form apart.
struct Inflected {
  const char* word;
  char cls;
  const char* lemma;
  const char* translation;
  std::vector<std::pair<int, int>> agr;  // index, value
};

void LookUpInflected(CFinder* finder, FinderEngine& o, const std::vector<Inflected>& cases) {
  for (const Inflected& c : cases) {
    SCOPED_TRACE(c.word);
    o.Find(finder, {c.word});
    const in_word* w = o.Word(0);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(c.cls));
    EXPECT_STREQ(w->lemma != nullptr ? w->lemma : "(none)", c.lemma);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
    EXPECT_STREQ(w->text, c.word);  // the running text stays as written
    for (const auto& [i, v] : c.agr) EXPECT_EQ(w->agr[i], v) << "agr[" << i << "]";
  }
}

TEST(EnglishFinder, InflectedWordsAreFoundThroughTheirStem) {
  FinderEngine o(kEn, kRu, "ENRU",
                 DicLines({"big*Aбольшой"_w1251, "box*Nкоробка"_w1251, "carry*Vнести"_w1251, "cat*Nкошка"_w1251,
                           "catalog*Nкаталог"_w1251, "make*Vделать"_w1251, "quick*Aбыстрый"_w1251,
                           "stop*Vостановить"_w1251, "woman*Nженщина"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber, zq::kAgrTense, zq::kAgrPerson, zq::kAgrCase;
  LookUpInflected(o.Finder<CEnFinder>(), o,
                  {
                      {"cats", 'N', "cat", "кошка"_w1251, {{kAgrNumber, 1}}},
                      {"Cats", 'N', "cat", "кошка"_w1251, {{kAgrNumber, 1}}},
                      {"boxes", 'N', "box", "коробка"_w1251, {{kAgrNumber, 1}}},
                      {"women", 'N', "woman", "женщина"_w1251, {{kAgrNumber, 1}}},
                      {"carries", 'V', "carry", "нести"_w1251, {{kAgrNumber, 0}, {kAgrPerson, 3}}},
                      {"making", 'G', "make", "делать"_w1251, {{kAgrCase, 8}}},
                      {"stopped", 'E', "stop", "остановить"_w1251, {{kAgrTense, 1}, {kAgrCase, 8}}},
                      {"bigger", 'A', "big", "большой"_w1251, {}},
                      {"quickly", 'D', "quick", "быстрый"_w1251, {}},
                  });
}

TEST(GermanFinder, InflectedWordsAreFoundThroughTheirStem) {
  FinderEngine o(kDe, kRu, "DERU",
                 DicLines({"haus*Nдом"_w1251, "kind*Nребёнок"_w1251, "klein*Aмаленький"_w1251,
                           "machen*Vделать"_w1251, "spielen*Vиграть"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber, zq::kAgrCase, zq::kAgrPerson;
  LookUpInflected(o.Finder<CDeFinder>(), o,
                  {
                      {"Häuser"_w1252, 'N', "haus", "дом"_w1251, {{kAgrNumber, 1}}},
                      {"Hauses", 'N', "haus", "дом"_w1251, {{kAgrNumber, 0}}},
                      {"Kinder", 'N', "kind", "ребёнок"_w1251, {{kAgrNumber, 1}}},
                      {"spielt", 'V', "spielen", "играть"_w1251, {}},
                      {"machte", 'V', "machen", "делать"_w1251, {}},
                      {"kleinen", 'A', "klein", "маленький"_w1251, {}},
                  });
}

TEST(GermanFinder, FormsTheEndingTableMissesAreReadThroughTheEntryOfTheirLemma) {
  FinderEngine o(kDe, kRu, "DERU",
                 DicLines({"akzeptabel*Aприемлемый"_w1251, "charakter*Nхарактер"_w1251,
                           "derselbe*Mтот же"_w1251, "dritte*OтретийNтретья"_w1251, "irgendein*Mкакой-либо"_w1251,
                           "jeder*Mкаждый"_w1251, "leben*VжитьNжизнь"_w1251, "sein*Xбыть"_w1251,
                           "weg*DпрочьNдорога"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber;
  LookUpInflected(o.Finder<CDeFinder>(), o,
                  {
                      {"irgendeiner", 'M', "irgendein", "какой-либо"_w1251, {}},
                      {"jeden", 'M', "jeder", "каждый"_w1251, {}},
                      {"desselben", 'M', "derselbe", "тот же"_w1251, {}},
                      {"selbe", 'M', "derselbe", "тот же"_w1251, {}},
                      {"akzeptable", 'A', "akzeptabel", "приемлемый"_w1251, {}},
                      // A capital asks for the noun the entry holds after
                      // its first reading.
                      {"Lebens", 'N', "leben", "жизнь"_w1251, {{kAgrNumber, 0}}},
                      {"Wege", 'N', "weg", "дорога"_w1251, {{kAgrNumber, 1}}},
                      {"Charaktere", 'N', "charakter", "характер"_w1251, {{kAgrNumber, 1}}},
                  });
  // Not every entry a cut ending leads to is the word's: seinem is no form
  // of the verb sein, Dritten no plural of the ordinal's noun.
  auto* de = o.Finder<CDeFinder>();
  for (const char* word : {"seinem", "Dritten"}) {
    SCOPED_TRACE(word);
    o.Find(de, {word});
    EXPECT_LT(o.Word(0)->state, zq::kStateFound);
    EXPECT_STREQ(o.Word(0)->text, word);
  }
}

TEST(GermanFinder, ACapitalInsideTheSentenceReadsTheNounAndADeterminerAgreesWithItsNoun) {
  FinderEngine o(kDe, kRu, "DERU",
                 DicLines({"frage*VспрашиваюNвопрос"_w1251, "hund*Nсобака"_w1251, "jeder*Mкаждый"_w1251,
                           "speichern*VсохранитьNспасение"_w1251, "tisch*N[M]стол"_w1251,
                           "weg*DпрочьNдорога"_w1251,
                           "wert*Nзначение"_w1251, "werten*Vоценивать"_w1251}));
  ASSERT_EQ(o.handle, 0);
  auto* de = o.Finder<CDeFinder>();
  o.Find(de, {"eine", "Frage", "und", "der", "Weg"});
  EXPECT_EQ(o.Word(1)->cls, 'N');
  EXPECT_EQ(o.Word(4)->cls, 'N');
  // At the sentence's start the capital is the sentence's.
  o.Find(de, {"Frage", "und"});
  EXPECT_NE(o.Word(0)->cls, 'N');
  // A capitalised infinitive names the act, which the noun part seldom is.
  o.Find(de, {"das", "Speichern"});
  EXPECT_NE(o.Word(1)->cls, 'N');
  // A plural the ending road took for a verb form is the noun's.
  o.Find(de, {"die", "Werte"});
  EXPECT_EQ(o.Word(1)->cls, 'N');
  EXPECT_STREQ(o.Word(1)->text, "Werte");
  EXPECT_STREQ(o.Word(1)->lemma != nullptr ? o.Word(1)->lemma : "(none)", "wert");
  EXPECT_EQ(o.Word(1)->agr[zq::kAgrNumber], 1);
  // A masculine noun in -e after die is the plural, not a dative.
  o.Find(de, {"die", "Tische"});
  EXPECT_EQ(o.Word(1)->agr[zq::kAgrNumber], 1);
  o.Find(de, {"dem", "Tische"});
  EXPECT_EQ(o.Word(1)->agr[zq::kAgrNumber], 0);
  o.Find(de, {"jeder", "Hund"});
  EXPECT_EQ(o.Word(0)->cls, 'A');
  o.Find(de, {"jeder", "und"});
  EXPECT_EQ(o.Word(0)->cls, 'M');
}

TEST(GermanFinder, AFiniteVerbWithItsParticleInFrontIsReadAsTheJoinedVerb) {
  FinderEngine o(kDe, kRu, "DERU",
                 DicLines({"weisen*Vуказывать"_w1251, "zuweisen*Vназначать"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CDeFinder>(), {"wenn", "es", "zuweist"});
  const in_word* w = o.Word(2);
  EXPECT_EQ(w->cls, 'V');
  EXPECT_STREQ(w->text, "zuweist");
  EXPECT_STREQ(w->tran != nullptr ? w->tran : "", "назначать"_w1251);
}

TEST(FrenchFinder, InflectedWordsAreFoundThroughTheirStem) {
  FinderEngine o(kFr, kRu, "FRRU",
                 DicLines({"chat*Nкошка"_w1251, "finir*Vкончать"_w1251, "grand*Aбольшой"_w1251,
                           "maison*Nдом"_w1251, "parler*Vговорить"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber, zq::kAgrTense, zq::kAgrPerson;
  LookUpInflected(o.Finder<CFrFinder>(), o,
                  {
                      {"maisons", 'N', "maison", "дом"_w1251, {{kAgrNumber, 1}}},
                      {"chats", 'N', "chat", "кошка"_w1251, {{kAgrNumber, 1}}},
                      {"grandes", 'A', "grand", "большой"_w1251, {{kAgrNumber, 1}}},
                      {"parlons", 'V', "parler", "говорить"_w1251, {{kAgrNumber, 1}, {kAgrPerson, 1}}},
                      {"parlait", 'V', "parler", "говорить"_w1251, {{kAgrTense, 1}}},
                      {"finissons", 'V', "finir", "кончать"_w1251, {{kAgrNumber, 1}, {kAgrPerson, 1}}},
                  });
}

TEST(RussianFinder, InflectedWordsAreFoundThroughTheirStem) {
  FinderEngine o(kRu, kEn, "RUEN",
                 DicLines({"дом*Nhouse"_w1251, "елка*Nfir"_w1251, "еще*Dstill"_w1251, "книга*Nbook"_w1251,
                           "новый*Anew"_w1251, "стол*Ntable"_w1251, "теплый*Awarm"_w1251, "читать*Vread"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber, zq::kAgrCase, zq::kAgrGender, zq::kAgrTense, zq::kAgrPerson;
  // The morphology data know these forms: their lemma's entry is read before
  // the stem road would guess one, with every case the form stands for.
  LookUpInflected(o.Finder<CRuFinder>(), o,
                  {
                      {"столами"_w1251, 'N', "стол"_w1251, "table", {{kAgrNumber, 1}, {kAgrCase, 16}}},
                      {"столов"_w1251, 'N', "стол"_w1251, "table", {{kAgrNumber, 1}, {kAgrCase, 2}}},
                      // A genitive singular and a nominative and accusative plural.
                      {"книги"_w1251, 'N', "книга"_w1251, "book", {{kAgrNumber, 2}, {kAgrCase, 1 | 2 | 8}}},
                      {"домами"_w1251, 'N', "дом"_w1251, "house", {{kAgrNumber, 1}, {kAgrCase, 16}}},
                      {"читает"_w1251, 'V', "читать"_w1251, "read", {{kAgrNumber, 0}, {kAgrPerson, 3}}},
                      {"читала"_w1251, 'V', "читать"_w1251, "read", {{kAgrGender, 2}, {kAgrTense, 1}}},
                      {"новая"_w1251, 'A', "новый"_w1251, "new", {{kAgrNumber, 0}, {kAgrCase, 1}, {kAgrGender, 2}}},
                      // ё is read as е, in the exact form and through the lemma alike;
                      // the headwords hold е.
                      {"Ёлка"_w1251, 'N', "елка"_w1251, "fir", {}},
                      {"ещё"_w1251, 'D', "еще"_w1251, "still", {}},
                      {"ёлкой"_w1251, 'N', "елка"_w1251, "fir", {{kAgrCase, 16}}},
                      {"тёплая"_w1251, 'A', "теплый"_w1251, "warm", {{kAgrGender, 2}}},
                  });
}

// A form the morphology data do not know goes the stem road: the ending
// table's class and grammar, the headword its stem and ending lead to.
TEST(RussianFinder, FormsTheMorphologyDataLackGoTheStemRoad) {
  FinderEngine o(kRu, kEn, "RUEN", DicLines({"блорфать*Vblorf"_w1251, "стол*Ntable"_w1251}));
  ASSERT_EQ(o.handle, 0);
  using zq::kAgrNumber, zq::kAgrPerson;
  LookUpInflected(o.Finder<CRuFinder>(), o,
                  {
                      {"блорфает"_w1251, 'V', "блорфать"_w1251, "blorf", {{kAgrNumber, 0}, {kAgrPerson, 3}}},
                      {"блорфают"_w1251, 'V', "блорфать"_w1251, "blorf", {{kAgrNumber, 1}, {kAgrPerson, 3}}},
                  });
}

// ---- Contractions and elisions ----

// A contracted word is cut into its parts; each part is a record of its
// own, looked up in turn.
TEST(EnglishFinder, AContractionIsLookedUpPartByPart) {
  FinderEngine o(kEn, kRu, "ENRU",
                 DicLines({"do*Xделать"_w1251, "go*Vидти"_w1251, "it*Rэто"_w1251, "not*Kне"_w1251,
                           "will*Xбудет"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CEnFinder>(), {"Don't", "go", "it'll"});
  struct Part {
    const char* text;
    char cls;
    const char* translation;
  };
  const Part parts[] = {{"Do", 'X', "делать"_w1251}, {"not", 'K', "не"_w1251}, {"go", 'V', "идти"_w1251},
                        {"it", 'R', "это"_w1251},    {"will", 'X', "будет"_w1251}};
  in_word* w = o.Word(0);
  for (const Part& p : parts) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(p.text);
    EXPECT_STREQ(w->text, p.text);
    EXPECT_EQ(w->cls, p.cls);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", p.translation);
    w = next_word(w);
  }
  EXPECT_EQ(w->cls, '*');
}

TEST(FrenchFinder, AnElidedArticleIsLookedUpApartFromItsNoun) {
  FinderEngine o(kFr, kRu, "FRRU", DicLines({"homme*Nчеловек"_w1251, "le*T", "vient*Vприходит"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CFrFinder>(), {"L'homme", "vient"});
  EXPECT_EQ(o.Word(0)->cls, 'T');
  EXPECT_EQ(o.Word(1)->cls, 'N');
  EXPECT_STREQ(o.Word(1)->text, "homme");
  EXPECT_STREQ(o.Word(1)->tran, "человек"_w1251);
  EXPECT_STREQ(o.Word(1)->lemma, "homme");
  EXPECT_EQ(o.Word(2)->cls, 'V');
  EXPECT_EQ(o.Word(3)->cls, '*');
}

TEST(FrenchFinder, AFormOfTuOrNousIsANounsPluralUnlessItsPronounStandsBefore) {
  FinderEngine o(kFr, kRu, "FRRU",
                 DicLines({"boite*N[F]коробка"_w1251, "boites*V[S2^]хромать"_w1251, "greffon*Nмодуль"_w1251,
                           "greffons*V[P1^]аблактировать"_w1251, "vide*Aпустой"_w1251,
                           "vides*V[S2^]опустошать"_w1251, "tu*R[2SM]ты"_w1251, "nous*R[1P]мы"_w1251,
                           "les*T[P]"}));
  ASSERT_EQ(o.handle, 0);
  struct Case {
    std::vector<std::string> words;
    int at;  // the word judged
    char cls;
    const char* translation;
    unsigned char number;
  };
  const Case cases[] = {
      {{"Les", "boîtes"_w1252}, 1, 'N', "коробка"_w1251, 1},
      {{"greffons"}, 0, 'N', "модуль"_w1251, 1},
      {{"les", "vides"}, 1, 'A', "пустой"_w1251, 1},
      {{"tu", "boites"}, 1, 'V', "хромать"_w1251, 0},
      {{"nous", "greffons"}, 1, 'V', "аблактировать"_w1251, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    o.Find(o.Finder<CFrFinder>(), c.words);
    const in_word* w = o.Word(c.at);
    EXPECT_EQ(w->cls, c.cls);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
    EXPECT_EQ(w->agr[zq::kAgrNumber], c.number);
    EXPECT_STREQ(w->text, c.words[static_cast<std::size_t>(c.at)].c_str());
  }
}

TEST(FrenchFinder, AParticipleTheLexiconFilesAsAnotherWordIsReadAsItsVerbs) {
  // French headwords with Russian translations: two code pages in a line;
  // the headwords folded as the search folds them.
  std::vector<std::string> lines = DicLines({"ouvrir*Vоткрыть"_w1251, "ouvert*Aоткрытый"_w1251, "a*Yимеет"_w1251,
                                             "est*Xесть"_w1251, "pas*Kне"_w1251, "fichier*Nфайл"_w1251,
                                             "recevoir*Vполучить"_w1251, "du*T"});
  lines.push_back(std::string("proteger*V") + "защитить"_w1251);
  lines.push_back(std::string("protegé*N"_w1252) + "протеже"_w1251);
  lines.push_back(std::string("recu*N") + "квитанция"_w1251);
  std::sort(lines.begin(), lines.end());
  FinderEngine o(kFr, kRu, "FRRU", lines);
  ASSERT_EQ(o.handle, 0);
  struct Case {
    std::vector<std::string> words;
    int at;  // the word judged
    char cls;
    const char* translation;
    unsigned char number;
  };
  const Case cases[] = {
      // After avoir, with or without the negation's pas.
      {{"a", "ouvert"}, 1, 'E', "открыть"_w1251, 0},
      {{"a", "pas", "ouverts"}, 2, 'E', "открыть"_w1251, 1},
      // After être an adjective is the state, a noun in -é the participle.
      {{"est", "ouvert"}, 1, 'A', "открытый"_w1251, 0},
      {{"est", "protégés"_w1252}, 1, 'E', "защитить"_w1251, 1},
      // A message's last word after its noun; not inside the sentence.
      {{"fichier", "reçu"_w1252}, 1, 'E', "получить"_w1251, 0},
      {{"fichier", "reçu"_w1252, "du"}, 1, 'N', "квитанция"_w1251, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    o.Find(o.Finder<CFrFinder>(), c.words);
    const in_word* w = o.Word(c.at);
    EXPECT_EQ(w->cls, c.cls);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
    EXPECT_EQ(w->agr[zq::kAgrNumber], c.number);
    EXPECT_STREQ(w->text, c.words[static_cast<std::size_t>(c.at)].c_str());
  }
}

TEST(FrenchFinder, AFutureOrConditionalFormIsReadAsItsVerb) {
  std::vector<std::string> lines =
      DicLines({"trouver*Vнайти"_w1251, "prendre*Vвзять"_w1251, "avoir*Yиметь"_w1251, "aura*Nаура"_w1251,
                "pouvoir*Uмочь"_w1251, "vous*R[2P]вы"_w1251, "il*R[3SM]он"_w1251, "une*T[F]",
                "camera*Nкамера"_w1251});
  std::sort(lines.begin(), lines.end());
  FinderEngine o(kFr, kRu, "FRRU", lines);
  ASSERT_EQ(o.handle, 0);
  struct Case {
    std::vector<std::string> words;
    char cls;
    const char* translation;
    unsigned char tense, person, number;
  };
  const Case cases[] = {
      {{"vous", "trouverez"}, 'V', "найти"_w1251, 2, 2, 1},
      {{"il", "prendra"}, 'V', "взять"_w1251, 2, 3, 0},
      {{"il", "prendrait"}, 'V', "взять"_w1251, 1, 3, 0},
      // An irregular stem; avoir as the verb иметь.
      {{"il", "aura"}, 'V', "иметь"_w1251, 2, 3, 0},
      {{"vous", "pourrez"}, 'V', "смочь"_w1251, 2, 2, 1},
      // After a determiner the noun stays.
      {{"une", "aura"}, 'N', "аура"_w1251, 0, 0, 0},
      {{"une", "caméra"_w1252}, 'N', "камера"_w1251, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    o.Find(o.Finder<CFrFinder>(), c.words);
    const in_word* w = o.Word(1);
    EXPECT_EQ(w->cls, c.cls);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", c.translation);
    EXPECT_EQ(w->agr[zq::kAgrTense], c.tense);
    EXPECT_EQ(w->agr[zq::kAgrPerson], c.person);
    EXPECT_EQ(w->agr[zq::kAgrNumber], c.number);
  }
}

TEST(FrenchFinder, SApostropheBeforeIlIsSiAndCApostropheIsThePronoun) {
  FinderEngine o(kFr, kRu, "FRRU",
                 DicLines({"si*Cесли"_w1251, "se*Oсебя"_w1251, "il*R[3SM]он"_w1251, "ils*R[3PM]они"_w1251,
                           "c'*Nэто"_w1251, "ouvre*Vоткрывает"_w1251, "est*Xесть"_w1251}));
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CFrFinder>(), {"s'il", "s'ils", "s'ouvre", "C'est"});
  EXPECT_STREQ(o.Texts().c_str(), "si il si ils se ouvre c' est");
  EXPECT_EQ(o.Word(0)->cls, 'C');
  EXPECT_STREQ(o.Word(0)->tran, "если"_w1251);
  EXPECT_EQ(o.Word(2)->cls, 'C');
  EXPECT_STRNE(o.Word(4)->text, "si");
  EXPECT_STREQ(o.Word(6)->tran, "это"_w1251);
  EXPECT_EQ(o.Word(7)->cls, 'X');
}

// ---- The operations on their own ----

TEST(Finder, GetSourceTakesTheSourcePartAndMovesRestOnlyWhenSet) {
  struct Case {
    const char* text;
    short keep;
    bool restSet;
    const char* source;  // null: none
    const char* textAfter;
    const char* rest;  // where *rest points after, as text; null: unchanged
  };
  const Case cases[] = {
      {"gram", 0, true, nullptr, "gram", nullptr},
      {"gram\\src", 0, true, "src", "gram", "src"},
      {"gram\\src\\more", 0, true, "src", "gram", "src"},
      {"gram\\src\\\\tail", 0, true, "src", "gram", "tail"},
      {"gram\\\\tail", 0, true, nullptr, "gram", "tail"},
      {"gram\\src\\more", 1, true, "src\\more", "gram\\src\\more", "src\\more"},
      {"gram\\src", 0, false, "src", "gram", nullptr},
  };
  CFrFinder f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char text[64];
    std::strcpy(text, c.text);
    char head[] = "head";
    char* rest = c.restSet ? head : nullptr;
    char* source = f.GetSource(text, &rest, c.keep);
    if (c.source == nullptr) {
      EXPECT_EQ(source, nullptr);
    } else {
      ASSERT_NE(source, nullptr);
      EXPECT_STREQ(source, c.source);
    }
    EXPECT_STREQ(text, c.textAfter);
    if (c.rest == nullptr) {
      EXPECT_EQ(rest, c.restSet ? head : nullptr);
    } else {
      EXPECT_STREQ(rest, c.rest);
    }
  }
}

TEST(Finder, StrflxAndLexcmp) {
  CFrFinder f;
  char out[16];
  EXPECT_STREQ(f.strflx("bigger", "big", out, sizeof out), "*ger");
  EXPECT_STREQ(f.strflx("коня"_w1251, "конь"_w1251, out, sizeof out), "ь*я"_w1251);
  EXPECT_STREQ(f.strflx("same", "same", out, sizeof out), "*");
  EXPECT_STREQ(f.strflx("abcdefghijklmnopqrstuvwxyz", "", out, 8), "*abcdef");  // cut to the buffer
  struct Case {
    const char* word;
    const char* pattern;
    const char* set;
    short result;
  };
  const Case cases[] = {
      {"gehen", "geh", nullptr, 1},   {"geh", "gehen", nullptr, 0},  {"gehen", "g?h", nullptr, 1},
      {"gehen", "g&h", "aeiou", 1},  {"gthen", "g&h", "aeiou", 0},  {"g&h", "g&h", nullptr, 1},
      {"été", "ete", "aeiouéè", 1}, {"été", "ete", nullptr, 0},    {"", "", nullptr, 1},
  };
  for (const Case& c : cases) {
    std::string word = c.word, pattern = c.pattern, set = c.set != nullptr ? c.set : "";
    // The French texts in Windows-1252.
    if (word == "été") word = "été"_w1252;
    if (set == "aeiouéè") set = "aeiouéè"_w1252;
    EXPECT_EQ(f.lexcmp(word.c_str(), pattern.c_str(), c.set != nullptr ? set.c_str() : nullptr), c.result)
        << c.word << " " << c.pattern;
  }
}

// A word record as the exact lookup hands it to the grammar reading.
struct GramWord {
  GramWord(char cls, const char* text = "word") {
    w = enque_word(nullptr, '?', text);
    w->cls = cls;
    w->entry_cls = cls;
    w->entry_cls2 = cls;
  }
  ~GramWord() {
    free_wrd(w);
    zq_misc_free(w);
  }
  in_word* w;
};

TEST(Finder, EuropeanDefaultsByClassLetter) {
  struct Case {
    char lang;  // E, D, F
    const char* entry;  // the class letter, then the rest of the entry text
    const char* text;
    char cls;
    unsigned char agr[10];
    const char* rest;  // where the reading ended
    char entryCls2;
  };
  const Case cases[] = {
      {'E', "nbooks", "w", 'N', {1}, "books", 'n'},
      {'E', "N", "w", 'N', {}, "", 'N'},
      {'E', "vgoes", "w", 'V', {0, 0, 3, 0, 8}, "goes", 'V'},
      {'E', "zruns", "w", 'Z', {1, 0, 3, 0, 8}, "runs", 'V'},
      {'E', "Eсделан"_w1251, "w", 'E', {0, 1, 0, 1, 8, 0, 0, 0, 1}, "сделан"_w1251, 'V'},
      {'E', "EДдан"_w1251, "w", 'E', {0, 1, 0, 1, 8, 0, 0, 4, 1}, "дан"_w1251, 'V'},
      {'D', "Eдан"_w1251, "w", 'E', {0, 1, 0, 0, 8}, "дан"_w1251, 'V'},
      {'F', "EДдан"_w1251, "w", 'E', {0, 1, 0, 0, 8, 0, 0, 4}, "дан"_w1251, 'V'},
      {'E', "Fx", "w", 'E', {0, 1, 0, 0, 8}, "x", 'V'},
      {'F', "Fx", "w", 'F', {0, 1, 0, 0, 8}, "x", 'V'},
      {'E', "hwent", "w", 'V', {0, 1, 0, 0, 8}, "went", 'V'},
      {'F', "hx", "w", 'h', {}, "x", 'h'},
      {'E', "PРиз"_w1251, "of", 'P', {0, 0, 0, 1, 2}, "из"_w1251, 'P'},
      {'E', "PРиз"_w1251, "from", 'P', {0, 0, 0, 0, 2}, "из"_w1251, 'P'},
      {'E', "PЮx"_w1251, "w", 'P', {}, "Юx"_w1251, 'P'},  // outside В..Т: not a case letter
      {'E', "PЕx"_w1251, "w", 'P', {}, "x", 'P'},         // inside it: consumed, no case
      {'D', "Pиз"_w1251, "w", 'P', {}, "из"_w1251, 'P'},
      // German: an extended-synonym code before the translation is taken off.
      {'D', "NAB1 собака"_w1251, "w", 'N', {}, "собака"_w1251, 'N'},
      {'E', "Ux", "w", 'U', {0, 0, 3, 0, 8}, "x", 'U'},
      {'F', "Ux", "w", 'U', {}, "x", 'U'},
      {'F', "gx", "w", 'g', {0, 0, 0, 0, 8, 0, 0, 8}, "x", 'g'},
      {'E', "gx", "w", 'g', {}, "x", 'g'},
      {'E', "Yx", "w", 'Y', {0, 0, 0, 0, 8}, "x", 'Y'},
      {'E', "yx", "w", 'y', {0, 0, 0, 0, 2}, "x", 'y'},
      {'E', "#7x", "w", '#', {0, 0, 3}, "7x", '#'},
      {'E', "##x", "w", '#', {0, 0, 3}, "x", '#'},
      {'E', "Sx", "w", 'S', {0, 0, 3}, "x", 'S'},
      {'E', "ъx"_w1251, "w", static_cast<char>(0xFA), {0, 1, 0, 0, 8}, "x", static_cast<char>(0xFA)},
  };
  CEnFinder en;
  CDeFinder de;
  CFrFinder fr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.lang) + " " + c.entry);
    GramWord g('?', c.text);
    char text[64];
    std::strcpy(text, c.entry + 1);
    g.w->entry_cls = c.entry[0];
    g.w->entry_cls2 = c.entry[0];
    CFinder& f = c.lang == 'E' ? static_cast<CFinder&>(en) : c.lang == 'D' ? static_cast<CFinder&>(de) : fr;
    char* end = f.GetGram(text, g.w, c.entry[0], 0);
    EXPECT_EQ(g.w->cls, c.cls);
    EXPECT_EQ(g.w->orig_cls, c.cls);
    EXPECT_STREQ(end, c.rest);
    EXPECT_EQ(g.w->entry_cls2, c.entryCls2);
    EXPECT_EQ(g.w->state, zq::kStateFixed);
    EXPECT_STREQ(g.w->tran_buf, c.rest);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.w->agr[i], c.agr[i]) << "agr[" << i << "]";
  }
  // 'a' marks an adjective form; 'F' gives its translation marker.
  GramWord a('?');
  char text[] = "x";
  en.GetGram(text, a.w, 'a', 0);
  EXPECT_EQ(a.w->mark, 'a');
  GramWord f('?');
  char textF[] = "x";
  en.GetGram(textF, f.w, 'F', 0);
  EXPECT_EQ(f.w->feat, 'n');
  EXPECT_EQ(f.w->entry_cls, 'E');
}

TEST(Finder, BracketedGrammarIsReadAndTheTranslationFollowsIt) {
  CEnFinder en;
  GramWord e('?', "dogs");
  char text[32];
  std::strcpy(text, "[P|MS]собаки"_w1251);
  EXPECT_STREQ(en.GetGram(text, e.w, 'N', 0), "собаки"_w1251);
  EXPECT_EQ(e.w->cls, 'N');
  EXPECT_EQ(e.w->agr[zq::kAgrNumber], 1);  // the English plural
  EXPECT_STREQ(e.w->tran, "собаки"_w1251);
  EXPECT_EQ(e.w->state, zq::kStateFixed);

  CRuFinder ru;
  GramWord r('N', "собаки");
  char rtext[32];
  std::strcpy(rtext, "[MS|P]dogs");
  EXPECT_STREQ(ru.GetGram(rtext, r.w, 'N', 0), "dogs");
  EXPECT_EQ(r.w->cls, 'N');
  EXPECT_STREQ(r.w->tran, "dogs");
  EXPECT_EQ(r.w->orig_cls, 'N');
}

TEST(Finder, ASecondReadingKeepsTheClassAndAppliesNoDefaults) {
  CEnFinder en;
  GramWord g('V');
  char text[] = "goes";
  EXPECT_STREQ(en.GetGram(text, g.w, 'v', 1), "goes");
  EXPECT_EQ(g.w->cls, 'V');
  EXPECT_EQ(g.w->agr[zq::kAgrPerson], 0);
  EXPECT_EQ(g.w->agr[zq::kAgrCase], 0);
  // A word still unknown takes the letter, raised.
  GramWord u('?');
  char text2[] = "x";
  en.GetGram(text2, u.w, 'z', 1);
  EXPECT_EQ(u.w->cls, 'Z');
}

TEST(RussianFinder, AdjectiveAndNounFormsLeftOpenAreSettledFromTheirEnding) {
  CRuFinder ru;
  struct Case {
    const char* text;
    const char* lemma;
    char cls;
    unsigned char gender;  // agr[kAgrGender] before
    char clsAfter;
    unsigned char number, cases, genderAfter;
  };
  const Case cases[] = {
      {"красной"_w1251, "красный"_w1251, 'a', 0, 'A', 0, 4 | 16 | 32, 2},
      {"красное"_w1251, "красный"_w1251, 'a', 0, 'A', 0, 0, 3},
      {"красные"_w1251, "красный"_w1251, 'a', 0, 'A', 1, 0, 0},
      {"красную"_w1251, "красный"_w1251, 'a', 0, 'A', 0, 8, 2},
      {"стола"_w1251, "стол"_w1251, 'n', 1, 'N', 0, 2, 1},
      {"столы"_w1251, "стол"_w1251, 'n', 1, 'N', 1, 0, 1},
      {"коня"_w1251, "конь"_w1251, 'n', 1, 'N', 0, 2, 1},
      {"книге"_w1251, "книга"_w1251, 'n', 2, 'N', 0, 4 | 32, 2},
      {"книги"_w1251, "книга"_w1251, 'n', 2, 'N', 2, 2, 2},
      {"книг"_w1251, "книга"_w1251, 'n', 2, 'N', 1, 2, 2},
      {"моря"_w1251, "море"_w1251, 'n', 0, 'N', 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GramWord g(c.cls, c.text);
    g.w->lemma = zq_misc_strdup(c.lemma);
    g.w->sel_flag = 3;
    g.w->state = zq::kStateLookAgain;  // the morphology's reading: no grammar from the letter
    g.w->agr[zq::kAgrGender] = c.gender;
    char text[] = "red";
    ru.GetGram(text, g.w, c.cls, 0);
    EXPECT_EQ(g.w->cls, c.clsAfter);
    EXPECT_EQ(g.w->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(g.w->agr[zq::kAgrCase], c.cases);
    EXPECT_EQ(g.w->agr[zq::kAgrGender], c.genderAfter);
    EXPECT_EQ(g.w->agr[zq::kAgrFlags], 0);
    EXPECT_EQ(g.w->sel_flag, 0);
    EXPECT_STREQ(g.w->tran_buf, "red");
  }
}

TEST(RussianFinder, OnlyConstructsItsKernelPart) {
  CRuFinder ru;
  CRuParadigm& kernel = ru;
  CFinder& finder = ru;
  // The kernel part comes first in the object and is never opened here.
  EXPECT_LT(static_cast<void*>(&kernel), static_cast<void*>(&finder));
  EXPECT_EQ(finder.IsFinderOpen(), 0);
}

TEST(ClassLetters, NominalSetAndLabelLists) {
  EXPECT_EQ(zq::cls::kNominalSet.size(), 14u);
  EXPECT_EQ(zq::cls::kLabels.size(), 15u);
  EXPECT_EQ(zq::cls::kLabels[0].letter, '?');
  EXPECT_STREQ(zq::cls::kLabels[14].english, "# identifier");
  EXPECT_STREQ(zq::cls::kRuLabels[9].russian, "E причастие страд."_w1251);
  // Every letter of a sub-list has a label in the full list of its side.
  auto labelled = [](const auto& labels, std::string_view letters) {
    for (char c : letters) {
      bool found = false;
      for (const auto& l : labels) found = found || l.letter == static_cast<unsigned char>(c);
      if (!found) return false;
    }
    return true;
  };
  for (auto letters : {zq::cls::kNounLetters, zq::cls::kVerbLetters, zq::cls::kAdjectiveLetters,
                       zq::cls::kAdverbLetters, zq::cls::kShortLetters})
    EXPECT_TRUE(labelled(zq::cls::kLabels, letters)) << letters;
  for (auto letters : {zq::cls::kRuVerbLetters, zq::cls::kRuAdjectiveLetters, zq::cls::kRuAdverbLetters})
    EXPECT_TRUE(labelled(zq::cls::kRuLabels, letters)) << letters;
  // The full lists name their labels' letters in order.
  for (std::size_t i = 0; i < zq::cls::kLabels.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(zq::cls::kFullLetters[i]), zq::cls::kLabels[i].letter);
    EXPECT_EQ(static_cast<unsigned char>(zq::cls::kRuFullLetters[i]), zq::cls::kRuLabels[i].letter);
  }
  // The list of each control, on each side.
  struct Case {
    char side;
    int control, variant;
    std::string_view letters;
  };
  const Case cases[] = {{'E', 1161, 0, "?NVAZDEGWwnvzd#"}, {'E', 1161, 2, "?NVA"}, {'R', 1161, 2, "?NnVvAaZDEGWwz#"},
                        {'E', 1171, 0, "?Nn#"},            {'E', 1174, 0, "?VvEG"}, {'R', 1177, 0, "?Aa"},
                        {'E', 1177, 0, "?AD"},             {'R', 1180, 0, "?D"},    {'E', 1180, 0, "?Dd"},
                        {'E', 9999, 0, "?NVA"}};
  for (const Case& c : cases) EXPECT_EQ(zq::cls::ListLetters(c.side, c.control, c.variant), c.letters);
  EXPECT_STREQ(zq::cls::Label('E', 'z', false), "z verb 3/noun");
  EXPECT_STREQ(zq::cls::Label('R', 'z', true), "z глаг./сущ./прил."_w1251);
  EXPECT_EQ(zq::cls::Label('E', 'a', false), nullptr);
}

}  // namespace
