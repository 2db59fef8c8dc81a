/*
 * Runs words and bare class letters through the English lookup steps and compares the lookup
 * buffer and the word record with tables of expected values. The contraction cases check both
 * halves of a split and the record linked between the word and the sentence end. The inflection
 * cases chain three steps: strip the ending, find the stem in a small map, then settle the class
 * from the entry's letter. The class rules also run alone on zeroed records, with no queue behind
 * them. The steps edit the buffer and the record in place, so the table loops build new ones for
 * each case.
 */
#include "engine/lookup/morph_en.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "common/sc_array.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/testing/morph_test_host.h"

using namespace zq::en_morph;

namespace {

using QueueHost = zq::testing::MorphTestHost;
using namespace zq::names;

// A sentence queue of one word between its bounds, released at the end.
// The word stands at position 10 of its sentence.
struct Sentence : zq::testing::MorphSentence {
  // The 10 is the base of the position check in the contraction test, which expects a split-off
  // part at 10 plus its offset; change both together.
  explicit Sentence(const char* text) : MorphSentence(text, 10) {}
};

// Gives a writable, lower-cased copy: "Don't" has to end as "do" there while the record's own text
// ends as "Do".
std::vector<char> Buffer(const char* text) { return zq::testing::LookupBuffer(text); }

// Plain char may be signed, which makes a class letter above 127 negative; casting both sides
// compares them as byte values.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// A row is reachable when no earlier row's ending is a tail of its own.
template <typename Row, std::size_t N>
std::vector<std::string> Shadowed(const Row (&rows)[N], const char* Row::*field) {
  // Collects the endings that an earlier row hides. With "s" placed above "ies", a word in "ies"
  // would stop at "s", and "ies" would be listed here. An exact duplicate is listed too, and a row
  // hidden by two earlier ones appears twice.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < N; ++i) {
    const std::string mine = rows[i].*field;
    for (std::size_t j = 0; j < i; ++j) {
      const std::string earlier = rows[j].*field;
      // The size test has to come first: with a longer earlier ending the subtraction would wrap
      // around and compare would throw.
      if (earlier.size() <= mine.size() && mine.compare(mine.size() - earlier.size(), earlier.size(), earlier) == 0)
        out.push_back(mine);
    }
  }
  return out;
}

TEST(EnMorphTables, EveryEndingAndContractionCanMatch) {
  // The field is passed as a member pointer because the two tables have different row types. A new
  // row that fails here belongs above the shorter ending that hides it.
  EXPECT_TRUE(Shadowed(kEndings, &Ending::ending).empty());
  EXPECT_TRUE(Shadowed(kContractions, &Contraction::ending).empty());
  // MorphAnalys switches on the first class letter and stores it in the record, and it reads the
  // third letter only after finding the second non-zero.
  for (const Ending& e : kEndings) EXPECT_TRUE(e.cls[0] != '\0') << e.ending;
}

// --- Contractions -----------------------------------------------------------

struct ContrCase {
  const char* text;      // the word as written
  // "won't" and "shan't" leave a longer first part than the text before "n't": "wo" becomes "will"
  // and "sha" becomes "shall".
  const char* first;     // the lookup buffer afterwards (null: no split)
  // Keeps the written case when the text is merely cut, as in "Don't" to "Do". A rewritten stem is
  // copied from a lower-case constant instead.
  const char* firstText; // the word's text afterwards
  const char* part;      // the word split off
  char cls;              // its class
  const char* tran;      // its translation
  // An apostrophe for class 'X' parts and zero for 'K', 'M' and 'T'.
  char mark;             // its subkind letter
  // Counted in the written word, not in the rewritten one: "won't" covers "wo", two characters, so
  // its part stands at 2 + 1 = 3 although the buffer then holds the four letters of "will".
  short offset;          // its position within the word
};

