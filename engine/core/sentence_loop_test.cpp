#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/iconv_oracle.h"
#include "common/in_word.h"
#include "common/sc_array.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"

using namespace zq::literals;

namespace {

// An engine with a direction and the sentence buffers of the writer.
struct Loop {
  explicit Loop(const char* direction = "ENRU") : e("t", nullptr, nullptr) {
    e.SetLanguage(direction);
    out.assign(zq::kWorkBufferSize, '\0');
  }
  ~Loop() { clrtrans(&q); }
  short Lex(const std::string& text) {
    clrtrans(&q);
    enque_dlm(&q, '*', '*');
    const short n = e.SentenceLexer(text.c_str(), &q, '.');
    enque_dlm(&q, '*', '*');
    return n;
  }
  std::string Write() {
    e.WriteSentence(&q, out.data(), 0, out.size());
    return out.data();
  }
  std::string RoundTrip(const std::string& text) {
    Lex(text);
    return Write();
  }
  std::vector<in_word*> Records() {
    std::vector<in_word*> v;
    for (in_word* w = first_word(&q); w != nullptr; w = next_word(w)) v.push_back(w);
    return v;
  }
  CEngine e;
  QUE q{};
  std::string out;
};

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string TestData(const char* feature, const char* file) {
  return std::string(ZQ_SOURCE_DIR) + "/engine/core/testdata/" + feature + "/" + file;
}

// ---- Sentence ends ----

// Each input line is searched for its first sentence end; the expected line
// is the text up to and including the end character, then " | " and the end
// mark, or "-" when there is none.
TEST(Lexer, SentenceEndsGolden) {
  Loop l;
  std::istringstream in(ReadFile(TestData("sentence_ends", "input.txt")));
  std::string line, got;
  while (std::getline(in, line)) {
    char marker[zq::kSentenceMarkerSize];
    std::string text = line;
    char* end = l.e.FindSentenceEnd(text.data(), marker);
    got += end == nullptr ? "-" : text.substr(0, static_cast<std::size_t>(end - text.data()) + 1) + " | " + marker;
    got += "\n";
  }
  EXPECT_EQ(got, ReadFile(TestData("sentence_ends", "expected.txt")));
}

TEST(Lexer, SentenceEndMarksWithLineEnds) {
  Loop l;
  struct Case {
    const char* text;
    long at;  // -1: none
    const char* marker;
  } cases[] = {
      {"Note:\r\nnext", 4, ":\r\n"},    {"Note: next", -1, ""},      {"a; b", 1, ";"},
      {"He left.)\r\nNext", 7, ".)\r\n"}, {"Go!\nNow", 2, "!\n"},      {"wait\x85 more", 4, "\x85"},
      {"3.5 kg", -1, ""},               {"e.g. this", -1, ""},       {"end.", 3, "."},
      // Initials, each letter with its period, end no sentence before a
      // capital (z.B. Dateien); a period glued to a word still does.
      {"z.B. Dateien", -1, ""},         {"d.h. Mehr", -1, ""},       {"Ende.Neu", 4, "."},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    char marker[zq::kSentenceMarkerSize];
    char* end = l.e.FindSentenceEnd(text.data(), marker);
    EXPECT_EQ(end == nullptr ? -1 : end - text.data(), c.at) << c.text;
    if (end != nullptr) {
      EXPECT_STREQ(marker, c.marker) << c.text;
    }
  }
}

// Periods alone between quotes name a file and end nothing; a period
// glued before a quoted sentence still ends one.
TEST(Lexer, QuotedPeriodsEndNoSentence) {
  Loop l("DERU");
  struct Case {
    std::string text;
    long at;  // -1: none
  } cases[] = {
      {"Ordner mit ».« am Anfang werden versteckt"_w1252, -1},
      {"Ein Ordner darf nicht »..« heißen"_w1252, -1},
      {"».« ist kein gültiger Name"_w1252, -1},
      {"Er schrieb »Ende.«Neu"_w1252, 16},
      {"Ende.»Neu«"_w1252, 4},
  };
  for (Case& c : cases) {
    char marker[zq::kSentenceMarkerSize];
    char* end = l.e.FindSentenceEnd(c.text.data(), marker);
    EXPECT_EQ(end == nullptr ? -1 : end - c.text.data(), c.at) << c.text;
  }
}

// A Russian one-letter word and its period: я closes the sentence, the
// other letters stay abbreviations (т. е., г. Москва).
TEST(Lexer, RussianIClosesASentence) {
  Loop l("RUEN");
  struct Case {
    std::string text;
    long at;
  } cases[] = {
      {"Он такой же, как я."_w1251, 18},
      {"Это сделал я. Он работает."_w1251, 12},
      {"Это сделал Я. Он работает."_w1251, 12},
      {"В г. Москве"_w1251, -1},
      {"Это т. е. файл"_w1251, -1},
  };
  for (Case& c : cases) {
    char marker[zq::kSentenceMarkerSize];
    char* end = l.e.FindSentenceEnd(c.text.data(), marker);
    EXPECT_EQ(end == nullptr ? -1 : end - c.text.data(), c.at) << c.text;
  }
}

TEST(Lexer, EndOfSentenceSpaceEndsASentence) {
  Loop l;
  l.e.SetEosSpace('~', 3);
  std::string text = "one two~~~three. four";
  char marker[zq::kSentenceMarkerSize];
  EXPECT_EQ(l.e.FindSentenceEnd(text.data(), marker), text.data() + 7);
  EXPECT_STREQ(marker, "~~~");
}

TEST(Lexer, LongLineWithoutAnEndIsBounded) {
  Loop l;
  std::string text;
  while (text.size() < 100000) text += "word, ";
  char marker[zq::kSentenceMarkerSize];
  EXPECT_EQ(l.e.FindSentenceEnd(text.data(), marker), nullptr);
  const short n = l.Lex(text);
  EXPECT_GT(n, 1000);
  const std::string out = l.Write();
  EXPECT_EQ(out.size(), zq::kWorkBufferSize - 1);
  EXPECT_TRUE(l.e.GetWriterState().out_cut);
  EXPECT_EQ(out, text.substr(0, out.size()));
  for (in_word* w : l.Records()) EXPECT_GE(w->pos, 0);
}

// ---- Tokens and words ----

TEST(Lexer, QuotesAndCommas) {
  Loop l;
  l.Lex("\xABword\xBB, next");
  std::vector<in_word*> r = l.Records();
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(static_cast<unsigned char>(r[1]->cls), zq::kClsOpenQuote);
  EXPECT_STREQ(r[2]->text, "word");
  EXPECT_EQ(static_cast<unsigned char>(r[3]->cls), 0xBB);  // not the token's last character
  EXPECT_EQ(r[4]->cls, ',');
  l.Lex("\xABword\xBB");
  r = l.Records();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(static_cast<unsigned char>(r[3]->cls), zq::kClsCloseQuote);
}

TEST(Lexer, WordClassesAndCounts) {
  Loop l;
  struct Case {
    const char* text;
    const char* classes;  // the class of each record between the bounds
    short count;
  } cases[] = {
      {"12,5", "H", 0},        {"12,a", "H,?", 2},      {"well-known", "?", 1},  {"x1", "#", 0},
      {"IBM", "?", 1},         {"_tag", "?", 1},        {"1-2", "H-H", 1},       {"(see)", "(?)", 1},
      {"a/b", "?", 1},         {"#tag", "#", 0},
  };
  for (const Case& c : cases) {
    const short n = l.Lex(c.text);
    std::string classes;
    for (in_word* w : l.Records())
      if (w->subkind != '*') classes += w->cls;
    EXPECT_EQ(classes, c.classes) << c.text;
    EXPECT_EQ(n, c.count) << c.text;
  }
  l.e.GetOperation()->InUpper = 1;
  l.Lex("IBM");
  EXPECT_EQ(l.Records()[1]->cls, '#');
}

// Brackets and letters at a token's edges: a closing bracket glued to a
// word is no part of it, and a letter of the source's own that the shared
// table takes for punctuation (œ in Windows-1252) stays in its word.
TEST(Lexer, TokensCutAtBracketsKeepTheirLetters) {
  const struct {
    const char* direction;
    std::string text;
    std::string records;  // the texts between the bounds, '|' between two
    std::string written;  // written back untranslated, in the blanks it had
  } cases[] = {
      {"ENRU", "[Yes]/[No]", "[|Yes|]|/|[|No|]", "[Yes]/[No]"},
      {"ENRU", "(a)bort", "(|a|)|bort", "(a)bort"},
      {"ENRU", "f(x)=1", "f|(|x|)|=1", "f(x)=1"},
      // An untranslated Latin word loses its accents in Russian text.
      {"FRRU", "œuvre"_w1252, "œuvre"_w1252, "oeuvre"},
      {"FRRU", "(œuvre)"_w1252, "(|œuvre|)"_w1252, "(oeuvre)"},
      {"FRRU", "[Oui]/[Non]", "[|Oui|]|/|[|Non|]", "[Oui]/[Non]"},
  };
  for (const auto& c : cases) {
    Loop l(c.direction);
    l.Lex(c.text);
    std::string records;
    for (in_word* w : l.Records())
      if (w->subkind != '*') records += (records.empty() ? "" : "|") + std::string(w->text);
    EXPECT_EQ(records, c.records) << c.text;
    EXPECT_EQ(l.Write(), c.written) << c.text;
  }
}

TEST(Lexer, FirstWordCapitalsGoToTheStartBound) {
  Loop l;
  l.Lex("NATO says");
  EXPECT_EQ(l.Records()[0]->caps, 4);
}

TEST(Lexer, HyphenAtLineEndJoinsTheWord) {
  Loop l;
  l.Lex("inter-\r\nnational law");
  std::vector<in_word*> r = l.Records();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_STREQ(r[1]->text, "international");
  EXPECT_EQ(r[1]->pos, 0);
}

TEST(Lexer, MixedAlphabetsReadAsTheSourceAlphabet) {
  Loop l;
  // "Hello" with a Cyrillic о: an English word once the look-alike is read as Latin.
  std::string text = "Hell"_w1251;
  text += "о"_w1251;
  l.Lex(text);
  EXPECT_EQ(l.Records()[1]->cls, '?');
  EXPECT_STREQ(l.Records()[1]->text, "Hello");
}

TEST(Lexer, LongWordIsKeptWholeInGluedPieces) {
  Loop l;
  const std::string word(300, 'x');
  const std::string text = "a " + word + " b";
  EXPECT_EQ(l.RoundTrip(text), text);
  const std::string word2(100, 'y');
  EXPECT_EQ(l.RoundTrip(word2), word2);
}

TEST(Lexer, ControlCharactersComeOutOnce) {
  Loop l;
  const std::string text = "a \x02word\x1F b";
  const std::string out = l.RoundTrip(text);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x02'), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x1F'), 1);
  EXPECT_NE(out.find("word"), std::string::npos);
}

