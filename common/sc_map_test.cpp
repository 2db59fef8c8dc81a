#include "common/sc_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"

using namespace zq::literals;

namespace {

// An object that records its destruction.
struct Probe : SCObject {
  explicit Probe(int* deleted = nullptr) : deletedCount(deleted) {}
  ~Probe() override {
    if (deletedCount) ++*deletedCount;
  }
  int* deletedCount;
};

std::vector<std::pair<std::string, SCObject*>> Entries(const SCMapStringToOb& m) {
  std::vector<std::pair<std::string, SCObject*>> out;
  POSITION pos = m.GetStartPosition();
  SCString key;
  SCObject* value = nullptr;
  while (pos != nullptr) {
    m.GetNextAssoc(pos, key, value);
    out.emplace_back(static_cast<const char*>(key), value);
    if (out.size() > 100000) break;
  }
  return out;
}

std::vector<std::string> Keys(const SCMapStringToOb& m) {
  std::vector<std::string> out;
  for (auto& e : Entries(m)) out.push_back(e.first);
  return out;
}

// Two keys of the form "k<n>" that fall into one bucket of `buckets`.
std::pair<std::string, std::string> SameBucketKeys(unsigned buckets) {
  std::map<unsigned, std::string> seen;
  for (int n = 0;; ++n) {
    std::string k = "k" + std::to_string(n);
    unsigned b = SCMapStringToOb::HashKey(k.c_str()) % buckets;
    auto it = seen.find(b);
    if (it != seen.end()) return {it->second, k};
    seen[b] = k;
  }
}

TEST(ScMap, HashKey) {
  EXPECT_EQ(SCMapStringToOb::HashKey(""), 0u);
  EXPECT_EQ(SCMapStringToOb::HashKey("a"), 97u);
  EXPECT_EQ(SCMapStringToOb::HashKey("ab"), 97u * 33 + 98);
  // Bytes count as unsigned.
  EXPECT_EQ(SCMapStringToOb::HashKey("я"_w1251), 255u);
  // 32-bit wrap-around.
  unsigned h = 0;
  for (const char* p = "a fairly long key that overflows"; *p; ++p) h = h * 33 + static_cast<unsigned char>(*p);
  EXPECT_EQ(SCMapStringToOb::HashKey("a fairly long key that overflows"), h);
}

TEST(ScMap, LookupAddRemove) {
  SCMapStringToOb m;
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  Probe a, b;
  SCObject* v = &b;
  EXPECT_EQ(m.Lookup("x", v), 0);
  EXPECT_EQ(v, &b) << "a failed lookup leaves the value alone";

  m.SetAt("x", &a);
  m["Дом"_w1251] = &b;
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m.Lookup("x", v), 1);
  EXPECT_EQ(v, &a);
  EXPECT_EQ(m.Lookup("X", v), 0) << "keys are case-sensitive";
  EXPECT_EQ(m.Lookup("дом"_w1251, v), 0);
  EXPECT_EQ(m.Lookup("Дом"_w1251, v), 1);
  EXPECT_EQ(v, &b);

  const char* stored = nullptr;
  char probe[] = "x";
  EXPECT_EQ(m.LookupKey(probe, stored), 1);
  EXPECT_STREQ(stored, "x");
  EXPECT_NE(stored, probe) << "the map keeps its own copy of the key";

  // operator[] of an absent key adds it with a null value.
  EXPECT_EQ(m["new"], nullptr);
  EXPECT_EQ(m.GetCount(), 3);
  m["new"] = &a;
  EXPECT_EQ(m.Lookup("new", v), 1);
  EXPECT_EQ(v, &a);
  m.SetAt("x", &b);  // replaces, adds nothing
  EXPECT_EQ(m.GetCount(), 3);

  EXPECT_EQ(m.RemoveKey("nope"), 0);
  EXPECT_EQ(m.RemoveKey("x"), 1);
  EXPECT_EQ(m.RemoveKey("x"), 0);
  EXPECT_EQ(m.Lookup("x", v), 0);
  EXPECT_EQ(m.GetCount(), 2);

  EXPECT_EQ(m.RemoveKey("new"), 1);
  EXPECT_EQ(m.RemoveKey("Дом"_w1251), 1);
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  m.SetAt("again", &a);
  EXPECT_EQ(Keys(m), std::vector<std::string>{"again"});
}

TEST(ScMap, EmptyKeyAndNullKey) {
  SCMapStringToOb m;
  Probe a;
  m.SetAt("", &a);
  SCObject* v = nullptr;
  EXPECT_EQ(m.Lookup(nullptr, v), 1) << "a null key is the empty key";
  EXPECT_EQ(v, &a);
  EXPECT_EQ(m.RemoveKey(nullptr), 1);
}

TEST(ScMap, SameBucketNewestFirst) {
  auto [x, y] = SameBucketKeys(17);
  SCMapStringToOb m;
  m.SetAt(x.c_str(), nullptr);
  m.SetAt(y.c_str(), nullptr);
  EXPECT_EQ(Keys(m), (std::vector<std::string>{y, x}));
}