// "can't" needs a branch of its own, because taking off "n't" leaves "ca" (5 - 3 = 2); its stem is
// set to 3. "cannot" is matched as a whole, so its stem starts at 0 and 3 is added. "John'll" and
// "could've" split after a word that is no pronoun, since the pronoun and "is" word lists restrict
// only "'s".
const ContrCase kContrCases[] = {
    {"don't", "do", "do", "not", 'K', "не"_w1251, 0, 3},
    {"Don't", "do", "Do", "not", 'K', "не"_w1251, 0, 3},
    {"won't", "will", "will", "not", 'K', "не"_w1251, 0, 3},
    {"shan't", "shall", "shall", "not", 'K', "не"_w1251, 0, 4},
    {"can't", "can", "can", "not", 'K', "не"_w1251, 0, 4},
    {"cannot", "can", "can", "not", 'K', "не"_w1251, 0, 4},
    {"wouldn't", "would", "would", "not", 'K', "не"_w1251, 0, 6},
    {"shouldn't", "should", "should", "not", 'K', "не"_w1251, 0, 7},
    {"isn't", "is", "is", "not", 'K', "не"_w1251, 0, 3},
    {"let's", "let", "let", "us", 'M', "", 0, 4},
    {"Let's", "let", "Let", "us", 'M', "", 0, 4},
    {"I'm", "i", "I", "am", 'T', "", 0, 2},
    {"we're", "we", "we", "are", 'T', "", 0, 3},
    {"he's", "he", "he", "is", 'X', "", '\'', 3},
    {"it's", "it", "it", "is", 'X', "", '\'', 3},
    {"there's", "there", "there", "is", 'X', "", '\'', 6},
    {"What's", "what", "What", "is", 'X', "", '\'', 5},
    {"who's", "who", "who", "is", 'X', "", '\'', 4},
    {"you'll", "you", "you", "will", 'X', "", '\'', 4},
    {"she'd", "she", "she", "would", 'X', "", '\'', 4},
    // "have" gets its translation from the dictionary like the other
    // auxiliaries: a fixed "иметь" hid the reading of possession.
    {"I've", "i", "I", "have", 'X', "", '\'', 2},
    {"John'll", "john", "John", "will", 'X', "", '\'', 5},
    {"could've", "could", "could", "have", 'X', "", '\'', 6},
};

TEST(EnMorphContr, SplitsContractedForms) {
  for (const ContrCase& c : kContrCases) {
    SCOPED_TRACE(c.text);
    Sentence s(c.text);
    CEnMorphology m(&s.host);
    std::vector<char> buf = Buffer(c.text);
    // A formatting run around the word goes around both parts.
    s.word->fmt_around = new SCUIntArray;
    // The 7 is an arbitrary marker that has to turn up again in the part's own list, as its single
    // element.
    s.word->fmt_around->Add(7);
    // The result is the caller's own buffer, cut in place, so pointer equality is the sign of a
    // split.
    const char* r = m.ContrAnalys(buf.data(), s.word->len, s.word);
    ASSERT_EQ(r, buf.data());
    EXPECT_STREQ(buf.data(), c.first);
    EXPECT_STREQ(s.word->text, c.firstText);
    // The length has to follow a rewrite as well as a cut: "shan't" goes from 6 to 5, the length
    // of "shall".
    EXPECT_EQ(s.word->len, static_cast<short>(std::strlen(c.first)));
    EXPECT_EQ(s.word->state, zq::kStateLookAgain);
    in_word* part = next_word(s.word);
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part->text, c.part);
    EXPECT_EQ(part->len, static_cast<short>(std::strlen(c.part)));
    EXPECT_EQ(part->cls, c.cls);
    EXPECT_STREQ(part->tran_buf, c.tran);
    // The translation pointer has to lead into the record's own buffer, not to the table's string.
    EXPECT_EQ(part->tran, part->tran_buf);
    EXPECT_EQ(part->mark, c.mark);
    EXPECT_EQ(part->state, zq::kStateLookAgain);
    EXPECT_EQ(part->pos, 10 + c.offset);
    // Guards the table itself: an expected offset at or past the end of the written word would be
    // a wrong row.
    EXPECT_LT(c.offset, static_cast<short>(std::strlen(c.text)));
    ASSERT_NE(part->fmt_around, nullptr);
    EXPECT_EQ(part->fmt_around->GetSize(), 1);
    EXPECT_EQ(part->fmt_around->GetAt(0), 7u);
    // Finding the closing bound right after the part shows that exactly one record was linked in.
    EXPECT_EQ(next_word(part)->cls, '*');  // the sentence end follows
  }
}

