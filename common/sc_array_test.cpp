/*
 * Checks the growth, shrinking, insertion, removal, copying, block moves and failure behaviour of
 * the typed array classes with GoogleTest. The helpers turn an array into a vector or a string, so
 * that one comparison covers both order and size. Capacity and allocation checks pin down when
 * storage is replaced, and string buffers shared with an outside SCString reveal whether dropped
 * elements were really released. One table of block operations drives both the object and the
 * string array, which must agree on results and on rejected arguments.
 */
#include "common/sc_array.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "common/misc_heap.h"

namespace {

// Converts elements to int so that byte, word and dword arrays compare against the same vector
// type; a value beyond int's range would not survive the cast.
template <class A>
std::vector<int> Values(const A& a) {
  std::vector<int> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(static_cast<int>(a[i]));
  return out;
}

// Joins elements with commas, so empty strings show up as adjacent commas: three elements with
// only the last set to c give ",,c". An array of no elements and one holding a single empty string
// both give an empty text.
std::string Text(const SCStringArray& a) {
  std::string out;
  for (int i = 0; i < a.GetSize(); ++i) {
    if (i) out += ',';
    out += static_cast<const char*>(a[i]);
  }
  return out;
}

// Fills a with one string per letter of s, added one by one.
void Letters(SCStringArray& a, const char* s) {
  for (const char* p = s; *p; ++p) a.Add(std::string(1, *p).c_str());
}

// An object that records its destruction.
struct Probe : SCObject {
  explicit Probe(char n, int* deleted = nullptr) : name(n), deletedCount(deleted) {}
  ~Probe() override {
    if (deletedCount) ++*deletedCount;
  }
  char name;
  int* deletedCount;
};

std::string Names(const SCObArray& a) {
  std::string out;
  // The cast is unchecked and the pointer is dereferenced, so the array may hold only non-null
  // Probe objects.
  for (int i = 0; i < a.GetSize(); ++i) out += static_cast<Probe*>(a[i])->name;
  return out;
}

TEST(ScArray, EmptyArray) {
  SCDWordArray a;
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.GetGrowBy(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(ScArray, AddingOneByOneGrowsByTheAutomaticStep) {
  SCWordArray a;
  std::vector<int> capacities;
  for (int k = 0; k < 6; ++k) {
    a.Add(static_cast<unsigned short>(k));
    capacities.push_back(a.GetCapacity());
  }
  // Exactly one place at first, then steps of at least 4.
  EXPECT_EQ(capacities, (std::vector<int>{1, 5, 5, 5, 5, 9}));
  // Six of nine places are in use here, so the next three adds exactly fill the storage.
  long before = zq_misc_heap_allocations();
  for (int k = 0; k < 3; ++k) a.Add(1);
  EXPECT_EQ(zq_misc_heap_allocations(), before) << "adding within the capacity allocates nothing";
  EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 1, 1}));
}

TEST(ScArray, AutomaticStepIsAnEighthBetween4And1024) {
  struct Case {
    int size;
    int step;
  };
  // The step is size / 8 held within 4 and 1024: 39 / 8 is 4, 40 / 8 is 5, 100 / 8 is 12, and
  // 20000 / 8 = 2500 is cut to 1024. The pairs 39/40 and 8191/8192 sit on either side of a change.
  const Case cases[] = {{1, 4}, {39, 4}, {40, 5}, {100, 12}, {8191, 1023}, {8192, 1024}, {20000, 1024}};
  for (const Case& c : cases) {
    SCByteArray a;
    a.SetSize(c.size);  // the first storage is exact
    ASSERT_EQ(a.GetCapacity(), c.size);
    a.Add(7);
    EXPECT_EQ(a.GetCapacity(), c.size + c.step) << "size " << c.size;
    EXPECT_EQ(a.GetSize(), c.size + 1);
    EXPECT_EQ(a[c.size], 7);
    EXPECT_EQ(a[c.size - 1], 0);
  }
}

