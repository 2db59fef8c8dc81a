/*
 * Drives the French morphology steps with tables of words and expected results, first one step at
 * a time and then in the order a lookup runs them. MorphAnalys leaves digits and codes in the
 * CFrMorphology object, and the fit and class steps read them, so those tests analyse a word first
 * merely to set that state. Elision and ending tests work on two copies of a word, the record's
 * text in the queue and a separate buffer that is changed in place. The road test joins the steps
 * over a small lexicon and hands the fold count to the host, where MorphCorr reads it back.
 */
#include "engine/lookup/morph_fr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/misc_heap.h"
#include "common/sc_array.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/testing/morph_test_host.h"

using namespace zq::fr_morph;
using namespace zq::literals;

namespace {

using FrHost = zq::testing::MorphTestHost;

// The word stands at position 20 of its sentence.
struct Sentence : zq::testing::MorphSentence {
  // A start other than 0 lets the elision test tell a position counted from the sentence from one
  // counted from the word: the rest of "qu'il" must stand at 20 + 3 = 23.
  explicit Sentence(const char* text) : MorphSentence(text, 20) {}
};

// A writable, lower-cased copy. The elision prefixes are compared byte by byte in lower case, so
// "L'Homme" splits only because of this, while the record's text keeps the capital for the rest.
std::vector<char> Buffer(const char* text) { return zq::testing::LookupBuffer(text); }

// Class letters above 0x7F are negative where char is signed and would not equal the unsigned
// constants; both sides are compared as unsigned.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

TEST(FrMorphTables, RowsThatCanMatch) {
  // Every row but two can match: "-é" above "-qué" and "-es" above "-ies"
  // take their words first.
  std::vector<std::string> shadowed;
  // An earlier ending that is a suffix of a later one also leaves the longer stem, so the
  // three-letter minimum can never pass the word on to the later row. For "etudies", -es leaves
  // "etudi" before -ies is tried. The comparison takes each row's string as one ending, so a row
  // holding several endings separated by blanks would need splitting here.
  for (std::size_t i = 0; i < std::size(kEndings); ++i) {
    const std::string mine = kEndings[i].endings;
    for (std::size_t j = 0; j < i; ++j) {
      const std::string earlier = kEndings[j].endings;
      if (earlier.size() <= mine.size() && mine.ends_with(earlier)) shadowed.push_back(mine);
    }
  }
  // The list follows table order, and a row would appear once for each earlier row that hides it.
  // Moving or adding an ending can therefore change this expectation.
  EXPECT_EQ(shadowed, (std::vector<std::string>{"qué"_w1252, "ies"}));
  // One class letter and at most three digits: MorphAnalys copies no more than kMaxDigits
  // characters after the letter into its tail, so a fourth digit would be lost.
  for (const Ending& e : kEndings) EXPECT_LE(std::strlen(e.cls), 1u + kMaxDigits) << e.endings;
}

// --- Accents ----------------------------------------------------------------

TEST(FrMorphAccent, FoldsForTheSearch) {
  // The flag counts folded letters, except that a whole-word replacement gives 1, even for "été"
  // with its two accents. An é is folded when more than two bytes remain counting itself: in
  // "aimées" it stands at 3 of 6, so 3 remain and it folds; in "aimée" only 2 remain and it stays.
  // "déjà" keeps its à because that letter is replaced only in the whole words "à" and "là".
  struct {
    const char* word;
    const char* out;
    short flag;
  } cases[] = {
      {"à"_w1252, "a", 1},
      {"là"_w1252, "la", 1},
      {"été"_w1252, "ete", 1},
      {"élève"_w1252, "eleve", 2},
      {"forêt"_w1252, "foret", 1},
      {"garçon"_w1252, "garcon", 1},
      {"où"_w1252, "ou", 1},
      {"île"_w1252, "ile", 1},
      {"hôtel"_w1252, "hotel", 1},
      {"pâte"_w1252, "pate", 1},
      {"sûr"_w1252, "sur", 1},
      {"aimé"_w1252, "aimé"_w1252, 0},
      {"aimée"_w1252, "aimée"_w1252, 0},
      {"aimées"_w1252, "aimees", 1},
      {"déjà"_w1252, "dejà"_w1252, 1},
      {"noël"_w1252, "noël"_w1252, 0},
      {"maison", "maison", 0},
      {"", "", 0},
  };
  FrHost host;
  CFrMorphology m(host);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    // Exactly the word's size plus the terminator, since folding replaces one byte by one byte.
    // The 'x' filling means that a terminator the step failed to write would show.
    std::vector<char> out(std::strlen(c.word) + 1, 'x');
    in_word w{};
    w.cls = '?';
    EXPECT_EQ(m.ConvertAccent(c.word, out.data(), &w), c.flag);
    EXPECT_STREQ(out.data(), c.out);
    const bool ete = std::strcmp(c.word, "été"_w1252) == 0;
    // Only "été" may touch the record; for the other words the '?' set above must survive.
    EXPECT_EQ(U(w.cls), ete ? zq::cls::kCyrHardSign : U('?'));
    // In place, and without a word record.
    std::vector<char> same = Buffer(c.word);
    EXPECT_EQ(m.ConvertAccent(same.data(), same.data(), nullptr), c.flag);
    EXPECT_STREQ(same.data(), c.out);
  }
  char out[4] = "xyz";
  EXPECT_EQ(m.ConvertAccent(nullptr, out, nullptr), 0);
  EXPECT_STREQ(out, "");
}