TEST(EnMorphContr, LeavesOtherWordsWhole) {
  // A possessive and "is" after a noun are the ending analysis' business; a
  // word that ends in "let's" is no "let us"; an ending alone splits nothing.
  for (const char* text : {"John's", "outlet's", "Peter's", "house", "'s", "n't", "'ll", "cannot'"}) {
    SCOPED_TRACE(text);
    Sentence s(text);
    CEnMorphology m(&s.host);
    std::vector<char> buf = Buffer(text);
    // A copy, because ContrAnalys would cut the buffer that it is compared with.
    const std::string before(buf.data());
    EXPECT_EQ(m.ContrAnalys(buf.data(), s.word->len, s.word), nullptr);
    EXPECT_EQ(before, buf.data());
    EXPECT_STREQ(s.word->text, text);
    // "John's" matches "'s" and gets the look-again state before it is turned down, so the state
    // has to be put back for the ending analysis. "'ll" never gets that far, as its ending is the
    // whole word.
    EXPECT_EQ(s.word->state, zq::kStateNew);
    EXPECT_EQ(next_word(s.word)->cls, '*');
  }
}

TEST(EnMorphContr, FailedAllocationLeavesTheWordWhole) {
  // "won't" is a case with a rewritten stem, so a write of "will" made before the record exists
  // would show in the buffer or in the text.
  Sentence s("won't");
  CEnMorphology m(&s.host);
  std::vector<char> buf = Buffer("won't");
  {
    // The block limits the failure to the one call; the sentence and the buffer are built before
    // it.
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_EQ(m.ContrAnalys(buf.data(), s.word->len, s.word), nullptr);
  }
  // A null result alone doesn't tell a failed split from a word that is no contraction; the state
  // does.
  EXPECT_EQ(s.word->state, zq::kStateSplitFailed);
  EXPECT_STREQ(buf.data(), "won't");
  EXPECT_STREQ(s.word->text, "won't");
  EXPECT_EQ(s.word->len, 5);
  EXPECT_EQ(next_word(s.word)->cls, '*');
}

TEST(EnMorphContr, PartAfterTheQueuesLastWordBecomesItsLast) {
  QueueHost host;
  initque(&host.queue);
  // No closing bound is added after the word, so it is the queue's last record when the split
  // happens.
  in_word* w = enque_word(&host.queue, '?', "we'll");
  CEnMorphology m(&host);
  std::vector<char> buf = Buffer("we'll");
  ASSERT_NE(m.ContrAnalys(buf.data(), w->len, w), nullptr);
  // Checks both the link from the word and the queue's own tail, which ContrAnalys can reach only
  // through the host.
  EXPECT_EQ(last_word(&host.queue), next_word(w));
  EXPECT_STREQ(last_word(&host.queue)->text, "will");
  clrtrans(&host.queue);
}

// --- Endings, with the stem looked up in a small dictionary ----------------

// Headwords and their class letters.
const std::map<std::string, char> kLexicon = {
    {"try", 'V'},   {"go", 'V'},     {"cat", 'N'},     {"work", 'Z'},   {"make", 'V'},   {"stop", 'V'},
    {"love", 'V'},  {"carry", 'V'},  {"fireman", 'N'}, {"woman", 'N'},  {"big", 'A'},    {"happy", 'A'},
    {"large", 'A'}, {"tall", 'A'},   {"quick", 'A'},   {"john", 'N'},   {"bill", 'V'},   {"realize", 'V'},
    {"building", 'G'}, {"kind", 'N'}, {"interest", 'N'}, {"want", 'V'}, {"be", 'X'},      {"one", 'I'},
    {"green", 'A'}, {"red", 'A'},    {"run", 'V'},     {"fly", 'V'},    {"box", 'N'},    {"bake", 'V'},
};