TEST(ScArray, ExplicitGrowStepAndLargeJumps) {
  SCUIntArray a;
  // Sets the step without allocating. The first Add still gets exactly one place, and the step
  // counts from the second: 1 + 10 = 11.
  a.SetSize(0, 10);
  EXPECT_EQ(a.GetGrowBy(), 10);
  a.Add(1);
  EXPECT_EQ(a.GetCapacity(), 1);
  a.Add(2);
  EXPECT_EQ(a.GetCapacity(), 11);
  // One step would reach only 11 + 10 = 21, which is less than 50.
  a.SetSize(50);  // beyond capacity + step: exactly what is asked
  EXPECT_EQ(a.GetCapacity(), 50);
  a.SetSize(0);
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.GetGrowBy(), 10) << "the grow step survives emptying";
  a.SetSize(-3);
  EXPECT_EQ(a.GetSize(), 0);
  // A step of -1 leaves the current step alone.
  a.SetSize(2, -1);
  EXPECT_EQ(a.GetGrowBy(), 10);
  // The step is taken even though the size is refused.
  a.SetSize(-1, 3);
  EXPECT_EQ(a.GetSize(), 2) << "a negative size changes nothing";
  EXPECT_EQ(a.GetGrowBy(), 3);
}

TEST(ScArray, ShrinkKeepsValuesInStorageAndRegrowMakesThemNew) {
  SCDWordArray a;
  a.SetSize(10);
  for (int i = 0; i < 10; ++i) a[i] = static_cast<unsigned int>(100 + i);
  a.SetSize(3);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetCapacity(), 10);
  EXPECT_EQ(a.GetData()[5], 105u) << "forgotten, not cleared";
  // Regrowing within the capacity must reset elements 3 to 5, or the old 103, 104 and 105 would
  // reappear.
  a.SetSize(6);
  EXPECT_EQ(Values(a), (std::vector<int>{100, 101, 102, 0, 0, 0}));
}

TEST(ScArray, ShrinkReleasesStrings) {
  SCString keep("shared text");
  // Remembers the buffer's address. Asking a shared string for a writable buffer makes it take a
  // copy, so an unchanged address later proves that no element still shares it.
  const char* buffer = keep;
  {
    SCStringArray a;
    a.SetSize(10);
    for (int i = 0; i < 10; ++i) a.SetAt(i, "x");
    a[7] = keep;  // shares keep's buffer
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    // keep is its buffer's only owner again, so it can write in place.
    keep.GetBuffer(0);
    keep.ReleaseBuffer(-1);
    EXPECT_EQ(static_cast<const char*>(keep), buffer);
    a.SetSize(10);
    EXPECT_EQ(Text(a), "x,x,x,,,,,,,");
  }
}

TEST(ScArray, InsertPastTheEndMakesNewElementsBetween) {
  SCWordArray a;
  for (unsigned short v : {1, 2, 3}) a.Add(v);
  // Index 7 lies past the size of 3, so elements 3 to 6 are created as zeros and the size becomes
  // 8.
  a.InsertAt(7, 9);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 9}));

  SCStringArray s;
  Letters(s, "abc");
  s.InsertAt(5, "v", 2);
  EXPECT_EQ(Text(s), "a,b,c,,,v,v");
}

TEST(ScArray, InsertInsideShiftsUp) {
  SCStringArray s;
  Letters(s, "abcd");
  s.InsertAt(1, "x", 3);
  EXPECT_EQ(Text(s), "a,x,x,x,b,c,d");
  s.InsertAt(0, "y");
  EXPECT_EQ(Text(s), "y,a,x,x,x,b,c,d");
  s.InsertAt(0, "z", 0);
  s.InsertAt(-1, "z");
  EXPECT_EQ(Text(s), "y,a,x,x,x,b,c,d") << "bad arguments insert nothing";
}

TEST(ScArray, InsertArrayIncludingItself) {
  SCStringArray s;
  Letters(s, "abc");
  SCStringArray other;
  Letters(other, "xy");
  s.InsertAt(1, &other);
  EXPECT_EQ(Text(s), "a,x,y,b,c");
  SCStringArray empty;
  s.InsertAt(0, &empty);
  EXPECT_EQ(Text(s), "a,x,y,b,c");

  SCByteArray b;
  for (unsigned char v : {1, 2, 3}) b.Add(v);
  // The source is also the target, so its values must survive the shift: 1,2,3 goes in whole at
  // index 1, between the old 1 and the old 2,3.
  b.InsertAt(1, &b);
  EXPECT_EQ(Values(b), (std::vector<int>{1, 1, 2, 3, 2, 3}));
  // The six elements land at 9 to 14, and the gap at 6 to 8 is filled with zeros, which makes 15.
  b.InsertAt(9, &b);
  EXPECT_EQ(b.GetSize(), 15);
  EXPECT_EQ(b[8], 0);
  EXPECT_EQ(b[9], 1);
}