// ---- Writer ----

// Untranslated text with single blanks comes out byte for byte.
TEST(Writer, UntranslatedTextGolden) {
  Loop l;
  std::istringstream in(ReadFile(TestData("untranslated", "input.txt")));
  std::string line, got;
  while (std::getline(in, line)) got += l.RoundTrip(line) + "\n";
  EXPECT_EQ(got, ReadFile(TestData("untranslated", "input.txt")));
}

TEST(Writer, CapitalsOfTheFirstWordIntoRussian) {
  Loop l;
  l.Lex("NATO met");
  std::vector<in_word*> r = l.Records();
  for (in_word* w : {r[1], r[2]}) {
    w->state = zq::kStateFound;
    w->cls = 'N';
  }
  std::strcpy(r[1]->tran_buf, "нато"_w1251);
  std::strcpy(r[2]->tran_buf, "встретил"_w1251);
  EXPECT_EQ(l.Write(), std::string("НАТО встретил"_w1251));
  EXPECT_EQ(l.e.GetBadSentence(), 0);
}

TEST(Writer, TranslationAfterABracketLosesItsComma) {
  Loop l;
  l.Lex("(which)");
  std::vector<in_word*> r = l.Records();
  r[2]->state = zq::kStateFound;
  r[2]->cls = 'C';
  std::strcpy(r[2]->tran_buf, ", который"_w1251);
  EXPECT_EQ(l.Write(), std::string("(который)"_w1251));
}