// One word with the state expected after the whole chain. The key and the letter come from
// MorphAnalys; the two classes and the number may be changed again by MorphCorr.
struct FlexCase {
  const char* word;
  const char* ending;   // the ending matched (null: none, or refused)
  // Equals the whole word when the ending marks a class without being cut, as in "kindness", and
  // may have a letter replaced, as in "realise" to "realize".
  const char* key;      // the stem left in the buffer
  // Either the letter dropped from a doubled pair or an 'e'; zero when the stem has to match as it
  // is.
  char alt;             // the letter a headword may add
  const char* entry;    // the headword found (null: none)
  // With no entry, MorphCorr isn't run and the class from the ending stands. "actor" keeps 'N'
  // although its ending is refused, because the class is set before the refusal.
  char cls;             // the class the word ends with
  char entryCls;        // `entry_cls` afterwards
  // Values of the `agr` bytes in this order; a caseSet of 8 is kCaseAccusative.
  unsigned char number, tense, person, caseSet;
  char mark;
  std::uint32_t degree; // bits of word 6 of src_gram
};

constexpr std::uint32_t kCmp = kGramComparative, kSup = kGramSuperlative;
const char kPos = static_cast<char>(zq::cls::kCyrEf);

// "tries" loses "ies" (5 - 3 = 2), gains 'y' and gives "try"; the plural set for it is cleared
// once the entry proves a verb, while the third person stays, even on nouns like "cats". "taller"
// leaves "tall", whose doubled letter goes, so "tal" misses and "tal" + 'l' finds the headword.
// "stopping" drops its 'p' the same way, but there the shorter stem is the headword. "kindly" ends
// as '?' because its entry is a noun, not an adjective.
const FlexCase kFlexCases[] = {
    // -s, -es, -ies: plural or third person
    {"tries", "ies", "try", 0, "try", 'V', 'v', 0, 0, 3, 0, 0, 0},
    {"goes", "es", "go", 'e', "go", 'V', 'v', 0, 0, 3, 0, 0, 0},
    {"boxes", "es", "box", 'e', "box", 'N', 'n', 1, 0, 3, 0, 0, 0},
    {"bakes", "es", "bak", 'e', "bake", 'V', 'v', 0, 0, 3, 0, 0, 0},
    {"cats", "s", "cat", 0, "cat", 'N', 'n', 1, 0, 3, 0, 0, 0},
    {"works", "s", "work", 0, "work", 'Z', 'z', 1, 0, 3, 0, 0, 0},
    {"ones", "es", "on", 'e', "one", 'N', 'I', 1, 0, 3, 0, 0, 0},
    {"greens", "s", "green", 0, "green", 'A', 'A', 1, 0, 3, 0, 0, 0},
    {"flies", "ies", "fly", 0, "fly", 'V', 'v', 0, 0, 3, 0, 0, 0},
    {"buildings", "s", "building", 0, "building", 'N', 'N', 1, 0, 3, 0, 0, 0},
    // -ing, -ed
    {"making", "ing", "mak", 'e', "make", 'G', 'G', 0, 0, 0, 8, 0, 0},
    {"stopping", "ing", "stop", 'p', "stop", 'G', 'G', 0, 0, 0, 8, 0, 0},
    {"running", "ing", "run", 'n', "run", 'G', 'G', 0, 0, 0, 8, 0, 0},
    {"goin'", "in'", "go", 'e', "go", 'G', 'G', 0, 0, 0, 8, 0, 0},
    {"interesting", "ing", "interest", 'e', "interest", '?', 'N', 0, 0, 0, 8, 0, 0},
    {"stopped", "ed", "stop", 'p', "stop", 'E', 'E', 0, 1, 0, 8, 0, 0},
    {"loved", "ed", "lov", 'e', "love", 'E', 'E', 0, 1, 0, 8, 0, 0},
    {"wanted", "ed", "want", 'e', "want", 'E', 'E', 0, 1, 0, 8, 0, 0},
    {"carried", "ied", "carry", 0, "carry", 'E', 'E', 0, 1, 0, 8, 0, 0},
    // nouns
    {"firemen", "men", "fireman", 0, "fireman", 'N', 'N', 1, 0, 0, 0, 0, 0},
    {"women", "men", "woman", 0, "woman", 'N', 'N', 1, 0, 0, 0, 0, 0},
    {"kindness", "ness", "kindness", 0, nullptr, 'N', 0, 0, 0, 0, 0, 0, 0},
    {"John's", "'s", "john", 0, "john", kPos, 'N', 0, 0, 0, 0, '\'', 0},
    {"Bill's", "'s", "bill", 0, "bill", kPos, '?', 0, 0, 0, 0, '\'', 0},
    {"actor", nullptr, "actor", 0, nullptr, 'N', 0, 0, 0, 0, 0, 0, 0},
    // adjectives and adverbs
    {"bigger", "er", "big", 'g', "big", 'A', 'A', 0, 0, 0, 0, 'a', kCmp},
    {"taller", "er", "tal", 'l', "tall", 'A', 'A', 0, 0, 0, 0, 'a', kCmp},
    {"larger", "er", "larg", 'e', "large", 'A', 'A', 0, 0, 0, 0, 'a', kCmp},
    {"happiest", "iest", "happy", 0, "happy", 'A', 'A', 0, 0, 0, 0, 'a', kSup},
    {"happier", "ier", "happy", 0, "happy", 'A', 'A', 0, 0, 0, 0, 'a', kCmp},
    {"reddest", "est", "red", 'd', "red", 'A', 'A', 0, 0, 0, 0, 'a', kSup},
    {"quickly", "ly", "quick", 0, "quick", 'D', 'A', 0, 0, 0, 0, 'a', 0},
    {"kindly", "ly", "kind", 0, "kind", '?', '?', 0, 0, 0, 0, 'a', 0},
    {"famous", "ous", "famous", 0, nullptr, 'A', 0, 0, 0, 0, 0, 0, 0},
    // verbs
    {"realise", "se", "realize", 0, "realize", 'V', 'V', 0, 0, 0, 8, 0, 0},
    {"classify", "fy", "classify", 0, nullptr, 'V', 0, 0, 0, 0, 8, 0, 0},
    {"organisation", "sation", "organisation", 0, nullptr, 's', 0, 0, 0, 0, 0, 0, 0},
    // nothing to strip
    {"with", nullptr, "with", 0, nullptr, '?', 0, 0, 0, 0, 0, 0, 0},
};

