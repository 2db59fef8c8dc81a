/*
 * Checks the transliteration functions against fixed tables of input and expected output. The
 * tests start with one character at a time and go on to whole texts, sized buffers, the English
 * scheme that reads neighbours, and the in-place repairs. For functions that write to a buffer
 * they look at the returned pointer as well as the text, because callers use it as the position of
 * the final NUL or as a sign of failure.
 */
#include "common/translit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

std::string One(char ch, const char* pair) {
  // The "?" would show up in a comparison if the function returned out without writing to it.
  char out[kTranslitMaxOut + 1] = "?";
  const char* got = translit(ch, out, pair, 0);
  // Turns a null result into a visible word, so that a table row can expect it like any other
  // output.
  return got ? std::string(got) : std::string("<null>");
}

char Byte(unsigned char ch) { return static_cast<char>(ch); }

TEST(Translit, CyrillicToLatinTable) {
  // Ё stands in its alphabet place after Е here, at index 6, while its byte lies apart from the
  // other capitals. The row "YO" in latin has to stay at the same index.
  const std::string capitals = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_w1251;
  const std::string smalls = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_w1251;
  const char* latin[] = {"A", "B",  "V", "G",  "D",  "E",   "YO", "ZH", "Z", "I", "Y", "K", "L", "M",  "N",  "O", "P",
                         "R", "S",  "T", "U",  "F",  "H",   "C",  "CH", "SH", "SCH", "'", "Y", "I", "E", "YU", "YA"};
  ASSERT_EQ(capitals.size(), 33u);
  for (std::size_t i = 0; i < 33; ++i) {
    std::string lower = latin[i];
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // RUEN and RUDE are both used to show that the R at the front selects the scheme and the
    // target language does not matter.
    EXPECT_EQ(One(capitals[i], "RUEN"), latin[i]) << i;
    EXPECT_EQ(One(smalls[i], "RUDE"), lower) << i;
    // The English scheme writes capitals for both cases.
    EXPECT_EQ(One(smalls[i], "ENRU"), latin[i]) << i;
    // The short form in lower case must select the English scheme just as ENRU does.
    EXPECT_EQ(One(capitals[i], "en"), latin[i]) << i;
  }
}

