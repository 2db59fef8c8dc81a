// Reordering the sentence: the queue is relinked, then the view reloaded.
// Position 0 (the sentence start) never moves; positions outside the class
// string leave the queue as it is. The queue's last-element pointer follows
// every relink, so that a word appended later lands after the true end.

#include <cstring>
#include <utility>

#include "common/word_queue.h"
#include "engine/rules/parser_base.h"

namespace {

// After a relink that may have moved the queue's last element, finds it
// again from a word known to precede it.
void FixQueueLast(QUE* q, in_word* from) {
  // An empty queue has no last element to find, so its pointer is left alone.
  if (q == nullptr || q->first == nullptr || from == nullptr) return;
  in_word* w = from;
  while (next_word(w) != nullptr) w = next_word(w);
  q->last = w;
}

// Counts the start bound at position 0, so valid positions run from 0 to the result minus 1. The
// scan stops at kParserClassSize - 1 even if no terminator is found.
short ClassLength(const char* classes) {
  return static_cast<short>(strnlen(classes, kParserClassSize - 1));
}

}  // namespace

// Exchanges two elements by relinking, so the words keep their addresses and contents. Each needs
// its direct predecessor, as the list has no back links. The queue's last pointer is not touched
// here; the caller sees to it.
void swab1(in_word* beforeA, in_word* a, in_word* beforeB, in_word* b) {
  if (a == nullptr || b == nullptr || a == b || beforeA == nullptr || beforeB == nullptr) return;
  if (beforeA == b) {
    // b directly before a: the same exchange seen from b.
    swab1(beforeB, b, beforeA, a);
    return;
  }
  // Neighbours: x a b y becomes x b a y.
  if (beforeB == a) {
    beforeA->next = b;
    a->next = b->next;
    b->next = a;
    return;
  }
  // Saved first, because b's own link is overwritten before a needs it.
  QUEELEM* afterB = b->next;
  beforeA->next = b;
  beforeB->next = a;
  b->next = a->next;
  a->next = afterB;
}

// Updates the array and class string in place instead of reloading them, so the length returned is
// the one found on entry, also when the exchange is refused.
short CParser::ExchangeWords(in_word** wordArray, char* classes, short i, short j) {
  short length = ClassLength(classes);
  if (i < 1 || j < 1 || i >= length || j >= length || i == j) return length;
  // With i the smaller, b is the later word and the only one of the two that can be the queue's
  // last.
  if (i > j) std::swap(i, j);
  in_word* a = wordArray[i];
  in_word* b = wordArray[j];
  if (a == nullptr || b == nullptr) return length;
  bool bWasLast = queue != nullptr && queue->last == b;
  // Must come before the array entries are swapped: the predecessors are read from the array, and
  // for neighbours wordArray[j - 1] is a itself.
  swab1(wordArray[i - 1], a, wordArray[j - 1], b);
  if (bWasLast) queue->last = a;
  std::swap(classes[i], classes[j]);
  std::swap(wordArray[i], wordArray[j]);
  return length;
}

short CParser::ExchangeWordBlocks(QUE* q, in_word** wordArray, char* classes, short i, short j, short n) {
  if (n == 1) return ExchangeWords(wordArray, classes, i, j);
  short length = ClassLength(classes);
  // The blocks must lie in order, apart and inside the string. With n = 2, i = 1 and j = 4, the
  // words 1 2 3 4 5 become 4 5 3 1 2.
  if (n > 1 && i > 0 && i < j && i + n - 1 < j && j + n - 1 < length) {
    in_word* beforeA = wordArray[i - 1];
    in_word* firstA = wordArray[i];
    in_word* lastA = wordArray[i + n - 1];
    in_word* beforeB = wordArray[j - 1];
    in_word* firstB = wordArray[j];
    in_word* lastB = wordArray[j + n - 1];
    QUEELEM* afterB = lastB->next;
    // With no words between the blocks, lastA's successor is firstB, and the general relink would
    // point lastB back to firstB and close a ring.
    if (i + n == j) {
      beforeA->next = firstB;
      lastB->next = firstA;
    } else {
      QUEELEM* afterA = lastA->next;
      beforeA->next = firstB;
      lastB->next = afterA;
      beforeB->next = firstA;
    }
    lastA->next = afterB;
    if (afterB == nullptr) FixQueueLast(q, lastA);
  }
  // Only the queue has been relinked so far; the reload brings the array and class string into
  // line with it.
  return ReloadWordArray(q, wordArray, classes);
}