TEST(Writer, UnknownWordsAreCountedAndPossessiveIsCut) {
  Loop l;
  l.e.GetOperation()->bad_words = 0;
  l.Lex("zork x1's");
  std::string out = l.Write();
  EXPECT_EQ(out, "zork x1");
  EXPECT_EQ(l.e.GetOperation()->bad_words, 1);
  EXPECT_EQ(l.e.GetBadSentence(), 1);
}

// An untranslated French or German word goes into the Windows-1251 text in
// plain Latin letters: its Windows-1252 accented letters would read as
// Cyrillic ones ("père" as "pиre").
TEST(Writer, UnknownLatinWordsIntoRussianLoseTheirAccents) {
  struct Case {
    const char* direction;
    std::string source, russian;
  } cases[] = {
      {"FRRU", "Le zébré Noël", "Le zebre Noel"},
      {"FRRU", "garçon à côté", "garcon a cote"},
      {"DERU", "Müller Straße Öl", "Mueller Strasse Oel"},
  };
  for (const Case& c : cases) {
    Loop l(c.direction);
    l.Lex(zq_test::CodePage::Get("CP1252").FromUtf8(c.source));
    EXPECT_EQ(l.Write(), c.russian) << c.direction << " " << c.source;
  }
}

TEST(Writer, AlternativesInBrackets) {
  Loop l;
  l.e.GetOperation()->MultiLex = 1;
  std::strcpy(l.e.GetOperation()->mmbeg, "(");
  std::strcpy(l.e.GetOperation()->mmend, ")");
  l.e.SetAlternativesBrackets();
  l.Lex("key");
  in_word* w = l.Records()[1];
  w->state = zq::kStateFound;
  w->cls = 'N';
  std::strcpy(w->tran_buf, "ключ"_w1251);
  w->alt_next = enque_word2(nullptr, w, "клавиша"_w1251, 1);
  ASSERT_NE(w->alt_next, nullptr);
  w->alt_next->alt_next = enque_word2(nullptr, w, "код"_w1251, 2);
  EXPECT_EQ(l.Write(), std::string("ключ(клавиша;код)"_w1251));
  EXPECT_EQ(l.e.GetBadSentence(), 1);
}