// --- Elisions -----------------------------------------------------------------

TEST(FrMorphContr, SplitsElidedWords) {
  const char reflexive = static_cast<char>(zq::cls::kCyrYu);
  // The expected length is that of the elided prefix with its apostrophe, and the rest is what
  // follows it in the record's text. "l'" alone still splits and gives an empty rest, so the new
  // record can have length 0.
  struct {
    const char* text;
    const char* full;
    char cls;
    short len;
    const char* rest;
  } cases[] = {
      {"l'homme", "le", 'T', 2, "homme"},
      {"L'Homme", "le", 'T', 2, "Homme"},
      {"qu'il", "que", 'L', 3, "il"},
      {"j'aime", "je", 'R', 2, "aime"},
      {"n'est", "ne", 'K', 2, "est"},
      {"s'appelle", "se", reflexive, 2, "appelle"},
      {"d'accord", "de", 'P', 2, "accord"},
      {"l'été"_w1252, "le", 'T', 2, "été"_w1252},
      {"l'", "le", 'T', 2, ""},
      // The conjunctions and jusque that elide before a vowel.
      {"lorsqu'il", "lorsque", 'C', 7, "il"},
      {"puisqu'elle", "puisque", 'C', 7, "elle"},
      {"jusqu'au", "jusque", 'P', 6, "au"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Sentence s(c.text);
    CFrMorphology m(s.host);
    std::vector<char> buf = Buffer(c.text);
    // A formatting run around the word goes around both parts.
    s.word->fmt_around = new SCUIntArray;
    // One recognisable value, looked for again in the rest's own list below.
    s.word->fmt_around->Add(7);
    ASSERT_EQ(m.ContrAnalys(buf.data(), s.word->len, s.word), buf.data());
    EXPECT_STREQ(buf.data(), c.full);
    EXPECT_STREQ(s.word->text, c.full);
    EXPECT_EQ(U(s.word->cls), U(c.cls));
    EXPECT_EQ(s.word->len, c.len);
    EXPECT_EQ(s.word->state, zq::kStateFixed);
    in_word* rest = next_word(s.word);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->kind, zq::kWordKind);
    EXPECT_EQ(rest->cls, '?');
    EXPECT_STREQ(rest->text, c.rest);
    EXPECT_EQ(rest->len, static_cast<short>(std::strlen(c.rest)));
    // The rest begins right after the apostrophe.
    EXPECT_EQ(rest->pos, 20 + c.len);
    ASSERT_NE(rest->fmt_around, nullptr);
    EXPECT_EQ(rest->fmt_around->GetSize(), 1);
    EXPECT_EQ(rest->fmt_around->GetAt(0), 7u);
    // The record of class '*' followed the word before the split. Finding it after the rest shows
    // that the new record was linked in between and the queue was not cut.
    EXPECT_EQ(next_word(rest)->cls, '*');
  }
}

