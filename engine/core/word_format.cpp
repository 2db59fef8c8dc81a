// Formatting runs: the word-format records the writer leaves and the
// sorting of a word's runs into its lists (the operation engine's use of
// them is in engine_formatting.cpp).

#include "engine/core/word_format.h"

#include <new>

// ---- CWordFormat ----

CWordFormat::CWordFormat(unsigned short k, std::uint32_t s, std::uint32_t n) : kind(k), length(n), start(s) {}

CWordFormat::CWordFormat(unsigned short k, std::uint32_t s, std::uint32_t n, const SCUIntArray* c,
                         const SCUIntArray* st, const SCUIntArray* a, const SCUIntArray* e)
    : CWordFormat(k, s, n) {
  if (c != nullptr) cover.Copy(*c);
  if (st != nullptr) starts.Copy(*st);
  if (a != nullptr) around.Copy(*a);
  if (e != nullptr) ends.Copy(*e);
}

CWordFormat::~CWordFormat() = default;

bool CWordFormat::Holds(const SCUIntArray& list, unsigned int run) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == run) return true;
  return false;
}

namespace zq {

namespace {

// The pointer is taken by reference, so the caller's RunLists receives the list made here.
void AddToList(SCUIntArray*& list, unsigned int run) {
  if (list == nullptr) list = new (std::nothrow) SCUIntArray;
  if (list != nullptr) list->Add(run);
}

}  // namespace

void SortRunsIntoLists(const TEXTFORMAT_C* runs, int count, std::int64_t s, std::int64_t e, RunLists& lists) {
  if (runs == nullptr) return;
  for (int i = 1; i < count; ++i) {
    const TEXTFORMAT_C& run = runs[i];
    if (run.len == 0 || run.status == kRunPlaced) continue;
    const std::int64_t rs = run.offset;
    // The last position is inclusive: offset 4 with length 3 covers 4 to 6. The sum is done in 64
    // bits, so it cannot overflow.
    const std::int64_t re = rs + run.len - 1;
    const bool encloses = rs <= s && e <= re;
    const bool endsInside = s <= re && re <= e;
    const bool startsInside = s <= rs && rs <= e;
    // For the span 4 to 8, a run over 2 to 5 goes to cover and end, 2 to 10 to cover and around, 4
    // to 8 to cover and start, and 6 to 12 to start alone.
    if (encloses || endsInside) AddToList(lists.cover, static_cast<unsigned int>(i));
    // The start is tested first, so a touching run enters exactly one of start, end and around,
    // whether or not it is also in cover.
    if (startsInside) {
      AddToList(lists.start, static_cast<unsigned int>(i));
    } else if (endsInside) {
      AddToList(lists.end, static_cast<unsigned int>(i));
    } else if (encloses) {
      AddToList(lists.around, static_cast<unsigned int>(i));
    }
  }
}

}  // namespace zq