TEST(Writer, OutputIsCutToTheBuffer) {
  Loop l;
  l.Lex("alpha beta gamma");
  std::vector<char> small(8, '#');
  l.e.WriteSentence(&l.q, small.data(), 0, small.size());
  EXPECT_STREQ(small.data(), "alpha b");
}

TEST(Writer, LineLayoutFollowsTheSourceLines) {
  Loop l;
  l.e.GetOperation()->FormatOut = 1;
  std::string lines[] = {"  one two", "  three four", "  five"};
  zq::LineSlot slots[3];
  for (int i = 0; i < 3; ++i) {
    slots[i].text = lines[i].data();
    slots[i].length = static_cast<unsigned short>(lines[i].size());
    slots[i].indent = 2;
  }
  zq::SentenceLayout& lay = l.e.GetLayout();
  lay.line_slots = slots;
  lay.sent_lines = 3;
  lay.multi_line = 1;
  lay.layout_column = 2;
  l.Lex("one two three four five");
  EXPECT_EQ(l.Write(), "one two\r\n  three four\r\n  five");
}

// ---- Formatting runs ----

TEXTFORMAT_C MakeRun(int offset, int len, int number, int parent, int child) {
  return TEXTFORMAT_C{offset, len, 0, number, parent, child};
}

TEST(Formatting, RunsFollowWordsThatMoveAndVanish) {
  Loop l;
  // "big red dog": run 1 bold over "big red" holds run 2 italic over "red";
  // run 3 italic over "dog".
  TEXTFORMAT_C runs[] = {MakeRun(0, 11, 0, -1, 2), MakeRun(0, 7, 1, 0, 1), MakeRun(4, 3, 2, 1, 0), MakeRun(8, 3, 3, 0, 0)};
  l.e.SetFormatting(runs, 4);
  l.Lex("big red dog");
  std::vector<in_word*> r = l.Records();
  ASSERT_NE(r[2]->fmt_cover, nullptr);
  EXPECT_EQ(r[1]->fmt_around, nullptr);
  // The translation writes "dog" first and drops "big".
  in_word* big = r[1];
  in_word* red = r[2];
  in_word* dog = r[3];
  in_word* endBound = next_word(dog);
  r[0]->next = dog;
  dog->next = big;
  red->next = endBound;
  for (in_word* w : {big, red, dog}) w->state = zq::kStateFound, w->cls = 'N';
  big->tran_buf[0] = '\0';
  std::strcpy(red->tran_buf, "рыжий"_w1251);
  std::strcpy(dog->tran_buf, "пёс"_w1251);
  EXPECT_EQ(l.Write(), std::string("пёс рыжий"_w1251));
  auto* placed = static_cast<TEXTFORMAT_C*>(l.e.GetFormatting(1));
  EXPECT_EQ(placed[3].offset, 0);
  EXPECT_EQ(placed[3].len, 3);
  EXPECT_EQ(placed[2].offset, 4);
  EXPECT_EQ(placed[2].len, 5);
  // "big" was dropped: run 1 keeps only the word that carried it on.
  EXPECT_EQ(placed[1].offset, 4);
  EXPECT_EQ(placed[1].len, 5);
  l.e.FreeWordFormats();
}

