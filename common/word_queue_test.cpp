/*
 * Exercises the making, copying, releasing and reuse of word records with GoogleTest. RichWord
 * builds a record holding every kind of block that free_wrd releases, and the release tests take
 * it apart through the different release functions and check which pointers are null afterwards.
 * Out-of-memory paths are driven by zq::ScopedHeapFailure: its first number is how many requests
 * pass, its second how many then fail. The pool and block tests share the thread's pools with
 * whatever ran before them, so they call trim_word_pool before they count or compare. They also
 * rely on both pools handing out the entry kept last.
 */
#include "common/word_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature and GCC through __SANITIZE_ADDRESS__. The two #if lines stay
// nested because a preprocessor without __has_feature could not parse a call of it in the same
// condition as the defined() test.
#define ZQ_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZQ_TEST_ASAN 1
#endif
#ifdef ZQ_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "common/sc_array.h"

using namespace zq::literals;

namespace {

std::vector<in_word*> Words(const QUE& q) {
  std::vector<in_word*> v;
  for (in_word* w = first_word(&q); w; w = next_word(w)) v.push_back(w);
  return v;
}

// The list comes from plain new because release_fmt gives it back with delete; a block from
// zq_misc_calloc would not match.
SCUIntArray* List(std::initializer_list<unsigned> values) {
  auto* a = new SCUIntArray;
  for (unsigned v : values) a->Add(v);
  return a;
}

// A null list and an empty one both give an empty vector, so a test that must tell them apart
// checks the pointer itself.
std::vector<unsigned> Values(const SCUIntArray* a) {
  std::vector<unsigned> v;
  if (a) {
    for (int i = 0; i < a->GetSize(); ++i) v.push_back(a->GetAt(i));
  }
  return v;
}

// The fields filled with this are released through zq_misc_free or release_word_block, so the text
// has to come from the same heap and not from new or a literal.
char* Dup(const char* s) { return zq_misc_strdup(s); }

// A word that owns one of everything a record can own, so that a release
// that forgets any of it shows as a leak and one that frees it twice as a
// double free.
in_word* RichWord(QUE* q, const char* text) {
  in_word* w = enque_word(q, '?', text);
  w->alt_text = Dup("alt; more");
  w->info_text = Dup("info");
  w->lemma = Dup("lemma");
  w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
  std::strcpy(w->vars[0].pattern, "ctx");
  std::strcpy(w->vars[0].text, "Nvariant");
  w->var_count = 1;
  // The zero fill matters: release_choices walks the entries and skips those with a null text, so
  // only entries 0 and 3 are released here. The gap between them shows that the walk does not stop
  // at the first empty entry.
  w->choices = static_cast<in_choice*>(zq_misc_calloc(kChoiceAlloc, sizeof(in_choice)));
  w->choices[0].text = Dup("choice0");
  w->choices[3].text = Dup("choice3");
  // Two nodes, so that clrwque has to read the link of the first before it releases it. The 24
  // extra bytes stand for a payload behind the link part.
  for (int i = 0; i < 2; ++i) {
    auto* node = static_cast<QUEELEM*>(zq_misc_calloc(1, sizeof(QUEELEM) + 24));
    enque(&w->comb_list, node);
  }
  w->reserved_ptr1 = zq_misc_malloc(8);
  w->reserved_ptr2 = zq_misc_malloc(8);
  w->fmt_cover = List({1, 2});
  w->fmt_start = List({3});
  w->fmt_around = List({4});
  w->fmt_end = List({5, 6, 7});
  enque_word(&w->before, 'N', "before");
  enque_word(&w->after, 'N', "after");
  // Made last, since enque_word2 copies the information text and the formatting lists from w as
  // they are at this moment. The alternative therefore owns blocks too, and a release that only
  // freed its record would leak them.
  w->alt_next = enque_word2(nullptr, w, "second", 1);
  return w;
}

void ExpectReleased(const in_word* w) {
  EXPECT_EQ(first_word(&w->before), nullptr);
  EXPECT_EQ(first_word(&w->after), nullptr);
  EXPECT_EQ(w->alt_next, nullptr);
  EXPECT_EQ(w->alt_text, nullptr);
  EXPECT_EQ(w->info_text, nullptr);
  EXPECT_EQ(w->lemma, nullptr);
  EXPECT_EQ(w->vars, nullptr);
  EXPECT_EQ(w->comb_list.first, nullptr);
  EXPECT_EQ(w->choices, nullptr);
  EXPECT_EQ(w->reserved_ptr1, nullptr);
  EXPECT_EQ(w->reserved_ptr2, nullptr);
  EXPECT_EQ(w->fmt_cover, nullptr);
  EXPECT_EQ(w->fmt_start, nullptr);
  EXPECT_EQ(w->fmt_around, nullptr);
  EXPECT_EQ(w->fmt_end, nullptr);
}

TEST(EnqueWord, SourceTextsGoToTheText) {
  struct Case {
    char cls;
    std::string text;
    char want_cls;
    std::string want_text;
  };
  // The three lengths lie around the limit of 79 characters: 78 keeps its class, 79 already turns
  // into '#' although nothing is cut off, and 200 is cut to 79 and turns into '#'.
  const std::string l78(78, 'a'), l79(79, 'b'), l200(200, 'c');
  const Case cases[] = {
      {'?', "word", '?', "word"},
      {'#', "x-17", '#', "x-17"},
      {'H', "1999", 'H', "1999"},
      {'?', l78, '?', l78},
      {'?', l79, '#', l79},
      {'H', l200, '#', l200.substr(0, 79)},
      {'?', "", '?', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    QUE q;
    initque(&q);
    in_word* w = enque_word(&q, c.cls, c.text.c_str());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(first_word(&q), w);
    EXPECT_EQ(w->kind, 'W');
    EXPECT_EQ(w->cls, c.want_cls);
    // Only cls changes when a text is too long; orig_cls keeps the class the caller asked for, so
    // 'H' with 200 characters ends as cls '#' and orig_cls 'H'.
    EXPECT_EQ(w->orig_cls, c.cls);
    EXPECT_EQ(std::string(w->text), c.want_text);
    EXPECT_EQ(w->len, static_cast<short>(c.want_text.size()));
    EXPECT_EQ(w->tran, w->tran_buf);
    EXPECT_EQ(w->tran_buf[0], 0);
    EXPECT_TRUE(que_empty(&w->before) && que_empty(&w->after));
    clrtrans(&q);
  }
}

TEST(EnqueWord, TargetWordsGoToTheTranslation) {
  QUE q;
  initque(&q);
  in_word* w = enque_word(&q, 'N', "собака"_w1251);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text[0], 0);
  EXPECT_STREQ(w->tran_buf, "собака"_w1251);
  EXPECT_EQ(w->tran, w->tran_buf);
  // The length counts bytes, and in the single-byte code page each of the six letters takes one;
  // the same word in UTF-8 would give 12.
  EXPECT_EQ(w->len, 6);
  EXPECT_EQ(first_word(&q), w);
  clrtrans(&q);
}

TEST(EnqueWord, LongTranslationStopsAtTheBuffer) {
  const std::string long_text(1000, 'z');
  // With a null queue the record belongs to the caller alone, who has to release it. The pair
  // free_wrd and zq_misc_free used below gives the record block to the heap and not to the pool.
  in_word* w = enque_word(nullptr, 'V', long_text.c_str());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::strlen(w->tran_buf), static_cast<size_t>(kTranBufMax));
  EXPECT_EQ(w->len, kTranBufMax);
  zq_misc_free(free_wrd(w));
}

