#pragma once

// Singly linked queues of caller-owned records.
//
// A record takes part in queues by beginning with a QUEELEM (derive from it).
// Every record has two independent link words, so it can stand in one main
// queue (link `next`) and one back queue (link `next_back`) at the same time.
// The functions only link and unlink; they never allocate or free a record,
// except newqueobj. Whoever takes a record off a queue owns it.

#include <concepts>

#include "common/zqcommon_api.h"

// The head that every queued record begins with.
struct QUEELEM {
  QUEELEM* next;           // link of the main queue
  QUEELEM* next_back;      // link of the back queue (the _back functions)
  short id;                // identifier searched by id_in_que; enque_prio numbers priority 255 here
  short second_id;         // identifier searched by did_in_que
  short sequence;          // arrival number given by enque and enque1
  unsigned char priority;  // order key of enque_prio and enque_prio_back
  unsigned char spare;     // the record's own byte; the queue functions never touch it
};

// The head of a queue.
//
// `first` alone decides whether the queue is empty. `last` is the last record
// while the queue has one and null otherwise: an empty queue's "last" is the
// head itself in meaning, but a null keeps that true when a head is copied or
// moved, where a pointer back at the head would be left aimed at the old one.
// A `last` left behind after someone nulled `first` by hand is never read.
struct QUE {
  QUEELEM* first;  // the first record, null when the queue is empty
  QUEELEM* last;   // the last record; null when the queue is empty
};

// A generic record made by newqueobj: the head and one payload pointer.
struct QUEOBJ : QUEELEM {
  void* payload;  // what the record stands for; not owned
};

// Makes q empty; returns q. A zero-filled head is empty too.
ZQCOMMON_API QUE* initque(QUE* q);

// Whether q holds no record.
inline bool que_empty(const QUE* q) { return q->first == nullptr; }
// The first record, or null.
inline QUEELEM* que_first(const QUE* q) { return q->first; }
// The last record, or null when the queue is empty.
inline QUEELEM* que_last(const QUE* q) { return q->first ? q->last : nullptr; }

// Appends e through `next` and numbers it: 1 in an empty queue, else the
// last record's sequence + 1.
ZQCOMMON_API void enque(QUE* q, QUEELEM* e);
// Puts e at the front through `next`, numbered as enque does (one above the
// last record's number).
ZQCOMMON_API void enque1(QUE* q, QUEELEM* e);
// Appends e through `next_back`; no numbering.
ZQCOMMON_API void enque_back(QUE* q, QUEELEM* e);
// Inserts e through `next` after every record whose priority is not above
// e's. Priority 255 means "after everything": e gets the last record's
// priority + 1 (1 in an empty queue) as priority and id.
ZQCOMMON_API void enque_prio(QUE* q, QUEELEM* e);
// The same through `next_back`.
ZQCOMMON_API void enque_prio_back(QUE* q, QUEELEM* e);

// Takes the first record off through `next`; null when empty. The record's
// own links are left as they were.
ZQCOMMON_API QUEELEM* deque(QUE* q);
// The same through `next_back`.
ZQCOMMON_API QUEELEM* deque_back(QUE* q);

// The first record (through `next`) whose id equals id, or null. *prev gets
// its predecessor, or the record itself when it is the first; prev may be
// null.
ZQCOMMON_API QUEELEM* id_in_que(QUE* q, short id, QUEELEM** prev);
// The same by second_id.
ZQCOMMON_API QUEELEM* did_in_que(QUE* q, short did, QUEELEM** prev);

// Unlinks e (through `next`) given its predecessor prev; prev is not read
// when e is the first record.
ZQCOMMON_API void delque(QUE* q, QUEELEM* e, QUEELEM* prev);

// id_in_que, then delque of the record found; returns it, or null.
ZQCOMMON_API QUEELEM* del_in_que(QUE* q, short id);
// The same by second_id.
ZQCOMMON_API QUEELEM* del_did_in_que(QUE* q, short did);

// A zero-filled QUEOBJ holding payload, from the common heap (free it with
// zq_misc_free); null when memory is exhausted.
ZQCOMMON_API QUEOBJ* newqueobj(void* payload);

// Typed forms for records derived from QUEELEM, so that a caller's
// predecessor pointer keeps its own type.
template <std::derived_from<QUEELEM> T>
T* id_in_que(QUE* q, short id, T** prev) {
  QUEELEM* p = nullptr;
  T* found = static_cast<T*>(id_in_que(q, id, &p));
  if (prev) *prev = static_cast<T*>(p);
  return found;
}

template <std::derived_from<QUEELEM> T>
T* did_in_que(QUE* q, short did, T** prev) {
  QUEELEM* p = nullptr;
  T* found = static_cast<T*>(did_in_que(q, did, &p));
  if (prev) *prev = static_cast<T*>(p);
  return found;
}
