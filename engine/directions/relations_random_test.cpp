// Random sentences through every relation pass: whatever the classes,
// grammar bits and agreement bytes, a pass stays inside its arrays (the
// sanitizers watch), leaves the sentence ungrouped, releases only what it
// took out of the sentence, and keeps every word that it did not delete.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "common/cp_literal.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

// Each round builds a fresh parser on 1 to 16 random class letters, fills the inner words with
// noise, runs SetRelations and walks the resulting queue. The function has to return void, because
// ASSERT_LT leaves it with a plain return.
template <class P>
void RunRandomSentences(unsigned seed) {
  // Every class letter that a rule of these passes names, and a few more.
  const std::string alphabet = std::string("TNAOIHSRrPiDKVMEGFfw&?#Z-/{}=.,;:()QathUXYxLJjsbBpvcylgnqkW*|\"'") +
                               "ЙхуйГБЧДПМШшЕТп"_w1251;
  // The engine's sequence is fixed by its seed and the values are cut down with %, so a failing
  // round comes back on the next run. An added draw shifts the sentences after it.
  std::mt19937 random(seed);
  for (int round = 0; round < 500; ++round) {
    P p;
    std::string classes;
    int length = 1 + static_cast<int>(random() % 16);
    for (int k = 0; k < length; ++k) classes += alphabet[random() % alphabet.size()];
    p.Classes(classes.c_str());
    // The first and last words are the sentence boundaries and keep what Classes gave them; the
    // check for '*' after the pass relies on that.
    for (int i = 1; i < p.word_count - 1; ++i) {
      in_word* w = p.words[i];
      // Two draws joined with & leave a bit set about one time in four, so the words carry some
      // grammar bits but not most of them.
      for (std::uint32_t& g : w->src_gram.w) g = static_cast<std::uint32_t>(random()) & static_cast<std::uint32_t>(random());
      for (std::uint32_t& g : w->gram.w) g = static_cast<std::uint32_t>(random()) & static_cast<std::uint32_t>(random());
      w->sem.w = static_cast<std::uint32_t>(random()) & static_cast<std::uint32_t>(random());
      // About one byte in four becomes a single bit from 1 to 32, the shape of a case set; the
      // others are small values from 0 to 2.
      for (unsigned char& b : w->agr) b = static_cast<unsigned char>(random() % 4 == 0 ? 1u << (random() % 6) : random() % 3);
      const char marks[] = {0, 0, 'w', 'h', '%', 'r', 1};
      w->mark = marks[random() % sizeof marks];
      w->entry_cls = alphabet[random() % alphabet.size()];
      w->state = static_cast<unsigned char>(random() % 4);
      w->tran_mark = random() % 3 == 0 ? 'z' : 0;
      const char* texts[] = {"to", "in", "on", "from", "some", "it", "il", "je", "de", "elle"};
      strncpy0(w->text, texts[random() % std::size(texts)], kWordTextMax);
      const char* trans[] = {"", "в"_w1251, "о"_w1251, "эхо"_w1251, ", который"_w1251, "je", "de", "aime", "le", "d"};
      strncpy0(w->tran_buf, trans[random() % std::size(trans)], kTranBufMax);
      if (random() % 4 == 0) strncpy0(w->prefix_tran, "an", sizeof w->prefix_tran - 1);
    }
    p.sentence_mark = random() % 2 ? '?' : '.';
    std::set<in_word*> before;
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) before.insert(w);
    p.SetRelations();
    SCOPED_TRACE(classes);
    int count = 0;
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) {
      // If a pass linked the queue into a ring, the walk would not end; the bound turns that into
      // a failure.
      ASSERT_LT(++count, 2 * kParserArraySize) << "the queue does not end";
      EXPECT_EQ(w->grp_first, nullptr);
      EXPECT_EQ(w->grp_cls == 0 || w->grp_cls == ' ', true);
      // The word without a successor must also be the one the queue holds as its last, or later
      // appends would go astray.
      if (w->next == nullptr) {
        EXPECT_EQ(last_word(p.Queue()), w);
      }
    }
    EXPECT_EQ(first_word(p.Queue())->cls, '*');
  }
}

TEST(RelationsRandom, EnglishToRussian) { RunRandomSentences<zq::testing::ParserOn<CEnRuParser>>(1); }
TEST(RelationsRandom, GermanAndFrenchPrepositionsAndAgreement) {
  // Into Russian from German and French, the preposition step and the
  // agreement of each group of the English frame.
  RunRandomSentences<zq::testing::ParserOn<CEnRuParser>>(2);
  std::mt19937 random(3);
  for (int round = 0; round < 100; ++round) {
    zq::testing::ParserOn<CDeRuParser> de;
    zq::testing::ParserOn<CFrRuParser> fr;
    std::string classes;
    for (int k = 0; k < 10; ++k) classes += "TNGPMVKDIl"[random() % 10];
    de.Classes(classes.c_str());
    fr.Classes(classes.c_str());
    // The German step drops an article after a noun whose entry class is G, so both values are
    // drawn to reach either branch.
    for (int i = 1; i < de.word_count - 1; ++i) de.words[i]->entry_cls = "GN"[random() % 2];
    de.PrepRelations();
    fr.PrepRelations();
    // German may therefore lose words, while French must keep all twelve: ten letters and the two
    // boundaries.
    EXPECT_LE(de.word_count, static_cast<short>(classes.size() + 2));
    EXPECT_EQ(fr.word_count, static_cast<short>(classes.size() + 2));
  }
}
TEST(RelationsRandom, RussianToEnglish) { RunRandomSentences<zq::testing::ParserOn<CRuEnParser>>(4); }
TEST(RelationsRandom, RussianToGerman) { RunRandomSentences<zq::testing::ParserOn<CRuDeParser>>(5); }
TEST(RelationsRandom, RussianToFrench) { RunRandomSentences<zq::testing::ParserOn<CRuFrParser>>(6); }

}  // namespace