TEST(ScArray, AppendCopyRemove) {
  SCPtrArray a;
  int x = 0, y = 0, z = 0;
  a.Add(&x);
  SCPtrArray b;
  b.Add(&y);
  b.Add(&z);
  // Append returns the index of the first element it added, which is the size before the call.
  EXPECT_EQ(a.Append(b), 1);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[2], &z);
  EXPECT_EQ(a.Append(a), 3) << "appending to itself doubles it";
  ASSERT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a[3], &x);
  EXPECT_EQ(a[5], &z);

  SCPtrArray c;
  c.Copy(b);
  EXPECT_EQ(c.GetSize(), 2);
  EXPECT_EQ(c[1], &z);
  c.Copy(c);
  EXPECT_EQ(c.GetSize(), 2);

  // The array is x,y,z,x,y,z; taking out indexes 1 to 3 leaves the first x and the last y,z.
  a.RemoveAt(1, 3);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[0], &x);
  EXPECT_EQ(a[1], &y);
  EXPECT_EQ(a[2], &z);
  // A range that does not fit is refused whole, not trimmed: element 2 exists but stays.
  a.RemoveAt(2, 2);  // runs past the end: nothing
  a.RemoveAt(-1);
  EXPECT_EQ(a.GetSize(), 3);
  a.RemoveAt(2);
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(ScArray, RemoveReleasesStrings) {
  SCString keep("kept");
  const char* buffer = keep;
  SCStringArray s;
  Letters(s, "ab");
  s.Add(keep);
  s.Add("c");
  s.RemoveAt(2);
  EXPECT_EQ(Text(s), "a,b,c");
  // Had the removed element kept its share of the buffer, this call would move keep to a new one
  // and the address check below would fail.
  keep.GetBuffer(0);
  keep.ReleaseBuffer(-1);
  EXPECT_EQ(static_cast<const char*>(keep), buffer);
}

TEST(ScArray, SetAtGrowAndElementAccess) {
  SCStringArray s;
  s.SetAtGrow(2, "c");
  EXPECT_EQ(Text(s), ",,c");
  s.SetAtGrow(0, "a");
  s.ElementAt(1) = "b";
  EXPECT_EQ(Text(s), "a,b,c");
  SCString copy = s.GetAt(1);
  s.SetAt(1, "B");
  EXPECT_STREQ(static_cast<const char*>(copy), "b") << "GetAt returns a copy";
  EXPECT_STREQ(static_cast<const char*>(s.GetData()[1]), "B");
}

TEST(ScArray, FreeExtra) {
  SCUIntArray a;
  for (unsigned v = 0; v < 6; ++v) a.Add(v);
  EXPECT_EQ(a.GetCapacity(), 9);
  a.FreeExtra();
  EXPECT_EQ(a.GetCapacity(), 6);
  EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Removing everything this way leaves the storage to FreeExtra, which then drops it entirely;
  // the Add below shows that the array can start again from null data.
  a.RemoveAt(0, 6);
  a.FreeExtra();
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  a.Add(4);
  EXPECT_EQ(Values(a), (std::vector<int>{4}));

  SCStringArray s;
  Letters(s, "abcdef");
  s.FreeExtra();
  EXPECT_EQ(s.GetCapacity(), 6);
  EXPECT_EQ(Text(s), "a,b,c,d,e,f");
}

TEST(ScArray, FailedGrowthThrowsAndKeepsTheArray) {
  SCStringArray s;
  Letters(s, "abcde");  // capacity 5
  ASSERT_EQ(s.GetCapacity(), 5);
  {
    // The array is full, so the Add must allocate. The failure is confined to this scope so that
    // the checks after it run on a working heap.
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_THROW(s.Add("f"), std::bad_alloc);
  }
  EXPECT_EQ(Text(s), "a,b,c,d,e");
  EXPECT_EQ(s.GetCapacity(), 5);
  {
    zq::ScopedHeapFailure fail(0, 1);
    EXPECT_THROW(s.InsertAt(1, "x"), std::bad_alloc);
  }
  EXPECT_EQ(Text(s), "a,b,c,d,e");
  SCUIntArray huge;  // more bytes than the heap can be asked for
  // At four bytes an element this is 0x1FFFFFFFC bytes, which does not fit in 32 bits, so a
  // product cut to 32 bits would ask for the wrong amount.
  EXPECT_THROW(huge.SetSize(0x7FFFFFFF), std::bad_alloc);
  EXPECT_EQ(huge.GetSize(), 0);
}

