/*
 * Checks the intrusive queue functions by linking caller-owned records into a QUE, running
 * operations and reading the order back. Walk is the shared probe: it follows either the next or
 * the next_back chain and verifies the head's two ends on the way, while Names and Sequences turn
 * its result into a value to compare. The queues hold borrowed pointers, so the record sets in
 * each test must stay in place while anything is queued. The last test replays random operations
 * against a plain vector that serves as the model.
 */
#include "common/que.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "common/misc_heap.h"

namespace {

// A record as callers make them: the queue head first, then its own data.
struct Item : QUEELEM {
  char name = 0;
};

using Link = QUEELEM* QUEELEM::*;

// The records of q in order through the given link, checking the queue's
// invariants on the way: an empty queue has a null last; otherwise last is
// the record reached at the end of the chain and its link is null.
std::vector<QUEELEM*> Walk(const QUE& q, Link link = &QUEELEM::next) {
  std::vector<QUEELEM*> out;
  if (q.first == nullptr) {
    EXPECT_EQ(q.last, nullptr) << "an empty queue keeps no last record";
    EXPECT_TRUE(que_empty(&q));
    EXPECT_EQ(que_last(&q), nullptr);
    return out;
  }
  // Only the record's link differs between the two queue kinds; first and last are the same head
  // fields for both.
  for (QUEELEM* e = q.first; e != nullptr; e = e->*link) {
    out.push_back(e);
    // Turns a cyclic chain into a failure instead of an endless loop. The largest queue built here
    // has 64 records, so a sound chain never reaches the bound.
    if (out.size() > 10000) {
      ADD_FAILURE() << "the chain does not end";
      return out;
    }
  }
  EXPECT_EQ(q.last, out.back()) << "last is the end of the chain";
  EXPECT_EQ(que_last(&q), out.back());
  EXPECT_FALSE(que_empty(&q));
  return out;
}

// The downcast holds only when every record in q is an Item, so a queue with a QUEOBJ in it must
// not be passed here.
std::string Names(const QUE& q, Link link = &QUEELEM::next) {
  std::string s;
  for (QUEELEM* e : Walk(q, link)) s += static_cast<Item*>(e)->name;
  return s;
}

// Follows the main chain only, because enque_back assigns no sequence numbers.
std::vector<short> Sequences(const QUE& q) {
  std::vector<short> s;
  for (QUEELEM* e : Walk(q)) s.push_back(e->sequence);
  return s;
}

// A set of named records, zero-filled as the engine allocates them.
struct Items {
  explicit Items(const char* names) {
    for (const char* p = names; *p; ++p) {
      Item it{};
      it.name = *p;
      all.push_back(it);
    }
  }
  // Linear search in which the first match wins, so the names in one set have to be distinct. An
  // unknown name gives null.
  Item* operator[](char name) {
    for (Item& it : all)
      if (it.name == name) return &it;
    return nullptr;
  }
  std::deque<Item> all;
};

TEST(Que, InitMakesEmptyAndZeroHeadIsEmpty) {
  QUE q;
  // Both ends start as non-null garbage, so Walk passes only if initque really overwrites them.
  q.first = reinterpret_cast<QUEELEM*>(&q);
  q.last = reinterpret_cast<QUEELEM*>(&q);
  EXPECT_EQ(initque(&q), &q);
  Walk(q);

  // A head that was merely zero-filled must work without initque, including the numbering from 1.
  QUE zero{};
  Items it("a");
  EXPECT_EQ(deque(&zero), nullptr);
  enque(&zero, it['a']);
  EXPECT_EQ(Names(zero), "a");
  EXPECT_EQ(it['a']->sequence, 1);
}

TEST(Que, EnqueNumbersInArrivalAndEnque1GoesFirstWithTheNextNumber) {
  QUE q;
  initque(&q);
  Items it("abcd");
  enque(&q, it['a']);
  Walk(q);
  enque(&q, it['b']);
  Walk(q);
  enque(&q, it['c']);
  EXPECT_EQ(Names(q), "abc");
  EXPECT_EQ(Sequences(q), (std::vector<short>{1, 2, 3}));
  // d goes to the front yet gets 4, one above c's 3: the sequence records arrival, not position.
  enque1(&q, it['d']);
  EXPECT_EQ(Names(q), "dabc");
  EXPECT_EQ(it['d']->sequence, 4);
}

TEST(Que, Enque1IntoEmptyQueue) {
  QUE q;
  initque(&q);
  Items it("ab");
  it['a']->next = it['b'];  // a stale link must not survive
  enque1(&q, it['a']);
  EXPECT_EQ(Names(q), "a");
  EXPECT_EQ(it['a']->sequence, 1);
  // Appending here shows that enque1 set last as well as first when the queue was empty.
  enque(&q, it['b']);
  EXPECT_EQ(Names(q), "ab");
  EXPECT_EQ(it['b']->sequence, 2);
}

TEST(Que, SequenceWrapsInSixteenBits) {
  QUE q;
  initque(&q);
  Items it("ab");
  enque(&q, it['a']);
  // Changing the queued record's own number steers the next one: 32767 + 1 does not fit a short
  // and becomes -32768. Sequence numbers therefore cannot be ordered by size across the wrap.
  it['a']->sequence = 32767;
  enque(&q, it['b']);
  EXPECT_EQ(it['b']->sequence, -32768);
}

TEST(Que, DequeOfTheOnlyRecordEmptiesAndNumberingRestarts) {
  QUE q;
  initque(&q);
  Items it("ab");
  enque(&q, it['a']);
  EXPECT_EQ(deque(&q), it['a']);
  Walk(q);
  EXPECT_EQ(deque(&q), nullptr);
  Walk(q);
  // b gets 1, not 2, because numbering continues from queued records and nothing in an emptied
  // head remembers the count.
  enque(&q, it['b']);
  EXPECT_EQ(it['b']->sequence, 1);
  EXPECT_EQ(Names(q), "b");
}

TEST(Que, DequeTakesInOrderAndLeavesTheRecordsLinks) {
  QUE q;
  initque(&q);
  Items it("abc");
  for (char c : std::string("abc")) enque(&q, it[c]);
  QUEELEM* a = deque(&q);
  EXPECT_EQ(a, it['a']);
  // Since the link survives, a non-null next does not prove that a record is still queued.
  EXPECT_EQ(a->next, it['b']) << "a record taken off keeps its link";
  EXPECT_EQ(Names(q), "bc");
  EXPECT_EQ(deque(&q), it['b']);
  EXPECT_EQ(Names(q), "c");
  EXPECT_EQ(deque(&q), it['c']);
  Walk(q);
}

// Lower priorities stand nearer the front. The queue grows as w, xw, xwy, zxwy: y has the same 5
// as w and so goes behind it, while z with 1 passes everything.
TEST(Que, PriorityOrderKeepsArrivalAmongEquals) {
  QUE q;
  initque(&q);
  Items it("wxyz");
  const unsigned char prio[] = {5, 3, 5, 1};
  const char* names = "wxyz";
  for (int k = 0; k < 4; ++k) {
    it[names[k]]->priority = prio[k];
    enque_prio(&q, it[names[k]]);
    Walk(q);
  }
  EXPECT_EQ(Names(q), "zxwy");
}

TEST(Que, Priority255GoesLastWithTheNextPriority) {
  struct Case {
    std::vector<unsigned char> before;  // priorities already queued
    unsigned char expected;             // priority and id given to the new record
  };
  // The new priority is the last record's plus one in an unsigned char: 7 gives 8, and 255 wraps
  // to 0. An empty queue gives 1.
  const Case cases[] = {
      {{}, 1},
      {{2, 7}, 8},
      {{254}, 255},
      {{255}, 0},
      {{9, 3}, 4},  // appended after the last record, not the highest one
  };
  for (const Case& c : cases) {
    QUE q;
    initque(&q);
    std::deque<Item> items(c.before.size() + 1);
    for (std::size_t k = 0; k < c.before.size(); ++k) {
      items[k].priority = c.before[k];
      // enque_back does not sort, which is what lets {9, 3} leave a last record that is not the
      // highest.
      enque_back(&q, &items[k]);  // placed as given
    }
    Item& e = items.back();
    e.priority = 255;
    // No case expects -7, so a call that left the id alone would be noticed.
    e.id = -7;
    enque_prio_back(&q, &e);
    std::vector<QUEELEM*> order = Walk(q, &QUEELEM::next_back);
    // Stops the test on a wrong count, since back() on an empty vector is undefined.
    ASSERT_EQ(order.size(), c.before.size() + 1);
    EXPECT_EQ(order.back(), &e);
    EXPECT_EQ(e.priority, c.expected);
    EXPECT_EQ(e.id, c.expected);
  }
}

TEST(Que, PriorityInsertBeforeFirstAndAtEnd) {
  QUE q;
  initque(&q);
  Items it("abcd");
  it['a']->priority = 4;
  it['b']->priority = 2;  // goes before a: new first
  it['c']->priority = 9;  // appended
  it['d']->priority = 4;  // after a, before c
  for (char c : std::string("abcd")) {
    enque_prio(&q, it[c]);
    Walk(q);
  }
  EXPECT_EQ(Names(q), "badc");
  EXPECT_EQ(it['c']->id, 0) << "only priority 255 sets the id";
}

TEST(Que, FindByIdGivesPredecessorOrTheRecordItself) {
  QUE q;
  initque(&q);
  Items it("abc");
  short id = 10;
  for (char c : std::string("abc")) {
    it[c]->id = id++;
    // id has already advanced, so ids 10, 11, 12 go with second ids 111, 112, 113. The two ranges
    // do not meet, and a lookup by the wrong field would miss.
    it[c]->second_id = static_cast<short>(id + 100);
    enque(&q, it[c]);
  }
  QUEELEM* prev = nullptr;
  EXPECT_EQ(id_in_que(&q, 10, &prev), it['a']);
  // The first record has no predecessor, so it is reported as its own; a caller must compare the
  // two pointers to recognise this case.
  EXPECT_EQ(prev, it['a']);
  EXPECT_EQ(id_in_que(&q, 12, &prev), it['c']);
  EXPECT_EQ(prev, it['b']);
  EXPECT_EQ(id_in_que(&q, 13, &prev), nullptr);
  EXPECT_EQ(did_in_que(&q, 112, &prev), it['b']);
  EXPECT_EQ(prev, it['a']);
  // Null is accepted when the predecessor is not wanted; the cast gives the null its pointer type.
  EXPECT_EQ(id_in_que(&q, 11, static_cast<QUEELEM**>(nullptr)), it['b']);

  // The typed form keeps the caller's record type.
  Item* typedPrev = nullptr;
  Item* found = id_in_que(&q, 11, &typedPrev);
  EXPECT_EQ(found, it['b']);
  EXPECT_EQ(typedPrev, it['a']);
  EXPECT_EQ(did_in_que(&q, 113, &typedPrev), it['c']);
  EXPECT_EQ(typedPrev, it['b']);
  EXPECT_EQ(Names(q), "abc");
}

TEST(Que, DelqueFirstMiddleLastAndOnly) {
  QUE q;
  initque(&q);
  Items it("abcd");
  for (char c : std::string("abcd")) enque(&q, it[c]);
  delque(&q, it['b'], it['a']);
  EXPECT_EQ(Names(q), "acd");
  // Removing the end record must pull last back to its predecessor, otherwise a later enque would
  // append to a detached record.
  delque(&q, it['d'], it['c']);
  EXPECT_EQ(Names(q), "ac");
  EXPECT_EQ(q.last, it['c']);
  delque(&q, it['a'], nullptr);  // prev is not read for the first record
  EXPECT_EQ(Names(q), "c");
  // Passing c as its own predecessor is the form id_in_que yields for the first record, so a
  // lookup result can go straight into delque.
  delque(&q, it['c'], it['c']);
  Walk(q);
  enque(&q, it['a']);
  EXPECT_EQ(Names(q), "a");
  EXPECT_EQ(it['a']->sequence, 1);
}

TEST(Que, DelInQue) {
  QUE q;
  initque(&q);
  Items it("abc");
  for (char c : std::string("abc")) {
    // Each record is keyed by its character code and the negative of it, 97 and -97 for a, so the
    // two delete functions cannot match each other's keys. The calls below remove the last, the
    // first and then the only record.
    it[c]->id = static_cast<short>(c);
    it[c]->second_id = static_cast<short>(-c);
    enque(&q, it[c]);
  }
  EXPECT_EQ(del_in_que(&q, 'z'), nullptr);
  EXPECT_EQ(Names(q), "abc");
  EXPECT_EQ(del_in_que(&q, 'c'), it['c']);
  EXPECT_EQ(Names(q), "ab");
  EXPECT_EQ(del_did_in_que(&q, -'a'), it['a']);
  EXPECT_EQ(Names(q), "b");
  EXPECT_EQ(del_did_in_que(&q, -'a'), nullptr);
  EXPECT_EQ(del_in_que(&q, 'b'), it['b']);
  Walk(q);
  enque(&q, it['c']);
  EXPECT_EQ(Names(q), "c");
}

TEST(Que, MainAndBackQueuesAreIndependent) {
  QUE main;
  QUE back;
  initque(&main);
  initque(&back);
  Items it("abc");
  for (char c : std::string("abc")) enque(&main, it[c]);
  // c and a now stand in both queues at once, in a different order in each. That works because
  // each queue kind has its own link in the record.
  enque_back(&back, it['c']);
  enque_back(&back, it['a']);
  EXPECT_EQ(Names(main), "abc");
  EXPECT_EQ(Names(back, &QUEELEM::next_back), "ca");
  EXPECT_EQ(it['c']->sequence, 3) << "enque_back numbers nothing";

  EXPECT_EQ(deque(&main), it['a']);
  EXPECT_EQ(Names(main), "bc");
  EXPECT_EQ(Names(back, &QUEELEM::next_back), "ca");
  EXPECT_EQ(deque_back(&back), it['c']);
  EXPECT_EQ(Names(back, &QUEELEM::next_back), "a");
  EXPECT_EQ(Names(main), "bc");
  EXPECT_EQ(deque_back(&back), it['a']);
  Walk(back, &QUEELEM::next_back);
  EXPECT_EQ(deque_back(&back), nullptr);
}

// A head copied byte for byte (as a record holding queues is copied) or
// moved stays usable: the empty head refers to nothing of its old place.
TEST(Que, CopiedEmptyHeadStaysValid) {
  struct Holder {
    QUE before;
  };
  Holder original{};
  initque(&original.before);
  Holder copy;
  std::memcpy(static_cast<void*>(&copy), &original, sizeof copy);
  Items it("a");
  // If an empty head pointed at itself, the copy would still refer to original.before, and this
  // call could alter the wrong queue. The final Walk checks that the original stayed empty.
  enque(&copy.before, it['a']);
  EXPECT_EQ(Names(copy.before), "a");
  Walk(original.before);
}

TEST(Que, FirstNulledByHandStillReadsEmpty) {
  QUE q;
  initque(&q);
  Items it("ab");
  enque(&q, it['a']);
  // last still points to a, so emptiness has to be decided by first alone. Walk has to wait until
  // the next enque because it demands a null last, and b's number 1 shows that the stale a was
  // ignored.
  q.first = nullptr;  // as a release of a record's queues leaves it
  EXPECT_TRUE(que_empty(&q));
  EXPECT_EQ(que_last(&q), nullptr);
  EXPECT_EQ(deque(&q), nullptr);
  enque(&q, it['b']);
  EXPECT_EQ(Names(q), "b");
  EXPECT_EQ(it['b']->sequence, 1);
}

TEST(Que, NewQueObj) {
  int payload = 5;
  QUEOBJ* obj = newqueobj(&payload);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->payload, &payload);
  EXPECT_EQ(obj->next, nullptr);
  EXPECT_EQ(obj->id, 0);
  EXPECT_EQ(obj->priority, 0);
  QUE q;
  initque(&q);
  enque(&q, obj);
  EXPECT_EQ(deque(&q), obj);
  // The record comes from the common heap and belongs to the caller, who frees it after taking it
  // off the queue.
  zq_misc_free(obj);