TEST(EnqueWord, NullTextIsInNoQueue) {
  QUE q;
  initque(&q);
  in_word* w = enque_word(&q, '?', nullptr);
  ASSERT_NE(w, nullptr);
  // enque_word returns a record without text before it reaches the call of enque, so it stays out
  // of the queue even though one was passed. The caller must release it, as clearing q would not
  // reach it.
  EXPECT_TRUE(que_empty(&q));
  EXPECT_EQ(w->len, 0);
  EXPECT_EQ(w->cls, '?');
  zq_misc_free(free_wrd(w));
}

TEST(EnqueWord, OutOfMemoryQueuesNothing) {
  QUE q;
  initque(&q);
  {
    // Both calls fail whether or not earlier tests left records in the pool, because new_record
    // asks the failure injection on either path, once per record.
    zq::ScopedHeapFailure fail(0, 2);
    EXPECT_EQ(enque_word(&q, '?', "word"), nullptr);
    EXPECT_EQ(enque_dlm(&q, ',', 0), nullptr);
  }
  EXPECT_TRUE(que_empty(&q));
}

TEST(EnqueDlm, MakesADelimiter) {
  QUE q;
  initque(&q);
  in_word* a = enque_dlm(&q, '*', '*');
  in_word* b = enque_dlm(&q, ',', ' ');
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Words(q), (std::vector<in_word*>{a, b}));
  EXPECT_EQ(b->kind, 'D');
  EXPECT_EQ(b->cls, ',');
  EXPECT_EQ(b->orig_cls, ',');
  EXPECT_STREQ(b->text, ",");
  EXPECT_EQ(b->len, 1);
  EXPECT_EQ(b->subkind, ' ');
  EXPECT_EQ(b->tran, b->tran_buf);
  EXPECT_EQ(a->subkind, zq::kSubBound);
  EXPECT_EQ(a->sequence, 1);
  EXPECT_EQ(b->sequence, 2);
  // A delimiter made without a queue leaves q untouched, so b is still its last element and c
  // needs a release of its own.
  in_word* c = enque_dlm(nullptr, '-', 0);
  EXPECT_EQ(next_word(b), nullptr);
  zq_misc_free(free_wrd(c));
  clrtrans(&q);
}

