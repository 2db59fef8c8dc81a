/*
 * Manages the raw heap block behind each array: elements below m_nSize are constructed, and the
 * rest up to m_nMaxSize is bare memory. Growing constructs elements and shrinking destroys them,
 * while relocation moves bytes and runs neither. Inserting and appending first make room through
 * SetSize or OpenGap and then assign the values. Move and Change only rotate bytes within the
 * block.
 */
#include "common/sc_array.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "common/misc_heap.h"

namespace zq {

namespace {

// Elements are relocated with byte copies; these keep the casts in one place.
template <class T>
void MoveBytes(T* to, const T* from, int n) {
  // Shifts within one block overlap, hence memmove; the guard keeps null pointers out of it when
  // there is nothing to move. Afterwards the source slots count as bare memory and must not be
  // destroyed.
  if (n > 0) std::memmove(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * static_cast<std::size_t>(n));
}

template <class T>
void MakeNew(T* p, int n) {
  for (int k = 0; k < n; ++k) ::new (static_cast<void*>(p + k)) T();
}

template <class T>
void Release(T* p, int n) {
  for (int k = 0; k < n; ++k) std::destroy_at(p + k);
}

// Rotates the elements [first, last) so that `middle` comes first, on the
// raw bytes: nothing is copied or released, only relocated.
template <class T>
void RotateBytes(T* first, T* middle, T* last) {
  auto* f = reinterpret_cast<unsigned char*>(first);
  auto* m = reinterpret_cast<unsigned char*>(middle);
  auto* l = reinterpret_cast<unsigned char*>(last);
  // The three bounds lie whole elements apart, so rotating single bytes still keeps each element's
  // bytes together.
  std::rotate(f, m, l);
}

}  // namespace

template <class T, class ArgT>
ArrayCore<T, ArgT>::~ArrayCore() {
  // Must precede the free, which runs no destructors; for strings this is what drops their
  // references.
  Release(m_pData, m_nSize);
  zq_misc_free(m_pData);
}

template <class T, class ArgT>
T* ArrayCore<T, ArgT>::Allocate(int n) {
  // The heap takes its sizes as int.
  if (n <= 0 || static_cast<std::size_t>(n) > static_cast<std::size_t>(INT_MAX) / sizeof(T)) throw std::bad_alloc();
  void* p = zq_misc_malloc(static_cast<int>(sizeof(T) * static_cast<std::size_t>(n)));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<T*>(p);
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::Reallocate(int capacity) {
  // Allocating first means a throw leaves the old block untouched. capacity must be at least
  // m_nSize, because that many elements are moved.
  T* fresh = capacity > 0 ? Allocate(capacity) : nullptr;
  MoveBytes(fresh, m_pData, m_nSize);
  zq_misc_free(m_pData);
  m_pData = fresh;
  m_nMaxSize = capacity;
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::SetSize(int n, int grow) {
  // Takes effect even when n is negative and the size change is then ignored.
  if (grow != -1) m_nGrowBy = grow;
  if (n < 0) return;
  if (n == 0) {
    Release(m_pData, m_nSize);
    zq_misc_free(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (m_pData == nullptr) {
    m_pData = Allocate(n);
    MakeNew(m_pData, n);
    m_nSize = m_nMaxSize = n;
    return;
  }
  if (n <= m_nMaxSize) {
    if (n > m_nSize)
      MakeNew(m_pData + m_nSize, n - m_nSize);
    else
      Release(m_pData + n, m_nSize - n);
    m_nSize = n;
    return;
  }
  long long step = m_nGrowBy;
  // With size and capacity 100 the step is 12, so growing to 101 allocates 112. Size 20 would give
  // 2 and is raised to 4; size 20000 would give 2500 and is cut to 1024.
  if (step == 0) step = std::clamp(m_nSize / 8, 4, 1024);
  long long capacity = std::max<long long>(static_cast<long long>(m_nMaxSize) + step, n);
  Reallocate(static_cast<int>(std::min<long long>(capacity, INT_MAX)));
  MakeNew(m_pData + m_nSize, n - m_nSize);
  m_nSize = n;
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::FreeExtra() {
  if (m_nMaxSize > m_nSize) Reallocate(m_nSize);
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::SetAtGrow(int i, ArgT v) {
  // INT_MAX is refused because i + 1 would overflow.
  if (i < 0 || i == INT_MAX) return;
  if (i >= m_nSize) SetSize(i + 1);
  m_pData[i] = v;
}

template <class T, class ArgT>
int ArrayCore<T, ArgT>::Add(ArgT v) {
  int i = m_nSize;
  SetAtGrow(i, v);
  return i;
}

template <class T, class ArgT>
int ArrayCore<T, ArgT>::Append(const ArrayCore& other) {
  int old = m_nSize;
  int n = other.m_nSize;  // taken before growing: other may be this array
  if (n == 0 || n > INT_MAX - old) return old;
  SetSize(old + n);
  // When an array is appended to itself, other.m_pData is already the new block here, and k stays
  // below the old size, so only original elements are read.
  for (int k = 0; k < n; ++k) m_pData[old + k] = other.m_pData[k];
  return old;
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::Copy(const ArrayCore& other) {
  if (&other == this) return;
  SetSize(other.m_nSize);
  for (int k = 0; k < other.m_nSize; ++k) m_pData[k] = other.m_pData[k];
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::OpenGap(int i, int count) {
  if (i < m_nSize) {
    int old = m_nSize;
    SetSize(old + count);
    // The new tail elements are overwritten by the shift; release them first
    // so that nothing they hold is lost.
    Release(m_pData + old, count);
    MoveBytes(m_pData + i + count, m_pData + i, old - i);
    // The moved elements left their bytes behind in the gap. They are overwritten without being
    // destroyed, since each string's reference now belongs to its new slot. For size 5, i 1 and
    // count 2, old elements 1 to 4 now stand at 3 to 6.
    MakeNew(m_pData + i, count);
  } else {
    SetSize(i + count);
  }
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::InsertAt(int i, ArgT v, int count) {
  if (i < 0 || count <= 0 || count > INT_MAX - std::max(i, m_nSize)) return;
  OpenGap(i, count);
  for (int k = 0; k < count; ++k) m_pData[i + k] = v;
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::InsertAt(int i, const ArrayCore* other) {
  if (other == nullptr || other->m_nSize == 0 || i < 0) return;
  // Opening the gap would split the source, so a separate copy is inserted instead.
  if (other == this) {
    ArrayCore copy;
    copy.Copy(*this);
    InsertAt(i, &copy);
    return;
  }
  int n = other->m_nSize;
  if (n > INT_MAX - std::max(i, m_nSize)) return;
  OpenGap(i, n);
  for (int k = 0; k < n; ++k) m_pData[i + k] = other->m_pData[k];
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::RemoveAt(int i, int count) {
  // Comparing with m_nSize - i avoids the overflow that i + count could cause, and also refuses an
  // i past the end.
  if (i < 0 || count <= 0 || count > m_nSize - i) return;
  Release(m_pData + i, count);
  MoveBytes(m_pData + i, m_pData + i + count, m_nSize - i - count);
  m_nSize -= count;
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::Move(int to, int from, int count) {
  if (to < 0 || from < 0 || count <= 0 || to > m_nSize || count > m_nSize - from) return;
  // Move(5, 1, 2) on abcdef rotates bcde into debc, giving adebcf with the block just before f. A
  // block that already ends at to matches neither case and stays.
  if (from + count < to)  // towards the end
    RotateBytes(m_pData + from, m_pData + from + count, m_pData + to);
  else if (from >= to && from - to >= count)  // towards the front
    RotateBytes(m_pData + to, m_pData + from, m_pData + from + count);
}

template <class T, class ArgT>
void ArrayCore<T, ArgT>::Change(int i, int j, int count) {
  int a = std::min(i, j);
  int b = std::max(i, j);
  if (a < 0 || count <= 0 || b > m_nSize - count) return;
  // The first move puts the later block at a and pushes the earlier one to a + count, from where
  // the second takes it to the end. Change(0, 4, 2) on abcdef gives efabcd, then efcdab.
  // Overlapping blocks fail the conditions in both moves; adjacent ones are finished after the
  // first.
  Move(a, b, count);
  Move(b + count, a + count, count);
}

static_assert(sizeof(unsigned short) == 2 && sizeof(unsigned int) == 4);
// Strings are relocated as their one pointer.
static_assert(sizeof(SCString) == sizeof(void*));

// The member definitions exist only in this file, so a new element type needs a line here and must
// tolerate relocation by bytes.
template class ArrayCore<unsigned char>;
template class ArrayCore<unsigned short>;
template class ArrayCore<unsigned int>;
template class ArrayCore<void*>;
template class ArrayCore<SCObject*>;
template class ArrayCore<SCString, const char*>;

}  // namespace zq

SCObArray::~SCObArray() = default;
