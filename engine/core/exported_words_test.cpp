#include "engine/core/exported_words.h"

#include <gtest/gtest.h>

namespace {

// A word that counts its deletions.
struct CountedWord : CWord {
  explicit CountedWord(int* deleted) : deleted_(deleted) {}
  ~CountedWord() override { ++*deleted_; }
  int* deleted_;
};

TEST(ExportedWords, ReflexiveIsTheMoodsLowestBit) {
  CWord w;
  for (unsigned char mood : {0, 1, 2, 3, 254, 255}) {
    w.SetMood(mood);
    EXPECT_EQ(w.IsReflexive(), mood & 1) << int(mood);
    EXPECT_EQ(w.GetMood(), mood);
  }
  w.m_perfective = 1;
  EXPECT_EQ(w.IsPerfective(), 1);
  w.SetCase(3);
  w.SetCase2(5);
  w.SetType('V');
  w.SetSyn('s');
  EXPECT_EQ(w.GetCase(), 3);
  EXPECT_EQ(w.GetCase2(), 5);
  EXPECT_EQ(w.GetType(), 'V');
  EXPECT_EQ(w.GetSyn(), 's');
}

TEST(ExportedWords, FreeDeletesEachIntegerArrayOnce) {
  CWord w;
  w.m_ints[0] = new SCUIntArray;
  w.m_ints[0]->Add(7);
  w.m_ints[3] = new SCUIntArray;
  w.Free();
  for (SCUIntArray* a : w.m_ints) EXPECT_EQ(a, nullptr);
  w.Free();  // under the sanitizers a second delete would fail here
  w.m_ints[1] = new SCUIntArray;
  // The destructor frees what is left.
}

TEST(ExportedWords, AnArrayDeletesItsWordsAndSharedWordsOnce) {
  int deleted = 0;
  {
    CWords words;
    words.Add(new CountedWord(&deleted));
    words.Add(nullptr);
    words.SetAtGrow(3, new CountedWord(&deleted));
    EXPECT_EQ(words.GetSize(), 4);
    EXPECT_EQ(words.GetUpperBound(), 3);
    {
      CWords other;
      other.Copy(words);
      EXPECT_EQ(other.GetAt(0), words[0]);
      // Only one of them may delete the shared words.
      other.SetSize(0);
    }
    EXPECT_EQ(deleted, 0);
    CWords more;
    more.Add(new CountedWord(&deleted));
    EXPECT_EQ(words.Append(more), 4);
    words.InsertAt(0, &more);
    EXPECT_EQ(words.GetSize(), 6);
    EXPECT_EQ(words[0], words[5]);
    more.RemoveAt(0);
    // The same word twice: taken out once before the array deletes.
    words.RemoveAt(0);
    words.ElementAt(1) = new CountedWord(&deleted);  // the null entry
    EXPECT_NE(words.GetAt(1), nullptr);
  }
  EXPECT_EQ(deleted, 4);
}

TEST(ExportedWords, NestedWordsAreDeletedWithTheirWord) {
  int deleted = 0;
  {
    CWords words;
    auto* w = new CountedWord(&deleted);
    w->m_words1.Add(new CountedWord(&deleted));
    w->m_words2.Add(new CountedWord(&deleted));
    words.Add(w);
    words.RemoveAll();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(words.GetSize(), 0);
  }
  EXPECT_EQ(deleted, 3);
}

}  // namespace