// Move and Change on both arrays that have them, as one table.
struct BlockCase {
  const char* op;  // "move" or "change"
  // For move, a is the place to insert before, counted before the block is taken out, and b is
  // where the block starts; for change, a and b start the two blocks swapped. Moving 2 from 0 to 5
  // turns abcde into cdeab, so the size itself is a valid place.
  int a, b, count;
  const char* expected;
};

const BlockCase kBlockCases[] = {
    {"move", 0, 3, 2, "deabc"},   // towards the front
    {"move", 5, 0, 2, "cdeab"},   // towards the end
    {"move", 4, 0, 1, "bcdae"},   // before the element at 4
    {"move", 1, 0, 2, "abcde"},   // overlaps its place
    {"move", 0, 1, 2, "abcde"},   // overlaps its place
    {"move", 2, 0, 2, "abcde"},   // already there
    {"move", 6, 0, 1, "abcde"},   // place beyond the end
    {"move", 0, 4, 2, "abcde"},   // block beyond the end
    {"move", -1, 2, 1, "abcde"},  // negative place
    {"move", 0, 2, 0, "abcde"},   // empty block
    {"move", 0, 2, -1, "abcde"},  // negative count
    {"change", 0, 3, 2, "decab"},
    {"change", 3, 0, 2, "decab"},
    {"change", 0, 2, 2, "cdabe"},  // adjacent blocks
    {"change", 1, 4, 1, "aecdb"},
    {"change", 0, 1, 2, "abcde"},  // overlapping
    {"change", 2, 4, 2, "abcde"},  // second block runs past the end
};

TEST(ScArray, MoveAndChangeObjects) {
  Probe a('a'), b('b'), c('c'), d('d'), e('e');
  for (const BlockCase& t : kBlockCases) {
    SCObArray arr;
    // The array is rebuilt for each case, so a result cannot depend on the cases before it.
    for (Probe* p : {&a, &b, &c, &d, &e}) arr.Add(p);
    if (std::string(t.op) == "move")
      arr.Move(t.a, t.b, t.count);
    else
      arr.Change(t.a, t.b, t.count);
    EXPECT_EQ(Names(arr), t.expected) << t.op << "(" << t.a << ", " << t.b << ", " << t.count << ")";
  }
}

TEST(ScArray, MoveAndChangeStrings) {
  for (const BlockCase& t : kBlockCases) {
    SCStringArray arr;
  Letters(arr, "abcde");
    if (std::string(t.op) == "move")
      arr.Move(t.a, t.b, t.count);
    else
      arr.Change(t.a, t.b, t.count);
    std::string got;
    // Joined without commas, because the expected texts are shared with the object test.
    for (int i = 0; i < arr.GetSize(); ++i) got += static_cast<const char*>(arr[i]);
    EXPECT_EQ(got, t.expected) << t.op << "(" << t.a << ", " << t.b << ", " << t.count << ")";
    EXPECT_EQ(arr.GetSize(), 5);
  }
}

TEST(ScArray, ObjectArrayNeverDeletesItsObjects) {
  // Declared before the probes so that it outlives them: their destructors write to it when the
  // test ends, after the final check.
  int deleted = 0;
  Probe a('a', &deleted), b('b', &deleted);
  {
    // Allocated on the heap because it is deleted through SCObject below. The probes live on the
    // stack, so the array must drop their pointers on removal, shrinking and destruction without
    // deleting them.
    SCObArray* arr = new SCObArray;
    arr->Add(&a);
    arr->Add(&b);
    arr->RemoveAt(0);
    arr->SetSize(5);
    arr->SetSize(0);
    arr->Add(&a);
    EXPECT_EQ(arr->GetAt(0), &a);
    EXPECT_EQ(arr->GetAt(0), static_cast<SCObject*>(&a));
    SCObject* base = arr;
    delete base;  // the whole array goes through its base
  }
  EXPECT_EQ(deleted, 0);
}

TEST(ScArray, NewPointerElementsAreNull) {
  SCObArray arr;
  arr.SetSize(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(arr[i], nullptr);
  SCPtrArray p;
  // Inserting at 2 in an empty array also creates elements 0 and 1, which must be null rather than
  // leftover bytes.
  p.InsertAt(2, static_cast<void*>(nullptr));
  EXPECT_EQ(p.GetSize(), 3);
  EXPECT_EQ(p[0], nullptr);
}

}  // namespace
