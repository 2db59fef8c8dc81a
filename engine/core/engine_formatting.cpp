// The operation engine's formatting runs: the run lists of the words, the
// word-format records the writer leaves, and the placement of the runs in
// the target text.

#include <cstring>
#include <new>
#include <vector>

#include "common/in_word.h"
#include "engine/core/engine.h"
#include "engine/core/word_format.h"

namespace {

TEXTFORMAT_C* Runs(tag_OperationMessage* op) { return static_cast<TEXTFORMAT_C*>(op->Formatting); }
const TEXTFORMAT_C* RefRuns(const tag_OperationMessage* op) {
  return static_cast<const TEXTFORMAT_C*>(op->FormattingIn);
}
// Zero unless both run arrays exist and the size is positive, so a nonzero count lets callers
// index Runs and RefRuns without null checks of their own.
int RunCount(const tag_OperationMessage* op) {
  return op->Formatting != nullptr && op->FormattingIn != nullptr && op->FormattingSize > 0 ? op->FormattingSize : 0;
}

bool Inside(std::int64_t x, std::int64_t from, std::int64_t to) { return from <= x && x <= to; }

}  // namespace

void CEngine::AssignFormatting(in_word* w) {
  const int count = RunCount(op_);
  if (w == nullptr || count < 2) return;
  // The word's span has inclusive ends in source coordinates: pos 10, source_base 100,
  // first_indent 2, len 5 and ctl_count 1 give 112 to 117.
  const std::int64_t s = std::int64_t{w->pos} + fmt_.source_base + layout_.first_indent;
  const std::int64_t e = s + w->len + w->ctl_count - 1;
  zq::RunLists lists{w->fmt_cover, w->fmt_start, w->fmt_around, w->fmt_end};
  zq::SortRunsIntoLists(Runs(op_), count, s, e, lists);
  // The struct holds copies of the word's pointers, so what the sort leaves in it must be stored
  // back.
  w->fmt_cover = lists.cover;
  w->fmt_start = lists.start;
  w->fmt_around = lists.around;
  w->fmt_end = lists.end;
}

// Codes the start, end and around lists as 0 to 7; a cover list alone gives 0. The code is no bit
// mask: without around, start is 1 and end is 2, but with it end is 5 and start is 6.
short CEngine::FormattingKind(const in_word* w) const {
  if (w == nullptr || RunCount(op_) == 0) return 0;
  const bool start = w->fmt_start != nullptr, end = w->fmt_end != nullptr, around = w->fmt_around != nullptr;
  if (!start && !end && !around) return 0;
  if (around) return static_cast<short>(end && start ? 7 : end ? 5 : start ? 6 : 4);
  return static_cast<short>(start && end ? 3 : start ? 1 : 2);
}

short CEngine::IsRunIndex(long index) const { return RunCount(op_) > 0 && index >= 0 && index < RunCount(op_); }

void CEngine::DropCoveredFormatting(in_word* w) {
  if (FormattingKind(w) == 0 || w->fmt_start == nullptr) return;
  TEXTFORMAT_C* runs = Runs(op_);
  const std::int64_t s = std::int64_t{w->pos} + fmt_.source_base + layout_.first_indent;
  const std::int64_t e = s + w->len + w->ctl_count - 1;
  for (int k = 0; k < w->fmt_start->GetSize(); ++k) {
    const unsigned int i = (*w->fmt_start)[k];
    if (!IsRunIndex(i)) continue;
    TEXTFORMAT_C& run = runs[i];
    // Only a run lying wholly inside the word is dropped, by zeroing its length. For a word at 112
    // to 117, a run at 112 of length 6 goes and one of length 7 stays. A run with parent -1 is
    // kept.
    if (run.len != 0 && run.parent != -1 && run.offset >= s && std::int64_t{run.offset} + run.len - 1 <= e) run.len = 0;
  }
}

void CEngine::AddWordFormat(in_word* w, short pos, short len) {
  // A record that carries no run is never looked at by the placement, so
  // none is made for it: a text without runs costs nothing per word.
  if (w == nullptr || RunCount(op_) == 0 || w->fmt_cover == nullptr) return;
  // Same sum as for the source span, but on target_base, because the placer compares records with
  // target spans.
  const std::int64_t start = std::int64_t{pos} + fmt_.target_base + layout_.first_indent;
  auto* f = new (std::nothrow) CWordFormat(zq::kFormatOfWord, static_cast<std::uint32_t>(start),
                                           static_cast<std::uint32_t>(len < 0 ? 0 : len), w->fmt_cover,
                                           w->fmt_start, w->fmt_around, w->fmt_end);
  // A failed allocation adds a null here, which the placer skips and FreeWordFormats can delete.
  objects_.Add(f);
}

