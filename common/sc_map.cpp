/*
 * Maps C strings to object pointers through a table of buckets, each a linked chain of entries
 * that come from larger blocks by way of a free list. Insertion goes through operator[]: Find
 * looks for the key, MakeRoom may enlarge the table, NewAssoc supplies an entry, and the entry
 * goes to the head of its bucket. Its stored bucket number lets iteration go on from it, and its
 * age lets Rehash keep the newest first. Removing the last entry gives back table and blocks. The
 * stored objects themselves are not deleted here.
 */
#include "common/sc_map.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "common/misc_heap.h"

namespace {

// The position before the first entry.
POSITION StartPosition() { return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1)); }

// Makes a null key and an empty one the same key.
const char* OrEmpty(const char* key) { return key ? key : ""; }

// The largest table the heap can be asked for (its sizes are ints).
constexpr unsigned kMaxBuckets = static_cast<unsigned>(INT_MAX / sizeof(void*));

// Joins two lists linked through `next`, each in ascending age, into one.
template <class Node>
Node* MergeByAge(Node* a, Node* b) {
  Node* out = nullptr;
  Node** tail = &out;
  while (a != nullptr && b != nullptr) {
    // A reference to a or b itself, so advancing it below also advances that list. The tail has to
    // be set before that, while the taken node can still be reached.
    Node*& from = a->age <= b->age ? a : b;
    *tail = from;
    tail = &from->next;
    from = from->next;
  }
  *tail = a != nullptr ? a : b;
  return out;
}

// Sorts a list linked through `next` into ascending age, in place and
// without allocating: runs of 1, 2, 4 ... nodes merged as they fill.
template <class Node>
Node* SortByAge(Node* list) {
  // Slot k is empty or holds a sorted run of 2^k nodes, like the digits of a binary counter: after
  // 5 nodes, slots 0 and 2 hold 1 and 4. Memory runs out long before 64 slots do.
  Node* runs[64] = {};
  while (list != nullptr) {
    Node* carry = list;
    list = list->next;
    carry->next = nullptr;
    int k = 0;
    for (; runs[k] != nullptr; ++k) {
      carry = MergeByAge(runs[k], carry);
      runs[k] = nullptr;
    }
    runs[k] = carry;
  }
  Node* out = nullptr;
  for (Node* run : runs)
    if (run != nullptr) out = MergeByAge(run, out);
  return out;
}

}  // namespace

// At least 1, since NewAssoc relies on a new block to fill the free list.
SCMapStringToOb::SCMapStringToOb(int blockSize) : m_nBlockSize(blockSize > 0 ? blockSize : 1) {}

SCMapStringToOb::~SCMapStringToOb() { RemoveAll(); }

// Unsigned arithmetic wraps for long keys. "ab" gives 97 * 33 + 98 = 3299. Reading bytes as
// unsigned keeps the result independent of the sign of char.
unsigned SCMapStringToOb::HashKey(const char* key) {
  unsigned hash = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(OrEmpty(key)); *p; ++p) hash = hash * 33 + *p;
  return hash;
}

SCMapStringToOb::Assoc** SCMapStringToOb::NewTable(unsigned size) {
  if (size > kMaxBuckets) throw std::bad_alloc();
  void* table = zq_misc_calloc(static_cast<int>(size), static_cast<int>(sizeof(Assoc*)));
  if (table == nullptr) throw std::bad_alloc();
  return static_cast<Assoc**>(table);
}

void SCMapStringToOb::AllocTable() { m_pHashTable = NewTable(m_nHashTableSize); }

