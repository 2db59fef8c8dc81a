#include "common/sc_map.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "common/misc_heap.h"

namespace {

// The position before the first entry.
POSITION StartPosition() { return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1)); }

const char* OrEmpty(const char* key) { return key ? key : ""; }

}  // namespace

SCMapStringToOb::SCMapStringToOb(int blockSize) : m_nBlockSize(blockSize > 0 ? blockSize : 1) {}

SCMapStringToOb::~SCMapStringToOb() { RemoveAll(); }

unsigned SCMapStringToOb::HashKey(const char* key) {
  unsigned hash = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(OrEmpty(key)); *p; ++p) hash = hash * 33 + *p;
  return hash;
}

void SCMapStringToOb::AllocTable() {
  if (static_cast<std::size_t>(m_nHashTableSize) > static_cast<std::size_t>(INT_MAX) / sizeof(Assoc*)) throw std::bad_alloc();
  void* table = zq_misc_calloc(static_cast<int>(m_nHashTableSize), static_cast<int>(sizeof(Assoc*)));
  if (table == nullptr) throw std::bad_alloc();
  m_pHashTable = static_cast<Assoc**>(table);
}

void SCMapStringToOb::InitHashTable(unsigned size, int allocNow) {
  if (size == 0) size = 1;
  Assoc** old = m_pHashTable;
  unsigned oldSize = m_nHashTableSize;
  m_nHashTableSize = size;
  m_pHashTable = nullptr;
  if (allocNow || m_nCount > 0) {
    try {
      AllocTable();
    } catch (...) {
      m_pHashTable = old;
      m_nHashTableSize = oldSize;
      throw;
    }
  }
  // The entries are kept: each goes to its bucket under the new count.
  if (old != nullptr) {
    for (unsigned b = 0; b < oldSize; ++b) {
      for (Assoc* a = old[b]; a != nullptr;) {
        Assoc* next = a->next;
        a->bucket = HashKey(a->key) % m_nHashTableSize;
        a->next = m_pHashTable[a->bucket];
        m_pHashTable[a->bucket] = a;
        a = next;
      }
    }
    zq_misc_free(old);
  }
}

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

void SCMapStringToOb::FreeAssoc(Assoc* a) {
  std::destroy_at(&a->key);
  a->next = m_pFreeList;
  m_pFreeList = a;
  if (--m_nCount == 0) RemoveAll();
}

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
  bool madeTable = false;
  if (m_pHashTable == nullptr) {
    AllocTable();
    madeTable = true;
  }
  Assoc* a;
  try {
    a = NewAssoc();
  } catch (...) {
    if (madeTable) {
      zq_misc_free(m_pHashTable);
      m_pHashTable = nullptr;
    }
    throw;
  }
  a->bucket = bucket;
  a->key = OrEmpty(key);
  a->next = m_pHashTable[bucket];
  m_pHashTable[bucket] = a;
  return a->value;
}

int SCMapStringToOb::RemoveKey(const char* key) {
  if (m_pHashTable == nullptr) return 0;
  key = OrEmpty(key);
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

void SCMapStringToOb::RemoveAll() {
  if (m_pHashTable != nullptr) {
    for (unsigned b = 0; b < m_nHashTableSize; ++b)
      for (Assoc* a = m_pHashTable[b]; a != nullptr; a = a->next) std::destroy_at(&a->key);
    zq_misc_free(m_pHashTable);
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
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
  if (a == nullptr) {
    pos = nullptr;
    return;
  }
  Assoc* next = a->next;
  for (unsigned b = a->bucket + 1; next == nullptr && b < m_nHashTableSize; ++b) next = m_pHashTable[b];
  pos = reinterpret_cast<POSITION>(next);
  key = a->key;
  value = a->value;
}
