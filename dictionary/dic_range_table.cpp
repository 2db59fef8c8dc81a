#include "dictionary/dic_range_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dictionary/dic_steno.h"

namespace zq {

namespace {

constexpr std::uint32_t kHashStart = 2166136261u;
constexpr std::uint32_t kHashFactor = 16777619u;
constexpr char kStoredStar = static_cast<char>('*' ^ kStenoFlip);

std::uint32_t HashStep(std::uint32_t hash, unsigned char c) { return (hash ^ c) * kHashFactor; }

std::uint32_t Hash(const char* key, std::size_t length) {
  std::uint32_t hash = kHashStart;
  for (std::size_t n = 0; n < length; ++n) hash = HashStep(hash, static_cast<unsigned char>(key[n]));
  return hash;
}

// The headword of a plain line: its text before the first '*', or all of
// it.
std::size_t HeadwordLength(const char* line, const char* end) {
  const void* star = std::memchr(line, '*', static_cast<std::size_t>(end - line));
  return static_cast<std::size_t>((star != nullptr ? static_cast<const char*>(star) : end) - line);
}

// Byte order, a text before every longer text it begins.
int CompareBytes(const char* a, std::size_t aLength, const char* b, std::size_t bLength) {
  const int c = std::memcmp(a, b, std::min(aLength, bLength));
  if (c != 0) return c;
  return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
}

// A key found while the table is being built.
struct Key {
  std::uint32_t hash, key, length, value;
};

}  // namespace

void DicRangeTable::Reserve(std::size_t keys) {
  std::size_t capacity = 16;
  while (capacity * 2 < keys * 3) capacity *= 2;
  m_slots.assign(capacity, Slot{0, kEmpty});
  if (m_front != nullptr) m_front->values.assign(capacity, 0);
}

const char* DicRangeTable::KeyText(const Slot& slot) const {
  return (m_text != nullptr ? m_text : m_front->stored.data()) + slot.key;
}

void DicRangeTable::Add(std::uint32_t hash, std::uint32_t key, std::uint32_t length, std::uint32_t value) {
  // No search word is that long; the scan answers one that is.
  if (length >= kLongKey) return;
  const std::size_t mask = m_slots.size() - 1;
  const char* text = KeyText(Slot{key, 0});
  const std::uint32_t check = Check(hash, length);
  for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
    Slot& slot = m_slots[n];
    if (slot.check == kEmpty) {
      slot = Slot{key, check};
      if (m_front != nullptr) m_front->values[n] = value;
      return;
    }
    // The first entry with the key is the one a scan finds.
    if (slot.check == check && std::memcmp(KeyText(slot), text, length) == 0) return;
  }
}

long DicRangeTable::Probe(const char* key, std::size_t length) const {
  if (m_slots.empty()) return -1;
  if (length >= kLongKey) return m_text != nullptr ? ScanForKey(key, length) : -1;
  const std::uint32_t hash = Hash(key, length);
  const std::uint32_t check = Check(hash, length);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
    const Slot& slot = m_slots[n];
    if (slot.check == kEmpty) return -1;
    if (slot.check == check && std::memcmp(KeyText(slot), key, length) == 0)
      return static_cast<long>(m_front == nullptr ? slot.key : m_front->values[n]);
  }
}

long DicRangeTable::ScanForKey(const char* key, std::size_t length) const {
  std::string pattern;
  pattern.reserve(length + 2);
  pattern += '\n';
  pattern.append(key, length);
  pattern += '*';
  const void* hit = memmem(m_text, m_rangeSize, pattern.data(), pattern.size());
  return hit != nullptr ? static_cast<long>(static_cast<const char*>(hit) - m_text) + 1 : -1;
}

long DicRangeTable::Find(const char* key, std::size_t length) {
  // The hash table costs a pass over every key of the range: a range that
  // is searched seldom for its size (most of a large dictionary, searched
  // for the parts of compounds) never repays it.
  if (!m_hashed && m_headwordOrder && length < kLongestOrderedKey &&
      ++m_searches <= kSearchesBeforeHash + m_lineCount / kLinesPerSearchBeforeHash) {
    // The first line that begins with the key and '*' is the one whose
    // text the prefix search finds for them.
    char pattern[kLongestOrderedKey + 1];
    std::memcpy(pattern, key, length);
    pattern[length] = '*';
    return FindPrefix(pattern, length + 1);
  }
  if (!m_hashed) HashPlainKeys();
  return Probe(key, length);
}

std::size_t DicRangeTable::LineAfter(std::size_t at) const {
  const void* feed = std::memchr(m_text + at, '\n', m_rangeSize - at);
  return feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - m_text) + 1 : m_rangeSize;
}