// The order an iteration must give: buckets ascending under the map's
// present bucket count, within a bucket the most recently added first.
// `added` holds the keys present, oldest first.
std::vector<std::string> ExpectedOrder(const std::vector<std::string>& added, unsigned buckets) {
  std::vector<std::pair<unsigned, int>> rank;  // bucket, minus the age
  for (int k = 0; k < static_cast<int>(added.size()); ++k)
    rank.emplace_back(SCMapStringToOb::HashKey(added[k].c_str()) % buckets, -k);
  std::sort(rank.begin(), rank.end());
  std::vector<std::string> out;
  for (auto& r : rank) out.push_back(added[-r.second]);
  return out;
}

// Iteration order: buckets ascending, newest first within a bucket, also
// while the map grows its table and after the table is resized.
TEST(ScMap, IterationOrderMatchesAModel) {
  for (unsigned buckets : {17u, 5u, 1u, 101u}) {
    SCMapStringToOb m(3);
    if (buckets != 17) m.InitHashTable(buckets, 0);
    std::vector<std::string> added;  // oldest first
    std::mt19937 rng(buckets);
    int probes = 0;
    for (int step = 0; step < 900; ++step) {
      std::string k = "w" + std::to_string(rng() % 200);
      auto it = std::find(added.begin(), added.end(), k);
      const unsigned op = rng() % 50;
      if (op == 0) {
        m.InitHashTable(1 + rng() % 90, static_cast<int>(rng() % 2));
      } else if (op % 3 == 0) {
        EXPECT_EQ(m.RemoveKey(k.c_str()), it != added.end() ? 1 : 0);
        if (it != added.end()) added.erase(it);
      } else {
        m[k.c_str()] = reinterpret_cast<SCObject*>(&probes);
        if (it == added.end()) added.push_back(k);
      }
      ASSERT_EQ(Keys(m), ExpectedOrder(added, m.GetHashTableSize())) << "buckets " << buckets << " step " << step;
      ASSERT_EQ(m.GetCount(), static_cast<int>(added.size()));
    }
  }
}

// Resizing a filled table keeps the newest key of each bucket first.
TEST(ScMap, ResizeKeepsNewestFirst) {
  auto [x, y] = SameBucketKeys(17);
  SCMapStringToOb m;
  m.SetAt(x.c_str(), nullptr);
  m.SetAt(y.c_str(), nullptr);
  m.InitHashTable(17);
  EXPECT_EQ(Keys(m), (std::vector<std::string>{y, x}));
  m.InitHashTable(1);
  EXPECT_EQ(Keys(m), (std::vector<std::string>{y, x}));
  m.SetAt("z", nullptr);  // two keys fill the one bucket: the table grows
  EXPECT_GT(m.GetHashTableSize(), 1u);
  EXPECT_EQ(Keys(m), ExpectedOrder({x, y, "z"}, m.GetHashTableSize()));
}

// Buckets stay short however many keys a map is given, so that a lookup
// costs the same on average in a small map and a large one.
TEST(ScMap, TableGrowsWithTheKeys) {
  SCMapStringToOb m;
  for (int k = 0; k < 17; ++k) m.SetAt(("k" + std::to_string(k)).c_str(), nullptr);
  EXPECT_EQ(m.GetHashTableSize(), 17u) << "a small map keeps its 17 buckets";

  SCMapStringToOb big;
  const int n = 50000;
  std::vector<Probe> probes(16);
  for (int k = 0; k < n; ++k) big.SetAt(("слово"_w1251 + std::to_string(k)).c_str(), &probes[k % 16]);
  ASSERT_EQ(big.GetCount(), n);
  EXPECT_GE(big.GetHashTableSize(), static_cast<unsigned>(n)) << "no more keys than buckets";
  // The keys spread: no bucket is long.
  std::vector<int> load(big.GetHashTableSize());
  for (int k = 0; k < n; ++k)
    ++load[SCMapStringToOb::HashKey(("слово"_w1251 + std::to_string(k)).c_str()) % big.GetHashTableSize()];
  EXPECT_LE(*std::max_element(load.begin(), load.end()), 16);
  for (int k = 0; k < n; k += 97) {
    SCObject* v = nullptr;
    ASSERT_EQ(big.Lookup(("слово"_w1251 + std::to_string(k)).c_str(), v), 1);
    EXPECT_EQ(v, &probes[k % 16]);
  }
  // A table given by the caller is the floor; growth goes on from it.
  SCMapStringToOb sized;
  sized.InitHashTable(1001);
  for (int k = 0; k < 1001; ++k) sized.SetAt(("k" + std::to_string(k)).c_str(), nullptr);
  EXPECT_EQ(sized.GetHashTableSize(), 1001u);
  sized.SetAt("one more", nullptr);
  EXPECT_GT(sized.GetHashTableSize(), 1001u);
  EXPECT_EQ(sized.GetCount(), 1002);
}