void SCMapStringToOb::Rehash(unsigned size) {
  // The present table serves again when its size stays.
  const bool reuse = m_pHashTable != nullptr && size == m_nHashTableSize;
  // The one step that can throw; it comes before the first entry is unlinked, so a failure leaves
  // the map as it was.
  Assoc** table = reuse ? m_pHashTable : NewTable(size);
  Assoc* all = nullptr;
  if (m_pHashTable != nullptr) {
    for (unsigned b = 0; b < m_nHashTableSize; ++b) {
      for (Assoc* a = m_pHashTable[b]; a != nullptr;) {
        Assoc* next = a->next;
        a->next = all;
        all = a;
        a = next;
      }
    }
    if (reuse)
      std::memset(static_cast<void*>(table), 0, sizeof(Assoc*) * size);
    else
      zq_misc_free(m_pHashTable);
  }
  m_pHashTable = table;
  m_nHashTableSize = size;
  // Oldest first, each put at the head of its bucket: the newest ends first.
  unsigned age = 0;
  for (Assoc* a = SortByAge(all); a != nullptr;) {
    Assoc* next = a->next;
    // Ages are numbered anew from 0, which makes room again once the counter has reached its
    // limit.
    a->age = age++;
    a->bucket = HashKey(a->key) % size;
    a->next = table[a->bucket];
    table[a->bucket] = a;
    a = next;
  }
  m_nNextAge = age;
}

// With entries present, allocNow makes no difference. Without them, a table not allocated now is
// made at the first insertion.
void SCMapStringToOb::InitHashTable(unsigned size, int allocNow) {
  if (size == 0) size = 1;
  if (m_nCount > 0) {
    // The entries are kept: each goes to its bucket under the new count.
    Rehash(size);
    return;
  }
  // Allocated before the old table is freed, so that a throw changes nothing.
  Assoc** fresh = allocNow ? NewTable(size) : nullptr;
  zq_misc_free(m_pHashTable);
  m_pHashTable = fresh;
  m_nHashTableSize = size;
}

void SCMapStringToOb::MakeRoom() {
  if (m_pHashTable == nullptr) return;
  if (m_nNextAge == UINT_MAX) Rehash(m_nHashTableSize);  // reuses the table: cannot fail
  // Grows once there are as many entries as buckets, for example from 17 to 35. The limit is
  // compared before doubling, so the size cannot overflow.
  if (static_cast<unsigned>(m_nCount) < m_nHashTableSize || m_nHashTableSize >= kMaxBuckets) return;
  const unsigned grown = m_nHashTableSize > (kMaxBuckets - 1) / 2 ? kMaxBuckets : m_nHashTableSize * 2 + 1;
  try {
    Rehash(grown);
  } catch (const std::bad_alloc&) {
    // Longer buckets cost time, not correctness: go on at the present size.
  }
}