int DicRangeTable::CompareHeadword(std::uint32_t at, const char* key, std::size_t headword) const {
  // The line's headword ends at its first '*', its line feed or the end of
  // the range; byte order, a text before every longer text it begins.
  const auto* line = reinterpret_cast<const unsigned char*>(m_text + at);
  const std::size_t room = m_rangeSize - at;
  const auto* k = reinterpret_cast<const unsigned char*>(key);
  for (std::size_t n = 0;; ++n) {
    const bool lineDone = n == room || line[n] == '*' || line[n] == '\n';
    if (lineDone) return n == headword ? 0 : -1;
    if (n == headword) return 1;
    if (line[n] != k[n]) return line[n] < k[n] ? -1 : 1;
  }
}

long DicRangeTable::FindPrefix(const char* key, std::size_t length) const {
  if (!m_headwordOrder) return -1;
  // The key holds no line feed, so a line shorter than it differs from it
  // at its own line feed at the latest.
  auto begins = [&](std::uint32_t at) {
    return m_rangeSize - at >= length && std::memcmp(m_text + at, key, length) == 0;
  };
  // A key without '*' begins the lines whose headword it begins: one run
  // in headword order, from the first headword not before the key. A key
  // with one begins only lines whose headword is its text before the
  // first '*': a run too, walked from its start.
  // A line out of order that begins with the key and stands before the
  // line the binary search finds is the one the scan meets first.
  long early = -1;
  for (const std::uint32_t at : m_outOfOrder) {
    if (begins(at)) {
      early = static_cast<long>(at);
      break;
    }
  }
  auto first = [&](long found) { return early >= 0 && (found < 0 || early < found) ? early : found; };
  const void* star = std::memchr(key, '*', length);
  const std::size_t headword = star != nullptr ? static_cast<std::size_t>(static_cast<const char*>(star) - key) : length;
  // The first ordered line whose headword is not before the key: the
  // binary search over the kept lines leaves at most a stride of lines
  // from the last kept line before the key on, walked one by one.
  const auto kept = std::partition_point(m_ordered.begin(), m_ordered.end(),
                                         [&](std::uint32_t at) { return CompareHeadword(at, key, headword) < 0; });
  std::size_t line = m_rangeSize;
  if (kept != m_ordered.begin()) {
    for (line = OrderedLineFrom(LineAfter(*(kept - 1))); line < m_rangeSize; line = OrderedLineFrom(LineAfter(line)))
      if (CompareHeadword(static_cast<std::uint32_t>(line), key, headword) >= 0) break;
  } else if (kept != m_ordered.end()) {
    line = *kept;
  }
  if (star == nullptr) return first(line < m_rangeSize && begins(static_cast<std::uint32_t>(line)) ? static_cast<long>(line) : -1);
  for (; line < m_rangeSize && CompareHeadword(static_cast<std::uint32_t>(line), key, headword) == 0;
       line = OrderedLineFrom(LineAfter(line)))
    if (begins(static_cast<std::uint32_t>(line))) return first(static_cast<long>(line));
  return first(-1);
}

std::size_t DicRangeTable::OrderedLineFrom(std::size_t at) const {
  while (at < m_rangeSize && (m_text[at] == '\n' || (!m_outOfOrder.empty() && std::binary_search(m_outOfOrder.begin(),
                                                                                                  m_outOfOrder.end(),
                                                                                                  static_cast<std::uint32_t>(at)))))
    at = LineAfter(at);
  return at;
}

long DicRangeTable::FindPrefixInAnyOrder(const char* key, std::size_t length) {
  if (m_headwordOrder) return FindPrefix(key, length);
  if (m_text == nullptr) return kDecline;
  if (m_byText == nullptr) {
    if (++m_prefixSearches <= kPrefixSearchesBeforeSort) return kDecline;
    auto lines = std::make_unique<std::vector<Line>>();
    lines->reserve(m_lineCount);
    const char* const end = m_text + m_rangeSize;
    for (std::size_t at = m_firstLine; at < m_rangeSize;) {
      const void* feed = std::memchr(m_text + at, '\n', m_rangeSize - at);
      const std::size_t lineEnd = feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - m_text)
                                                  : static_cast<std::size_t>(end - m_text);
      if (lineEnd > at)
        lines->push_back(Line{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(lineEnd - at)});
      at = lineEnd + 1;
    }
    std::sort(lines->begin(), lines->end(), [&](const Line& a, const Line& b) {
      const int c = CompareBytes(m_text + a.at, a.length, m_text + b.at, b.length);
      return c != 0 ? c < 0 : a.at < b.at;
    });
    m_byText = std::move(lines);
  }
  // The lines that begin with the key are one run of the sorted lines: a
  // line's first bytes keep the order of the whole texts. The scan finds
  // the one that stands first in the range.
  const std::vector<Line>& lines = *m_byText;
  auto head = [&](const Line& line) { return std::min<std::size_t>(line.length, length); };
  auto run = std::lower_bound(lines.begin(), lines.end(), 0, [&](const Line& line, int) {
    return CompareBytes(m_text + line.at, head(line), key, length) < 0;
  });
  long first = -1;
  for (; run != lines.end() && run->length >= length && std::memcmp(m_text + run->at, key, length) == 0; ++run)
    if (first < 0 || static_cast<long>(run->at) < first) first = static_cast<long>(run->at);
  return first;
}