// Shifts the runs lying wholly in the source passage by the distance the passage moved, then
// records the passage for PlaceRuns. With source_base 100 and targetOffset 130, a run at 105 goes
// to 135.
void CEngine::MovePassageFormatting(std::int32_t targetOffset, std::int32_t length) {
  const int count = RunCount(op_);
  if (count < 2 || length <= 0) return;
  TEXTFORMAT_C* runs = Runs(op_);
  const std::int64_t b = fmt_.source_base;
  const std::int64_t last = b + length - 1;
  for (int i = 1; i < count; ++i) {
    TEXTFORMAT_C& run = runs[i];
    if (run.len == 0 || run.status == zq::kRunPlaced) continue;
    if (run.offset >= b && std::int64_t{run.offset} + run.len - 1 <= last) {
      run.offset = static_cast<std::int32_t>(run.offset + (targetOffset - b));
      // The mark stops a second shift by a later call, and makes the placer keep this position
      // when no record matches the run.
      run.status = zq::kRunPlaced;
    }
  }
  zq::RunLists lists;
  zq::SortRunsIntoLists(runs, count, b, last, lists);
  if (lists.cover != nullptr) {
    // The record's span is compared with target spans in the placement, so
    // it starts where the passage went in the target, not where it came from.
    auto* f = new (std::nothrow) CWordFormat(zq::kFormatOfPassage, static_cast<std::uint32_t>(targetOffset),
                                             static_cast<std::uint32_t>(length), lists.cover, lists.start,
                                             lists.around, lists.end);
    objects_.Add(f);
  }
  // These lists are local to the call and are freed whether or not a record was made.
  delete lists.cover;
  delete lists.start;
  delete lists.around;
  delete lists.end;
}

void CEngine::FreeWordFormats() {
  for (int i = 0; i < objects_.GetSize(); ++i) delete objects_[i];
  objects_.RemoveAll();
}

// Records hold positions computed from the bases in fmt_, so both are cleared together.
void CEngine::ResetFormatting() {
  fmt_ = zq::FormatState{};
  FreeWordFormats();
}

namespace {

// Places one run inside its parent's span [p, p+m-1].
class RunPlacer {
 public:
  RunPlacer(TEXTFORMAT_C* runs, const TEXTFORMAT_C* ref, int count, const SCObArray& formats)
      : runs_(runs), ref_(ref), count_(count), formats_(formats) {}

  // Builds the target span of run r from the records whose cover list names it and which lie
  // inside the parent's span. Accepted records are joined across gaps: 10 to 14 followed by 16 to
  // 20 gives offset 10, length 11.
  void Place(int r, std::int64_t p, std::int64_t m, bool leaf) {
    TEXTFORMAT_C& run = runs_[r];
    const bool wasPlaced = run.status == zq::kRunPlaced;
    // An unplaced run still has its source position, which must not be mistaken for a target one.
    if (!wasPlaced || m <= 0) run.offset = run.len = 0;
    if (m <= 0) {
      run.status = zq::kRunPlaced;
      return;
    }
    const std::int64_t parentEnd = p + m - 1;
    int matches = 0;
    bool accepted = false;
    std::int64_t rangeStart = 0;
    for (int k = 0; k < formats_.GetSize(); ++k) {
      const auto* f = static_cast<const CWordFormat*>(formats_[k]);
      if (f == nullptr || f->length == 0) continue;
      const std::int64_t fs = f->start, fe = fs + f->length - 1;
      int at = -1;  // where r stands in the record's first list
      for (int j = 0; j < f->cover.GetSize(); ++j)
        if (f->cover[j] == static_cast<unsigned int>(r)) {
          at = j;
          break;
        }
      if (at < 0) continue;
      if (leaf && accepted && fs >= run.offset && fe <= std::int64_t{run.offset} + run.len - 1) {
        // Runs without children listed before r on a record inside r's span
        // are covered by r now.
        for (int j = 0; j < at; ++j) {
          const unsigned int other = f->cover[j];
          if (other < static_cast<unsigned int>(count_) && runs_[other].child == 0) runs_[other].len = 0;
        }
      }
      if (fs < p || fe > parentEnd) continue;
      // The first accepted record sets the start, even for a run already moved with a passage;
      // later ones change it only when they begin further left.
      if (!accepted || fs < run.offset) rangeStart = fs;
      if (!SiblingInTheWay(r, rangeStart, fe)) {
        run.offset = static_cast<std::int32_t>(rangeStart);
        run.len = static_cast<std::int32_t>(fe - rangeStart + 1);
        accepted = true;
        ++matches;
      }
    }
    // With no match an unplaced run vanishes, while a run moved earlier keeps its shifted span.
    if (!wasPlaced && matches == 0) {
      run.len = 0;
    } else if (run.len != 0) {
      // An only child as long as its parent in the input runs takes the parent's whole target
      // length: with m 20, a length of 12 becomes 20. The offset is not changed.
      const std::int32_t parent = ref_[r].parent;
      if (parent >= 0 && parent < count_ && ref_[parent].child == 1 && ref_[parent].len == ref_[r].len)
        run.len = static_cast<std::int32_t>(m);
    }
    run.status = zq::kRunPlaced;
  }