TEST(EnMorphFlex, StemsAndClassesOfInflectedWords) {
  for (const FlexCase& c : kFlexCases) {
    SCOPED_TRACE(c.word);
    Sentence s(c.word);
    CEnMorphology m(&s.host);
    std::vector<char> buf = Buffer(c.word);
    // Filled with junk so that the checks below prove the buffer is cleared even when no ending
    // matches.
    char alt[kAltSize] = {'x', 'x', 'x'};
    const char* ending = m.MorphAnalys(buf.data(), s.word->len, s.word, alt);
    if (c.ending == nullptr) {
      EXPECT_EQ(ending, nullptr);
    } else {
      ASSERT_NE(ending, nullptr);
      EXPECT_STREQ(ending, c.ending);
    }
    EXPECT_STREQ(buf.data(), c.key);
    EXPECT_EQ(alt[0], c.alt);
    EXPECT_EQ(alt[1], 0);
    EXPECT_EQ(alt[2], 0);

    // The English stem search: the stem itself, or the stem and the letter.
    const char flex = s.word->cls;
    auto found = kLexicon.find(buf.data());
    // The bare stem goes first: "wanted" offers 'e' too, but "want" is found without it, while
    // "loved" needs "lov" + 'e'.
    if (found == kLexicon.end() && alt[0] != 0) found = kLexicon.find(std::string(buf.data()) + alt[0]);
    if (c.entry == nullptr) {
      EXPECT_TRUE(ending == nullptr || found == kLexicon.end());
    } else {
      ASSERT_NE(found, kLexicon.end());
      EXPECT_EQ(found->first, c.entry);
      // Has to be set before the next call, since MorphCorr reads the entry's letter from the
      // record and may overwrite it there.
      s.word->entry_cls = found->second;
      // MorphCorr reads neither its first nor its last argument, so the '!' and the null are
      // fillers.
      s.word->cls = m.MorphCorr('!', flex, s.word, nullptr);
    }
    EXPECT_EQ(U(s.word->cls), U(c.cls));
    EXPECT_EQ(U(s.word->entry_cls), U(c.entryCls));
    EXPECT_EQ(s.word->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(s.word->agr[zq::kAgrTense], c.tense);
    EXPECT_EQ(s.word->agr[zq::kAgrPerson], c.person);
    EXPECT_EQ(s.word->agr[zq::kAgrCase], c.caseSet);
    // An -ed form found by its ending is a done act and passive until the
    // analysis finds its subject, as one a dictionary holds is.
    const bool ed = c.cls == 'E';
    // Tied to the final class, not to the ending. MorphCorr leaves these two bytes alone, so an
    // -ed row that ended as '?' would still have them set and would need a different expectation.
    EXPECT_EQ(s.word->agr[zq::kAgrAspect], ed ? 1 : 0);
    EXPECT_EQ(s.word->agr[zq::kAgrPassive], ed ? 1 : 0);
    EXPECT_EQ(s.word->mark, c.mark);
    // Compares the whole word 6, so a stray extra bit fails as well as a missing one.
    EXPECT_EQ(s.word->src_gram.w[6], c.degree);
    EXPECT_EQ(s.word->state, ending != nullptr ? zq::kStateLookAgain : zq::kStateNew);
  }
}

TEST(EnMorphFlex, EndingsThatLeaveNoStemOrOneLetter) {
  // Exact-length buffers: a doubled-letter test before the stem's start or a
  // write past the word would be caught by the sanitizer.
  struct {
    const char* word;
    const char* ending;
    // "less" and "ness" are endings themselves and are passed over as whole words, so the scan
    // goes on to "s" and leaves "les" and "nes". In the same way "ies" falls through to "es" and
    // leaves "i".
    const char* key;
  } cases[] = {
      {"ing", nullptr, "ing"}, {"s", nullptr, "s"},     {"less", "s", "les"}, {"bed", "ed", "b"},
      {"ies", "es", "i"},      {"ied", "ed", "i"},      {"xer", "er", "x"},   {"ly", nullptr, "ly"},
      {"men", nullptr, "men"}, {"ness", "s", "nes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Sentence s(c.word);
    CEnMorphology m(&s.host);
    std::vector<char> buf = Buffer(c.word);
    // The null letter buffer also exercises the paths that would store an 'e' or a dropped letter.
    const char* ending = m.MorphAnalys(buf.data(), static_cast<short>(std::strlen(c.word)), s.word, nullptr);
    if (c.ending == nullptr) {
      EXPECT_EQ(ending, nullptr);
    } else {
      ASSERT_NE(ending, nullptr);
      EXPECT_STREQ(ending, c.ending);
    }
    EXPECT_STREQ(buf.data(), c.key);
  }
}

TEST(EnMorphFlex, LengthBeyondTheTextReadsOnlyTheText) {
  Sentence s("cats");
  CEnMorphology m(&s.host);
  std::vector<char> buf = Buffer("cats");
  // The length is cut to the text's terminator before the endings are compared; taken as given, 60
  // would put the ending far past the four letters.
  ASSERT_NE(m.MorphAnalys(buf.data(), 60, s.word, nullptr), nullptr);
  EXPECT_STREQ(buf.data(), "cat");
  std::vector<char> contr = Buffer("don't");
  // The record still belongs to "cats", which does no harm here: the contraction is matched in the
  // buffer alone, and only the buffer is checked.
  ASSERT_NE(m.ContrAnalys(contr.data(), 60, s.word), nullptr);
  EXPECT_STREQ(contr.data(), "do");
}

// --- MorphCorr rows not reached above ---------------------------------------

TEST(EnMorphCorr, RowsByFlexionAndEntryClass) {
  // The order of the rules shows in the pairs with an entry 'G'. With the number set, 'E' over 'G'
  // gives the noun 'N' before the participle rule is reached; with the number at 0, 'G' over 'G'
  // stays 'G'. 'Z' over 'E' has no case of its own and falls through to the last lines, which make
  // the entry 'Z' too.
  struct {
    char flex, entry;
    unsigned char number;  // agr[kAgrNumber] before
    char result, entryAfter;
    unsigned char numberAfter;
  } rows[] = {
      {'Z', 'Z', 1, 'Z', 'z', 1}, {'Z', 'I', 1, 'N', 'I', 1}, {'Z', 'A', 1, 'A', 'A', 1},
      {'Z', 'X', 1, 'X', 'X', 0}, {'Z', 'V', 1, 'V', 'v', 0}, {'Z', 'y', 1, 'y', 'y', 1},
      {'Z', 'N', 1, 'N', 'n', 1}, {'Z', 'G', 1, 'N', 'N', 1}, {'E', 'G', 1, 'N', 'N', 1},
      {'Z', 'E', 1, 'Z', 'Z', 1}, {'D', 'V', 0, '?', '?', 0}, {'A', 'N', 0, '?', '?', 0},
      {'D', 'A', 0, 'D', 'A', 0}, {'A', 'A', 0, 'A', 'A', 0}, {'G', 'N', 0, '?', 'N', 0},
      {'E', 'A', 0, '?', 'A', 0}, {'G', 'G', 0, 'G', 'G', 0}, {'E', 'E', 0, 'E', 'E', 0},
      {'G', 'e', 0, 'G', 'G', 0}, {'E', 'u', 0, 'E', 'E', 0}, {'E', 'Z', 0, 'E', 'E', 0},
      {kPos, 'V', 0, kPos, '?', 0}, {kPos, 'N', 0, kPos, 'N', 0}, {'N', 'V', 0, 'N', 'N', 0},
      {'s', 'N', 0, 's', 's', 0},
  };
  // No host is needed, as the class rules never touch the queue.
  CEnMorphology m;
  for (const auto& r : rows) {
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    SCOPED_TRACE((std::string{r.flex, '/', r.entry}));
    in_word w{};
    w.entry_cls = r.entry;
    w.agr[zq::kAgrNumber] = r.number;
    EXPECT_EQ(U(m.MorphCorr('!', r.flex, &w, nullptr)), U(r.result));
    EXPECT_EQ(U(w.entry_cls), U(r.entryAfter));
    // Under 'Z', an 'X' or 'V' entry clears the number, since the "s" was then no plural.
    EXPECT_EQ(w.agr[zq::kAgrNumber], r.numberAfter);
  }
}

// --- Word combinations --------------------------------------------------------

TEST(EnMorphWc, ClassOfAFoundCombination) {
  const char sha = static_cast<char>(zq::cls::kCyrSha);
  const char shcha = static_cast<char>(zq::cls::kCyrShcha);
  const char hard = static_cast<char>(zq::cls::kCyrHardSign);
  // Stored as a char this may be negative; WcMorphCorr turns it back into a byte before comparing
  // it with kNoAuxNumber.
  const char noAux = static_cast<char>(kNoAuxNumber);
  struct {
    const char* what;
    // `firstNumber` matters only for an 'N' combination, and the auxiliary pair only for 'V' and
    // 'E', where a first word of class 'G' or 'E' takes precedence over it. An auxiliary's tense
    // is copied for 'V' alone, so the 'E' row given 2 still expects 0.
    char c, first, firstNumber, auxNumber, auxTense;
    // `entry2` decides the plural: 'n' lets the first word's number through, while 'N' blocks it.
    // `cls` decides the tense after an -ed or -ing first word: 'E' gives 1 and 'V' leaves 0.
    char cls, entry, entry2;  // the merged word before
    char result;
    // The result isn't always stored: after an -ing first word the method returns 'G' and writes
    // it to `entry_cls2`, but `cls` stays 'V'.
    char clsAfter, entryAfter, entry2After;
    unsigned char number, tense, caseSet;
    char mark;
  } rows[] = {
      {"plural first word", 'N', 'N', 1, noAux, 0, 'N', 'N', 'n', 'N', 'N', 'N', 'n', 1, 0, 0, 0},
      {"first word counted already", 'N', 'N', 1, noAux, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 0, 0},
      {"singular", 'N', 'N', 0, noAux, 0, 'N', 'N', 'n', 'N', 'N', 'N', 'n', 0, 0, 0, 0},
      {"plural entry", 'n', 'N', 0, noAux, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 1, 0, 0, 0},
      {"Z after -ing", 'Z', 'G', 0, noAux, 0, 'Z', 'Z', 'Z', 'G', 'Z', 'Z', 'Z', 0, 0, 0, 0},
      {"Z otherwise", 'Z', 'V', 0, noAux, 0, 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 0, 0, 0, 0},
      {"A after Z", 'A', 'Z', 0, noAux, 0, 'A', 'A', 'A', 'A', 'A', 'A', 'A', 0, 0, 0, 0},
      {"verb after -ed", 'V', 'E', 0, noAux, 0, 'E', 'V', 'V', 'E', 'E', 'V', 'E', 0, 1, 8, 0},
      {"verb after -ing", 'V', 'G', 0, noAux, 0, 'V', 'V', 'V', 'G', 'V', 'V', 'G', 0, 0, 8, 0},
      {"auxiliary first", 'V', 'X', 1, 1, 2, 'V', 'V', 'V', 'V', 'V', 'V', 'V', 1, 2, 0, 0},
      {"auxiliary first, -ed", 'E', 'X', 1, 0, 2, 'E', 'E', 'E', 'E', 'E', 'E', 'E', 0, 0, 0, 0},
      {"participle entry first", 'V', 'F', 0, noAux, 0, 'V', 'V', 'V', 'E', 'V', 'V', 'E', 0, 1, 8, 'n'},
      {"past entry first", 'V', 'h', 0, noAux, 0, 'V', 'V', 'V', 'V', 'V', 'V', 'V', 0, 1, 8, 0},
      {"e first", 'E', 'e', 0, noAux, 0, 'E', 'E', 'E', 'E', 'E', 'E', 'E', 0, 0, 8, 0},
      {"sha first", 'V', sha, 0, noAux, 0, 'V', 'V', 'V', sha, sha, 'V', 'V', 0, 0, 8, 0},
      {"shcha first", 'E', shcha, 0, noAux, 0, 'E', 'E', 'E', shcha, shcha, 'E', 'E', 0, 0, 8, 0},
      {"hard sign first", 'V', hard, 0, noAux, 0, 'V', 'V', 'V', 'E', 'E', hard, 'V', 0, 0, 0, 0},
      {"third person entry", 'V', 'N', 1, noAux, 0, 'V', 'z', 'V', 'V', 'V', 'z', 'V', 0, 0, 0, 0},
      {"e after -ing", 'e', 'G', 0, noAux, 0, 'e', 'e', 'e', 'G', 'e', 'e', 'G', 0, 0, 0, 0},
      {"u after verb", 'u', 'V', 0, noAux, 0, 'u', 'u', 'u', 'V', 'u', 'u', 'V', 0, 0, 0, 0},
      {"u otherwise", 'u', 'N', 0, noAux, 0, 'u', 'u', 'u', 'u', 'u', 'u', 'u', 0, 0, 0, 0},
      {"auxiliary after hard sign", 'X', 'N', 0, noAux, 0, 'X', hard, 'X', hard, 'X', hard, 'X', 0, 0, 0, 0},
      {"auxiliary", 'X', 'N', 0, noAux, 0, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 0, 0, 0, 0},
      {"h keeps the word's class", 'h', 'N', 0, noAux, 0, 'E', 'h', 'h', 'E', 'E', 'h', 'h', 0, 0, 0, 0},
      {"other", 'D', 'N', 0, noAux, 0, 'D', 'D', 'D', 'D', 'D', 'D', 'D', 0, 0, 0, 0},
  };
  CEnMorphology m;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    in_word w{};
    w.cls = r.cls;
    w.entry_cls = r.entry;
    w.entry_cls2 = r.entry2;
    // Starts at 1 only for the row with a 'z' entry, so that the reset to 0 can be seen; the other
    // rows start at 0, so a 1 there was set by the call.
    w.agr[zq::kAgrNumber] = r.c == 'V' && r.entry == 'z' ? 1 : 0;
    EXPECT_EQ(U(m.WcMorphCorr(r.c, &w, r.first, r.firstNumber, r.auxNumber, r.auxTense)), U(r.result));
    EXPECT_EQ(U(w.cls), U(r.clsAfter));
    EXPECT_EQ(U(w.entry_cls), U(r.entryAfter));
    EXPECT_EQ(U(w.entry_cls2), U(r.entry2After));
    EXPECT_EQ(w.agr[zq::kAgrNumber], r.number);
    EXPECT_EQ(w.agr[zq::kAgrTense], r.tense);
    EXPECT_EQ(w.agr[zq::kAgrCase], r.caseSet);
    // Stays zero except when a verb combination begins with class 'F', which sets 'n'.
    EXPECT_EQ(w.mark, r.mark);
  }
}

}  // namespace