  // Declared only now so that the first newqueobj gets its memory; with the heap failing, the call
  // must report null.
  zq::ScopedHeapFailure fail(0, 1);
  EXPECT_EQ(newqueobj(&payload), nullptr);
}

// Random operations against a plain model, with the invariants checked
// after every step.
TEST(Que, RandomOperationsMatchAModel) {
  // The fixed seed repeats the same operations on each run, so a reported step can be reproduced.
  std::mt19937 rng(12345);
  std::deque<Item> pool(64);
  // Ids are the pool positions 0 to 63, hence unique, and a delete by id can match one record at
  // most.
  for (std::size_t k = 0; k < pool.size(); ++k) pool[k].id = static_cast<short>(k);
  std::vector<Item*> model;
  std::vector<Item*> outside;
  for (Item& it : pool) outside.push_back(&it);
  QUE q;
  initque(&q);
  for (int step = 0; step < 5000; ++step) {
    int op = static_cast<int>(rng() % 5);
    // When no record is left outside, operations 0 and 1 fall through to the delete branch, as 3
    // and 4 do.
    if (op <= 1 && !outside.empty()) {
      std::size_t k = rng() % outside.size();
      Item* e = outside[k];
      // A record is either outside or in the model, never both; queuing it twice would overwrite
      // its link and corrupt the chain.
      outside.erase(outside.begin() + static_cast<long>(k));
      if (op == 0) {
        enque(&q, e);
        model.push_back(e);
      } else {
        enque1(&q, e);
        model.insert(model.begin(), e);
      }
    } else if (op == 2) {
      QUEELEM* e = deque(&q);
      if (model.empty()) {
        EXPECT_EQ(e, nullptr);
      } else {
        EXPECT_EQ(e, model.front());
        model.erase(model.begin());
        outside.push_back(static_cast<Item*>(e));
      }
    } else {
      // The id is drawn from the whole pool, queued or not, so misses are exercised as well as
      // hits.
      short id = static_cast<short>(rng() % pool.size());
      QUEELEM* e = del_in_que(&q, id);
      auto found = std::find_if(model.begin(), model.end(), [&](Item* m) { return m->id == id; });
      if (found == model.end()) {
        EXPECT_EQ(e, nullptr);
      } else {
        EXPECT_EQ(e, *found);
        model.erase(found);
        outside.push_back(static_cast<Item*>(e));
      }
    }
    std::vector<QUEELEM*> got = Walk(q);
    ASSERT_EQ(got, std::vector<QUEELEM*>(model.begin(), model.end())) << "step " << step;
  }
}

}  // namespace
