#pragma once

// A hash map from strings to object pointers.
//
// Keys are exact byte strings (case-sensitive). Entries live in association
// records allocated a block at a time and reused through a free list. The
// map never deletes the objects whose pointers it holds.
//
// A map starts with 17 buckets (or the count given to InitHashTable) and,
// once it holds as many keys as buckets, grows its table about twofold, so
// that a lookup scans a short bucket however many keys there are. A map that
// will hold many keys may be given a larger count with InitHashTable before
// it is filled, which saves the growth steps.
//
// When the heap cannot supply a table or a block, the inserting operation
// throws std::bad_alloc and leaves the map as it was; a larger table that
// cannot be had only leaves the map at its present size.

#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/zqcommon_api.h"

// An opaque position in an iteration over a map; null when there is none.
struct SCPositionTag;
using POSITION = SCPositionTag*;

// A map from string keys to SCObject pointers.
class ZQCOMMON_API SCMapStringToOb : public SCObject {
 public:
  explicit SCMapStringToOb(int blockSize = 10);
  ~SCMapStringToOb() override;
  SCMapStringToOb(const SCMapStringToOb&) = delete;
  SCMapStringToOb& operator=(const SCMapStringToOb&) = delete;

  // Sets the bucket count (0 is taken as 1) and, when allocNow, allocates
  // the table at once. Entries already in the map are kept, each moved to
  // its bucket under the new count (the newest of a bucket still first).
  void InitHashTable(unsigned size, int allocNow = 1);

  // 1 and the value when the key is present, else 0.
  int Lookup(const char* key, SCObject*& value) const;
  // 1 and the stored key's text when the key is present, else 0. The text
  // stays valid while the key is in the map.
  int LookupKey(const char* key, const char*& stored) const;
  // The value of the key, added with a null value when absent.
  SCObject*& operator[](const char* key);
  void SetAt(const char* key, SCObject* value) { (*this)[key] = value; }
  // 1 when the key was present and is removed, else 0.
  int RemoveKey(const char* key);
  // Removes every entry and frees the table and the blocks; the bucket
  // count stays. The objects are not deleted.
  void RemoveAll();

  int GetCount() const { return m_nCount; }
  int IsEmpty() const { return m_nCount == 0; }
  // The present bucket count.
  unsigned GetHashTableSize() const { return m_nHashTableSize; }

  // Where an iteration starts; null for an empty map. Entries come bucket by
  // bucket in ascending bucket number, within a bucket the newest first.
  POSITION GetStartPosition() const;
  // The entry at pos into key and value; pos moves to the next entry, or
  // null after the last. The map must not change during an iteration,
  // except through SetAt/operator[] of a key already present (a new key may
  // regroup the whole table).
  void GetNextAssoc(POSITION& pos, SCString& key, SCObject*& value) const;

  // The hash of a key: h = h * 33 + byte over its bytes, in 32 bits.
  static unsigned HashKey(const char* key);

 private:
  // One entry.
  struct Assoc {
    Assoc* next;      // next association of the bucket, or of the free list
    unsigned bucket;  // the bucket that the association sits in
    unsigned age;     // when it was added, counted per map: keeps the newest
                      // of a bucket first when the table is regrouped
    SCString key;     // the key's text
    SCObject* value;  // the value; not owned
  };
  // The head of one allocated block; blockSize associations follow it.
  struct Block {
    Block* prev;  // the block allocated before this one
  };

  Assoc* NewAssoc();
  void FreeAssoc(Assoc* a);
  Assoc* Find(const char* key, unsigned& bucket) const;
  // Allocates a zeroed table of the present bucket count.
  void AllocTable();
  // A zeroed table of size buckets.
  static Assoc** NewTable(unsigned size);
  // Regroups every entry into a table of size buckets, oldest first, so
  // that each bucket holds its newest entry first; the ages are numbered
  // afresh from 0. Throws std::bad_alloc, with the map unchanged, when a
  // new table cannot be had.
  void Rehash(unsigned size);
  // Before a new key is added: a larger table once the keys fill the
  // buckets, and fresh ages before the age count runs out.
  void MakeRoom();

  Assoc** m_pHashTable = nullptr;  // bucket heads; null until the first insertion
  unsigned m_nHashTableSize = 17;  // bucket count
  int m_nCount = 0;                // entries
  Assoc* m_pFreeList = nullptr;    // associations ready for reuse
  Block* m_pBlocks = nullptr;      // chain of allocated blocks, newest first
  int m_nBlockSize;                // associations per block
  unsigned m_nNextAge = 0;         // the age the next new entry gets
};
