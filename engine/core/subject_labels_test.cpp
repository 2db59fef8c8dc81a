/*
 * Checks how subject labels are numbered, masked, counted and sorted, and how the user's label
 * lists are set and read. LabelEngine makes both counting tables, which addlab and GetLabMask then
 * fill and the tests read through GetLabelTable. The list tests use ListEngine instead and need no
 * tables: they write names with SetLabels or FillLabelList and read them back through GetLabels or
 * the operation record.
 */
#include "engine/core/subject_labels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "common/misc_heap.h"
#include "engine/core/engine.h"

namespace {

// An engine with both label tables, as a translation with auto_lex has them.
struct LabelEngine {
  LabelEngine() {
    // Has to come before the resets: with auto_lex off ResetLabels also returns 1 but makes no
    // table, and the labels below would not be counted.
    e.GetOperation()->auto_lex = 1;
    EXPECT_EQ(e.ResetLabels(0), 1);
    EXPECT_EQ(e.ResetLabels(1), 1);
  }
  ~LabelEngine() { e.FreeLabels(); }
  CEngine e{"test", nullptr, nullptr};
};

TEST(SubjectLabels, NewLabelsAreNumberedAndMaskedInOrder) {
  LabelEngine l;
  EXPECT_EQ(addlab(&l.e, 0, "comp", 0, 0), 1);
  EXPECT_EQ(addlab(&l.e, 0, "med", 0, 0), 2);
  EXPECT_EQ(addlab(&l.e, 0, "law", 0, 0), 3);
  const zq::LabelTable* t = l.e.GetLabelTable(0);
  ASSERT_EQ(t->count, 3u);
  // Label 1 has bit 0, but label n from 2 on has bit n, so the masks run 1, 4, 8 and skip 2.
  EXPECT_EQ(t->records[0].mask, 1u);
  EXPECT_EQ(t->records[1].mask, 4u);
  EXPECT_EQ(t->records[2].mask, 8u);
  EXPECT_EQ(t->records[2].used, 1);
  EXPECT_STREQ(t->records[2].name, "law");
}

TEST(SubjectLabels, CountingAKnownLabelAndLookingUpAnUnknownOne) {
  LabelEngine l;
  addlab(&l.e, 0, "comp", 0, 0);
  // The last argument asks for a lookup only, so an unknown name gives 0 and adds no record.
  EXPECT_EQ(addlab(&l.e, 0, "med", 0, 1), 0);
  EXPECT_EQ(l.e.GetLabelTable(0)->count, 1u);
  EXPECT_EQ(addlab(&l.e, 0, "comp", 0, 1), 1);
  // One from adding the label and one from the lookup just above: a lookup that finds its label
  // counts it too.
  EXPECT_EQ(l.e.GetLabelTable(0)->records[0].occurrences, 2u);
  // A mask given for a known label replaces its own.
  EXPECT_EQ(addlab(&l.e, 0, "comp", 0x40, 0), 1);
  EXPECT_EQ(l.e.GetLabelTable(0)->records[0].mask, 0x40u);
}

TEST(SubjectLabels, AFullTableTakesNoMoreAndAllThirtyTwoMasksDiffer) {
  LabelEngine l;
  std::set<std::uint32_t> masks;
  for (int i = 1; i <= 32; ++i) {
    std::string name = "lab" + std::to_string(i);
    ASSERT_EQ(addlab(&l.e, 0, name.c_str(), 0, 0), i);
    std::uint32_t mask = l.e.GetLabelTable(0)->records[i - 1].mask;
    EXPECT_NE(mask, 0u) << i;
    masks.insert(mask);
  }
  EXPECT_EQ(masks.size(), 32u);
  // Index 30 is label 31, which has the highest bit, 1 << 31. Label 32 has no bit of its own
  // number left and takes the free value 2.
  EXPECT_EQ(l.e.GetLabelTable(0)->records[30].mask, 0x80000000u);
  // The array has 33 records, but the limit is 32 labels, so the next name is refused and the
  // count stays.
  EXPECT_EQ(addlab(&l.e, 0, "lab33", 0, 0), 0);
  EXPECT_EQ(l.e.GetLabelTable(0)->count, 32u);
}

TEST(SubjectLabels, ALongNameIsKeptAtEightCharacters) {
  LabelEngine l;
  EXPECT_EQ(addlab(&l.e, 0, "electronics-and-more", 0, 0), 1);
  EXPECT_STREQ(l.e.GetLabelTable(0)->records[0].name, "electron");
  // The same long name finds the record again.
  EXPECT_EQ(addlab(&l.e, 0, "electronics", 0, 1), 1);
}

TEST(SubjectLabels, WithoutATableNothingIsCounted) {
  CEngine e("test", nullptr, nullptr);
  // Success here means only that the reset was done; the calls below find no records and give 0.
  EXPECT_EQ(e.ResetLabels(0), 1);  // auto_lex off: no table made
  EXPECT_EQ(addlab(&e, 0, "comp", 0, 0), 0);
  EXPECT_EQ(addlab(&e, 2, "comp", 0, 0), 0);
  EXPECT_EQ(GetLabMask(&e, "comp", 0), 0u);
}

TEST(SubjectLabels, MaskOfTheOperationTableIsGivenToTheSentenceTable) {
  LabelEngine l;
  // Takes number 1, so that "med" becomes number 2 in table 0. As the first label of table 1 it
  // would have mask 1 by itself, and the 4 below shows that the mask came from table 0.
  addlab(&l.e, 0, "a1", 0, 0);
  addlab(&l.e, 0, "med", 0, 0);  // mask 4 in table 0
  EXPECT_EQ(GetLabMask(&l.e, "med", 0), 4u);
  ASSERT_EQ(l.e.GetLabelTable(1)->count, 1u);
  EXPECT_EQ(l.e.GetLabelTable(1)->records[0].mask, 4u);
  // A name of one letter gets no mask, and neither does a null one.
  EXPECT_EQ(GetLabMask(&l.e, "m", 0), 0u);
  EXPECT_EQ(GetLabMask(&l.e, nullptr, 0), 0u);
  // Looking up only: table 0 does not learn it, table 1 does with its own mask.
  EXPECT_EQ(GetLabMask(&l.e, "law", 1), 1u << 2);
  EXPECT_EQ(l.e.GetLabelTable(0)->count, 2u);
}

TEST(SubjectLabels, ResettingTheOperationTableClearsTheSentenceCount) {
  LabelEngine l;
  l.e.GetOperation()->sentence_count = 5;
  addlab(&l.e, 1, "comp", 0, 0);
  EXPECT_EQ(l.e.ResetLabels(1), 1);
  // Resetting the sentence table leaves the count of sentences alone; the reset of table 0 below
  // sets it to 0.
  EXPECT_EQ(l.e.GetOperation()->sentence_count, 5);
  EXPECT_EQ(l.e.GetLabelTable(1)->count, 0u);
  EXPECT_EQ(l.e.ResetLabels(0), 1);
  EXPECT_EQ(l.e.GetOperation()->sentence_count, 0);
  {
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_EQ(l.e.ResetLabels(1), 0);
  }
  EXPECT_EQ(l.e.GetLabelTable(1)->records, nullptr);
}

TEST(SubjectLabels, SortingPutsTheMostFrequentFirst) {
  zq::LabelRecord r[3] = {};
  r[0].occurrences = 1;
  r[1].occurrences = 0xFFFFFFF0u;  // far apart: a subtraction would wrap
  r[2].occurrences = 7;
  // compare_counts is positive when the second count is larger, which makes qsort put the largest
  // first.
  std::qsort(r, 3, sizeof r[0], compare_counts);
  EXPECT_EQ(r[0].occurrences, 0xFFFFFFF0u);
  EXPECT_EQ(r[1].occurrences, 7u);
  EXPECT_EQ(r[2].occurrences, 1u);
}

// ---- User label lists ----

struct ListEngine {
  ListEngine() {
    e.SetLanguage("ENRU");
    e.UpdateLanguageFiles();
  }
  CEngine e{"test", nullptr, nullptr};
};

TEST(SubjectLabels, SetAndGetTheFirstList) {
  ListEngine l;
  l.e.GetOperation()->lab_yes = 1;
  // Semicolon, comma, space and closing bracket all part the names.
  char text[] = "comp;med, law)";
  EXPECT_EQ(l.e.SetLabels(text), 1);
  EXPECT_STREQ(l.e.GetOperation()->labels_yes_to_ru, "comp");
  // GetLabels adds to what the buffer holds, so the buffer must start with a terminated string;
  // the "x:" stays in front.
  char out[200] = "x:";
  EXPECT_STREQ(l.e.GetLabels(out), "x:comp;med;law");
  // SetLabels stored three names without moving this count, which FillLabelList raises in a later
  // test.
  EXPECT_EQ(l.e.GetLabelCount(), 0);
  // The second list is apart.
  l.e.GetOperation()->lab_yes = 0;
  char none[200] = "";
  EXPECT_STREQ(l.e.GetLabels(none), "");
}

TEST(SubjectLabels, ListEntriesAreCutAndCounted) {
  ListEngine l;
  l.e.GetOperation()->lab_yes = 1;
  char text[] = "electronics a b c d e f g h i j k l m n o p q";  // 18 words
  EXPECT_EQ(l.e.SetLabels(text), 1);
  char out[200] = "";
  l.e.GetLabels(out);
  // The first 15 of the 18 words remain, "electron" and a to n, with the long one cut to eight
  // characters.
  EXPECT_STREQ(out, "electron;a;b;c;d;e;f;g;h;i;j;k;l;m;n");
  char empty[] = "";
  // An empty text returns 0 but still empties the list, as the next reading shows.
  EXPECT_EQ(l.e.SetLabels(empty), 0);
  out[0] = '\0';
  EXPECT_STREQ(l.e.GetLabels(out), "");
  EXPECT_EQ(l.e.SetLabels(nullptr), 0);
}

TEST(SubjectLabels, TheLabelsOptionAddsToTheListOfTheSourceHalf) {
  ListEngine l;
  l.e.SetLanguage("RUEN");
  EXPECT_EQ(l.e.FillLabelList("comp", nullptr), 1);
  EXPECT_EQ(l.e.FillLabelList("med", nullptr), 1);
  EXPECT_STREQ(l.e.GetOperation()->labels_yes_from_ru, "comp");
  // Entries lie kLabelNameSize bytes apart in one array, so the second name starts at byte 9.
  EXPECT_STREQ(l.e.GetOperation()->labels_yes_from_ru + zq::kLabelNameSize, "med");
  EXPECT_EQ(l.e.GetOperation()->labels_yes_to_ru[0], '\0');
  EXPECT_EQ(l.e.GetLabelCount(), 2);
}

TEST(SubjectLabels, AStoredListWithoutTerminatorsIsReadWithinItsEntries) {
  ListEngine l;
  l.e.GetOperation()->lab_yes = 1;
  std::memset(l.e.GetOperation()->labels_yes_to_ru, 'x', sizeof l.e.GetOperation()->labels_yes_to_ru);
  char out[300] = "";
  l.e.GetLabels(out);
  // 15 names of 8 characters and 14 semicolons make 134. The last entry of the list is not read,
  // and no name runs into the next.
  EXPECT_EQ(std::strlen(out), 15u * 8 + 14);
}

}  // namespace