// The entry comes back with an empty key and a null value; the caller must set bucket, age and
// next.
SCMapStringToOb::Assoc* SCMapStringToOb::NewAssoc() {
  if (m_pFreeList == nullptr) {
    std::size_t bytes = sizeof(Block) + sizeof(Assoc) * static_cast<std::size_t>(m_nBlockSize);
    if (bytes > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
    auto* block = static_cast<Block*>(zq_misc_malloc(static_cast<int>(bytes)));
    if (block == nullptr) throw std::bad_alloc();
    block->prev = m_pBlocks;
    m_pBlocks = block;
    // Linked back to front, so that the block's first association is
    // handed out first.
    auto* assocs = reinterpret_cast<Assoc*>(block + 1);
    for (int k = m_nBlockSize - 1; k >= 0; --k) {
      assocs[k].next = m_pFreeList;
      m_pFreeList = &assocs[k];
    }
  }
  Assoc* a = m_pFreeList;
  m_pFreeList = a->next;
  ::new (static_cast<void*>(&a->key)) SCString();
  a->value = nullptr;
  ++m_nCount;
  return a;
}

// The entry must already be out of its bucket: for the last one RemoveAll runs, and would destroy
// the key a second time if it found it there.
void SCMapStringToOb::FreeAssoc(Assoc* a) {
  std::destroy_at(&a->key);
  a->next = m_pFreeList;
  m_pFreeList = a;
  if (--m_nCount == 0) RemoveAll();
}

// Sets the bucket even when nothing is found, because operator[] inserts there.
SCMapStringToOb::Assoc* SCMapStringToOb::Find(const char* key, unsigned& bucket) const {
  key = OrEmpty(key);
  bucket = HashKey(key) % m_nHashTableSize;
  if (m_pHashTable == nullptr) return nullptr;
  for (Assoc* a = m_pHashTable[bucket]; a != nullptr; a = a->next)
    if (std::strcmp(a->key, key) == 0) return a;
  return nullptr;
}

int SCMapStringToOb::Lookup(const char* key, SCObject*& value) const {
  unsigned bucket;
  Assoc* a = Find(key, bucket);
  if (a == nullptr) return 0;
  value = a->value;
  return 1;
}

// The pointer leads into the entry's own key, so it is good only while that entry stays unchanged
// in the map.
int SCMapStringToOb::LookupKey(const char* key, const char*& stored) const {
  unsigned bucket;
  Assoc* a = Find(key, bucket);
  if (a == nullptr) return 0;
  stored = a->key;
  return 1;
}

SCObject*& SCMapStringToOb::operator[](const char* key) {
  unsigned bucket;
  if (Assoc* a = Find(key, bucket)) return a->value;
  const unsigned buckets = m_nHashTableSize;
  MakeRoom();
  // A changed bucket count makes the number from Find stale.
  if (m_nHashTableSize != buckets) bucket = HashKey(OrEmpty(key)) % m_nHashTableSize;
  bool madeTable = false;
  if (m_pHashTable == nullptr) {
    AllocTable();
    madeTable = true;
  }
  Assoc* a;
  try {
    a = NewAssoc();
  } catch (...) {
    // Takes back a table made by this call, so that a failed first insertion leaves the map
    // without one.
    if (madeTable) {
      zq_misc_free(m_pHashTable);
      m_pHashTable = nullptr;
    }
    throw;
  }
  a->bucket = bucket;
  a->age = m_nNextAge++;
  a->key = OrEmpty(key);
  a->next = m_pHashTable[bucket];
  m_pHashTable[bucket] = a;
  return a->value;
}

int SCMapStringToOb::RemoveKey(const char* key) {
  if (m_pHashTable == nullptr) return 0;
  key = OrEmpty(key);
  // Points at whatever pointer leads to the entry, so the head of a chain and its middle are
  // unlinked alike.
  Assoc** link = &m_pHashTable[HashKey(key) % m_nHashTableSize];
  for (Assoc* a = *link; a != nullptr; link = &a->next, a = a->next) {
    if (std::strcmp(a->key, key) == 0) {
      *link = a->next;
      FreeAssoc(a);
      return 1;
    }
  }
  return 0;
}

// Walks the buckets only: entries on the free list had their keys destroyed when they were freed.
void SCMapStringToOb::RemoveAll() {
  if (m_pHashTable != nullptr) {
    for (unsigned b = 0; b < m_nHashTableSize; ++b)
      for (Assoc* a = m_pHashTable[b]; a != nullptr; a = a->next) std::destroy_at(&a->key);
    zq_misc_free(m_pHashTable);
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
  m_nNextAge = 0;
  m_pFreeList = nullptr;
  while (m_pBlocks != nullptr) {
    Block* prev = m_pBlocks->prev;
    zq_misc_free(m_pBlocks);
    m_pBlocks = prev;
  }
}

POSITION SCMapStringToOb::GetStartPosition() const { return m_nCount == 0 ? nullptr : StartPosition(); }

void SCMapStringToOb::GetNextAssoc(POSITION& pos, SCString& key, SCObject*& value) const {
  Assoc* a = nullptr;
  if (pos == StartPosition()) {
    for (unsigned b = 0; m_pHashTable != nullptr && b < m_nHashTableSize && a == nullptr; ++b) a = m_pHashTable[b];
  } else {
    a = reinterpret_cast<Assoc*>(pos);
  }
  // At the end, key and value are left untouched.
  if (a == nullptr) {
    pos = nullptr;
    return;
  }
  // The position moves on before returning, so the entry just delivered may be removed between
  // calls, but not the one the position now leads to.
  Assoc* next = a->next;
  for (unsigned b = a->bucket + 1; next == nullptr && b < m_nHashTableSize; ++b) next = m_pHashTable[b];
  pos = reinterpret_cast<POSITION>(next);
  key = a->key;
  value = a->value;
}