TEST(SkipSem, StepsPastShortLabels) {
  struct Case {
    const char* text;
    const char* rest;
  };
  const Case cases[] = {
      {"fam)word", "word"},
      {"a)b)c", "c"},
      {"abcdefg)x", "x"},       // seven characters and ')'
      {"abcdefgh)x", "abcdefgh)x"},  // eight characters without ')'
      {"ab;c)d", "ab;c)d"},     // ';' stops
      {"ab", "ab"},
      {"", ""},
      {")x", "x"},
  };
  // For "a)b)c" the scan finds ')' at index 1 and moves on two characters to "b)c", does the same
  // again, and stops at the end of "c". In "abcdefg)x" the ')' has index 7, the last one looked
  // at; in "abcdefgh)x" it has index 8, so nothing is skipped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Class 'N' puts the text into tran_buf, where tran points; with '?' it would go into the
    // source text and skip_sem would see an empty string.
    in_word* w = enque_word(nullptr, 'N', c.text);
    char* r = skip_sem(w);
    EXPECT_EQ(r, w->tran);
    EXPECT_STREQ(r, c.rest);
    zq_misc_free(free_wrd(w));
  }
}

TEST(EnqueWord2, CleansTheTranslation) {
  struct Case {
    const char* text;
    const char* want;  // null: no record
  };
  const Case cases[] = {
      {" [lbl] ", nullptr},
      {"", nullptr},
      {"dog [zool];cat", "dog ;cat"},
      {"dog [zool]", "dog "},
      {"dog;cat [x]", "dog;cat [x]"},
      {" [a [b] c] dog", "dog"},
      {"[open", nullptr},
      {"zool) dog", "dog"},
      {"zool)  dog", " dog"},
  };
  in_word* src = enque_word(nullptr, 'N', "source");
  // In "dog [zool];cat" the label opens at 4 and the ';' is at 10, so the tail from ';' moves down
  // to 4 and gives "dog ;cat". In "dog;cat [x]" the ';' comes first and the label stays. Only one
  // blank is dropped after a semantic label, so "zool)  dog" keeps the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    in_word* a = enque_word2(nullptr, src, c.text, 3);
    // When nothing is left of the text, enque_word2 has already released its own record, so there
    // is nothing to free here.
    if (!c.want) {
      EXPECT_EQ(a, nullptr);
      continue;
    }
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->tran, c.want);
    // The struct assignment first copies src's tran, which points into src. The range check shows
    // that the view was moved to the copy's own buffer; otherwise it would dangle once src is
    // released.
    EXPECT_GE(a->tran, a->tran_buf);
    EXPECT_LT(a->tran, a->tran_buf + kTranBufSize);
    EXPECT_EQ(a->variant, 3);
    zq_misc_free(free_wrd(a));
  }
  zq_misc_free(free_wrd(src));
}

TEST(EnqueWord2, LongTranslationStopsAtTheBuffer) {
  in_word* src = enque_word(nullptr, 'N', "source");
  const std::string long_text(600, 'q');
  in_word* a = enque_word2(nullptr, src, long_text.c_str(), 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::strlen(a->tran), static_cast<size_t>(kTranBufMax));
  zq_misc_free(free_wrd(a));
  zq_misc_free(free_wrd(src));
}

