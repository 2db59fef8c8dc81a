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
    : rows_(rows.size()), words_(static_cast<int>((rows.size() + 63) / 64)), beyond_(kPrefixWords * words_) {
  patterns_.reserve(rows.size());
  keys_.reserve(rows.size());
  gapOf_.reserve(rows.size());
  initials_.reserve(rows.size());
  gaps_.reserve(static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](const RuleRow& row) { return row.prefix.hasGapEnd; })));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    patterns_.push_back(rows[r].pattern);
    keys_.push_back(rows[r].key);
    gapOf_.push_back(rows[r].prefix.hasGapEnd ? static_cast<std::int16_t>(gaps_.size()) : std::int16_t{-1});
    if (rows[r].prefix.hasGapEnd) gaps_.emplace_back(r, GapEnd{rows[r].prefix.gapEnd, rows[r].prefix.gapAt});
    if (rows[r].pattern == nullptr && end_ == rows_) end_ = r;
    initials_.push_back(rows[r].prefix.hasInitials ? rows[r].prefix.initials
                                                   : std::array<unsigned char, kPrefixWords>{});
    capacity_ += sizeof(Program) +
                 (rows[r].pattern != nullptr ? std::strlen(rows[r].pattern) + 1 : 0) * sizeof(zq::rules::PatternStep);
  }
  if (capacity_ > 0) {
    void* block =
        ::mmap(nullptr, capacity_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    block_ = std::unique_ptr<std::byte[], Unmap>(static_cast<std::byte*>(block), Unmap{capacity_});
  }
  // A row's word k: any class, and no word needed, past the prefix's
  // length; else the classes of its set (a wide set filed as all but the
  // few it refuses). Every process makes the index of each table it runs,
  // so this is start-up time: the classes no row names share the column
  // of the rows that take any class, and only the named ones (a few dozen
  // of the 256) get a column worked out and compared with those kept.
  const std::size_t width = static_cast<std::size_t>(words_);
  std::vector<std::uint64_t> every(width), column(256 * width), scratch;
  // The kept columns by hash, open addressed: at most 256 of them.
  struct Slot {
    std::uint64_t hash;
    int id;  // -1: empty
  };
  std::array<Slot, 512> byHash;
  const auto hashOf = [&](const std::uint64_t* words) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t w = 0; w < width; ++w) h = (h ^ words[w] ^ (words[w] >> 29)) * 1099511628211ull;
    return h;
  };
  for (int k = 0; k < kPrefixWords; ++k) {
    std::uint64_t* beyond = beyond_.data() + k * words_;
    std::fill(every.begin(), every.end(), std::uint64_t{0});
    std::uint64_t named[4] = {};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::uint64_t bit = std::uint64_t{1} << (r % 64);
      const zq::rules::RulePrefix& prefix = rows[r].prefix;
      if (prefix.length <= k) beyond[r / 64] |= bit;
      if (prefix.length <= k || prefix.words[k].Wide()) every[r / 64] |= bit;
      if (prefix.length <= k) continue;
      const zq::rules::ClassSet& set = prefix.words[k];
      for (std::size_t part = 0; part < 4; ++part) named[part] |= set.Wide() ? ~set.Word(part) : set.Word(part);
    }
    for (std::size_t part = 0; part < 4; ++part)
      for (std::uint64_t classes = named[part]; classes != 0; classes &= classes - 1) {
        const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(classes));
        std::copy(every.begin(), every.end(), column.begin() + static_cast<std::ptrdiff_t>(c * width));
      }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const zq::rules::RulePrefix& prefix = rows[r].prefix;
      if (prefix.length <= k) continue;
      const zq::rules::ClassSet& set = prefix.words[k];
      const bool wide = set.Wide();
      const std::uint64_t bit = std::uint64_t{1} << (r % 64);
      for (std::size_t part = 0; part < 4; ++part)
        for (std::uint64_t bits = wide ? ~set.Word(part) : set.Word(part); bits != 0; bits &= bits - 1) {
          const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(bits));
          std::uint64_t& cell = column[c * width + r / 64];
          cell = wide ? cell & ~bit : cell | bit;
        }
    }
    // The classes no row names take the column of the rows that admit any
    // class; the named ones (a few dozen of the 256) are compared only
    // with the kept columns of the same hash.
    // Gathered in scratch room reserved for every named class (a wide set
    // names nearly all 256) and kept at their own size: the index lives
    // as long as the process, and the room reserved would stay with it.
    std::vector<std::uint64_t>& kept = scratch;
    kept.reserve((static_cast<std::size_t>(std::popcount(named[0]) + std::popcount(named[1]) +
                                           std::popcount(named[2]) + std::popcount(named[3])) +
                  1) *
                 width);
    kept.assign(every.begin(), every.end());
    std::memset(columnOf_[k], 0, sizeof columnOf_[k]);
    byHash.fill(Slot{0, -1});
    const auto find = [&](const std::uint64_t* mine, std::uint64_t h) -> Slot& {
      for (std::size_t at = h % byHash.size();; at = (at + 1) % byHash.size()) {
        Slot& slot = byHash[at];
        if (slot.id < 0 || (slot.hash == h && std::equal(mine, mine + width,
                                                         kept.data() + static_cast<std::size_t>(slot.id) * width)))
          return slot;
      }
    };
    find(every.data(), hashOf(every.data())) = Slot{hashOf(every.data()), 0};
    for (std::size_t part = 0; part < 4; ++part)
      for (std::uint64_t classes = named[part]; classes != 0; classes &= classes - 1) {
        const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(classes));
        const std::uint64_t* mine = column.data() + c * width;
        const std::uint64_t h = hashOf(mine);
        Slot& slot = find(mine, h);
        if (slot.id < 0) {
          slot = Slot{h, static_cast<int>(kept.size() / width)};
          kept.insert(kept.end(), mine, mine + width);
        }
        columnOf_[k][c] = static_cast<std::uint8_t>(slot.id);
      }
    columns_[k].assign(kept.begin(), kept.end());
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
static_assert(std::is_trivially_copyable_v<RuleRowIndex::Program> && sizeof(RuleRowIndex::Program) == 8);

std::uint32_t RuleRowIndex::Compile(std::size_t r) const {
  std::lock_guard<std::mutex> hold(compiling_);
  const std::uint32_t known = at_[r].load(std::memory_order_relaxed);
  if (known != 0) return known;  // another thread was first
  const zq::rules::PatternProgram* program =
      patterns_[r] != nullptr ? &zq::rules::SharedProgramOf(patterns_[r], keys_[r]) : nullptr;
  Program head;
  head.never = program == nullptr || program->Never();
  head.hasInitials = initials_[r] != std::array<unsigned char, kPrefixWords>{};
  head.initials = initials_[r];
  const std::size_t count = head.never ? 0 : program->Steps().size();
  head.count = static_cast<std::uint16_t>(count);
  const std::size_t size = sizeof(Program) + count * sizeof(zq::rules::PatternStep);
  if (used_ + size > capacity_ || count > 0xFFFF) std::abort();  // the bound on steps per byte of pattern broke
  std::byte* at = block_.get() + used_;
  std::memcpy(at, &head, sizeof head);
  if (count != 0) std::memcpy(at + sizeof head, program->Steps().data(), count * sizeof(zq::rules::PatternStep));
  const auto place = static_cast<std::uint32_t>(used_ + 1);
  used_ += size;
  at_[r].store(place, std::memory_order_release);
  return place;
}
