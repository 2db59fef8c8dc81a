/*
 * Checks that entry texts are cut into parts and built again, that a first translation is taken
 * from a list, and that headwords are accepted or refused by language. A small holder makes one
 * split call and keeps its outputs for the assertions, while the merge and list tests use local
 * buffers that the calls change in place. Expected texts with Cyrillic are written as code page
 * 1251 literals, so lengths count one byte for each letter. The cutting test passes deliberately
 * small buffers to show where a text ends.
 */
#include "engine/dictools/entry_parts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"

using namespace zq::literals;

namespace {

// The outputs of one SplitEntry call, each in a buffer of the word
// builder's size.
struct Split {
  // The member initializers run before this body, so an output that SplitEntry leaves alone reads
  // as an empty string. A size above kEntryPartTextSize would let the call write past the text
  // members.
  explicit Split(short lang, short mode, const std::string& entry, std::size_t size = zq::kEntryPartTextSize) {
    SplitEntry(lang, mode, entry.c_str(), size, head, cls, labels, v_cls, v_text, n_cls, n_text, a_cls, a_text, d_cls,
               d_text, o_cls, o_text, rest);
  }
  char head[zq::kEntryPartTextSize] = {}, labels[zq::kEntryPartTextSize] = {}, v_text[zq::kEntryPartTextSize] = {},
       n_text[zq::kEntryPartTextSize] = {}, a_text[zq::kEntryPartTextSize] = {}, d_text[zq::kEntryPartTextSize] = {},
       o_text[zq::kEntryPartTextSize] = {}, rest[zq::kEntryPartTextSize] = {};
  char cls[zq::kEntryClassSize] = {}, v_cls[zq::kEntryClassSize] = {}, n_cls[zq::kEntryClassSize] = {},
       a_cls[zq::kEntryClassSize] = {}, d_cls[zq::kEntryClassSize] = {}, o_cls[zq::kEntryClassSize] = {};
};

TEST(EntryParts, AnEntryWithoutAStarIsAHeadwordAlone) {
  Split s('E', 0, "cat");
  EXPECT_STREQ(s.head, "cat");
  EXPECT_STREQ(s.cls, "");
  EXPECT_STREQ(s.n_text, "");
}

TEST(EntryParts, AnEntryEndingWithAStarGetsTheUnknownClassAndLeavesTheCallersTextAlone) {
  // The entry is a named string so that it can be compared after the call, which proves that the
  // '*' was not overwritten by a NUL.
  std::string entry = "cat*";
  Split s('E', 0, entry);
  EXPECT_STREQ(s.head, "cat");
  EXPECT_STREQ(s.cls, "?");
  EXPECT_EQ(entry, "cat*");
}

TEST(EntryParts, AWordCombinationIsNeverSplit) {
  // The replacement part appears twice: o_text keeps it with its backslash, and rest receives
  // "ref" alone.
  Split s('E', 0, "at last*Wнаконец\\ref"_w1251);
  EXPECT_STREQ(s.cls, "W");
  EXPECT_STREQ(s.o_cls, "W");
  EXPECT_STREQ(s.o_text, "наконец\\ref"_w1251);
  EXPECT_STREQ(s.rest, "ref");
}

TEST(EntryParts, TranslationsGoToTheirClasses) {
  Split s('E', 0, "catch*Nулов/Vловить"_w1251);
  EXPECT_STREQ(s.head, "catch");
  EXPECT_STREQ(s.n_cls, "N");
  EXPECT_STREQ(s.n_text, "улов"_w1251);
  EXPECT_STREQ(s.v_cls, "V");
  EXPECT_STREQ(s.v_text, "ловить"_w1251);
}

TEST(EntryParts, GrammarModeTakesTheLabelGroupWithItsBrackets) {
  // With source letter 'R' in mode 2, n_text receives the headword before '*' and not the
  // translation "cat" after the labels.
  Split s('R', 2, "кошка*N[ж]cat"_w1251);
  EXPECT_STREQ(s.labels, "[ж]"_w1251);
  EXPECT_STREQ(s.n_text, "кошка"_w1251);
  EXPECT_STREQ(s.n_cls, "N");
}

TEST(EntryParts, OutputsAreCutToTheirBuffers) {
  // Both halves are far longer than the 8-byte buffers, so the head keeps 7 letters and a NUL.
  // Null is passed for the outputs this test does not look at.
  const std::string entry = std::string(300, 'a') + "*N" + std::string(500, 'b');
  char head[8], cls[zq::kEntryClassSize], o_cls[zq::kEntryClassSize], o_text[8], rest[8];
  // Every output of its stated size: the sanitizers see any overrun.
  SplitEntry('E', -1, entry.c_str(), sizeof head, head, cls, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, o_cls, o_text, rest);
  EXPECT_STREQ(head, "aaaaaaa");
  char merged[16];
  char h[] = "cat", c[] = "N";
  // The 16 bytes hold "cat*N", ten of the hundred 'x' and the NUL, hence a length of 15.
  MergeEntry('E', 0, merged, sizeof merged, h, c, nullptr, nullptr, nullptr, "N", std::string(100, 'x').c_str(),
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::strlen(merged), sizeof merged - 1);
  EXPECT_EQ(std::string(merged).substr(0, 5), "cat*N");
}

TEST(EntryParts, MergeBuildsTheEntryBack) {
  char entry[256];
  char head[] = "cat", cls[] = "N";
  MergeEntry('E', 0, entry, sizeof entry, head, cls, nullptr, "", "", "N", "кошка"_w1251, "", "", "", "", "", "", "");
  EXPECT_STREQ(entry, "cat*Nкошка"_w1251);
  // The label is given without brackets and the replacement part without its backslash; MergeEntry
  // adds both.
  MergeEntry('E', 0, entry, sizeof entry, head, cls, "разг"_w1251, "", "", "N", "кошка"_w1251, "", "", "", "", "", "",
             "ref");
  EXPECT_STREQ(entry, "cat*N[разг]кошка\\ref"_w1251);
}

TEST(EntryParts, FirstTranslationOfAList) {
  struct Case {
    short lang;
    const char* head;
    std::string list, out, left;
  };
  // The ';' is consumed and the space after it stays in the rest, while '|' itself stays in the
  // rest. A marker followed by a Cyrillic letter is dropped and the word is taken as it stands.
  const Case cases[] = {
      {'E', "cat", "кошка; кот"_w1251, "кошка"_w1251, " кот"_w1251},
      {'E', "cat", "кошка"_w1251, "кошка"_w1251, ""},
      {'E', "cat", "=кот"_w1251, "кот"_w1251, ""},
      {'E', "cat", "", "", ""},
      {'R', "кот"_w1251, "cat|tom", "cat", "|tom"},
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    list.resize(list.size() + 1);
    char out[zq::kEntryPartTextSize];
    zq_word_get_gram_entry(c.lang, c.head, list.data(), out, sizeof out, nullptr);
    EXPECT_EQ(std::string(out), c.out) << c.list;
    // The call shortens the text in place but the string keeps its old size, so only the part up
    // to the first NUL is compared.
    EXPECT_EQ(std::string(list.c_str()), c.left) << c.list;
  }
}

TEST(EntryParts, AFormMarkerAloneGivesTheHeadwordSpelledInTheOtherAlphabet) {
  // No letter follows the marker before the ';', so the result comes from the headword: three
  // Latin letters give three bytes from 0xC0 up, where the capital and small Russian letters lie
  // in code page 1251.
  char list[] = "=;";
  char out[zq::kEntryPartTextSize];
  zq_word_get_gram_entry('E', "cat", list, out, sizeof out, nullptr);
  ASSERT_EQ(std::strlen(out), 3u);
  for (char c : std::string(out)) EXPECT_GE(static_cast<unsigned char>(c), 0xC0) << out;  // Cyrillic letters
  char ru[] = "%";
  zq_word_get_gram_entry('R', "кот"_w1251, ru, out, sizeof out, nullptr);
  EXPECT_STREQ(out, "kot");
}

TEST(EntryParts, SourceWordCheck) {
  EXPECT_EQ(zq_word_check_src_word("cat*Nкошка"_w1251, "ENRU"), 1);
  EXPECT_EQ(zq_word_check_src_word("Cat*Nкошка"_w1251, "ENRU"), 0);
  EXPECT_EQ(zq_word_check_src_word("кошка*Ncat"_w1251, "RUEN"), 1);
  // The Latin headword fails because the source language is Russian; the part after '*' is the
  // same in the first case, only in another alphabet, and does not decide the result.
  EXPECT_EQ(zq_word_check_src_word("cat*Ncat", "RUEN"), 0);
  EXPECT_EQ(zq_word_check_src_word("look at*$x", "ENRU"), 1);
  EXPECT_EQ(zq_word_check_src_word("", "ENRU"), 0);
  EXPECT_EQ(zq_word_check_src_word(nullptr, "ENRU"), 0);
}

}  // namespace