TEST(FrMorphContr, LeavesOtherWordsAlone) {
  // Near misses: the first three start with the letters of an elision but lack the apostrophe,
  // "aujourd'hui" has "d'" only in the middle, and "'homme" has nothing before its apostrophe.
  // Prefixes count at the start of the word only.
  for (const char* text : {"lune", "quel", "jour", "aujourd'hui", "'homme"}) {
    SCOPED_TRACE(text);
    Sentence s(text);
    CFrMorphology m(s.host);
    std::vector<char> buf = Buffer(text);
    EXPECT_EQ(m.ContrAnalys(buf.data(), s.word->len, s.word), nullptr);
    EXPECT_STREQ(buf.data(), text);
    EXPECT_EQ(s.word->cls, '?');
    EXPECT_EQ(s.word->state, zq::kStateNew);
    EXPECT_EQ(next_word(s.word)->cls, '*');
  }
}

TEST(FrMorphContr, FailedAllocationSplitsNothing) {
  Sentence s("qu'il");
  CFrMorphology m(s.host);
  std::vector<char> buf = Buffer("qu'il");
  {
    // The buffer and sentence are made before the failure is set up, so the new record for the
    // rest is the allocation that fails.
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_EQ(m.ContrAnalys(buf.data(), s.word->len, s.word), nullptr);
  }
  // The state is the one field that changes. ContrAnalys makes the new record before it writes the
  // class, length, text or buffer, and that order is what lets a failure leave the word whole.
  EXPECT_EQ(s.word->state, zq::kStateSplitFailed);
  EXPECT_STREQ(buf.data(), "qu'il");
  EXPECT_STREQ(s.word->text, "qu'il");
  EXPECT_EQ(s.word->len, 5);
  EXPECT_EQ(s.word->cls, '?');
  EXPECT_EQ(next_word(s.word)->cls, '*');
}

// --- Endings ----------------------------------------------------------------