TEST(EnqueWord2, TheCopyOwnsWhatItHolds) {
  QUE q;
  initque(&q);
  in_word* src = RichWord(&q, "word");
  src->state = zq::kStateFound;
  src->agr[zq::kAgrCase] = 8;
  in_word* a = enque_word2(nullptr, src, "other", 2);
  ASSERT_NE(a, nullptr);

  // What readers of an alternative need is there...
  EXPECT_STREQ(a->text, "word");
  EXPECT_EQ(a->state, zq::kStateFound);
  EXPECT_EQ(a->agr[zq::kAgrCase], 8);
  // The count comes over with the struct copy although the copy's vars is null, so a reader has to
  // test vars before it trusts var_count.
  EXPECT_EQ(a->var_count, 1);
  EXPECT_STREQ(a->info_text, "info");
  EXPECT_EQ(Values(a->fmt_cover), Values(src->fmt_cover));
  EXPECT_EQ(Values(a->fmt_end), Values(src->fmt_end));
  // ...in memory of its own.
  EXPECT_NE(a->info_text, src->info_text);
  EXPECT_NE(a->fmt_cover, src->fmt_cover);
  EXPECT_NE(a->fmt_start, src->fmt_start);
  EXPECT_NE(a->fmt_around, src->fmt_around);
  EXPECT_NE(a->fmt_end, src->fmt_end);
  // What it does not take over is empty.
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->alt_next, nullptr);
  EXPECT_EQ(a->alt_text, nullptr);
  EXPECT_EQ(a->alt_count, 0);
  EXPECT_EQ(a->lemma, nullptr);
  EXPECT_EQ(a->vars, nullptr);
  EXPECT_EQ(a->choices, nullptr);
  EXPECT_EQ(a->comb_list.first, nullptr);
  EXPECT_EQ(a->reserved_ptr1, nullptr);
  EXPECT_EQ(a->reserved_ptr2, nullptr);
  EXPECT_TRUE(que_empty(&a->before) && que_empty(&a->after));

  // Releasing the copy first leaves the source whole (the sanitizers see a
  // double free or a use after free here otherwise).
  zq_misc_free(free_wrd(a));
  EXPECT_STREQ(src->info_text, "info");
  EXPECT_EQ(Values(src->fmt_cover), (std::vector<unsigned>{1, 2}));
  // Both pending nodes are still linked to src: the copy started with an empty list, so its
  // release had none of them to free.
  EXPECT_EQ(src->comb_list.first->next != nullptr, true);
  EXPECT_STREQ(src->lemma, "lemma");

  // The formatting code may add to the copy's lists without touching src's.
  in_word* b = enque_word2(nullptr, src, "third", 3);
  ASSERT_NE(b, nullptr);
  b->fmt_start->Add(99);
  EXPECT_EQ(Values(src->fmt_start), (std::vector<unsigned>{3}));
  // b takes over the old chain before src points to b. In the opposite order the first alternative
  // would be lost, and b would point to itself. Once linked, b is released by clrtrans together
  // with src.
  b->alt_next = src->alt_next;
  src->alt_next = b;
  clrtrans(&q);
  EXPECT_TRUE(que_empty(&q));
}

TEST(EnqueWord2, OutOfMemoryGivesNoRecordAndLeaksNothing) {
  in_word* src = RichWord(nullptr, "word");
  // Fail each allocation of the copy in turn: the record, the information
  // text, each list and its storage.
  for (int skip = 0; skip < 12; ++skip) {
    SCOPED_TRACE(skip);
    in_word* a;
    {
      zq::ScopedHeapFailure fail(skip, 1);
      a = enque_word2(nullptr, src, "other", 1);
    }
    // A skip count larger than the number of requests the copy makes lets it succeed, and then the
    // record has to be released like any other.
    if (a) zq_misc_free(free_wrd(a));
  }
  zq_misc_free(free_wrd(src));
}

TEST(FreeWrd, ReleasesTheBeforeQueueAndKeepsTheRecord) {
  in_word* w = enque_word(nullptr, '?', "word");
  // The queued record owns a queue, a chain and blocks itself, so the release has to go down more
  // than one level: free_wrd releases the queue through release_word, which calls free_wrd again.
  in_word* b1 = RichWord(&w->before, "one");
  in_word* b2 = enque_word(&w->before, 'N', "two");
  b2->lemma = Dup("two");
  ASSERT_EQ(Words(w->before).size(), 2u);
  EXPECT_EQ(free_wrd(w), w);
  (void)b1;
  EXPECT_TRUE(que_empty(&w->before));
  EXPECT_STREQ(w->text, "word");
  EXPECT_EQ(w->len, 4);
  zq_misc_free(w);
}

TEST(FreeWrd, ReleasesEverythingTheRecordOwns) {
  in_word* w = RichWord(nullptr, "word");
  // A chain of two shows that release_alt_chain reads the next link before it releases a record.
  // It also clears that link first, so the nested free_wrd does not walk the rest of the chain a
  // second time.
  w->alt_next->alt_next = enque_word2(nullptr, w, "third", 2);
  free_wrd(w);
  ExpectReleased(w);
  // A second release finds nothing left to free.
  free_wrd(w);
  zq_misc_free(w);
}