// Takes over w, which is either linked in or released, so the caller must not rely on w after a
// refused position. Since w always lands before an existing word, the queue's last pointer stays
// right.
short CParser::InsertWordBefore(QUE* q, in_word** wordArray, char* classes, in_word* w, short pos) {
  short length = ClassLength(classes);
  if (w != nullptr) {
    if (pos > 0 && pos < length && wordArray[pos - 1] != nullptr && wordArray[pos] != nullptr) {
      wordArray[pos - 1]->next = w;
      w->next = wordArray[pos];
    } else {
      // Handed over but with no place to go: released, not lost.
      release_word(w);
    }
  }
  return ReloadWordArray(q, wordArray, classes);
}

short CParser::MoveWordBlock(QUE* q, in_word** wordArray, char* classes, short before, short from, short n) {
  short length = ClassLength(classes);
  bool valid = n >= 1 && before >= 1 && from >= 1 && before != from && before < length && from < length &&
               from + n - 1 < length;
  // A target inside the block or just after it leaves the order as it is.
  if (valid && !(before > from && before <= from + n)) {
    in_word* first = wordArray[from];
    in_word* last = wordArray[from + n - 1];
    QUEELEM* afterLast = last->next;
    // The block is cut out first and then linked in before the target. Moving position 3 before 1
    // turns 1 2 3 into 3 1 2.
    wordArray[from - 1]->next = afterLast;
    wordArray[before - 1]->next = first;
    last->next = wordArray[before];
    // The block stood at the end, so the word before it is a sure starting point for finding the
    // new end.
    if (afterLast == nullptr) FixQueueLast(q, wordArray[from - 1]);
  }
  return ReloadWordArray(q, wordArray, classes);
}

short CParser::SwapWords(short i, short j, short n) {
  if (n == 1) return word_count = ExchangeWords(words, cls_string, i, j);
  return word_count = ExchangeWordBlocks(queue, words, cls_string, i, j, n);
}
// Relinks the same queue as the word version, but passes on only the group array and group string.
short CParser::SwapGroups(short i, short j, short n) {
  if (n == 1) return group_count = ExchangeWords(groups, group_string, i, j);
  return group_count = ExchangeWordBlocks(queue, groups, group_string, i, j, n);
}
short CParser::InsertWord(in_word* w, short pos) {
  return word_count = InsertWordBefore(queue, words, cls_string, w, pos);
}
short CParser::InsertGroup(in_word* w, short pos) {
  return group_count = InsertWordBefore(queue, groups, group_string, w, pos);
}
short CParser::MoveWords(short before, short from, short n) {
  return word_count = MoveWordBlock(queue, words, cls_string, before, from, n);
}
short CParser::MoveGroups(short before, short from, short n) {
  return group_count = MoveWordBlock(queue, groups, group_string, before, from, n);
}
short CParser::MoveWords2(short before, short from, short n) { return MoveWords(before, from, n); }
short CParser::MoveGroups2(short before, short from, short n) { return MoveGroups(before, from, n); }

void CParser::MergeGroup(in_word* target, in_word* source) {
  if (target == nullptr || source == nullptr || source->grp_first == nullptr) return;
  if (target->grp_first != nullptr) {
    in_word* lastMember = target->grp_last;
    // Without a stored last member the chain is walked, which relies on it ending in null.
    if (lastMember == nullptr)
      for (lastMember = target->grp_first; next_word(lastMember) != nullptr;) lastMember = next_word(lastMember);
    lastMember->next = source->grp_first;
    target->grp_last = source->grp_last;
  } else {
    // A target without members takes over the whole group, with its class and head; one that has
    // members keeps its own.
    target->grp_first = source->grp_first;
    target->grp_last = source->grp_last;
    target->old_cls = source->old_cls;
    target->head = source->head;
  }
  source->old_cls = 0;
  source->head = nullptr;
  source->grp_first = nullptr;
}

void ungroup_que(QUE* q) {
  if (q == nullptr) return;
  in_word* e = first_word(q);
  while (e != nullptr) {
    e->grp_cls = 0;
    e->head = nullptr;
    if (e->grp_first == nullptr) {
      e = next_word(e);
      continue;
    }
    // A stored class of 0 means there is nothing to restore.
    if (e->old_cls != 0) e->cls = e->old_cls;
    in_word* lastMember = e->grp_last;
    if (lastMember == nullptr) {
      lastMember = e->grp_first;
      while (next_word(lastMember) != nullptr) lastMember = next_word(lastMember);
    }
    in_word* after = next_word(e);
    // The members are spliced in right behind their group word: e, then after, becomes e, m1, m2,
    // after.
    lastMember->next = after;
    e->next = e->grp_first;
    if (after == nullptr) q->last = lastMember;
    e->old_cls = 0;
    e->grp_first = nullptr;
    e->grp_last = nullptr;
    // Goes on behind the spliced members, so they are not visited and a group inside a group stays
    // closed.
    e = after;
  }
}