bool DicRangeTable::SetAsideOutOfOrder(const std::vector<std::uint32_t>& lines,
                                       const std::vector<std::uint32_t>& heads) {
  // The longest run of lines in headword order (not necessarily adjacent),
  // by patience sorting: ends[k] is the line that ends the best run of
  // k + 1 lines found so far, before[n] the line before line n in its run.
  const std::size_t count = lines.size();
  auto head = [&](std::size_t n) { return std::pair<const char*, std::size_t>(m_text + lines[n], heads[n]); };
  auto after = [&](std::size_t a, std::size_t b) {
    const auto [ta, la] = head(a);
    const auto [tb, lb] = head(b);
    return CompareBytes(ta, la, tb, lb) > 0;
  };
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::vector<std::uint32_t> ends, before(count, kNone);
  for (std::size_t n = 0; n < count; ++n) {
    // The first run whose end sorts after line n: line n ends it instead.
    // Nearly every line goes on the longest run, whose end is the last:
    // one comparison with it spares the search.
    const auto at = ends.empty() || !after(ends.back(), n)
                        ? ends.end()
                        : std::upper_bound(ends.begin(), ends.end(), static_cast<std::uint32_t>(n),
                                           [&](std::uint32_t line, std::uint32_t end) { return after(end, line); });
    if (at != ends.begin()) before[n] = *(at - 1);
    if (at == ends.end())
      ends.push_back(static_cast<std::uint32_t>(n));
    else
      *at = static_cast<std::uint32_t>(n);
  }
  if (count - ends.size() > kMostOutOfOrder) return false;
  std::vector<bool> kept(count, false);
  for (std::uint32_t n = ends.empty() ? kNone : ends.back(); n != kNone; n = before[n]) kept[n] = true;
  for (std::size_t n = 0; n < count; ++n)
    if (!kept[n]) m_outOfOrder.push_back(lines[n]);
  return true;
}

void DicRangeTable::HashPlainKeys() {
  m_hashed = true;
  const char* const rangeEnd = m_text + m_rangeSize;
  // The text before each '*' of a line is a key, as a scan for a line feed,
  // the key and '*' would find it; the text after the last '*' (most of a
  // line, its translations) ends no key and is not hashed. Every '*' ends
  // a key, so the table is sized by them before it is filled, in range
  // order: the first line with a key is the one the table keeps.
  std::size_t keys = 0;
  for (const char* p = m_text + m_firstLine; p < rangeEnd; ++keys) {
    p = static_cast<const char*>(std::memchr(p, '*', static_cast<std::size_t>(rangeEnd - p)));
    if (p == nullptr) break;
    ++p;
  }
  Reserve(keys);
  for (std::size_t at = m_firstLine; at < m_rangeSize; at = LineAfter(at)) {
    const char* line = m_text + at;
    const void* feed = std::memchr(line, '\n', static_cast<std::size_t>(rangeEnd - line));
    const char* end = feed != nullptr ? static_cast<const char*>(feed) : rangeEnd;
    const char* p = line + HeadwordLength(line, end);
    std::uint32_t hash = Hash(line, static_cast<std::size_t>(p - line));
    while (p < end) {
      Add(hash, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(p - line), static_cast<std::uint32_t>(at));
      const char* star = static_cast<const char*>(std::memchr(p + 1, '*', static_cast<std::size_t>(end - p - 1)));
      if (star == nullptr) break;
      for (; p < star; ++p) hash = HashStep(hash, static_cast<unsigned char>(*p));
    }
  }
}