 private:
  // Looks only at placed, nonempty siblings with a lower index, so it relies on siblings being
  // placed in ascending order.
  bool SiblingInTheWay(int r, std::int64_t from, std::int64_t to) const {
    for (int j = 1; j < r && j < count_; ++j) {
      const TEXTFORMAT_C& s = runs_[j];
      if (s.status != zq::kRunPlaced || s.parent != runs_[r].parent || s.len == 0) continue;
      const std::int64_t last = std::int64_t{s.offset} + s.len - 1;
      if (Inside(from, s.offset, last) || Inside(to, s.offset, last)) return true;
    }
    return false;
  }

  TEXTFORMAT_C* runs_;
  const TEXTFORMAT_C* ref_;
  int count_;
  const SCObArray& formats_;
};

}  // namespace

// Walks the tree from run first, parents before children. Run 0 is never placed: its children get
// its own stored offset and len, not the arguments, so these must already describe the target
// span.
void CEngine::PlaceRuns(int first, std::int32_t offset, std::int32_t length) {
  const int count = RunCount(op_);
  if (first < 0 || first >= count) return;
  TEXTFORMAT_C* runs = Runs(op_);
  // The client's parent indices are checked before they are followed: a
  // child is taken only from a parent before it, so the walk ends, and it
  // runs on its own stack, so a deep tree cannot exhaust the call stack.
  std::vector<int> firstChild(static_cast<std::size_t>(count) + 1, 0), children;
  for (int j = 1; j < count; ++j)
    if (runs[j].parent >= 0 && runs[j].parent < j) ++firstChild[static_cast<std::size_t>(runs[j].parent) + 1];
  // Prefix sums turn the counts into start positions. With four runs and parents 0, 0, 1 for runs
  // 1 to 3, firstChild becomes 0, 2, 3, 3, 3, and children holds 1, 2, 3.
  for (int i = 0; i < count; ++i) firstChild[i + 1] += firstChild[i];
  children.resize(static_cast<std::size_t>(firstChild[count]));
  // A separate write cursor for each parent leaves firstChild intact for the walk.
  std::vector<int> fill(firstChild.begin(), firstChild.end() - 1);
  for (int j = 1; j < count; ++j)
    if (runs[j].parent >= 0 && runs[j].parent < j) children[static_cast<std::size_t>(fill[runs[j].parent]++)] = j;

  struct Step {
    int run;
    std::int64_t p, m;
  };
  std::vector<Step> stack{{first, offset, length}};
  RunPlacer placer(runs, RefRuns(op_), count, objects_);
  while (!stack.empty()) {
    const Step s = stack.back();
    stack.pop_back();
    TEXTFORMAT_C& run = runs[s.run];
    if (run.child >= 1) {
      // Must come before the push below, which hands the run's new offset and length to its
      // children.
      if (s.run != 0) placer.Place(s.run, s.p, s.m, false);
      // Pushed in reverse so that the lowest index is popped first, the order SiblingInTheWay
      // needs.
      for (int k = firstChild[s.run + 1] - 1; k >= firstChild[s.run]; --k)
        stack.push_back({children[static_cast<std::size_t>(k)], run.offset, run.len});
    } else if (s.run != 0 && run.len != 0) {
      // Leaves of zero length never get here, so a run dropped earlier, or covered by a
      // later-listed leaf, stays dropped.
      placer.Place(s.run, s.p, s.m, true);
    }
  }
}