TEST(Translit, OtherCharactersByScheme) {
  // The same character appears under several pairs on purpose: ';' is copied for RUEN but becomes
  // ',' for ENRU, and é is a letter for French but a foreign byte for German.
  struct Case {
    char ch;
    const char* pair;
    std::string want;
  } cases[] = {
      {';', "RUEN", ";"},  // the sign rows serve the English scheme only
      {'Q', "RUEN", "Q"},
      {';', "ENRU", ","},
      {'<', "ENRU", "("},
      {'[', "ENRU", "("},
      {'>', "ENRU", ")"},
      {']', "ENRU", ")"},
      {'@', "ENRU", "::"},
      {'Q', "ENRU", "Q"},
      {'7', "ENRU", "7"},
      {'\n', "ENRU", "\n"},
      {Byte("é"_c1252), "FRRU", "е"_w1251},
      {Byte("É"_c1252), "FRRU", "Е"_w1251},
      {Byte("é"_c1252), nullptr, "е"_w1251},  // a null pair reads French
      {Byte("Ä"_c1252), "DERU", "А"_w1251},
      {Byte("é"_c1252), "DERU", "é"_w1252},  // no German letter: copied
      {'C', "DERU", "Ц"_w1251},
      {'c', "DERU", "с"_w1251},
      {'q', "FRRU", "к"_w1251},
      {'W', "FRRU", "В"_w1251},
      {'y', "ENDE", "и"_w1251},  // English into another target is no ENRU
      {'1', "DERU", "1"},
      {'\0', "DERU", "<null>"},
      {'\0', "RUEN", "<null>"},
      {'\0', "ENRU", "<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(One(c.ch, c.pair), c.want) << c.ch << " " << (c.pair ? c.pair : "null");
}

TEST(Translit, LatinToCyrillicLetters) {
  char target[64];
  // In this scheme one character gives one character, so the end lies 11 bytes on, the length of
  // the source.
  EXPECT_EQ(strtransliterate("Haus am Weg", target, "DERU", 0), target + 11);
  EXPECT_STREQ(target, "Хаус ам Вег"_w1251);
  strtransliterate("Crux", target, "FRRU", 0);
  // A capital C gives Ц here, although a small c would give с.
  EXPECT_STREQ(target, "Црух"_w1251);
}

TEST(Translit, WholeTextsJoinTheOutputs) {
  char target[64];
  // The letters of one capital stay capitals even before small ones, so Щука begins with SCH and
  // goes on with "uka".
  char* end = strtransliterate("Щука ёж"_w1251, target, "RUEN", 0);
  EXPECT_STREQ(target, "SCHuka yozh");
  EXPECT_EQ(end, target + std::strlen(target));
  end = strtransliterate(nullptr, target, "RUEN", 0);
  // A null source counts as empty text: the NUL is written and the result is the start of the
  // target, not null.
  EXPECT_EQ(end, target);
  EXPECT_STREQ(target, "");
  EXPECT_EQ(strtransliterate("x", nullptr, "RUEN", 0), nullptr);

  end = xliteratr(target, "Щука ДОМ abc"_w1251, 0);
  EXPECT_STREQ(target, "SCHuka DOM abc");
  // SCHuka takes 6 bytes, DOM and abc 3 each, and the two blanks bring it to 14.
  EXPECT_EQ(end, target + 14);
  xliteratr(target, "Щука ДОМ ABC"_w1251, 1);
  EXPECT_STREQ(target, "SCHuka DOM abc");  // only other characters are lowered

  std::strcpy(target, "keep");
  // xliteratr differs from strtransliterate here: an empty source leaves the target as it was, so
  // "keep" must survive.
  EXPECT_EQ(xliteratr(target, "", 0), target);
  EXPECT_EQ(xliteratr(target, nullptr, 0), target);
  EXPECT_STREQ(target, "keep");
  EXPECT_EQ(xliteratr(nullptr, "a", 0), nullptr);
}

TEST(Translit, SizedFormsNeverWritePastTheTarget) {
  // Each canary byte after the declared size must survive.
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  // "ab" leaves 3 of the 5 bytes, and "sch" with its NUL needs 4. The letter is left out whole,
  // not cut to "sc".
  EXPECT_EQ(strtransliterate("абщ"_w1251, buf, 5, "RUEN", 0), nullptr);  // "ab" + "sch" needs 6
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(buf[5], '#');
  std::memset(buf, '#', sizeof buf);
  // One byte more is enough: 5 characters and the NUL fill the 6 bytes exactly.
  EXPECT_EQ(strtransliterate("абщ"_w1251, buf, 6, "RUEN", 0), buf + 5);
  EXPECT_STREQ(buf, "absch");
  EXPECT_EQ(strtransliterate("a", buf, 0, "RUEN", 0), nullptr);

  std::memset(buf, '#', sizeof buf);
  // The first Ж takes 2 of the 3 bytes and the NUL the last one, so the second Ж finds no room.
  EXPECT_EQ(xliteratr(buf, 3, "ЖЖ"_w1251, 0), nullptr);
  EXPECT_STREQ(buf, "ZH");
  EXPECT_EQ(buf[3], '#');

  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(strtransliterateenrusmart("anxious", buf, 5, 0), nullptr);  // кшас does not fit after ан
  EXPECT_STREQ(buf, "ан"_w1251);
  EXPECT_EQ(buf[5], '#');
  // 2 and 4 characters and the NUL make exactly 7, and the result points at the NUL at offset 6.
  EXPECT_EQ(strtransliterateenrusmart("anxious", buf, 7, 0), buf + 6);
  EXPECT_STREQ(buf, "анкшас"_w1251);
}

// The rows are grouped by the letter whose rules they exercise, but a word passes through the
// rules of its other letters too. "these" needs th at the start, the long e before s and e, and
// the silent final e to give тис. A change to one rule can therefore break rows in another group.
TEST(Translit, EnglishToRussianByContext) {
  struct Case {
    const char* english;
    const char* russian;
  } cases[] = {
      {"the cat", " кат"_w1251}, {"knight", "нихт"_w1251},   {"a-b 1", "а-б 1"_w1251},
      // a
      {"auto", "ото"_w1251},     {"rain", "рейн"_w1251},     {"air", "еар"_w1251},
      {"talk", "токк"_w1251},    {"ball", "болл"_w1251},      {"salt", "салт"_w1251},
      {"day", "дей"_w1251},      {"make", "мейк"_w1251},     {"table", "тейбл"_w1251},
      // c
      {"chin", "чин"_w1251},     {"city", "сайти"_w1251},    {"back", "бак"_w1251},
      // d, e
      {"edge", "едж"_w1251},     {"new", "нью"_w1251},       {"euro", "юро"_w1251},
      {"tea", "ти"_w1251},       {"ear", "иар"_w1251},       {"veil", "вейл"_w1251},
      {"key", "кей"_w1251},      {"these", "тис"_w1251},     {"lines", "лайнз"_w1251},
      {"we", "уе"_w1251},
      // g, i, j, k
      {"gem", "джм"_w1251},      {"high", "хих"_w1251},      {"go", "го"_w1251},
      {"mild", "майлд"_w1251},   {"kind", "кайнд"_w1251},    {"jam", "джам"_w1251},
      {"knee", "ни"_w1251},
      // o
      {"book", "бук"_w1251},     {"door", "дуар"_w1251},     {"boat", "боут"_w1251},
      {"oar", "ор"_w1251},       {"toe", "тоу"_w1251},       {"could", "коулд"_w1251},
      {"bought", "боухт"_w1251}, {"out", "аут"_w1251},       {"our", "аар"_w1251},
      {"home", "хоум"_w1251},
      // p, r, s
      {"phone", "фоун"_w1251},   {"fruit", "фрют"_w1251},    {"ship", "шип"_w1251},
      {"question", "куесчн"_w1251}, {"mission", "мишн"_w1251}, {"vision", "вижн"_w1251},
      // t
      {"than", "тан"_w1251},     {"with", "уит"_w1251},      {"other", "озер"_w1251},
      {"match", "мач"_w1251},    {"nation", "нашн"_w1251},
      {"special", "спешл"_w1251}, {"suspicion", "суспишн"_w1251}, {"social", "сошл"_w1251},
      {"musician", "мусишн"_w1251}, {"cian", "сиан"_w1251},  {"precious", "прекшас"_w1251},
      // u, w, x, y
      {"cube", "кьуб"_w1251},    {"write", "райт"_w1251},    {"want", "уонт"_w1251},
      {"who", "хо"_w1251},       {"what", "уат"_w1251},      {"box", "бокс"_w1251},
      {"anxious", "анкшас"_w1251}, {"axion", "акшн"_w1251},  {"yes", "йес"_w1251},
      {"you", "йоу"_w1251},      {"type", "тейп"_w1251},     {"my", "ми"_w1251},
      {"Smith", "смит"_w1251},
  };
  char target[64];
  for (const Case& c : cases) {
    char* end = strtransliterateenrusmart(c.english, target, 0);
    EXPECT_STREQ(target, c.russian) << c.english;
    // Shows that the returned position agrees with the text, also for words in which letters were
    // dropped.
    EXPECT_EQ(end, target + std::strlen(target)) << c.english;
  }
}

TEST(Translit, EnglishToRussianKeepsCase) {
  // "THE" produces nothing, so there is no letter to raise and the result must be empty. In "New
  // York" the step for "Yo" gives two letters, and only the first is raised because the o is
  // small.
  struct Case {
    const char* english;
    const char* russian;
  } cases[] = {
      {"Smith", "Смит"_w1251},
      {"XY", "КСИ"_w1251},  // a capital follows: the whole output is capital
      {"Xy", "Кси"_w1251},
      {"THE", ""},
      {"New York", "Нью Йорк"_w1251},
  };
  char target[64];
  for (const Case& c : cases) {
    strtransliterateenrusmart(c.english, target, 1);
    EXPECT_STREQ(target, c.russian) << c.english;
  }
  // Both an empty and a null source must return before anything is written, so the old text has to
  // stay.
  std::strcpy(target, "keep");
  EXPECT_EQ(strtransliterateenrusmart("", target, 1), target);
  EXPECT_EQ(strtransliterateenrusmart(nullptr, target, 1), target);
  EXPECT_STREQ(target, "keep");
  EXPECT_EQ(strtransliterateenrusmart("a", nullptr, 1), nullptr);
}

TEST(Translit, KeyboardLayoutSwap) {
  char text[80];
  std::strcpy(text, "ghbdtn");
  // Latin letters are not in the Russian layout, so this direction leaves them alone and just runs
  // to the NUL.
  EXPECT_EQ(strlatcase(text), text + 6);
  EXPECT_STREQ(text, "ghbdtn");
  EXPECT_EQ(strruscase(text), text + 6);
  EXPECT_STREQ(text, "привет"_w1251);
  strlatcase(text);
  EXPECT_STREQ(text, "ghbdtn");

  // Holds all 66 keys, the shifted ones and the punctuation keys included. Going there and back
  // gives the same text only if no two keys share a character within one layout.
  const char* russian = "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ"_w1251;
  const char* latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
  // 66 characters and the NUL fit into the 80 bytes of text.
  std::strcpy(text, russian);
  strlatcase(text);
  EXPECT_STREQ(text, latin);
  strruscase(text);
  EXPECT_STREQ(text, russian);
  EXPECT_EQ(strlatcase(nullptr), nullptr);
}

TEST(Translit, LookAlikeLetters) {
  char text[32];
  std::strcpy(text, "рука"_w1251);
  EXPECT_EQ(strlat(text, '\0'), text + 4);
  EXPECT_STREQ(text, "pyka");

  std::strcpy(text, "рука"_w1251);
  // The stop letter к has a Latin twin but must stay Cyrillic, and so must the а behind it. The
  // result points at it, at offset 2.
  char* stop = strlat(text, static_cast<char>("к"_c1251));
  EXPECT_EQ(stop, text + 2);
  EXPECT_STREQ(text, "pyка"_w1251);

  // Contains the whole list of look-alikes in both cases. ж and Ж have no twin and must come
  // through both directions unchanged.
  std::strcpy(text, "АВЕКМНОРСУХ адеикмопрсух жЖ"_w1251);
  strlat(text, '\0');
  EXPECT_STREQ(text, "ABEKMHOPCYX ageukmonpcyx жЖ"_w1251);
  // The way back restores the text because each Latin twin belongs to one Cyrillic letter only.
  strrus(text, '\0');
  EXPECT_STREQ(text, "АВЕКМНОРСУХ адеикмопрсух жЖ"_w1251);

  std::strcpy(text, "HOPE, gun: zz");
  // The colon is at offset 9. The comma before it has no twin and is passed over, while g, u and n
  // turn into д, и and п.
  EXPECT_EQ(strrus(text, ':'), text + 9);
  EXPECT_STREQ(text, "НОРЕ, дип: zz"_w1251);
  EXPECT_EQ(strrus(nullptr, 0), nullptr);
}

}  // namespace