TEST(FreeWrd, TranslationViewFallsBackToTheBuffer) {
  struct Case {
    const char* name;
    char* (*aim)(in_word*);
  };
  const Case cases[] = {
      {"variant", [](in_word* w) { return w->vars[0].text + 1; }},
      {"choice", [](in_word* w) { return w->choices[3].text; }},
      {"lemma", [](in_word* w) { return w->lemma; }},
      {"alternatives", [](in_word* w) { return w->alt_text + 5; }},
  };
  // Some views start inside a block: offset 5 in "alt; more" is "more", and offset 1 in "Nvariant"
  // is "variant". detach_tran therefore compares against the whole address range and not only the
  // start of the block.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in_word* w = RichWord(nullptr, "word");
    w->tran = c.aim(w);
    free_wrd(w);
    EXPECT_EQ(w->tran, w->tran_buf);
    zq_misc_free(w);
  }
  // A view into text owned elsewhere is left alone.
  static char elsewhere[] = "static";
  in_word* w = RichWord(nullptr, "word");
  w->tran = elsewhere;
  free_wrd(w);
  EXPECT_EQ(w->tran, elsewhere);
  zq_misc_free(w);
}

TEST(FreeMm, ReleasesTheChainAndTheAlternatives) {
  in_word* w = RichWord(nullptr, "word");
  in_word* a1 = w->alt_next;
  a1->alt_next = enque_word2(nullptr, w, "x", 2);
  // The alternative gets a text of its own, which free_mm has to release along with the record,
  // since release_word runs the full free_wrd on each link of the chain.
  a1->alt_text = Dup("a1 alternatives");
  free_mm(w);
  EXPECT_EQ(w->alt_next, nullptr);
  EXPECT_EQ(w->alt_text, nullptr);
  EXPECT_STREQ(w->lemma, "lemma");  // the rest stays
  EXPECT_NE(w->fmt_cover, nullptr);
  zq_misc_free(free_wrd(w));
}

TEST(Clrwque, ReleasesVariantsCombinationsAndLemma) {
  in_word* w = RichWord(nullptr, "word");
  clrwque(w);
  EXPECT_EQ(w->vars, nullptr);
  EXPECT_EQ(w->comb_list.first, nullptr);
  EXPECT_EQ(w->lemma, nullptr);
  EXPECT_EQ(w->var_count, 1);
  EXPECT_STREQ(w->info_text, "info");
  // Nodes can be queued again after the release.
  auto* node = static_cast<QUEELEM*>(zq_misc_calloc(1, sizeof(QUEELEM) + 8));
  // This works because clrwque resets the list with initque after releasing its nodes; otherwise
  // the list would still name released memory.
  enque(&w->comb_list, node);
  EXPECT_EQ(w->comb_list.first, node);
  zq_misc_free(free_wrd(w));
}

TEST(Clrmque, ReleasesTheVariantsOfEveryWord) {
  QUE q;
  initque(&q);
  in_word* a = RichWord(&q, "a");
  enque_dlm(&q, ',', 0);
  in_word* b = RichWord(&q, "b");
  b->var_count = 7;
  // The view is aimed into the block about to go, so clrmque has to bring it back to tran_buf
  // before the block is freed. The delimiter between the two words has no variants and is passed
  // over.
  b->tran = b->vars[0].text;
  clrmque(&q);
  EXPECT_EQ(a->vars, nullptr);
  EXPECT_EQ(b->vars, nullptr);
  EXPECT_EQ(a->var_count, 1);
  EXPECT_EQ(b->var_count, 7);
  EXPECT_EQ(b->tran, b->tran_buf);
  EXPECT_STREQ(a->lemma, "lemma");
  clrtrans(&q);
}

TEST(Clrtrans, EmptiesTheQueue) {
  QUE q;
  initque(&q);
  clrtrans(&q);
  EXPECT_TRUE(que_empty(&q));

  enque_dlm(&q, '*', '*');
  RichWord(&q, "one");
  RichWord(&q, "two");
  enque_dlm(&q, '*', '*');
  clrtrans(&q);
  EXPECT_TRUE(que_empty(&q));
  // The queue takes a new sentence.
  in_word* w = enque_word(&q, '?', "again");
  EXPECT_EQ(first_word(&q), w);
  // Numbering starts at 1 again, which shows that clrtrans resets the queue and does not merely
  // unlink its elements.
  EXPECT_EQ(w->sequence, 1);
  clrtrans(&q);
}