TEST(FrMorphFlex, StemsClassesAndCodes) {
  // Row order and the three-letter minimum decide together. "etudient" meets -ient before -ent and
  // gives "etud" with code 3. "disent" would keep two letters under -sent, so the scan goes on to
  // -ent and "dis". "dit" would keep one letter under -it and two under -t, so it is refused.
  struct {
    const char* word;   // as the finder searches it (lower-cased, folded)
    const char* stem;   // null: refused
    const char* key;    // the buffer afterwards
    char cls;
    const char* tail;
    // The second code repeats the first only for 2, 3 and 20 and is otherwise 0, as "fini" shows
    // with 25 and 0.
    short code, code2;
    // Mostly zero at this stage: the number is written only for class 'Z', from the second digit,
    // and the person only for the guess on a final 'd'. "finissons" has the digits 011 yet number
    // 0, because MorphCorr applies them later.
    unsigned char number, person;
    char mark;
  } cases[] = {
      {"aimons", "aim", "aim", 'Z', "011", 1, 0, 1, 0, 0},
      {"finissons", "fin", "fin", 'V', "011", 1, 0, 0, 0, 0},
      {"finissez", "fin", "fin", 'V', "012", 1, 0, 0, 0, 0},
      {"aimez", "aim", "aim", 'V', "012", 1, 0, 0, 0, 0},
      {"aiment", "aim", "aim", 'V', "013", 1, 0, 0, 0, 0},
      {"etudient", "etud", "etud", 'V', "003", 3, 3, 0, 0, 0},
      {"aimera", "aim", "aim", 'V', "203", 1, 0, 0, 0, 0},
      {"aimerait", "aim", "aim", 'V', "203", 1, 0, 0, 0, 0},
      {"aimerons", "aim", "aim", 'V', "211", 1, 0, 0, 0, 0},
      {"aimait", "aim", "aim", 'V', "103", 1, 0, 0, 0, 0},
      {"nouvelles", "nouve", "nouve", 'n', "1", 1, 0, 0, 0, 0},
      {"chienne", "chie", "chie", 'n', "", 1, 0, 0, 0, 0},
      {"aimé"_w1252, "aim", "aim", 'z', "", 2, 2, 0, 0, 0},
      {"aimés"_w1252, "aim", "aim", 'E', "1", 2, 2, 0, 0, 0},
      {"aimée"_w1252, "aim", "aim", 'E', "", 2, 2, 0, 0, 0},
      {"aimees", "aim", "aim", 'E', "1", 2, 2, 0, 0, 0},
      {"marqué"_w1252, "marqu", "marqu", 'z', "", 2, 2, 0, 0, 0},
      {"aime", "aim", "aim", 'z', "", 1, 0, 0, 0, 0},
      {"aimes", "aim", "aim", 'z', "1", 1, 0, 0, 0, 0},
      {"chats", "chat", "chat", 'z', "1", 20, 20, 0, 0, 0},
      {"finis", "fin", "fin", 'e', "012", 1, 0, 0, 0, 0},
      {"finit", "fin", "fin", 'e', "003", 1, 0, 0, 0, 0},
      {"fini", "fin", "fin", 'E', "", 25, 0, 0, 0, 0},
      {"parlant", "parl", "parl", 'G', "", 1, 0, 0, 0, 0},
      {"prend", "prend", "prend", 'V', "", 0, 0, 0, 3, '?'},
      {"avec", "avec", "avec", '?', "", 0, 0, 0, 0, 0},
      // A stem too short for one ending, but not for a later one.
      {"maisons", "mais", "mais", 'Z', "011", 1, 0, 1, 0, 0},
      {"belle", "bell", "bell", 'z', "", 1, 0, 0, 0, 0},
      {"disent", "dis", "dis", 'V', "013", 1, 0, 0, 0, 0},
      // Too short for every ending: nothing is cut or set.
      {"dit", nullptr, "dit", '?', "", 0, 0, 0, 0, 0},
      {"ons", nullptr, "ons", '?', "", 0, 0, 0, 0, 0},
      {"es", nullptr, "es", '?', "", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Sentence s(c.word);
    CFrMorphology m(s.host);
    std::vector<char> buf = Buffer(c.word);
    char* stem = m.MorphAnalys(buf.data(), s.word->len, s.word, nullptr);
    if (c.stem == nullptr) {
      EXPECT_EQ(stem, nullptr);
    } else {
      EXPECT_EQ(stem, buf.data());
    }
    // For a refused word this proves that no terminator was written into the buffer while endings
    // were being tried.
    EXPECT_STREQ(buf.data(), c.key);
    EXPECT_EQ(U(s.word->cls), U(c.cls));
    EXPECT_STREQ(m.DigitTail(), c.tail);
    EXPECT_EQ(m.FlexCode(), c.code);
    EXPECT_EQ(m.SecondCode(), c.code2);
    EXPECT_EQ(s.word->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(s.word->agr[zq::kAgrPerson], c.person);
    EXPECT_EQ(s.word->mark, c.mark);
    EXPECT_EQ(s.word->state, zq::kStateNew);
  }
}

TEST(FrMorphFlex, StateOfOneWordDoesNotReachTheNext) {
  Sentence s("aimons");
  CFrMorphology m(s.host);
  // This leaves code 2 and the digit "1" behind. "avec" matches no ending, so nothing overwrites
  // them, and only the reset at the start of MorphAnalys can clear them.
  std::vector<char> a = Buffer("aimés"_w1252);
  m.MorphAnalys(a.data(), static_cast<short>(a.size() - 1), s.word, nullptr);
  ASSERT_EQ(m.SecondCode(), kCodeParticiple);
  std::vector<char> b = Buffer("avec");
  m.MorphAnalys(b.data(), 4, s.word, nullptr);
  EXPECT_EQ(m.SecondCode(), 0);
  EXPECT_EQ(m.FlexCode(), 0);
  EXPECT_STREQ(m.DigitTail(), "");
}

// --- Whether a found entry fits -----------------------------------------------

TEST(FrMorphFit, EntryClassAgainstFlexionClass) {
  // Class 'E' is the one flexion whose answer depends on the secondary code: with 2 it also takes
  // adjectives and nouns, with 0 or 20 only verbs. '?' and 'N' are not flexion classes that the
  // step knows, so no entry fits them.
  struct {
    char flex;
    short code2;
    const char* accepted;
  } rows[] = {
      {'V', 0, "VvZ"},  {'G', 0, "V"},         {'e', 0, "Ve"}, {'E', 2, "VEeAN"}, {'E', 0, "V"},
      {'E', 20, "V"},   {'Z', 0, "VN"},        {'z', 0, "VEeGNA"}, {'z', 2, "VEeGNA"}, {'n', 0, "NA"},
      {'A', 0, "A"},    {'?', 0, ""},          {'N', 0, ""},
  };
  // The secondary code comes from the ending analysis of a word of that code.
  auto wordOfCode = [](short code2) { return code2 == 2 ? "aimees" : code2 == 20 ? "chats" : "aimons"; };
  for (const auto& r : rows) {
    SCOPED_TRACE((std::string{r.flex} + "/" + std::to_string(r.code2)));
    Sentence s(wordOfCode(r.code2));
    CFrMorphology m(s.host);
    std::vector<char> buf = Buffer(s.word->text);
    m.MorphAnalys(buf.data(), s.word->len, s.word, nullptr);
    ASSERT_EQ(m.SecondCode(), r.code2);
    // The loop must not start at 0, because strchr finds the terminator for it and would call it
    // accepted. Going up to 0xFF checks that letters outside ASCII fit nothing.
    for (int e = 0x20; e < 0x100; ++e) {
      const bool want = e < 0x80 && std::strchr(r.accepted, e) != nullptr;
      EXPECT_EQ(m.IsSynMorphOk(static_cast<char>(e), r.flex), want ? 1 : 0) << static_cast<char>(e);
    }
  }
}

TEST(FrMorphFit, RestOfTheHeadword) {
  // The word supplies only the secondary code; the flexion class is given apart and need not be
  // the word's own, as with "marqué" and 'A'. An empty rest fits 'z' after "chats" (code 20) but
  // not after "aimé" (code 2), whose list has no empty element. "err" fails although it begins
  // with "er", since the whole rest must match. "ée" passes against the listed "ee", so the host's
  // comparison has to ignore that accent.
  struct {
    const char* word;  // sets the secondary code
    char flex;
    const char* rest;
    short result;
  } rows[] = {
      {"chats", 'z', "", 3},       {"chats", 'z', "er", 3},     {"chats", 'z', "re", 3},
      {"chats", 'z', "x", -1},     {"chats", 'z', "err", -1},   {"aimé"_w1252, 'z', "", -1},
      {"aimé"_w1252, 'z', "er", 3}, {"aimees", 'E', "er", 3},   {"aimees", 'E', "é"_w1252, 3},
      {"aimees", 'E', "ée"_w1252, 3}, {"aimees", 'E', "ir", -1}, {"fini", 'E', "ir", 3},
      {"fini", 'E', "ee", -1},     {"aimons", 'V', "er", 3},    {"aimons", 'V', "enir", -1},
      {"etudient", 'V', "ier", 3}, {"etudient", 'V', "er", -1}, {"aimons", 'Z', "er", 3},
      {"aimons", 'Z', "ison", 3},  {"parlant", 'G', "dre", 3},  {"finit", 'e', "ir", 3},
      {"chienne", 'n', "n", 3},    {"marqué"_w1252, 'A', "quer", -1}, {"marqué"_w1252, 'A', "que", 3},
      {"avec", '?', "", 0},        {"avec", '?', "s", -1},      {"avec", 'N', "", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE((std::string{r.flex} + "/" + r.rest));
    Sentence s(r.word);
    CFrMorphology m(s.host);
    std::vector<char> buf = Buffer(r.word);
    m.MorphAnalys(buf.data(), s.word->len, s.word, nullptr);
    EXPECT_EQ(m.WordMorphFlexFound(r.flex, "V", r.rest, buf.data()), r.result);
  }
}

// --- The whole road: fold, strip, find the stem, settle the class -----------

struct Entry {
  const char* headword;
  char cls;
};

// The search takes the first entry that passes, so order matters where stems are shared: "aim"
// begins both "aimer" and "aimable".
const Entry kLexicon[] = {
    {"aimer", 'V'},   {"chat", 'N'},    {"finir", 'V'},   {"parler", 'V'},  {"préférer"_w1252, 'V'},
    {"étudier"_w1252, 'V'}, {"nouvel", 'A'}, {"chien", 'N'}, {"prendre", 'V'}, {"grand", 'A'},
    {"belle", 'A'},   {"avoir", 'X'},   {"maison", 'N'},  {"aimable", 'A'},
};

// Folds a text as the search compares it.
std::string Folded(FrHost& host, const char* text) {
  // A separate object serves here, and ConvertAccent writes no member, so folding keys and
  // headwords cannot disturb the ending state of the word under test.
  CFrMorphology m(host);
  std::vector<char> out(std::strlen(text) + 1);
  std::vector<char> low = Buffer(text);
  m.ConvertAccent(low.data(), out.data(), nullptr);
  std::string s(out.data());
  // The search is blind to the accents that the word keeps, too.
  for (char& c : s) c = static_cast<char>(zq_codr_base_member(static_cast<unsigned char>(c), "FRRU"));
  return s;
}

struct RoadCase {
  const char* word;
  const char* entry;
  char cls;
  unsigned char tense, number, person, aspect;
};

// The spelling of the text can change the class. "aime" folds nothing and becomes 'e', while
// "préfère" folds two letters and becomes 'V'. "étudient" gets number 0 from its digits 003;
// MorphCorr then finds "nt" against the "r" of "étudier" after the common "etudie" and sets the
// plural.
const RoadCase kRoad[] = {
    {"aimons", "aimer", 'V', 0, 1, 1, 0},
    {"Aimons", "aimer", 'V', 0, 1, 1, 0},
    {"aimez", "aimer", 'V', 0, 1, 2, 0},
    {"aiment", "aimer", 'V', 0, 1, 3, 0},
    {"aimera", "aimer", 'V', 2, 0, 3, 1},
    {"aimait", "aimer", 'V', 1, 0, 3, 0},
    {"aimé"_w1252, "aimer", 'E', 0, 0, 0, 0},
    {"aimée"_w1252, "aimer", 'E', 0, 0, 0, 0},
    {"aimées"_w1252, "aimer", 'E', 0, 1, 0, 0},
    {"aime", "aimer", 'e', 0, 0, 3, 0},
    {"aimes", "aimer", 'e', 0, 1, 2, 0},
    {"préfère"_w1252, "préférer"_w1252, 'V', 0, 0, 3, 0},
    {"étudient"_w1252, "étudier"_w1252, 'V', 0, 1, 3, 0},
    {"chats", "chat", 'N', 0, 1, 0, 0},
    {"finissons", "finir", 'V', 0, 1, 1, 0},
    {"finit", "finir", 'e', 0, 0, 3, 0},
    {"parlant", "parler", 'G', 0, 0, 0, 0},
    {"nouvelles", "nouvel", 'A', 0, 1, 0, 0},
    {"chienne", "chien", 'N', 0, 0, 0, 0},
    {"prend", "prendre", 'V', 0, 0, 3, 0},
    {"grands", "grand", 'A', 0, 1, 0, 0},
    {"maisons", "maison", 'N', 0, 1, 0, 0},
    {"belles", "belle", 'A', 0, 1, 0, 0},
};

TEST(FrMorphRoad, InflectedWordsOfTextFindTheirEntries) {
  for (const RoadCase& c : kRoad) {
    SCOPED_TRACE(c.word);
    Sentence s(c.word);
    CFrMorphology m(s.host);
    std::vector<char> low = Buffer(c.word);
    std::vector<char> buf(low.size());
    // The fold count has to reach the host before MorphCorr, which asks for it when an -e or -es
    // form meets a verb entry.
    s.host.accent = m.ConvertAccent(low.data(), buf.data(), s.word);
    char* stem = m.MorphAnalys(buf.data(), static_cast<short>(std::strlen(buf.data())), s.word, nullptr);
    ASSERT_NE(stem, nullptr);
    // Kept aside because the record's class is overwritten with the settled one below, while the
    // flexion class is needed for each candidate entry and for MorphCorr.
    const char flex = s.word->cls;
    const std::string key = Folded(s.host, stem);
    const Entry* found = nullptr;
    for (const Entry& e : kLexicon) {
      const std::string head = Folded(s.host, e.headword);
      // A headword shorter than the key cannot pass this test, so the substr below stays in range.
      // Folding keeps the length, which is why the key's size also cuts the unfolded headword at
      // the right letter.
      if (head.compare(0, key.size(), key) != 0) continue;
      if (!m.IsSynMorphOk(e.cls, flex)) continue;
      const std::string rest = std::string(e.headword).substr(key.size());
      // Only -1 refuses an entry. A result of 0, for a flexion without a list and an empty rest,
      // is a fit as well.
      if (m.WordMorphFlexFound(flex, "", rest.c_str(), stem) == -1) continue;
      found = &e;
      break;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->headword, c.entry);
    s.word->entry_cls = found->cls;
    s.word->cls = m.MorphCorr(found->cls, flex, s.word, found->headword);
    EXPECT_EQ(U(s.word->cls), U(c.cls));
    EXPECT_EQ(s.word->agr[zq::kAgrTense], c.tense);
    EXPECT_EQ(s.word->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(s.word->agr[zq::kAgrPerson], c.person);
    EXPECT_EQ(s.word->agr[zq::kAgrAspect], c.aspect);
  }
}

TEST(FrMorphRoad, AdjectiveInEsAfterItsEntry) {
  // "aimables": -es leaves "aimabl", and the adjective's rest "e" fits it.
  Sentence s("aimables");
  CFrMorphology m(s.host);
  std::vector<char> buf = Buffer("aimables");
  ASSERT_NE(m.MorphAnalys(buf.data(), 8, s.word, nullptr), nullptr);
  EXPECT_STREQ(buf.data(), "aimabl");
  EXPECT_EQ(m.IsSynMorphOk('A', 'z'), 1);
  EXPECT_EQ(m.WordMorphFlexFound('z', "", "e", buf.data()), 3);
  // -es carries the digit 1, which becomes the number, and the class comes from the entry because
  // it is neither a verb nor a participle case.
  EXPECT_EQ(m.MorphCorr('A', 'z', s.word, "aimable"), 'A');
  EXPECT_EQ(s.word->agr[zq::kAgrNumber], 1);
}

// --- Class settling rows not reached above -------------------------------------

TEST(FrMorphCorr, AuxiliaryAndOtherEntries) {
  Sentence s("parlait");
  CFrMorphology m(s.host);
  std::vector<char> buf = Buffer("parlait");
  ASSERT_NE(m.MorphAnalys(buf.data(), 7, s.word, nullptr), nullptr);
  ASSERT_STREQ(m.DigitTail(), "103");
  // An auxiliary's entry with an auxiliary's ending takes all three digits.
  EXPECT_EQ(m.MorphCorr('X', 'X', s.word, "avoir"), 'V');  // the class the ending left
  // The digits 1, 0 and 3 go to tense, number and person in that order.
  EXPECT_EQ(s.word->agr[zq::kAgrTense], 1);
  EXPECT_EQ(s.word->agr[zq::kAgrNumber], 0);
  EXPECT_EQ(s.word->agr[zq::kAgrPerson], 3);
  // An adjective entry for a verb ending keeps its class.
  EXPECT_EQ(m.MorphCorr('A', 'V', s.word, "grand"), 'A');
  // An entry that fits nothing leaves the flexion class.
  s.word->cls = 'V';
  // The adjective check stored 'A' in the record, so the class is put back first; with no branch
  // for 'D', MorphCorr returns whatever the record holds.
  EXPECT_EQ(m.MorphCorr('D', 'V', s.word, "bien"), 'V');

  // -ons after an auxiliary's entry: the word takes the entry's letter.
  Sentence z("parlons");
  CFrMorphology mz(z.host);
  std::vector<char> zb = Buffer("parlons");
  ASSERT_NE(mz.MorphAnalys(zb.data(), 7, z.word, nullptr), nullptr);
  // For an 'X' entry with a 'Z' ending the class is read from the record's entry_cls and not from
  // the argument, so the caller must have filled it in.
  z.word->entry_cls = 'X';
  EXPECT_EQ(mz.MorphCorr('X', 'Z', z.word, "parler"), 'X');

  // -é after an entry 'e' is the participle; after any other, the entry's class.
  Sentence p("aimé"_w1252);
  CFrMorphology mp(p.host);
  std::vector<char> pb = Buffer("aimé"_w1252);
  ASSERT_NE(mp.MorphAnalys(pb.data(), 4, p.word, nullptr), nullptr);
  // MorphCorr leaves the digits and codes alone, so one analysis serves both calls; the class
  // written by the first is simply replaced by the second.
  EXPECT_EQ(mp.MorphCorr('e', 'z', p.word, "aimer"), 'E');
  EXPECT_EQ(mp.MorphCorr('N', 'z', p.word, "aim"), 'N');
}

TEST(FrMorphWc, ClassOfAFoundCombination) {
  FrHost host;
  CFrMorphology m(host);
  in_word w{};
  // No word is analysed here, since this step reads only its arguments and the record's number.
  // The checks are chained: 'n' sets the number to 1, and the next line needs that plural to get
  // the other letter for 'A'.
  EXPECT_EQ(m.WcMorphCorr('n', &w, 'N'), 'N');
  EXPECT_EQ(w.agr[zq::kAgrNumber], 1);
  EXPECT_EQ(U(m.WcMorphCorr('A', &w, 'N')), zq::cls::kCyrEl);
  w.agr[zq::kAgrNumber] = 0;
  EXPECT_EQ(m.WcMorphCorr('A', &w, 'N'), 'A');
  for (char first : {'V', 'X', 'z'}) EXPECT_EQ(m.WcMorphCorr('V', &w, first), 'V');
  // A verb combination keeps its class only after a first word of class 'V', 'X' or 'z'; otherwise
  // the first word's class wins.
  for (char first : {'G', 'E', 'e', 'N'}) EXPECT_EQ(m.WcMorphCorr('V', &w, first), first);
  EXPECT_EQ(m.WcMorphCorr('D', &w, 'G'), 'D');
  // Of the classes tried, only 'n' writes the number, so the 0 set above is still there after the
  // later calls.
  EXPECT_EQ(w.agr[zq::kAgrNumber], 0);
}

}  // namespace