std::unique_ptr<DicRangeTable> DicRangeTable::FromPlain(const char* data, std::size_t size) {
  std::unique_ptr<DicRangeTable> table(new DicRangeTable(data, size));
  table->m_headwordOrder = true;
  const char* const rangeEnd = data + size;
  // A line begins after each line feed; its headword is its text before
  // the first '*', or all of it. One pass checks their order and keeps
  // where they begin, for the binary search: a probe then lands on a line
  // without a walk back to its line feed.
  const void* firstFeed = std::memchr(data, '\n', size);
  table->m_firstLine = static_cast<std::uint32_t>(
      firstFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(firstFeed) - data) + 1 : size);
  // Nearly every range is in order, and most are searched once or twice (a
  // compound's parts and a word's forms probe range after range): the pass
  // that checks the order keeps only the lines the binary search needs and
  // lists every line only for a range found out of order.
  {
    const char* previous = nullptr;
    std::size_t previousLength = 0;
    std::uint32_t count = 0;
    bool ordered = true;
    for (const char* feed = static_cast<const char*>(firstFeed); feed != nullptr;) {
      const char* line = feed + 1;
      const char* end = rangeEnd;
      feed = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
      if (feed != nullptr) end = feed;
      if (line == end) continue;
      const std::size_t headword = HeadwordLength(line, end);
      if (previous != nullptr && CompareBytes(previous, previousLength, line, headword) > 0) {
        ordered = false;
        break;
      }
      previous = line;
      previousLength = headword;
      if (count++ % kOrderedStride == 0) table->m_ordered.push_back(static_cast<std::uint32_t>(line - data));
    }
    if (ordered) {
      table->m_lineCount = count;
      return table;
    }
    table->m_ordered.clear();
  }
  std::vector<std::uint32_t> lines, heads;
  const char* previous = nullptr;
  std::size_t previousLength = 0;
  for (const char* feed = static_cast<const char*>(firstFeed); feed != nullptr;) {
    const char* line = feed + 1;
    const char* end = rangeEnd;
    feed = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    if (feed != nullptr) end = feed;
    if (line == end) continue;
    const std::size_t headword = HeadwordLength(line, end);
    if (previous != nullptr && CompareBytes(previous, previousLength, line, headword) > 0)
      table->m_headwordOrder = false;
    previous = line;
    previousLength = headword;
    lines.push_back(static_cast<std::uint32_t>(line - data));
    heads.push_back(static_cast<std::uint32_t>(headword));
  }
  table->m_lineCount = static_cast<std::uint32_t>(lines.size());
  // A few lines out of order are set aside; only the hash table answers
  // for a range further out of order.
  if (!table->m_headwordOrder) {
    if (table->SetAsideOutOfOrder(lines, heads))
      table->m_headwordOrder = true;
    else
      table->HashPlainKeys();
  }
  if (table->m_headwordOrder) {
    // A large dictionary keeps thousands of these tables: every
    // kOrderedStride-th ordered line is kept.
    const std::vector<std::uint32_t>& aside = table->m_outOfOrder;
    table->m_ordered.reserve((lines.size() - aside.size()) / kOrderedStride + 1);
    auto next = aside.begin();
    std::size_t count = 0;
    for (const std::uint32_t at : lines) {
      if (next != aside.end() && *next == at) {
        ++next;
        continue;
      }
      if (count++ % kOrderedStride == 0) table->m_ordered.push_back(at);
    }
  }
  return table;
}

std::unique_ptr<DicRangeTable> DicRangeTable::FromFrontCoded(const unsigned char* data, std::size_t size,
                                                             const char* seed, std::size_t seedLength) {
  if (size == 0 || data[0] >= kStenoCountLimit || data[0] > seedLength) return nullptr;
  std::unique_ptr<DicRangeTable> table(new DicRangeTable(nullptr, size));
  table->m_front = std::make_unique<FrontCoded>();
  CDicStenoReader reader;
  reader.BeginMemory(data, size);
  std::vector<Key> keys;
  // The first entry takes its shared characters from the seed, as the key
  // scan takes them from its key; each entry after it from the one before.
  bool has = reader.FindKey(seed, data[0], false, false);
  if (!has) return nullptr;
  std::size_t entry = 0;
  while (has) {
    // The next count byte: the entry's stored characters are 64 or more.
    std::size_t next = entry + 1;
    while (next < size && data[next] >= kStenoCountLimit) ++next;
    const std::size_t length = reader.GetStoredLength();
    // The entries read must be the entries counted here, or the table would
    // point at the wrong bytes: a stream that reads otherwise gets no table.
    if (length != data[entry] + (next - entry - 1)) return nullptr;
    // A key the slots cannot tell apart is left to the scan, with the rest.
    if (length >= kLongKey) return nullptr;
    const std::uint32_t at = static_cast<std::uint32_t>(table->m_front->stored.size());
    table->m_front->stored.append(reader.GetStored(), length);
    std::uint32_t hash = kHashStart;
    const char* stored = reader.GetStored();
    for (std::size_t n = 0; n < length; ++n) {
      if (stored[n] == kStoredStar)
        keys.push_back({hash, at, static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(entry)});
      hash = HashStep(hash, static_cast<unsigned char>(stored[n]));
    }
    entry = next;
    has = reader.Next();
  }
  if (reader.GetError() != 0) return nullptr;
  table->Reserve(keys.size());
  for (const Key& k : keys) table->Add(k.hash, k.key, k.length, k.value);
  table->m_hashed = true;
  return table;
}

}  // namespace zq
