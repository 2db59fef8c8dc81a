/*
 * Exercises the edits made to a parsed sentence: replacements over a matched run, class changes,
 * the rebuild, and exchanging, moving, inserting and grouping words. A test builds a sentence,
 * applies an edit and checks two forms that must stay in step: the linked queue, and the view,
 * which is the words array with one class letter per word in cls_string. Sentence puts a mark at
 * each end, so the first given word has index 1 and word_count is two more than the words given. A
 * replacement edits the view in place, and words it blanks leave only at RebuildSentence.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;
using zq::testing::TestWord;

namespace {

using EnParser = ParserOn<CToRuParser>;
using RuParser = ParserOn<CFromRuParser>;

// Applies the pattern at start as the rule loop does; the flag it returns.
template <class P>
short Replace(P& p, short start, const char* pattern, const char* replacement) {
  // The matcher answers with the index of the last matched word, which goes on as an inclusive
  // end. 0 means no match, so a useful start is 1 or more. EXPECT_NE only records a failure, so
  // the replacement is still applied after one.
  short end = p.MatchWordPattern(start, pattern);
  EXPECT_NE(end, 0) << pattern;
  return p.ApplyReplacement(p.words, p.cls_string, start, end, pattern, replacement);
}

// One row of the replacement table. classes leaves out the two sentence marks while after includes
// them, which is why start 1 names the first letter of classes.
struct ReplaceCase {
  const char* classes;
  short start;
  const char* pattern;
  const char* replacement;
  const char* after;  // the class string after the replacement
  short flag;
};

// A replacement letter sets one word's class, '.' and '@' keep it, a blank marks the word for
// deletion and raises the flag, and '$' passes over a whole gap. In "X<KD>G<D>[*:J]" over
// "*XKDG:*" the first gap takes K and D, and the second is empty because ':' follows G at once;
// "@$A" then keeps X, skips KD and turns G into A. In "N<A>" nothing follows the gap, so it ends
// where it starts, the match covers only N, and A stays.
TEST(Replacement, ClassElementsTable) {
  const ReplaceCase cases[] = {
      {"NV", 1, "NV", "AD", "*AD*", 0},
      {"NV", 1, "NV", ".D", "*ND*", 0},
      {"NV", 1, "NV", "@D", "*ND*", 0},
      {"NV", 1, "NV", "  ", "*  *", 1},
      {"NVA", 1, "NVA", "D", "*DVA*", 0},
      {"NV", 1, "N", "AD", "*AV*", 0},  // cut at the end of the match
      {"XKDG:", 1, "X<KD>G<D>[*:J]", "@$A", "*XKDA:*", 0},
      {"XKDшE"_w1251, 1, "X<KDd>ш<dDK>E"_w1251, " $ $V", "* KD V*", 1},
      {"NDDV", 1, "N<D>[VX]", "@$A", "*NDDA*", 0},
      {"DDNV", 1, "<D>NV", "$AV", "*DDAV*", 0},
      {"DDNV", 1, "<D>NV", "$A", "*DDAV*", 0},
      {"NA", 1, "N<A>", "D$", "*DA*", 0},
      {"NV", 1, "NV", nullptr, "*NV*", 0},
  };
  for (const ReplaceCase& c : cases) {
    // Each row gets a fresh parser, so a class or rebuild flag left by one row can't affect the
    // next.
    EnParser p;
    p.Classes(c.classes);
    EXPECT_EQ(Replace(p, c.start, c.pattern, c.replacement), c.flag) << c.pattern;
    EXPECT_EQ(p.ClassString(), c.after) << c.pattern << " -> " << (c.replacement ? c.replacement : "(none)");
    // The matcher compares letters from the class string but its '@' test reads the word's own
    // cls, so a replacement that updated only one of them would make later rules disagree.
    for (int i = 0; i < p.word_count; ++i)
      EXPECT_EQ(p.words[i]->cls, p.cls_string[i]) << c.pattern << ": word " << i << " and its letter agree";
  }
}

TEST(Replacement, AClassChangeKeepsTheOldClass) {
  EnParser p;
  p.Classes("NV");
  p.words[2]->old_cls = 'G';  // a group head
  Replace(p, 1, "NV", "AD");
  // A word without an old_cls records the class it had before the change. One that has an old_cls
  // records that instead, here G and not V, and its old_cls then takes the new class.
  EXPECT_EQ(p.words[1]->entry_cls, 'N');
  EXPECT_EQ(p.words[2]->entry_cls, 'G');
  EXPECT_EQ(p.words[2]->old_cls, 'D') << "ungrouping gives back the new class";
}

TEST(Replacement, BlanksDeleteAtTheNextRebuild) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'V', "b"}, {'A', "c"}});
  EXPECT_EQ(Replace(p, 1, "NV", "  "), 1);
  // The replacement only requests the removal. Indexes stay valid until RebuildSentence drops the
  // blank words, returns the new count and clears the request.
  EXPECT_EQ(p.rebuild, 1);
  EXPECT_EQ(p.word_count, 5) << "still in the view";
  EXPECT_EQ(p.RebuildSentence(), 3);
  EXPECT_EQ(p.ClassString(), "*A*");
  EXPECT_EQ(p.QueueTexts(), "<s> c </s>");
  EXPECT_EQ(p.rebuild, 0);
}

TEST(Replacement, BackquotedTexts) {
  EnParser p;
  p.Sentence({{'N', "a", "old"}, {'V', "b", "old"}, {'A', "c", "old"}, {'D', "d", "old"}, {'J', "e", "old"}});
  // Each backquoted part serves one word. A leading D sets the class and is not part of the text;
  // '?' and '@' are dropped and keep the class, so words 2 and 4 remain V and D; a leading blank
  // makes the class blank.
  EXPECT_EQ(Replace(p, 1, "NVADJ", "`Dвозможно``?abc``итак``@x`` keep`"_w1251), 0)
      << "a blank class given this way raises no flag";
  EXPECT_EQ(p.ClassString(), "*DVAD *");
  EXPECT_EQ(p.Tran(1), "возможно"_w1251);
  EXPECT_EQ(p.Tran(2), "abc");
  EXPECT_EQ(p.Tran(3), "итак"_w1251) << "a Russian letter begins the text";
  EXPECT_EQ(p.Tran(4), "x");
  EXPECT_EQ(p.Tran(5), "keep");
  EXPECT_EQ(p.words[5]->cls, ' ');
  EXPECT_EQ(p.words[1]->entry_cls, 'N');
}

TEST(Replacement, BackquotedTextGoesToTheHead) {
  EnParser p;
  p.Sentence({{'N', "group", "x"}});
  in_word* head = EnParser::MakeWord({'N', "house", "дом"_w1251});
  p.words[1]->head = head;
  // With a head set, both text and class go to the head, the word that the matcher tests. The
  // word's own translation stays "x", but its letter in the class string still has to change.
  Replace(p, 1, "N", "`Pиз`"_w1251);
  EXPECT_STREQ(head->tran, "из"_w1251);
  EXPECT_EQ(head->cls, 'P');
  EXPECT_STREQ(p.words[1]->tran, "x");
  EXPECT_EQ(p.cls_string[1], 'P');
  // Detached before the release, so the word in the sentence is not left pointing at freed memory.
  p.words[1]->head = nullptr;
  release_word(head);
}

// The text of a replacement is at most 80 bytes, and never runs past the
// translation buffer wherever the translation points.
TEST(Replacement, BackquotedTextIsBounded) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'N', "b"}, {'N', "c"}});
  std::string longText = "`?" + std::string(200, 'x') + "`";
  Replace(p, 1, "N", longText.c_str());
  EXPECT_EQ(p.Tran(1), std::string(80, 'x'));

  in_word* w = p.words[2];
  // Six bytes remain from here to the end of the buffer, so five letters and the closing NUL fit.
  w->tran = w->tran_buf + kTranBufSize - 6;  // moved past labels near the end
  Replace(p, 2, "N", longText.c_str());
  EXPECT_EQ(std::string(w->tran), std::string(5, 'x'));

  static char outside[] = "elsewhere";
  p.words[3]->tran = outside;
  Replace(p, 3, "N", "`?new`");
  EXPECT_STREQ(outside, "elsewhere") << "text of unknown size is not written";
  EXPECT_EQ(p.words[3]->tran, p.words[3]->tran_buf);
  EXPECT_EQ(p.Tran(3), "new");
}

TEST(ClassSetters, IntoRussianVerbFixups) {
  EnParser p;
  p.Sentence({{'Z', "a"}, {'Z', "b"}, {'Z', "c"}, {'D', "x"}, {'Z', "d"}});
  // entry 'u': the tense goes unless the grammar keeps it.
  p.words[1]->entry_cls = 'u';
  p.words[1]->agr[zq::kAgrTense] = 1;
  p.words[2]->entry_cls = 'u';
  p.words[2]->agr[zq::kAgrTense] = 1;
  // This bit is the only difference from word 1, and it is what lets the tense survive the same
  // class change.
  p.words[2]->src_gram.w[1] = 1u << 26;
  // entry 'z': the number goes.
  p.words[3]->entry_cls = 'z';
  p.words[3]->agr[zq::kAgrNumber] = 1;
  Replace(p, 1, "ZZZ", "VVV");
  EXPECT_EQ(p.words[1]->agr[zq::kAgrTense], 0);
  EXPECT_EQ(p.words[2]->agr[zq::kAgrTense], 1);
  EXPECT_EQ(p.words[3]->agr[zq::kAgrNumber], 0);
  // Through a gap's run: SetWordClass, which clears the number of a 'z' entry.
  p.words[5]->agr[zq::kAgrNumber] = 1;
  p.words[5]->entry_cls = 'z';
  // The gap takes the D at 4 and ends at the Z at 5, so '$' passes over word 4 and V lands on word
  // 5.
  Replace(p, 4, "<D>Z", "$V");
  EXPECT_EQ(p.words[5]->cls, 'V');
  EXPECT_EQ(p.words[5]->agr[zq::kAgrNumber], 0);
}

TEST(ClassSetters, OutOfRussian) {
  RuParser p;
  p.Sentence({{'Z', "a"}, {'Z', "b"}});
  p.words[1]->entry_cls = 'u';
  p.words[1]->agr[zq::kAgrTense] = 1;
  p.words[1]->src_gram.w[1] = 1u << 26;
  // A lower case old_cls is recorded in entry_cls as its capital: 'e' becomes 'E'.
  p.words[2]->old_cls = 'e';
  Replace(p, 1, "ZZ", "VN");
  EXPECT_EQ(p.words[1]->agr[zq::kAgrTense], 0) << "no grammar bit keeps it out of Russian";
  EXPECT_EQ(p.words[2]->entry_cls, 'E');
  EXPECT_EQ(p.words[2]->old_cls, 'N');
  p.words[2]->old_cls = 0;
  // A backquoted text out of Russian begins with its class, as the rule
  // tables of these directions write it ("`Jthen`": class J, "then").
  Replace(p, 1, "V", "`Pfrom`");
  EXPECT_EQ(p.words[1]->cls, 'P');
  EXPECT_EQ(p.Tran(1), "from");
}

TEST(Rebuild, NormalizeWordIntoRussian) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'G', "b"}, {'V', "c"}, {'V', "d"}});
  p.words[1]->entry_cls = 'Z';
  // Bit 0 is a control: the rebuild has to clear the other two bits and leave this one.
  p.words[1]->src_gram.w[1] = (1u << 8) | (1u << 29) | 1u;
  p.words[1]->src_gram.w[4] = (1u << 21) | (1u << 28);
  p.words[1]->src_gram.w[5] = 1u << 2;
  p.words[2]->entry_cls = 'V';
  p.words[3]->entry_cls = 'u';
  p.words[4]->old_cls = 'N';
  // No word is blank here, so the rebuild deletes nothing; the changes checked below come from its
  // pass over the words that stay.
  p.RebuildSentence();
  EXPECT_EQ(p.words[1]->src_gram.w[1], 1u);
  EXPECT_EQ(p.words[1]->src_gram.w[4], 0u);
  EXPECT_EQ(p.words[1]->src_gram.w[5], 0u);
  EXPECT_EQ(p.words[2]->entry_cls, 'G');
  EXPECT_EQ(p.words[3]->entry_cls, 'V');
  EXPECT_EQ(p.words[4]->old_cls, 'V');
  p.words[4]->old_cls = 0;
}

TEST(Rebuild, AFoldedWordIsOnlyUnlinked) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'A', "b"}});
  in_word* folded = p.words[1];
  folded->cls = ' ';
  // With grp_cls blank as well as cls, the rebuild takes the word out of the queue without
  // releasing it, so the pointer is still good afterwards.
  folded->grp_cls = ' ';
  EXPECT_EQ(p.RebuildSentence(), 3);
  EXPECT_EQ(p.QueueTexts(), "<s> b </s>");
  // The unlinked word has no owner until it is queued here; otherwise it would leak.
  enque1(&p.words[1]->before, folded);  // where a rule keeps it
}

TEST(Rebuild, ADeletedHeadTakesItsMembers) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'A', "b"}});
  in_word* m1 = EnParser::MakeWord({'A', "m1"});
  in_word* m2 = EnParser::MakeWord({'A', "m2"});
  m1->next = m2;
  p.words[1]->grp_first = m1;
  p.words[1]->grp_last = m2;
  // Only cls is blanked, so this head is really deleted, and the members chained from grp_first go
  // with it.
  p.words[1]->cls = ' ';
  EXPECT_EQ(p.RebuildSentence(), 3);  // the leak checker sees the members go
  EXPECT_EQ(p.ViewTexts(), "<s> b </s>");
}

TEST(Rebuild, TheViewHoldsAtMost512Words) {
  EnParser p;
  for (int i = 0; i < 600; ++i) p.Append({'N', "w"});
  EXPECT_EQ(p.RebuildSentence(), 512);
  // Slot 512 holds the terminators. The matcher stops at a null word and searches the class string
  // with strstr, which would run on without the NUL.
  EXPECT_EQ(p.words[512], nullptr);
  EXPECT_EQ(p.cls_string[512], '\0');
  EXPECT_EQ(p.ReloadWordArray(p.Queue(), p.words, p.cls_string), 512);
}

TEST(Editing, ExchangeWords) {
  EnParser p;
  p.Sentence({{'A', "a"}, {'B', "b"}, {'C', "c"}, {'D', "d"}});
  // Index 0 is the sentence start and may not move, 6 is one past the last word, and equal indexes
  // leave nothing to do. All three return the unchanged count.
  EXPECT_EQ(p.ExchangeWords(p.words, p.cls_string, 0, 2), 6);
  EXPECT_EQ(p.ExchangeWords(p.words, p.cls_string, 2, 6), 6);
  EXPECT_EQ(p.ExchangeWords(p.words, p.cls_string, 2, 2), 6);
  EXPECT_EQ(p.QueueTexts(), "<s> a b c d </s>");
  p.ExchangeWords(p.words, p.cls_string, 1, 2);
  EXPECT_EQ(p.QueueTexts(), "<s> b a c d </s>");
  EXPECT_EQ(p.ClassString(), "*BACD*");
  // The indexes may come in either order, and the words need not be neighbours.
  p.ExchangeWords(p.words, p.cls_string, 4, 1);
  EXPECT_EQ(p.QueueTexts(), "<s> d a c b </s>");
  EXPECT_EQ(p.ViewTexts(), "<s> d a c b </s>");
  EXPECT_EQ(p.ClassString(), "*DACB*");
}

// The queue's last element follows an exchange, a move or an ungrouping,
// so that a word appended afterwards stands at the true end.
TEST(Editing, TheQueueEndFollowsTheWords) {
  EnParser p;
  p.Sentence({{'A', "a"}, {'B', "b"}});
  // Exchanges b with the end mark, making b the last element. If the queue's end still named the
  // mark, the append would link x after it and lose b.
  p.ExchangeWords(p.words, p.cls_string, 2, 3);
  p.Append({'C', "x"});
  EXPECT_EQ(p.QueueTexts(), "<s> a </s> b x");

  EnParser m;
  m.Sentence({{'A', "a"}, {'B', "b"}});
  // Moves b and the end mark before a, so a becomes the last element.
  m.word_count = m.MoveWordBlock(m.Queue(), m.words, m.cls_string, 1, 2, 2);
  m.Append({'C', "x"});
  EXPECT_EQ(m.QueueTexts(), "<s> b </s> a x");

  EnParser e;
  e.Sentence({{'A', "a"}, {'B', "b"}, {'C', "c"}, {'D', "d"}});
  e.word_count = e.ExchangeWordBlocks(e.Queue(), e.words, e.cls_string, 1, 4, 2);
  e.Append({'E', "x"});
  EXPECT_EQ(e.QueueTexts(), "<s> d </s> c a b x");
}

TEST(Editing, ExchangeWordBlocks) {
  EnParser p;
  p.Sentence({{'A', "a"}, {'B', "b"}, {'C', "c"}, {'D', "d"}, {'E', "e"}});
  // The arguments are the two block starts and the shared length: words 1-2 change places with
  // words 3-4.
  EXPECT_EQ(p.ExchangeWordBlocks(p.Queue(), p.words, p.cls_string, 1, 3, 2), 7);
  EXPECT_EQ(p.ViewTexts(), "<s> c d a b e </s>") << "adjacent blocks";
  EXPECT_EQ(p.ClassString(), "*CDABE*");
  p.ExchangeWordBlocks(p.Queue(), p.words, p.cls_string, 1, 4, 2);
  EXPECT_EQ(p.ViewTexts(), "<s> b e a c d </s>") << "blocks apart";
  p.ExchangeWordBlocks(p.Queue(), p.words, p.cls_string, 1, 2, 2);
  EXPECT_EQ(p.ViewTexts(), "<s> b e a c d </s>") << "overlapping blocks change nothing";
  // The second block would need words 6 and 7, but the last index is 6.
  p.ExchangeWordBlocks(p.Queue(), p.words, p.cls_string, 4, 6, 2);
  EXPECT_EQ(p.ViewTexts(), "<s> b e a c d </s>") << "a block past the end changes nothing";
  p.ExchangeWordBlocks(p.Queue(), p.words, p.cls_string, 1, 3, 1);
  EXPECT_EQ(p.ViewTexts(), "<s> a e b c d </s>") << "one word each is an exchange";
}

TEST(Editing, InsertWordBefore) {
  EnParser p;
  p.Sentence({{'A', "a"}, {'B', "b"}});
  in_word* w = EnParser::MakeWord({'j', "", ","});
  w->state = zq::kStateFixed;
  // The parser takes over the word, and the former word 2 shifts to 3. The returned count is
  // stored because later calls rely on word_count.
  p.word_count = p.InsertWordBefore(p.Queue(), p.words, p.cls_string, w, 2);
  EXPECT_EQ(p.word_count, 5);
  EXPECT_EQ(p.ViewTexts(), "<s> a  b </s>");
  EXPECT_EQ(p.ClassString(), "*AjB*");
  // No place at 0 or past the end: the word is released (the leak checker
  // sees it go) and the view is only reloaded.
  EXPECT_EQ(p.InsertWordBefore(p.Queue(), p.words, p.cls_string, EnParser::MakeWord({'x', "x"}), 0), 5);
  EXPECT_EQ(p.InsertWordBefore(p.Queue(), p.words, p.cls_string, EnParser::MakeWord({'x', "x"}), 5), 5);
  EXPECT_EQ(p.ClassString(), "*AjB*");
}

TEST(Editing, MoveWordBlock) {
  struct Case {
    // before is an index in the order prior to the move: {5, 1, 2} puts a and b in front of e, the
    // word then at 5.
    short before, from, n;
    const char* after;
  } cases[] = {
      {1, 3, 2, "<s> c d a b e </s>"},  // backwards
      {5, 1, 2, "<s> c d a b e </s>"},  // forwards
      {2, 1, 2, "<s> a b c d e </s>"},  // target inside the block
      {3, 1, 2, "<s> a b c d e </s>"},  // target just after it
      {0, 1, 2, "<s> a b c d e </s>"},  // the sentence start stays
      {1, 6, 2, "<s> a b c d e </s>"},  // block past the end
      {1, 5, 1, "<s> e a b c d </s>"},
  };
  for (const Case& c : cases) {
    EnParser p;
    p.Sentence({{'A', "a"}, {'B', "b"}, {'C', "c"}, {'D', "d"}, {'E', "e"}});
    p.word_count = p.MoveWordBlock(p.Queue(), p.words, p.cls_string, c.before, c.from, c.n);
    EXPECT_EQ(p.ViewTexts(), c.after) << c.before << " " << c.from << " " << c.n;
    EXPECT_EQ(p.QueueTexts(), c.after);
    EXPECT_EQ(p.word_count, 7);
  }
}

TEST(Editing, Swab1) {
  in_word n[5] = {};
  for (int i = 0; i < 4; ++i) n[i].next = &n[i + 1];
  // The arguments are two pairs, each a node's predecessor followed by the node.
  swab1(&n[0], &n[1], &n[2], &n[3]);  // 0 3 2 1 4
  EXPECT_EQ(n[0].next, &n[3]);
  EXPECT_EQ(n[3].next, &n[2]);
  EXPECT_EQ(n[2].next, &n[1]);
  EXPECT_EQ(n[1].next, &n[4]);
  // Here the second node's predecessor is the first node itself. Swapping the links as if the
  // nodes were apart would make that node point to itself.
  swab1(&n[0], &n[3], &n[3], &n[2]);  // adjacent: 0 2 3 1 4
  EXPECT_EQ(n[0].next, &n[2]);
  EXPECT_EQ(n[2].next, &n[3]);
  EXPECT_EQ(n[3].next, &n[1]);
  swab1(&n[2], &n[3], &n[0], &n[2]);  // given the other way round: 0 3 2 1 4
  EXPECT_EQ(n[0].next, &n[3]);
  EXPECT_EQ(n[3].next, &n[2]);
  EXPECT_EQ(n[2].next, &n[1]);
}

TEST(Groups, MergeGroupAndUngroup) {
  EnParser p;
  p.Sentence({{'N', "head"}, {'A', "other"}, {'V', "v"}});
  in_word* head = p.words[1];
  in_word* other = p.words[2];
  in_word* a = EnParser::MakeWord({'A', "a"});
  in_word* b = EnParser::MakeWord({'D', "b"});
  in_word* c = EnParser::MakeWord({'A', "c"});
  // head heads [a]; other heads [b c].
  head->grp_first = head->grp_last = a;
  head->old_cls = 'N';
  head->cls = 'n';
  other->grp_first = b;
  other->grp_last = c;
  b->next = c;
  other->old_cls = 'A';
  // The members of other are appended to head's list, and other stays in the sentence as an
  // ordinary word.
  p.MergeGroup(head, other);
  EXPECT_EQ(head->grp_last, c);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(other->grp_first, nullptr);
  EXPECT_EQ(other->old_cls, 0);
  p.MergeGroup(head, other);  // nothing left to merge
  EXPECT_EQ(head->grp_last, c);

  in_word* empty = EnParser::MakeWord({'N', "e"});
  in_word* d = EnParser::MakeWord({'A', "d"});
  in_word* far = EnParser::MakeWord({'N', "far"});
  other->grp_first = other->grp_last = d;
  other->old_cls = 'Q';
  other->head = far;
  // A word without a group takes over the members together with old_cls and head.
  p.MergeGroup(empty, other);
  EXPECT_EQ(empty->grp_first, d);
  EXPECT_EQ(empty->old_cls, 'Q');
  EXPECT_EQ(empty->head, far);
  EXPECT_EQ(other->head, nullptr);
  // d is released by its own call below, so it is detached from the group first.
  empty->grp_first = nullptr;
  release_word(empty);
  release_word(far);
  release_word(d);

  // Members come out right behind their head, in list order. This changes the queue, so the view
  // is rebuilt afterwards: six words and two marks make 8.
  p.Ungroup();
  EXPECT_EQ(p.QueueTexts(), "<s> head a b c other v </s>");
  EXPECT_EQ(head->cls, 'N') << "the head takes its own class back";
  EXPECT_EQ(head->old_cls, 0);
  EXPECT_EQ(head->grp_first, nullptr);
  EXPECT_EQ(p.RebuildSentence(), 8);
}

TEST(Groups, UngroupingTheLastWordMovesTheQueueEnd) {
  EnParser p;
  p.Sentence({{'N', "head"}});
  in_word* end = p.words[2];
  in_word* m = EnParser::MakeWord({'A', "m"});
  // The end mark itself gets a member, so ungrouping places m behind the last element, and the
  // queue's end has to move to m before the append.
  end->grp_first = end->grp_last = m;
  ungroup_que(p.Queue());
  p.Append({'x', "after"});
  EXPECT_EQ(p.QueueTexts(), "<s> head </s> m after");
}

TEST(Groups, BaseBuildersMakeOneGroupPerWord) {
  EnParser p;
  p.Sentence({{'N', "a"}, {'V', "b"}});
  EXPECT_EQ(p.GroupSentence(), 4);
  EXPECT_EQ(p.group_count, 4);
  EXPECT_STREQ(p.group_string, "*NV*");
  // Groups go through the same matcher as words, bounded by group_count, so they must be built
  // first. The answer is the index of the last matched group.
  EXPECT_EQ(p.MatchGroupPattern(1, "NV"), 2);
  EXPECT_EQ(p.GroupSentenceNouns(), 4);
  EXPECT_EQ(p.GroupSentencePhrases(), 4);
  EXPECT_EQ(p.GroupCombinations(p.Queue(), p.groups, p.group_string), 4);
}

TEST(Groups, CommonFeatures) {
  in_word a = {}, b = {};
  a.sem.w = 0b1101;
  b.sem.w = 0b0111;
  // The result is the bitwise AND, 1101 & 0111 = 0101, and a null word shares nothing.
  EXPECT_EQ(CommonFeatures(&a, &b), 0b0101u);
  EXPECT_EQ(CommonFeatures(&a, nullptr), 0u);
}

}  // namespace
