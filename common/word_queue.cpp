#include "common/word_queue.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_WORD_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZQ_WORD_POOL_ASAN 1
#endif
#ifdef ZQ_WORD_POOL_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "common/sc_array.h"

namespace {

// Copies text into a fixed buffer of cap bytes, cut to what fits; returns the
// number of characters stored.
std::size_t copy_cut(char* dst, std::size_t cap, const char* text) {
  return std::strlen(strncpy0(dst, text, static_cast<unsigned>(cap - 1)));
}

// The pool of released records. Plain storage without a constructor, so
// that it is usable from any initialiser or destructor; PoolCloser empties
// it when its thread ends. Each thread keeps its own, so that two engines
// translate on two threads without a lock: a record carries nothing of the
// thread that took it, and one released on another thread goes to that
// thread's pool. The slots live on the heap, made at a thread's first
// release: as thread storage they were cleared at every thread's start
// (64 KiB with the blocks' pool, a page fault each 4 KiB) for a run that
// may keep nothing.
struct RecordPool {
  in_word** records;  // kWordPoolMax slots, or none yet
  int count;
  bool closed;  // set at thread end: releases go straight to the heap
};
constinit thread_local RecordPool g_pool{};

// Records handed out and not yet released on this thread: a record that
// leaves every queue without being released is lost, and the leak checker
// cannot always tell (a pooled record may still point at it).
constinit thread_local long g_liveRecords = 0;

// A record waiting in the pool is poisoned, so that a use of a released
// record is still reported by AddressSanitizer until the record is handed
// out again.
void poison(in_word* w) { ASAN_POISON_MEMORY_REGION(w, sizeof(in_word)); }
void unpoison(in_word* w) { ASAN_UNPOISON_MEMORY_REGION(w, sizeof(in_word)); }

// The pool of released small blocks (new_word_block), kept like the
// records.
struct BlockPool {
  void** blocks;  // kWordBlockPoolMax slots, or none yet
  int count;
};
constinit thread_local BlockPool g_blocks{};

// Makes the pool's slots; false when the heap has no room for them (then
// a release goes to the heap).
template <typename T>
bool HasSlots(T**& slots, int max) {
  if (slots == nullptr) slots = static_cast<T**>(std::malloc(static_cast<std::size_t>(max) * sizeof(T*)));
  return slots != nullptr;
}

// Empties the thread's pools when the thread ends (the process's first
// thread at its exit). Armed by the first release into a pool: a thread
// that never kept anything has nothing to give back.
struct PoolCloser {
  bool armed = false;
  void Arm() { armed = true; }
  ~PoolCloser() {
    trim_word_pool();
    g_pool.closed = true;
    std::free(g_pool.records);
    std::free(g_blocks.blocks);
    g_pool.records = nullptr;
    g_blocks.blocks = nullptr;
  }
};
thread_local PoolCloser g_poolCloser;

// A zero-filled record, from the pool when it keeps one. Taking one from the
// pool counts as an allocation for the heap's failure injection, so callers'
// out-of-memory paths stay reachable.
in_word* new_record() {
  if (g_pool.count == 0) {
    auto* fresh = static_cast<in_word*>(zq_misc_calloc(1, static_cast<int>(sizeof(in_word))));
    if (fresh != nullptr) ++g_liveRecords;
    return fresh;
  }
  if (zq_misc_heap_fail_due()) return nullptr;
  in_word* w = g_pool.records[--g_pool.count];
  unpoison(w);
  std::memset(static_cast<void*>(w), 0, sizeof(in_word));
  ++g_liveRecords;
  return w;
}

// Keeps a record whose contents are already released, or frees it.
void recycle_record(in_word* w) {
  --g_liveRecords;
  if (g_pool.closed || g_pool.count == kWordPoolMax || !HasSlots(g_pool.records, kWordPoolMax)) {
    zq_misc_free(w);
    return;
  }
  g_poolCloser.Arm();
  poison(w);
  g_pool.records[g_pool.count++] = w;
}

// Whether p points into the block of n bytes at block. Compared as
// addresses, since p may belong to any object.
bool points_into(const void* p, const void* block, std::size_t n) {
  auto a = reinterpret_cast<std::uintptr_t>(p);
  auto b = reinterpret_cast<std::uintptr_t>(block);
  return block != nullptr && a >= b && a < b + n;
}

// A translation view into memory that is about to be released falls back to
// the record's own buffer, so that no reader follows it into freed memory.
void detach_tran(in_word* w, const void* block, std::size_t n) {
  if (points_into(w->tran, block, n)) w->tran = w->tran_buf;
}

void release_vars(in_word* w) {
  if (!w->vars) return;
  detach_tran(w, w->vars, sizeof(in_var) * kVarCount);
  zq_misc_free(w->vars);
  w->vars = nullptr;
}

void release_choices(in_word* w) {
  if (!w->choices) return;
  for (int i = 0; i < kChoiceCount; ++i) {
    char* t = w->choices[i].text;
    if (!t) continue;
    detach_tran(w, t, std::strlen(t) + 1);
    release_word_block(t);
    w->choices[i].text = nullptr;
  }
  release_word_block(w->choices);
  w->choices = nullptr;
}

void release_owned_text(in_word* w, char*& field) {
  if (!field) return;
  detach_tran(w, field, std::strlen(field) + 1);
  release_word_block(field);
  field = nullptr;
}

void release_fmt(SCUIntArray*& list) {
  if (!list) return;
  list->RemoveAll();
  delete list;
  list = nullptr;
}

// Releases the records of a queue hung on a word, with their contents.
void release_word_que(QUE* q) {
  in_word* e = first_word(q);
  while (e) {
    in_word* nx = next_word(e);
    release_word(e);
    e = nx;
  }
  initque(q);
}

// Releases the alternative-meaning chain of w. Each record is unhooked from
// the chain before it is released, so a record that carries a chain of its
// own never has it walked twice.
void release_alt_chain(in_word* w) {
  in_word* a = w->alt_next;
  w->alt_next = nullptr;
  while (a) {
    in_word* nx = a->alt_next;
    a->alt_next = nullptr;
    release_word(a);
    a = nx;
  }
}

// Makes to's list a copy of from's; to's list is made when it has none.
// Returns false when memory ran out (to's list is then left as it was).
bool copy_fmt(const SCUIntArray* from, SCUIntArray*& to) {
  if (!from) return true;
  if (!to) {
    to = new (std::nothrow) SCUIntArray;
    if (!to) return false;
  }
  try {
    to->Copy(*from);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// A bracketed label that begins at p ('['): the position after its matching
// ']', or the end of the text when it is not closed.
char* skip_bracket(char* p) {
  int depth = 0;
  for (; *p; ++p) {
    if (*p == '[') {
      ++depth;
    } else if (*p == ']' && --depth == 0) {
      return p + 1;
    }
  }
  return p;
}

}  // namespace

in_word* enque_word(QUE* q, char cls, const char* text) {
  in_word* w = new_record();
  if (!w) return nullptr;
  w->kind = zq::kWordKind;
  initque(&w->before);
  initque(&w->after);
  w->cls = cls;
  w->orig_cls = cls;
  w->tran = w->tran_buf;
  if (!text) return w;

  if (cls == '?' || cls == '#' || cls == 'H') {
    std::size_t n = std::strlen(text);
    if (n >= static_cast<std::size_t>(kWordTextMax)) {
      w->cls = '#';
      n = kWordTextMax;
    }
    std::memcpy(w->text, text, n);
    w->text[n] = 0;
    w->len = static_cast<short>(n);
  } else {
    w->len = static_cast<short>(copy_cut(w->tran_buf, sizeof w->tran_buf, text));
  }
  if (q) enque(q, w);
  return w;
}

in_word* enque_dlm(QUE* q, char ch, char subkind) {
  in_word* w = new_record();
  if (!w) return nullptr;
  initque(&w->before);
  initque(&w->after);
  w->text[0] = ch;
  w->cls = ch;
  w->orig_cls = ch;
  w->tran = w->tran_buf;
  w->len = 1;
  w->subkind = subkind;
  w->kind = zq::kDelimKind;
  if (q) enque(q, w);
  return w;
}

char* skip_sem(in_word* w) {
  char* t = w->tran;
  if (!t) return t;
  for (;;) {
    int i = 0;
    for (; i < 8; ++i) {
      char c = t[i];
      if (c == 0 || c == ';') {
        w->tran = t;
        return t;
      }
      if (c == ')') break;
    }
    if (i == 8) break;
    t += i + 1;
  }
  w->tran = t;
  return t;
}

in_word* enque_word2(QUE* /*q*/, in_word* src, const char* text, char number) {
  if (!src) return nullptr;
  in_word* w = new_record();
  if (!w) return nullptr;
  *w = *src;

  // What the copy must not share with src: links, queues, chain and every
  // block that src owns. The blocks the copy keeps are copied below.
  w->next = nullptr;
  w->alt_count = 0;
  w->alt_text = nullptr;
  w->lemma = nullptr;
  w->alt_next = nullptr;
  w->vars = nullptr;
  w->choices = nullptr;
  w->variant = static_cast<unsigned char>(number);
  initque(&w->before);
  initque(&w->after);
  initque(&w->comb_list);  // lookup-time candidates: of no use to an alternative
  w->reserved_ptr1 = nullptr;
  w->reserved_ptr2 = nullptr;
  w->info_text = nullptr;
  w->fmt_cover = w->fmt_start = w->fmt_around = w->fmt_end = nullptr;
  w->tran = w->tran_buf;

  bool ok = true;
  if (src->info_text) ok = (w->info_text = zq_misc_strdup(src->info_text)) != nullptr;
  ok = ok && copy_fmt(src->fmt_cover, w->fmt_cover) && copy_fmt(src->fmt_start, w->fmt_start) &&
       copy_fmt(src->fmt_around, w->fmt_around) && copy_fmt(src->fmt_end, w->fmt_end);
  if (!ok) {
    release_word(w);
    return nullptr;
  }

  copy_cut(w->tran_buf, sizeof w->tran_buf, text ? text : "");
  char* t = skip_sem(w);
  if (*t == ' ') ++t;
  if (*t == '[') {
    t = skip_bracket(t);
    if (*t == ' ') ++t;
  }
  w->tran = t;
  if (*t == 0) {
    release_word(w);
    return nullptr;
  }

  char* open = std::strchr(t, '[');
  char* semi = std::strchr(t, ';');
  if (open && (!semi || open < semi)) {
    if (semi) {
      std::memmove(open, semi, std::strlen(semi) + 1);
    } else {
      *open = 0;
    }
  }
  return w;
}

void clrque(QUE* q) {
  in_word* e = first_word(q);
  while (e) {
    in_word* nx = next_word(e);
    zq_misc_free(e);
    e = nx;
  }
  initque(q);
}

void clrmque(QUE* q) {
  for (in_word* w = first_word(q); w; w = next_word(w)) release_vars(w);
}

void clrwque(in_word* w) {
  release_vars(w);
  QUEELEM* n = w->comb_list.first;
  while (n) {
    QUEELEM* nx = n->next;
    release_word_block(n);
    n = nx;
  }
  initque(&w->comb_list);
  release_owned_text(w, w->lemma);
}

void free_mm(in_word* w) {
  release_alt_chain(w);
  release_owned_text(w, w->alt_text);
}

in_word* free_wrd(in_word* w) {
  release_word_que(&w->before);
  release_word_que(&w->after);
  release_alt_chain(w);
  clrwque(w);
  release_owned_text(w, w->alt_text);
  release_owned_text(w, w->info_text);
  zq_misc_free(w->reserved_ptr1);
  w->reserved_ptr1 = nullptr;
  zq_misc_free(w->reserved_ptr2);
  w->reserved_ptr2 = nullptr;
  release_choices(w);
  release_fmt(w->fmt_cover);
  release_fmt(w->fmt_start);
  release_fmt(w->fmt_around);
  release_fmt(w->fmt_end);
  return w;
}

void clrtrans(QUE* q) { release_word_que(q); }

void release_word(in_word* w) {
  if (!w) return;
  free_wrd(w);
  recycle_record(w);
}

long live_word_records() { return g_liveRecords; }

void trim_word_pool() {
  while (g_pool.count > 0) {
    in_word* w = g_pool.records[--g_pool.count];
    unpoison(w);
    zq_misc_free(w);
  }
  while (g_blocks.count > 0) {
    void* b = g_blocks.blocks[--g_blocks.count];
    ASAN_UNPOISON_MEMORY_REGION(b, kWordBlockSize);
    zq_misc_free(b);
  }
}

void* new_word_block(std::size_t n) {
  if (n > kWordBlockSize) return zq_misc_calloc(1, static_cast<int>(n));
  if (g_blocks.count == 0) return zq_misc_calloc(1, static_cast<int>(kWordBlockSize));
  if (zq_misc_heap_fail_due()) return nullptr;
  void* b = g_blocks.blocks[--g_blocks.count];
  ASAN_UNPOISON_MEMORY_REGION(b, kWordBlockSize);
  std::memset(b, 0, n);
  return b;
}

char* word_block_dup(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(new_word_block(n));
  if (copy != nullptr) std::memcpy(copy, text, n);
  return copy;
}

void release_word_block(void* block) {
  if (block == nullptr) return;
  // Any block of the heap may come here: only one that holds a whole
  // kept block's size is kept.
  if (g_pool.closed || g_blocks.count == kWordBlockPoolMax || malloc_usable_size(block) < kWordBlockSize ||
      !HasSlots(g_blocks.blocks, kWordBlockPoolMax)) {
    zq_misc_free(block);
    return;
  }
  g_poolCloser.Arm();
  ASAN_POISON_MEMORY_REGION(block, kWordBlockSize);
  g_blocks.blocks[g_blocks.count++] = block;
}

int word_pool_size() { return g_pool.count; }

void CopyFmtWrd(const in_word* from, in_word* to) {
  if (!from || !to || from == to) return;
  copy_fmt(from->fmt_cover, to->fmt_cover);
  copy_fmt(from->fmt_start, to->fmt_start);
  copy_fmt(from->fmt_around, to->fmt_around);
  copy_fmt(from->fmt_end, to->fmt_end);
}

int in_wordlex() { return 0; }