TEST(Formatting, NoRunsMakeNoLists) {
  Loop l;
  l.Lex("big red dog");
  for (in_word* w : l.Records()) EXPECT_EQ(w->fmt_cover, nullptr);
  l.Write();
  EXPECT_EQ(l.e.GetWordFormats().GetSize(), 0);
}

TEST(Formatting, PassageCopiedUnchangedMovesItsRuns) {
  Loop l;
  TEXTFORMAT_C runs[] = {MakeRun(0, 30, 0, -1, 2), MakeRun(12, 4, 1, 0, 0), MakeRun(5, 20, 2, 0, 0)};
  l.e.SetFormatting(runs, 3);
  l.e.GetFormatState().source_base = 10;
  l.e.MovePassageFormatting(40, 10);  // source [10, 19] copied to target [40, 49]
  auto* work = static_cast<TEXTFORMAT_C*>(l.e.GetOperation()->Formatting);
  EXPECT_EQ(work[1].offset, 42);
  EXPECT_EQ(work[1].status, zq::kRunPlaced);
  ASSERT_EQ(l.e.GetWordFormats().GetSize(), 1);
  const auto* f = static_cast<const CWordFormat*>(l.e.GetWordFormats()[0]);
  EXPECT_EQ(f->start, 40u);  // the passage's target offset, where the placement looks
  EXPECT_TRUE(f->InAround(2));
  l.e.FreeWordFormats();
}

TEST(Formatting, BadParentIndicesAreNotFollowed) {
  Loop l;
  TEXTFORMAT_C runs[] = {MakeRun(0, 5, 0, -1, 3), MakeRun(0, 2, 1, 7, 1), MakeRun(0, 2, 2, 2, 0), MakeRun(0, 2, 3, -5, 0)};
  l.e.SetFormatting(runs, 4);
  l.Lex("ab cd");
  l.Write();
  EXPECT_NE(l.e.GetFormatting(1), nullptr);
  l.e.FreeWordFormats();
}

}  // namespace