// A growth that the heap cannot supply leaves the map at its present size;
// the key is stored all the same.
TEST(ScMap, GrowthWithoutMemoryStillStores) {
  SCMapStringToOb m(64);
  for (int k = 0; k < 17; ++k) m.SetAt(("k" + std::to_string(k)).c_str(), nullptr);
  {
    zq::ScopedHeapFailure fail(0, 1);  // the larger table
    m.SetAt("k17", nullptr);
  }
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  EXPECT_EQ(m.GetCount(), 18);
  SCObject* v = nullptr;
  EXPECT_EQ(m.Lookup("k17", v), 1);
  m.SetAt("k18", nullptr);
  EXPECT_GT(m.GetHashTableSize(), 17u);
  std::vector<std::string> keys = Keys(m);
  EXPECT_EQ(keys.size(), 19u);
}

TEST(ScMap, GetNextAssocReturnsValues) {
  SCMapStringToOb m;
  Probe a, b;
  m.SetAt("a", &a);
  m.SetAt("b", &b);
  auto entries = Entries(m);
  ASSERT_EQ(entries.size(), 2u);
  for (auto& [k, v] : entries) EXPECT_EQ(v, k == "a" ? static_cast<SCObject*>(&a) : &b);
}

TEST(ScMap, AssociationsComeInBlocksAndAreReused) {
  SCMapStringToOb m(3);
  long before = zq_misc_heap_allocations();
  m.SetAt("a", nullptr);
  EXPECT_EQ(zq_misc_heap_allocations() - before, 3) << "the table, a block of three, the key";
  before = zq_misc_heap_allocations();
  m.SetAt("b", nullptr);
  m.SetAt("c", nullptr);
  EXPECT_EQ(zq_misc_heap_allocations() - before, 2) << "b and c take the block's spare associations";
  EXPECT_EQ(m.RemoveKey("b"), 1);
  before = zq_misc_heap_allocations();
  m.SetAt("d", nullptr);
  EXPECT_EQ(zq_misc_heap_allocations() - before, 1) << "d reuses b's association";
  {
    zq::ScopedHeapFailure fail(0, 1);  // the block for e is the first allocation
    EXPECT_THROW(m.SetAt("e", nullptr), std::bad_alloc);
  }
  EXPECT_EQ(m.GetCount(), 3);
  SCObject* v;
  EXPECT_EQ(m.Lookup("e", v), 0);
  before = zq_misc_heap_allocations();
  m.SetAt("e", nullptr);
  m.SetAt("f", nullptr);
  EXPECT_EQ(zq_misc_heap_allocations() - before, 3) << "one more block, two keys";
  std::vector<std::string> keys = Keys(m);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "d", "e", "f"}));
}

TEST(ScMap, FailedFirstInsertLeavesTheMapEmpty) {
  SCMapStringToOb m;
  {
    zq::ScopedHeapFailure fail(1, 1);  // the table succeeds, the block fails
    EXPECT_THROW(m.SetAt("a", nullptr), std::bad_alloc);
  }
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  m.SetAt("a", nullptr);
  EXPECT_EQ(m.GetCount(), 1);
}

TEST(ScMap, RemoveAllKeepsObjectsAndBucketCount) {
  int deleted = 0;
  Probe a(&deleted), b(&deleted);
  SCMapStringToOb* m = new SCMapStringToOb(2);
  m->InitHashTable(31);
  for (int k = 0; k < 7; ++k) m->SetAt(("k" + std::to_string(k)).c_str(), k % 2 ? &a : &b);
  m->RemoveAll();
  EXPECT_TRUE(m->IsEmpty());
  EXPECT_EQ(m->GetStartPosition(), nullptr);
  EXPECT_EQ(m->GetHashTableSize(), 31u);
  m->SetAt("z", &a);
  SCObject* base = m;
  delete base;
  EXPECT_EQ(deleted, 0);
}

TEST(ScMap, ResizingKeepsTheEntries) {
  SCMapStringToOb m;
  std::vector<Probe> probes(200);
  for (int k = 0; k < 200; ++k) m.SetAt(("key" + std::to_string(k)).c_str(), &probes[k]);
  m.InitHashTable(211, 0);
  EXPECT_EQ(m.GetHashTableSize(), 211u);
  EXPECT_EQ(m.GetCount(), 200);
  for (int k = 0; k < 200; ++k) {
    SCObject* v = nullptr;
    ASSERT_EQ(m.Lookup(("key" + std::to_string(k)).c_str(), v), 1);
    EXPECT_EQ(v, &probes[k]);
  }
  // The order follows the new buckets.
  std::vector<std::string> keys = Keys(m);
  ASSERT_EQ(keys.size(), 200u);
  for (std::size_t i = 1; i < keys.size(); ++i)
    EXPECT_LE(SCMapStringToOb::HashKey(keys[i - 1].c_str()) % 211, SCMapStringToOb::HashKey(keys[i].c_str()) % 211);

  m.InitHashTable(0);  // taken as one bucket
  EXPECT_EQ(m.GetHashTableSize(), 1u);
  SCObject* v = nullptr;
  EXPECT_EQ(m.Lookup("key5", v), 1);
  EXPECT_EQ(v, &probes[5]);
}

}  // namespace
