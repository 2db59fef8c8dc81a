#pragma once

// Growable arrays, one class per element type, all built on one core.
//
// Storage comes from the common heap and grows by a step: the array's grow
// step, or, when that is 0, an eighth of the present size held between 4 and
// 1024 elements. Elements are relocated by byte copies (a string moves as its
// single pointer, its reference count untouched). New elements are 0, null or
// the empty string. Arrays of pointers never own what they point to.
//
// When the heap cannot supply storage, the growing operation throws
// std::bad_alloc and leaves the array as it was.

#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/zqcommon_api.h"

namespace zq {

// The storage and growth rule shared by every array. T is the element type;
// ArgT is what the operations take as a value (const char* for strings).
template <class T, class ArgT = T>
class ZQCOMMON_API ArrayCore {
 public:
  ArrayCore() = default;
  ~ArrayCore();
  ArrayCore(const ArrayCore&) = delete;
  ArrayCore& operator=(const ArrayCore&) = delete;

  int GetSize() const { return m_nSize; }
  int GetUpperBound() const { return m_nSize - 1; }
  // Elements allocated; at least the size.
  int GetCapacity() const { return m_nMaxSize; }
  // The grow step; 0 is the automatic step.
  int GetGrowBy() const { return m_nGrowBy; }

  // Makes the size n. grow, unless -1, becomes the grow step first. Size 0
  // frees the storage; a negative size is ignored.
  void SetSize(int n, int grow = -1);
  // Trims the storage to the size (none at size 0).
  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  T GetAt(int i) const { return m_pData[i]; }
  T operator[](int i) const { return m_pData[i]; }
  void SetAt(int i, ArgT v) { m_pData[i] = v; }
  T& ElementAt(int i) { return m_pData[i]; }
  T& operator[](int i) { return m_pData[i]; }
  const T* GetData() const { return m_pData; }
  T* GetData() { return m_pData; }

  // Stores v at i, first growing the array to i + 1 when needed.
  void SetAtGrow(int i, ArgT v);
  // Appends v; returns its index.
  int Add(ArgT v);
  // Appends copies of the other's elements; returns the index of the first.
  // An array may be appended to itself.
  int Append(const ArrayCore& other);
  // Makes this array a copy of the other.
  void Copy(const ArrayCore& other);

  // Inserts count copies of v before i; past the end, the array grows to
  // i + count with new elements between. Bad arguments change nothing.
  void InsertAt(int i, ArgT v, int count = 1);
  // Inserts all the other's elements before i, in order; it may be this array.
  void InsertAt(int i, const ArrayCore* other);
  // Removes count elements at i; later ones move down. A range outside the
  // array changes nothing.
  void RemoveAt(int i, int count = 1);

 protected:
  // Moves the block of count elements at from so that it stands just before
  // the element that stood at index to (to = size: at the end). Nothing
  // happens unless the block and the place lie in the array and the block
  // does not overlap the place.
  void Move(int to, int from, int count);
  // Exchanges the blocks of count elements at i and j when they do not
  // overlap (the elements between keep their order).
  void Change(int i, int j, int count);

 private:
  // Storage for exactly n elements, none of them constructed.
  static T* Allocate(int n);
  // Relocates the elements into storage of the given capacity.
  void Reallocate(int capacity);
  // Makes room for count new elements at i (growing past the end when i is
  // beyond it).
  void OpenGap(int i, int count);

  T* m_pData = nullptr;  // element storage; null when nothing is allocated
  int m_nSize = 0;       // elements in use
  int m_nMaxSize = 0;    // elements allocated
  int m_nGrowBy = 0;     // grow step; 0 means the automatic step
};

extern template class ArrayCore<unsigned char>;
extern template class ArrayCore<unsigned short>;
extern template class ArrayCore<unsigned int>;
extern template class ArrayCore<void*>;
extern template class ArrayCore<SCObject*>;
extern template class ArrayCore<SCString, const char*>;

}  // namespace zq

// An array of bytes.
class ZQCOMMON_API SCByteArray : public zq::ArrayCore<unsigned char> {};

// An array of 16-bit words.
class ZQCOMMON_API SCWordArray : public zq::ArrayCore<unsigned short> {};

// An array of 32-bit words.
class ZQCOMMON_API SCDWordArray : public zq::ArrayCore<unsigned int> {};

// An array of unsigned ints.
class ZQCOMMON_API SCUIntArray : public zq::ArrayCore<unsigned int> {};

// An array of untyped pointers; what they point to is not owned.
class ZQCOMMON_API SCPtrArray : public zq::ArrayCore<void*> {};

// An array of object pointers. The objects are never deleted by the array.
class ZQCOMMON_API SCObArray : public SCObject, public zq::ArrayCore<SCObject*> {
 public:
  ~SCObArray() override;
  using ArrayCore::Change;
  using ArrayCore::Move;
};

// An array of strings; each element holds its own reference to its text.
class ZQCOMMON_API SCStringArray : public zq::ArrayCore<SCString, const char*> {
 public:
  using ArrayCore::Change;
  using ArrayCore::Move;
};