TEST(Clrque, ReleasesRecordsAsPlainMemory) {
  QUE q;
  initque(&q);
  in_word* keep = enque_word(nullptr, '?', "kept");
  keep->lemma = Dup("lemma");
  in_word* a = enque_word(&q, '?', "a");
  a->lemma = keep->lemma;  // shared on purpose: clrque must not release contents
  enque_dlm(&q, '.', 0);
  clrque(&q);
  EXPECT_TRUE(que_empty(&q));
  EXPECT_STREQ(keep->lemma, "lemma");
  zq_misc_free(free_wrd(keep));
}

TEST(CopyFmtWrd, CopiesIntoListsOfItsOwn) {
  in_word* from = enque_word(nullptr, '?', "from");
  in_word* to = enque_word(nullptr, '?', "to");
  from->fmt_cover = List({1, 2});
  from->fmt_end = List({9});
  // The target list is longer than the source list, so a copy that only overwrote the first
  // entries would leave {1, 2, 7} and fail the check below.
  to->fmt_cover = List({7, 7, 7});
  to->fmt_around = List({5});
  CopyFmtWrd(from, to);
  EXPECT_EQ(Values(to->fmt_cover), (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(to->fmt_start, nullptr);
  EXPECT_EQ(Values(to->fmt_around), (std::vector<unsigned>{5}));  // from has none: kept
  EXPECT_EQ(Values(to->fmt_end), (std::vector<unsigned>{9}));
  EXPECT_NE(to->fmt_end, from->fmt_end);
  to->fmt_end->Add(10);
  EXPECT_EQ(Values(from->fmt_end), (std::vector<unsigned>{9}));

  CopyFmtWrd(nullptr, to);
  CopyFmtWrd(from, nullptr);
  CopyFmtWrd(from, from);
  EXPECT_EQ(Values(from->fmt_cover), (std::vector<unsigned>{1, 2}));

  {
    zq::ScopedHeapFailure fail(0, 1);
    in_word* blank = enque_word(nullptr, '?', nullptr);
    EXPECT_EQ(blank, nullptr);
  }
  {
    // A list whose storage cannot be had is skipped; the others are copied.
    in_word* third = enque_word(nullptr, '?', "third");
    {
      // Only the first request fails, and it belongs to fmt_cover, the first list copied.
      // CopyFmtWrd ignores the result of copy_fmt, so fmt_end is still copied.
      zq::ScopedHeapFailure fail(0, 1);
      CopyFmtWrd(from, third);
    }
    EXPECT_EQ(Values(third->fmt_cover), (std::vector<unsigned>{}));
    EXPECT_EQ(Values(third->fmt_end), (std::vector<unsigned>{9}));
    zq_misc_free(free_wrd(third));
  }
  zq_misc_free(free_wrd(from));
  zq_misc_free(free_wrd(to));
}

TEST(InWordlex, DoesNothing) { EXPECT_EQ(in_wordlex(), 0); }

TEST(InWord, CopiesAsAStruct) {
  in_word* w = enque_word(nullptr, '?', "word");
  w->agr[zq::kAgrGender] = 2;
  std::strcpy(w->prefix_tran, "pre");
  // The struct copy shares the owned pointers with w, and its tran still points into w's buffer.
  // Only w is released below; releasing both would free shared blocks twice.
  in_word copy = *w;
  EXPECT_STREQ(copy.text, "word");
  EXPECT_STREQ(copy.prefix_tran, "pre");
  EXPECT_EQ(copy.agr[zq::kAgrGender], 2);
  zq_misc_free(free_wrd(w));
}

// Gives a record junk in every field that it does not own, so that a field
// the pool forgets to reset shows when the record comes back.
void Soil(in_word* w) {
  in_word junk;
  // The junk also lands in tran. That does no harm, since the release only compares tran as an
  // address and does not read through it. A new owning pointer in in_word has to be added to the
  // assignments below, or its release would be given junk as an address.
  std::memset(static_cast<void*>(&junk), 0x5A, sizeof junk);
  // The links and what the record owns stay as they are: the release walks
  // them.
  junk.next = w->next;
  junk.before = w->before;
  junk.after = w->after;
  junk.alt_next = w->alt_next;
  junk.comb_list = w->comb_list;
  junk.vars = w->vars;
  junk.choices = w->choices;
  junk.lemma = w->lemma;
  junk.alt_text = w->alt_text;
  junk.info_text = w->info_text;
  junk.reserved_ptr1 = w->reserved_ptr1;
  junk.reserved_ptr2 = w->reserved_ptr2;
  junk.fmt_cover = w->fmt_cover;
  junk.fmt_start = w->fmt_start;
  junk.fmt_around = w->fmt_around;
  junk.fmt_end = w->fmt_end;
  *w = junk;
}

// The bytes of a record with its translation view taken out (it points into
// the record itself, so two records never share it).
std::vector<unsigned char> Bytes(const in_word* w) {
  in_word copy = *w;
  // The view has to sit at the very start of the buffer before it is taken out; a wrong offset
  // would otherwise go unseen in the byte comparison.
  EXPECT_EQ(copy.tran, w->tran_buf);
  copy.tran = nullptr;
  const auto* b = reinterpret_cast<const unsigned char*>(&copy);
  return std::vector<unsigned char>(b, b + sizeof copy);
}

TEST(WordPool, AReleasedRecordComesBackAsANewOne) {
  // The source owns no blocks, so an alternative made from it holds no pointer to a copy of its
  // own. Such pointers would differ from run to run and break the byte comparison.
  in_word* src = enque_word(nullptr, 'N', "source");
  struct Maker {
    const char* name;
    in_word* (*make)(in_word* src);
  };
  const Maker makers[] = {
      {"source word", [](in_word*) { return enque_word(nullptr, '?', "word"); }},
      {"target word", [](in_word*) { return enque_word(nullptr, 'N', "слово"_w1251); }},
      {"no text", [](in_word*) { return enque_word(nullptr, '#', nullptr); }},
      {"delimiter", [](in_word*) { return enque_dlm(nullptr, ',', zq::kSubBlank); }},
      {"alternative", [](in_word* s) { return enque_word2(nullptr, s, "other", 2); }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    trim_word_pool();
    in_word* fresh = m.make(src);  // from the heap: the pool is empty
    ASSERT_NE(fresh, nullptr);
    const std::vector<unsigned char> want = Bytes(fresh);
    release_word(fresh);

    QUE q;
    initque(&q);
    in_word* used = RichWord(&q, "a long and used word");
    Soil(used);
    clrtrans(&q);  // the record goes back last, after what it owned
    ASSERT_GT(word_pool_size(), 1);

    in_word* again = m.make(src);
    // The pool hands out the record kept last. free_wrd releases the queues and the chain before
    // the record itself is kept, so the soiled record lies on top and is the one reused.
    ASSERT_EQ(again, used);
    EXPECT_EQ(Bytes(again), want);
    release_word(again);
  }
  release_word(src);
  trim_word_pool();
}

TEST(WordPool, ChainsAndQueuesOfAReleasedWordGoBackToo) {
  trim_word_pool();
  in_word* w = RichWord(nullptr, "word");  // itself, one before, one after, one alternative
  w->alt_next->alt_next = enque_word2(nullptr, w, "third", 2);
  release_word(w);
  // The five are the word, the one before it, the one after it and its two alternatives.
  EXPECT_EQ(word_pool_size(), 5);

  in_word* v = RichWord(nullptr, "word");
  free_mm(v);  // the alternative alone
  // RichWord took four of the five kept records, leaving one, and free_mm gave one alternative
  // back, so the pool holds two.
  EXPECT_EQ(word_pool_size(), 5 - 4 + 1);
  release_word(v);
  release_word(nullptr);
  trim_word_pool();
  EXPECT_EQ(word_pool_size(), 0);
}

TEST(WordPool, ARecycledRecordFailsUnderInjectionAsANewOneDoes) {
  trim_word_pool();
  QUE q;
  initque(&q);
  enque_word(&q, '?', "a");
  enque_word(&q, '?', "b");
  clrtrans(&q);
  ASSERT_EQ(word_pool_size(), 2);
  const long heap = zq_misc_heap_allocations();
  {
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_EQ(enque_word(&q, '?', "word"), nullptr);
  }
  EXPECT_TRUE(que_empty(&q));
  // new_record asks the failure injection before it lowers the count, so a failed request takes
  // nothing out of the pool.
  EXPECT_EQ(word_pool_size(), 2);  // the record is still there for the next one
  {
    zq::ScopedHeapFailure fail(1, 1);
    EXPECT_NE(enque_word(&q, '?', "word"), nullptr);
    EXPECT_EQ(enque_dlm(&q, ',', 0), nullptr);
  }
  EXPECT_EQ(Words(q).size(), 1u);
  EXPECT_EQ(word_pool_size(), 1);
  EXPECT_EQ(zq_misc_heap_allocations(), heap);  // a recycled record is no new block

  // An alternative whose information text cannot be copied gives its record
  // back.
  in_word* src = first_word(&q);
  src->info_text = Dup("info");
  {
    // The request for the record passes and the copy of the information text fails. enque_word2
    // has by then cleared the pointers it took from src, so releasing the half-made record leaves
    // src's text alone.
    zq::ScopedHeapFailure fail(1, 1);
    EXPECT_EQ(enque_word2(nullptr, src, "other", 1), nullptr);
  }
  EXPECT_EQ(word_pool_size(), 1);
  clrtrans(&q);
  trim_word_pool();
}

TEST(WordPool, KeepsNoMoreThanItsCap) {
  trim_word_pool();
  QUE q;
  initque(&q);
  // Ten records more than the pool holds: on release the first 4096 are kept and the last ten go
  // to the heap.
  for (int i = 0; i < kWordPoolMax + 10; ++i) ASSERT_NE(enque_word(&q, '?', "w"), nullptr);
  clrtrans(&q);
  EXPECT_EQ(word_pool_size(), kWordPoolMax);

  // The kept records serve the next sentences without a new block.
  const long heap = zq_misc_heap_allocations();
  for (int i = 0; i < kWordPoolMax; ++i) enque_dlm(&q, '.', 0);
  EXPECT_EQ(zq_misc_heap_allocations(), heap);
  EXPECT_EQ(word_pool_size(), 0);
  // The loop above emptied the pool, so this one record has to come from the heap and raises the
  // allocation count by exactly one.
  enque_dlm(&q, '.', 0);
  EXPECT_EQ(zq_misc_heap_allocations(), heap + 1);
  clrtrans(&q);
  trim_word_pool();
  EXPECT_EQ(word_pool_size(), 0);
}

#ifdef ZQ_TEST_ASAN
TEST(WordPool, AWaitingRecordIsPoisoned) {
  trim_word_pool();
  in_word* w = enque_word(nullptr, '?', "word");
  release_word(w);
  EXPECT_TRUE(__asan_address_is_poisoned(w->text));
  // Two fields are checked to show that the poison covers the record beyond its text.
  EXPECT_TRUE(__asan_address_is_poisoned(&w->fmt_end));
  // The death test reads in a child process, so the test itself goes on afterwards. The volatile
  // variable keeps the compiler from dropping a read whose result is not used.
  EXPECT_DEATH(
      {
        volatile char c = w->text[0];
        (void)c;
      },
      "use-after-poison");
  in_word* again = enque_word(nullptr, '?', "word");
  ASSERT_EQ(again, w);
  EXPECT_FALSE(__asan_address_is_poisoned(again->text));
  release_word(again);
  trim_word_pool();
}
#endif

// A lemma or a pending combination that a record released comes back as
// the next small block, zeroed over what is asked; a block too small to be
// kept, or one asked beyond the kept size, goes to and comes from the heap.
TEST(WordBlocks, ARecordsSmallBlocksAreKeptForTheNextRecord) {
  trim_word_pool();
  in_word* w = enque_word(nullptr, '?', "words");
  // The text needs only five bytes, but new_word_block allocates the full 512 for any small
  // request. That is why this block can be kept, while one from zq_misc_strdup further down
  // cannot.
  w->lemma = word_block_dup("word");
  char* lemma = w->lemma;
  release_word(w);
  const long heap = zq_misc_heap_allocations();
  auto* again = static_cast<char*>(new_word_block(40));
  EXPECT_EQ(again, lemma);
  EXPECT_EQ(zq_misc_heap_allocations(), heap);
  // The block still held "word" when it was kept, so zeros here come from the clearing on reuse.
  // Only the bytes asked for are cleared; a caller may not count on zeros beyond them.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(again[i], 0) << i;
  // A block asked beyond the kept size is a new one.
  void* big = new_word_block(kWordBlockSize + 1);
  ASSERT_NE(big, nullptr);
  zq_misc_free(big);
  release_word_block(again);
  // A block too small to be handed out again is freed, not kept.
  release_word_block(zq_misc_strdup("x"));
  char* next = static_cast<char*>(new_word_block(1));
  // Getting the lemma's block shows that the small one was not kept, since it would have been on
  // top. The pool is then empty, so the next request goes to the heap.
  EXPECT_EQ(next, lemma);
  char* fresh = static_cast<char*>(new_word_block(1));
  EXPECT_NE(fresh, lemma);
  release_word_block(next);
  release_word_block(fresh);
  EXPECT_EQ(word_block_dup(nullptr), nullptr);
  {
    zq::ScopedHeapFailure fail(0, 1);
    // A block waits in the pool at this point, yet the request fails, because the failure
    // injection is asked before a kept block is taken.
    EXPECT_EQ(new_word_block(8), nullptr);
  }
  trim_word_pool();
}

}  // namespace
