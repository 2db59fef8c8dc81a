// The row index of a table and the row sets of a class string
// (rule_table.h), out of line: every pass makes an index and every table
// loop a TableStarts, and these are the parts that need not be inlined into
// each.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include <sys/mman.h>

#include "engine/rules/rule_table.h"

void RuleRowIndex::Unmap::operator()(std::byte* block) const {
  if (block != nullptr) ::munmap(block, size);
}

RuleRowIndex::RuleRowIndex(std::span<const RuleRow> rows)
    : owned_(std::make_unique<zq::rules::RowIndexParts>(zq::rules::BuildRowIndex(rows))) {
  const zq::rules::RowIndexParts& p = *owned_;
  v_.rows = p.rows;
  v_.words = p.words;
  for (int k = 0; k < kPrefixWords; ++k) v_.columns[k] = p.Columns(k).data();
  v_.columnOf = p.columnOf;
  v_.beyond = p.beyond.data();
  v_.patterns = p.patterns.data();
  v_.keys = p.keys.data();
  v_.gaps = p.gaps;
  v_.gapOf = p.gapOf.data();
  v_.initials = p.initials.data();
  v_.end = p.end;
  v_.capacity = p.capacity;
  MakeBlock();
}

RuleRowIndex::RuleRowIndex(const zq::rules::RowIndexView& parts) : v_(parts) { MakeBlock(); }

void RuleRowIndex::MakeBlock() {
  at_ = std::make_unique<std::atomic<std::uint32_t>[]>(v_.rows);
  if (v_.capacity > 0) {
    void* block =
        ::mmap(nullptr, v_.capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    block_ = std::unique_ptr<std::byte[], Unmap>(static_cast<std::byte*>(block), Unmap{v_.capacity});
  }
}

void TableStarts::Sync(const char* classes, int count, int from, int to) {
  int head = 0, tail = 0;
  if (known_) {
    // Most syncs find the string as it was.
    if (count == count_ && std::memcmp(seen_, classes, static_cast<std::size_t>(count)) == 0) {
      if (from != from_ || to != to_) Gather(from, to);
      return;
    }
    const int shorter = count < count_ ? count : count_;
    while (head < shorter && seen_[head] == classes[head]) ++head;
    while (tail < shorter - head && seen_[count_ - 1 - tail] == classes[count - 1 - tail]) ++tail;
  }
  // Positions below head - 2 see only unchanged classes; those of the
  // tail see the same classes as before, moved.
  const int keepHead = head - 2 > 0 ? head - 2 : 0;
  const int moved = count - count_;
  if (known_ && moved != 0 && tail > 0)
    std::memmove(at_[count - tail], at_[count_ - tail], static_cast<std::size_t>(tail) * sizeof at_[0]);
  const int keepTail = known_ ? tail : 0;
  for (int p = keepHead; p < count - keepTail; ++p) Compute(classes, count, p);
  std::memcpy(seen_, classes, static_cast<std::size_t>(count));
  count_ = count;
  known_ = true;
  Gather(from, to);
}

void TableStarts::Compute(const char* classes, int count, int p) {
  const std::uint64_t* first = index_->RowsAt(0, static_cast<unsigned char>(classes[p]));
  const std::uint64_t* second =
      p + 1 < count ? index_->RowsAt(1, static_cast<unsigned char>(classes[p + 1])) : index_->RowsBeyond(1);
  const std::uint64_t* third =
      p + 2 < count ? index_->RowsAt(2, static_cast<unsigned char>(classes[p + 2])) : index_->RowsBeyond(2);
  for (int w = 0; w < words_; ++w) at_[p][w] = first[w] & second[w] & third[w];
}

void TableStarts::Gather(int from, int to) {
  from_ = from;
  to_ = to;
  present_ = zq::rules::ClassSet();
  for (int p = 0; p < count_; ++p) {
    const auto c = static_cast<unsigned char>(seen_[p]);
    present_.Add(c);
    last_[c] = static_cast<short>(p);
  }
  ++stamp_;  // the gap limits are worked out again when asked
  for (int w = 0; w < words_; ++w) any_[w] = 0;
  for (int p = from < 0 ? 0 : from; p < to && p < count_; ++p)
    for (int w = 0; w < words_; ++w) any_[w] |= at_[p][w];
}

// The block holds bytes copied from these records, which start at
// multiples of 8.
static_assert(std::is_trivially_copyable_v<zq::rules::PatternStep> && alignof(zq::rules::PatternStep) <= 8 &&
              sizeof(zq::rules::PatternStep) % 8 == 0);
static_assert(std::is_trivially_copyable_v<RuleRowIndex::Program> &&
              sizeof(RuleRowIndex::Program) == zq::rules::kProgramRecordSize);

std::uint32_t RuleRowIndex::Compile(std::size_t r) const {
  std::lock_guard<std::mutex> hold(compiling_);
  const std::uint32_t known = at_[r].load(std::memory_order_relaxed);
  if (known != 0) return known;  // another thread was first
  const zq::rules::PatternProgram* program =
      v_.patterns[r] != nullptr ? &zq::rules::SharedProgramOf(v_.patterns[r], v_.keys[r]) : nullptr;
  Program head;
  head.never = program == nullptr || program->Never();
  head.hasInitials = v_.initials[r] != std::array<unsigned char, kPrefixWords>{};
  head.initials = v_.initials[r];
  const std::size_t count = head.never ? 0 : program->Steps().size();
  head.count = static_cast<std::uint16_t>(count);
  const std::size_t size = sizeof(Program) + count * sizeof(zq::rules::PatternStep);
  if (used_ + size > v_.capacity || count > 0xFFFF) std::abort();  // the bound on steps per byte of pattern broke
  std::byte* at = block_.get() + used_;
  std::memcpy(at, &head, sizeof head);
  if (count != 0) std::memcpy(at + sizeof head, program->Steps().data(), count * sizeof(zq::rules::PatternStep));
  const auto place = static_cast<std::uint32_t>(used_ + 1);
  used_ += size;
  at_[r].store(place, std::memory_order_release);
  return place;
}
