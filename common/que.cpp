/*
 * Keeps singly linked queues by rewiring the links inside the caller's records. The helpers take
 * the link word as a parameter, so one body serves both the main and the back queue, while
 * searching and removal by id walk the main link only. A null first is the sole sign of an empty
 * queue, and last is read only after that test.
 */
#include "common/que.h"

#include "common/misc_heap.h"

namespace {

// Which link word a function walks: the main queue's or the back queue's.
using Link = QUEELEM* QUEELEM::*;
constexpr Link kMain = &QUEELEM::next;
constexpr Link kBack = &QUEELEM::next_back;

// last gives the tail directly, so no walk is needed. The new record's link is cleared because it
// may still hold a value from an earlier queue.
void Append(QUE* q, QUEELEM* e, Link link) {
  if (q->first == nullptr)
    q->first = e;
  else
    q->last->*link = e;
  q->last = e;
  e->*link = nullptr;
}

// Sequence numbers run on from the last record, in 16-bit arithmetic.
short NextSequence(const QUE* q) {
  // After 32767 the number continues at -32768.
  return q->first == nullptr ? short{1} : static_cast<short>(q->last->sequence + 1);
}

void InsertByPriority(QUE* q, QUEELEM* e, Link link) {
  if (q->first == nullptr) {
    if (e->priority == 255) {
      e->priority = 1;
      e->id = 1;
    }
    q->first = q->last = e;
    e->*link = nullptr;
    return;
  }
  QUEELEM* prev = nullptr;
  for (QUEELEM* cur = q->first; cur != nullptr; prev = cur, cur = cur->*link) {
    // The strict comparison puts e behind records of equal priority: 5 added to 2, 5, 9 lands just
    // before the 9. Nothing exceeds 255, so such a record always reaches the end of the loop.
    if (cur->priority > e->priority) {
      e->*link = cur;
      if (prev == nullptr)
        q->first = e;
      else
        prev->*link = e;
      return;
    }
  }
  if (e->priority == 255) {
    // A last priority of 7 gives the record priority and id 8. This must precede Append, which
    // makes e the last record.
    e->priority = static_cast<unsigned char>(q->last->priority + 1);
    e->id = e->priority;
  }
  Append(q, e, link);
}

QUEELEM* TakeFirst(QUE* q, Link link) {
  QUEELEM* e = q->first;
  if (e == nullptr) return nullptr;
  if (e == q->last) {
    q->first = nullptr;
    q->last = nullptr;
  } else {
    // The link in e itself is not cleared, so the caller must not follow it afterwards.
    q->first = e->*link;
  }
  return e;
}

// Finds the first record whose field equals value, walking the main queue.
QUEELEM* Find(QUE* q, short QUEELEM::*field, short value, QUEELEM** prev) {
  QUEELEM* before = nullptr;
  for (QUEELEM* cur = q->first; cur != nullptr; before = cur, cur = cur->next) {
    if (cur->*field == value) {
      // For the first record *prev is the record itself, which delque accepts because it ignores
      // prev in that case.
      if (prev) *prev = before ? before : cur;
      return cur;
    }
  }
  if (prev) *prev = nullptr;
  return nullptr;
}

QUEELEM* FindAndUnlink(QUE* q, short QUEELEM::*field, short value) {
  QUEELEM* prev = nullptr;
  QUEELEM* e = Find(q, field, value, &prev);
  if (e) delque(q, e, prev);
  return e;
}

}  // namespace

QUE* initque(QUE* q) {
  q->first = nullptr;
  q->last = nullptr;
  return q;
}

void enque(QUE* q, QUEELEM* e) {
  // Numbering comes before linking, since afterwards last would be e itself.
  e->sequence = NextSequence(q);
  Append(q, e, kMain);
}

void enque1(QUE* q, QUEELEM* e) {
  // The number follows the last record, which an insertion at the front of a filled queue does not
  // change: two such calls in a row give the same number.
  e->sequence = NextSequence(q);
  if (q->first == nullptr) {
    q->first = q->last = e;
    e->next = nullptr;
  } else {
    e->next = q->first;
    q->first = e;
  }
}

void enque_back(QUE* q, QUEELEM* e) { Append(q, e, kBack); }

void enque_prio(QUE* q, QUEELEM* e) { InsertByPriority(q, e, kMain); }

void enque_prio_back(QUE* q, QUEELEM* e) { InsertByPriority(q, e, kBack); }

QUEELEM* deque(QUE* q) { return TakeFirst(q, kMain); }

QUEELEM* deque_back(QUE* q) { return TakeFirst(q, kBack); }

QUEELEM* id_in_que(QUE* q, short id, QUEELEM** prev) { return Find(q, &QUEELEM::id, id, prev); }

QUEELEM* did_in_que(QUE* q, short did, QUEELEM** prev) { return Find(q, &QUEELEM::second_id, did, prev); }

void delque(QUE* q, QUEELEM* e, QUEELEM* prev) {
  if (e == q->first) {
    if (e == q->last)  // it was the only record
      initque(q);
    else
      q->first = e->next;
    return;
  }
  // prev must be the direct predecessor of e, or the records between them drop out of the queue.
  prev->next = e->next;
  if (e == q->last) q->last = prev;
}

QUEELEM* del_in_que(QUE* q, short id) { return FindAndUnlink(q, &QUEELEM::id, id); }

QUEELEM* del_did_in_que(QUE* q, short did) { return FindAndUnlink(q, &QUEELEM::second_id, did); }

QUEOBJ* newqueobj(void* payload) {
  auto* obj = static_cast<QUEOBJ*>(zq_misc_calloc(1, static_cast<int>(sizeof(QUEOBJ))));
  if (obj == nullptr) return nullptr;
  obj->payload = payload;
  return obj;
}
